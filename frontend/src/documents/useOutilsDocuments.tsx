import { useState } from "preact/hooks";
import type { Fiche, PortDonnees } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { dateDuJour, instantLocal } from "../champs/nouvelle_fiche";
import { chargerAlignement } from "../modules/liste/alignement";
import type { OutilsDocuments } from "../modules/extensions";
import { messageErreur } from "../modules/messageErreur";
import { BoutonAction } from "../ui/cadre/BoutonAction";
import type { Stockage } from "../ui/preferences/stockage";
import type { Session } from "../ui/session";
import { exporterCsv } from "./export-csv";
import { imprimerRequete } from "./impression";
import { importerCsv, importerCsvHote, MESSAGE_CSV_ILLISIBLE } from "./import-csv";
import { pontDisponible } from "../pont/invoke";
import {
  changerOrientation,
  libelleOrientation,
  lireOrientations,
  motOrientation,
  type Orientation,
} from "./orientation";
import { OutilsCsv } from "./OutilsCsv";
import { exporterPdf } from "./pdf";
import { requeteFiche, requeteListe, requeteVierge, type RequeteDocument } from "./requete";
import { SelecteurOrientation } from "./SelecteurOrientation";
import { VisualiseurA4 } from "./VisualiseurA4";
import { ouvrirWhatsApp, resumeFiche } from "./whatsapp";

export interface OptionsOutils {
  port: PortDonnees;
  session: Session;
  stockage: Stockage | null;
  // The module screen's message line and what it shows now.
  message: string | null;
  signaler: (message: string) => void;
  // After records were added: the list reloads and the rest of the application hears of it.
  donneesAjoutees: () => Promise<void>;
}

type Genre = "fiche" | "liste";

interface Apercu {
  titre: string;
  cibles: readonly Fiche[];
  genre: Genre;
  orientation: Orientation;
}

