import { useState } from "preact/hooks";
import type { PortDonnees } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { REFUS_ROLE } from "../ui/securite/roles";
import { messageErreur } from "./messageErreur";

interface Options {
  port: PortDonnees;
  peutSupprimer: boolean;
  signaler: (message: string) => void;
  // After the store removed them: the screen lets go of them and reloads.
  supprimees: (ids: readonly string[]) => Promise<void>;
}

// Deleting records always goes through one confirmation naming what goes.
export function useSuppression(module: Module, options: Options) {
  const [confirmation, setConfirmation] = useState<{ ids: string[]; sujet: string } | null>(null);

  const demander = (ids: string[], sujet: string) => {
    if (!options.peutSupprimer) return options.signaler(REFUS_ROLE.peutSupprimer);
    setConfirmation({ ids, sujet });
  };

  const confirmer = async () => {
    if (!confirmation) return;
    const { ids } = confirmation;
    try {
      await options.port.supprimerFiches(module.table, ids);
    } catch (e) {
      setConfirmation(null);
      return options.signaler(messageErreur(e, "Suppression impossible."));
    }
    setConfirmation(null);
    await options.supprimees(ids);
    options.signaler(`${ids.length} élément(s) supprimé(s) définitivement.`);
  };

  return { confirmation, demander, confirmer, annuler: () => setConfirmation(null) };
}
