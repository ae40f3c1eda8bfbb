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
      fenetre={c.fenetre}
      stockage={c.stockage}
      signalerModification={c.signalerModification}
      enregistrerRetourSousVue={c.enregistrerRetourSousVue}
      donneesModifiees={c.rafraichirComptes}
      changementsExternes={c.changementsExternes}
      signalerVue={c.signalerVue}
      sEntrainer={() => c.changerFormation(true)}
    />
  );
}