// The document and exchange tools of one module screen, for the places it leaves them, and
// the A4 viewer it opens. The screen is remade for another module or training mode, which
// closes the viewer and reads the stored orientations again.
export function useOutilsDocuments(module: Module, o: OptionsOutils) {
  const [orientationListe, setOrientationListe] = useState(() => lireOrientations(o.stockage).liste);
  const [orientationFiche, setOrientationFiche] = useState(() => lireOrientations(o.stockage).fiche);
  // Once the list orientation is chosen here, the blank form follows it.
  const [listeChoisie, setListeChoisie] = useState(false);
  const [apercu, setApercu] = useState<Apercu | null>(null);

  const contexte = (orientation: Orientation) => ({
    structure: o.session.parametres,
    orientation,
    date: dateDuJour(instantLocal()),
  });

  const requete = (cibles: readonly Fiche[], titre: string, genre: Genre, orientation: Orientation) =>
    genre === "fiche" && cibles.length === 1
      ? requeteFiche(module, cibles[0], contexte(orientation))
      : requeteListe(module, cibles, titre, chargerAlignement(o.stockage, module.id), contexte(orientation));

  const changer = (genre: Genre, orientation: Orientation) => {
    changerOrientation(o.stockage, genre, orientation);
    if (genre === "liste") {
      setOrientationListe(orientation);
      setListeChoisie(true);
    } else setOrientationFiche(orientation);
    setApercu((a) => (a && a.genre === genre ? { ...a, orientation } : a));
  };

  const exporter = async (r: RequeteDocument, ouvrirApres = false) => {
    const label = libelleOrientation(r.orientation);
    o.signaler(`Enregistrement du PDF A4 ${motOrientation(r.orientation)}…`);
    try {
      const resultat = await exporterPdf(o.port, r, `${module.id}-${r.orientation}-${Date.now()}.pdf`, ouvrirApres);
      if (resultat.message) o.signaler(`${resultat.message} (${label})`);
      else o.signaler(resultat.ok ? `Export PDF terminé (${label}).` : "Échec de l'export PDF.");
    } catch (e) {
      o.signaler(`Erreur export PDF : ${messageErreur(e, "erreur inconnue")}`);
    }
  };

  const imprimer = (r: RequeteDocument) => {
    try {
      o.signaler(imprimerRequete(r));
    } catch (e) {
      o.signaler(`Erreur impression : ${messageErreur(e, "erreur inconnue")}`);
    }
  };

  const ficheVierge = async () => {
    const orientation = listeChoisie ? orientationListe : lireOrientations(o.stockage).vierge;
    const label = libelleOrientation(orientation);
    o.signaler(`Enregistrement du PDF A4 ${motOrientation(orientation)}…`);
    try {
      const r = await exporterPdf(
        o.port,
        requeteVierge(module, contexte(orientation)),
        `fiche-vierge-${module.id}-${orientation}.pdf`,
        false,
      );
      if (r.message) o.signaler(`${r.message} (${label})`);
      else o.signaler(r.ok ? `Fiche vierge PDF générée (${label}).` : "Échec fiche vierge.");
    } catch (e) {
      o.signaler(`Échec fiche vierge : ${messageErreur(e, "erreur inconnue")}`);
    }
  };

  const whatsapp = async (fiche: Fiche) => {
    const { abrege } = await ouvrirWhatsApp(
      resumeFiche(module, fiche, o.session.parametres.nomOrganisme, o.session.devise),
    );
    o.signaler(
      abrege
        ? "WhatsApp ouvert avec le récapitulatif de la fiche, abrégé : il dépassait la longueur d'un lien."
        : "WhatsApp ouvert avec le récapitulatif de la fiche.",
    );
  };

  const exporterCsvVisibles = async (visibles: readonly Fiche[]) => o.signaler(await exporterCsv(module, visibles));

  const importer = async (fichier: File) => {
    const peutEcrire = o.session.permissions.peutEcrire;
    let message: string;
    if (pontDisponible()) {
      try {
        message = await importerCsvHote(module, fichier, peutEcrire, o.signaler);
      } catch (e) {
        message = messageErreur(e, MESSAGE_CSV_ILLISIBLE);
      }
    } else {
      message = await importerCsv(module, fichier, {
        peutEcrire,
        enregistrer: (valeurs) => o.port.enregistrerFiche(module.table, valeurs, o.session.formation),
      });
    }
    o.signaler(message);
    await o.donneesAjoutees();
  };

  const ouvrirFiche = (fiche: Fiche) =>
    setApercu({ titre: module.objetCentral, cibles: [fiche], genre: "fiche", orientation: orientationFiche });

  const outils: OutilsDocuments = {
    barreListe: ({ visibles, peutEcrire, replier }) => (
      <>
        <OutilsCsv
          module={module}
          peutEcrire={peutEcrire}
          peutExporter={visibles.length > 0}
          importer={(f) => {
            replier();
            void importer(f);
          }}
          exporter={() => {
            replier();
            return exporterCsvVisibles(visibles);
          }}
        />
        <SelecteurOrientation
          valeur={orientationListe}
          type="liste"
          compact
          prefixe="orientation-liste"
          onChange={(v) => changer("liste", v)}
        />
      </>
    ),
    documentsListe: ({ visibles, replier }) => (
      <>
        <button
          type="button"
          class="bouton"
          data-testid={`apercu-${module.id}`}
          disabled={visibles.length === 0}
          onClick={() => {
            replier();
            setApercu({
              titre: `État — ${module.nom}`,
              cibles: visibles,
              genre: "liste",
              orientation: orientationListe,
            });
          }}
        >
          Aperçu
        </button>
        <BoutonAction
          class="bouton"
          data-testid={`fiche-vierge-${module.id}`}
          action={() => {
            replier();
            return ficheVierge();
          }}
        >
          Fiche vierge
        </BoutonAction>
      </>
    ),
    selection: ({ selection }) => (
      <BoutonAction
        class="bouton"
        action={() => exporter(requete(selection, `${module.nom} — Sélection`, "liste", orientationListe))}
      >
        Exporter PDF sélection
      </BoutonAction>
    ),
    actionsLigne: ({ fiche, fermer }) => (
      <>
        <button
          type="button"
          class="mod-entree"
          data-testid={`action-pdf-ligne-${module.id}`}
          onClick={() => {
            fermer();
            ouvrirFiche(fiche);
          }}
        >
          Consulter / PDF A4 interne
        </button>
        <button
          type="button"
          class="mod-entree"
          onClick={() => {
            fermer();
            imprimer(requete([fiche], module.objetCentral, "fiche", orientationFiche));
          }}
        >
          Imprimer A4
        </button>
      </>
    ),
    actionsFiche: ({ fiche, telephone }) => (
      <>
        <BoutonAction class="bouton" action={() => whatsapp(fiche)}>
          WhatsApp
        </BoutonAction>
        <SelecteurOrientation
          valeur={orientationFiche}
          type="fiche"
          compact
          prefixe="orientation-fiche"
          onChange={(v) => changer("fiche", v)}
        />
        <button type="button" class="bouton" onClick={() => ouvrirFiche(fiche)}>
          Aperçu
        </button>
        <button
          type="button"
          class="bouton"
          data-testid={`imprimer-${module.id}`}
          onClick={() => imprimer(requete([fiche], module.objetCentral, "fiche", orientationFiche))}
        >
          Imprimer
        </button>
        <BoutonAction
          class="bouton"
          data-testid={`pdf-${module.id}`}
          action={() =>
            telephone ? ouvrirFiche(fiche) : exporter(requete([fiche], module.objetCentral, "fiche", orientationFiche))
          }
        >
          {telephone ? "PDF interne" : "Exporter PDF"}
        </BoutonAction>
      </>
    ),
  };

  let visualiseur = null;
  if (apercu) {
    // Rebuilt at every drawing, so a change of alignment or settings shows at once.
    const r = requete(apercu.cibles, apercu.titre, apercu.genre, apercu.orientation);
    const seule = apercu.cibles.length === 1 ? apercu.cibles[0] : null;
    visualiseur = (
      <VisualiseurA4
        requete={r}
        fiche={apercu.genre === "fiche" && seule !== null}
        genererPdf={(requeteCourante) => o.port.genererPdf(requeteCourante)}
        nomPdf={`${module.id}-${apercu.orientation}.pdf`}
        statut={o.message}
        onOrientation={(v) => changer(apercu.genre, v)}
        onImprimer={() => imprimer(r)}
        onEnregistrer={() => exporter(r, false)}
        onExterne={() => exporter(r, true)}
        onPartager={seule ? () => whatsapp(seule) : undefined}
        onFermer={() => setApercu(null)}
      />
    );
  }
  return { outils, visualiseur };
}
