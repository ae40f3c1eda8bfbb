import { useEffect, useMemo, useState } from "preact/hooks";
import type { Fiche, PortDonnees } from "../../donnees/port";
import type { ModuleDefinition as Module } from "../../catalogue/catalogue";
import { messageErreur } from "../messageErreur";
import { conteneurDefilant } from "./defilement";
import { etatMemorise, memoriserEtat, type CriteresListe, type EtatListe } from "./memoire";
import { filtrer, texteRecherche, TOUS, trier, trierParModification } from "./visibles";

const MARQUE_DONNEES_LUES = "velorin:liste-lue";

function etatParDefaut(module: Module): EtatListe {
  return { recherche: "", filtre: TOUS, colonne: module.triDefaut.colonne, sens: module.triDefaut.sens, defilement: 0 };
}

// A module's records as its list shows them: loaded from the port, searched, filtered and
// sorted by criteria the page remembers with the scroll position for the next visit. The
// ticked rows and the tools drawer live here too, so that a visit to a form keeps them.
export function useListe(module: Module, port: PortDonnees, formation: boolean, signaler: (message: string) => void) {
  const [fiches, setFiches] = useState<Fiche[] | null>(null);
  const [criteres, setCriteres] = useState<CriteresListe>(() => {
    const { defilement: _, ...c } = etatMemorise(module.id) ?? etatParDefaut(module);
    return c;
  });
  const [selection, setSelection] = useState<Set<string>>(() => new Set());
  const [outilsOuverts, setOutilsOuverts] = useState(false);
  const [defilement, setDefilement] = useState(() => etatMemorise(module.id)?.defilement ?? 0);

  // Asked for while the screen is first drawn, not after it is painted: the core reads the
  // records and the browser paints at the same time.
  const [premiereLecture] = useState(() => {
    const lecture = port.lireTable(module.table);
    lecture.catch(() => undefined); // its failure is reported once, by `recevoir`
    return lecture;
  });

  const recevoir = async (lecture: Promise<Fiche[]>) => {
    try {
      const toutes = await lecture;
      // Lets a scripted run tell the data's arrival apart from the drawing of the list.
      performance.mark(MARQUE_DONNEES_LUES);
      setFiches(trierParModification(toutes.filter((f) => (f.est_formation === true) === formation)));
    } catch (e) {
      setFiches((actuelles) => actuelles ?? []);
      signaler(messageErreur(e, "Lecture des données impossible."));
    }
  };

  const charger = () => recevoir(port.lireTable(module.table));

  useEffect(() => {
    void recevoir(premiereLecture);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const filtrees = useMemo(
    () => (fiches ? filtrer(fiches, criteres.filtre, criteres.recherche) : []),
    [fiches, criteres.filtre, criteres.recherche],
  );
  const visibles = useMemo(
    () => trier(filtrees, module, criteres.colonne, criteres.sens),
    [filtrees, module, criteres.colonne, criteres.sens],
  );

  // The search text of every record is prepared while the user reads the first rows.
  useEffect(() => {
    if (!fiches) return;
    const preparer = () => fiches.forEach(texteRecherche);
    if (typeof requestIdleCallback === "function") {
      const id = requestIdleCallback(preparer, { timeout: 1000 });
      return () => cancelIdleCallback(id);
    }
    const id = setTimeout(preparer, 300);
    return () => clearTimeout(id);
  }, [fiches]);

  const changerCriteres = (changement: Partial<CriteresListe>) => {
    const suivants = { ...criteres, ...changement };
    setCriteres(suivants);
    memoriserEtat(module.id, suivants, etatParDefaut(module));
  };

  // Called as the list gives way to a form or a sheet, with an element inside the list.
  const memoriserDefilement = (dansLaListe: Element | null) => {
    const position = conteneurDefilant(dansLaListe).scrollTop;
    setDefilement(position);
    memoriserEtat(module.id, { ...criteres, defilement: position }, etatParDefaut(module));
  };

  const tousCoches = visibles.length > 0 && selection.size === visibles.length;
  const cocher = (id: string) => {
    const suivante = new Set(selection);
    if (suivante.has(id)) suivante.delete(id);
    else suivante.add(id);
    setSelection(suivante);
  };
  const toutCocher = () => setSelection(tousCoches ? new Set() : new Set(visibles.map((f) => f.id)));
  const oublierSelection = (ids: readonly string[]) =>
    setSelection((s) => new Set([...s].filter((id) => !ids.includes(id))));

  return {
    fiches,
    filtrees,
    visibles,
    criteres,
    changerCriteres,
    selection,
    tousCoches,
    cocher,
    toutCocher,
    oublierSelection,
    outilsOuverts,
    setOutilsOuverts,
    defilement,
    memoriserDefilement,
    charger,
  };
}

export type EtatListeModule = ReturnType<typeof useListe>;
