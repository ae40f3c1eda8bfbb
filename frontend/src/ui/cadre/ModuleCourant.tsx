import { EcranModule } from "../../modules/EcranModule";
import type { ContexteEcran } from "./contexte-ecran";

// The module screen as the frame shows it: a fresh instance at each opening of a module.
export function ModuleCourant(c: ContexteEcran) {
  return (
    <EcranModule
      key={`${c.moduleId}-${c.visiteModule}`}
      moduleId={c.moduleId}
      port={c.port}
      session={c.session}
      signalerModification={c.signalerModification}
      enregistrerRetour={c.enregistrerRetour}
      donneesModifiees={c.rafraichirComptes}
      signalerVue={c.signalerVue}
    />
  );
}
