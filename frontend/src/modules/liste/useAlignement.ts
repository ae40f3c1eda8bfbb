import { useState } from "preact/hooks";
import type { Fiche } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import type { Stockage } from "../../ui/preferences/stockage";
import {
  appliquerReglage,
  chargerAlignement,
  enregistrerAlignement,
  entreeVide,
  ENTETE,
  type EntreeAlignement,
  type Portee,
  type ReglageCellule,
} from "./alignement";
import type { CibleAlignement } from "./TableLarge";

// The list's alignment mode: which cell or column is chosen, and the settings kept on this device.
export function useAlignement(module: Module, stockage: Stockage | null, visibles: readonly Fiche[]) {
  const [alignement, setAlignement] = useState(() => chargerAlignement(stockage, module.id));
  const [actif, setActif] = useState(false);
  const [cible, setCible] = useState<CibleAlignement | null>(null);
  const [portee, setPortee] = useState<Portee>("cellule");

  const changer = (suivant: EntreeAlignement) => {
    setAlignement(suivant);
    enregistrerAlignement(stockage, module.id, suivant);
  };

  // Switched on, it starts on the first cell so that the bar has something to act on.
  const basculer = () => {
    setActif(!actif);
    if (!actif && !cible && visibles.length > 0) {
      setCible({ idLigne: visibles[0].id, colonne: module.colonnes[0] });
      setPortee("cellule");
    }
  };

  const cibler = (nouvelle: CibleAlignement, activer: boolean) => {
    setCible(nouvelle);
    setPortee(nouvelle.idLigne === ENTETE ? "colonne" : "cellule");
    if (activer) setActif(true);
  };

  return {
    alignement,
    actif,
    cible,
    portee,
    setPortee,
    basculer,
    cibler,
    numeroLigne: cible ? visibles.findIndex((f) => f.id === cible.idLigne) + 1 : 0,
    regler: (r: ReglageCellule) => changer(appliquerReglage(alignement, r.pad && !cible ? null : cible, portee, r)),
    reinitialiser: () => changer(entreeVide()),
  };
}
