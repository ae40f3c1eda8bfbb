import type { PortDonnees } from "../donnees/port";
import type { SousVue } from "../ui/cadre/navigation";
import type { Session } from "../ui/session";
import { moduleParId } from "../engine/catalogue";

export interface ProprietesEcranModule {
  moduleId: string;
  port: PortDonnees;
  session: Session;
  signalerModification: (modifie: boolean) => void;
  enregistrerRetour: (gestionnaire: (() => boolean) | null) => void;
  donneesModifiees: () => void;
  // Which view the module shows: the frame hides its bottom bar outside the list.
  signalerVue?: (vue: SousVue) => void;
}

// Stand-in until the module screens arrive: names the module so the frame can be driven.
export function EcranModule({ moduleId }: ProprietesEcranModule) {
  const module = moduleParId(moduleId);
  return (
    <section class="carte">
      <h1 class="titre-ecran">{module?.nom ?? moduleId}</h1>
    </section>
  );
}
