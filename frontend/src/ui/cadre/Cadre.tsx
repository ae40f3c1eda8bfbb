import { useCallback, useEffect, useMemo, useRef, useState } from "preact/hooks";
import type { Compte, Permissions, PortDonnees } from "../../donnees/port";
import { MODULES } from "../../catalogue/catalogue";
import type { AffichageFormulaires } from "../preferences/affichage-formulaires";
import type { Stockage } from "../preferences/stockage";
import type { Parametres } from "../preferences/structure";
import type { Theme } from "../preferences/theme";
import { useClavier, type Fenetre } from "../preferences/useFenetre";
import type { Session } from "../session";
import { BandeauFormation } from "../formation/BandeauFormation";
import { BarreBas } from "./BarreBas";
import { BarreContexte } from "./BarreContexte";
import { BarreLaterale } from "./BarreLaterale";
import type { ContexteEcran } from "./contexte-ecran";
import { Dialogue } from "./Dialogue";
import { EnTete } from "./EnTete";
import { ContexteFermetures, PileFermetures } from "./fermetures";
import { entreesBarreLaterale, sectionsMenuModules, sectionsMenuPlus, type Entree } from "./entrees";
import { Menu } from "./Menu";
import {
  basculerMenuModules,
  basculerMenuPlus,
  continuerSaisie,
  ecranAutorise,
  fermerMenus,
  naviguer,
  quitterSansEnregistrer,
  retour,
  type EtatNavigation,
  type Navigation,
} from "./navigation";
import { REGISTRE_ECRANS, type CleEcran } from "./registre";
import { useRevisionDonnees } from "./useRevisionDonnees";

interface Props {
  port: PortDonnees;
  compte: Compte;
  permissions: Permissions;
  parametres: Parametres;
  changerParametres: (p: Parametres) => void;
  theme: Theme;
  basculerTheme: () => void;
  fenetre: Fenetre;
  stockage: Stockage | null;
  affichage: AffichageFormulaires;
  changerAffichage: (a: AffichageFormulaires) => void;
  verrouiller: () => void;
  nav: EtatNavigation;
  changerNav: (n: EtatNavigation | ((avant: EtatNavigation) => EtatNavigation)) => void;
}

export function Cadre(p: Props) {
  const { port, permissions, nav, changerNav } = p;
  const [comptes, setComptes] = useState<Record<string, number>>({});
  const [barreMasquee, setBarreMasquee] = useState(false);
  // The one close stack of every overlay drawn in the frame, read first by its single Back.
  const fermetures = useMemo(() => new PileFermetures(), []);
  const retourSousVue = useRef<(() => boolean) | null>(null);
  const clavier = useClavier();
  const collaborateur = port.collaborateur !== null;
  // The device holds training mode (the host's core for its process, a phone for its tab): a
  // reload of the page finds it as it was.
  const [formation, setFormation] = useState(false);
  useEffect(() => {
    port.formation
      .modeFormation()
      .then(setFormation)
      .catch(() => undefined);
  }, [port]);

  const rafraichirComptes = useCallback(() => {
    port
      .compterFiches()
      .then(setComptes)
      .catch(() => undefined);
  }, [port]);

  useEffect(() => {
    if (nav.ecran === "accueil") rafraichirComptes();
  }, [nav.ecran, rafraichirComptes]);

  // Changes made elsewhere (a collaborator's phone, or the host seen from a phone) reach the
  // open screen within two seconds of their arrival.
  const [changementsExternes, setChangementsExternes] = useState(0);
  const lireRevision = useMemo(() => {
    const source = port.equipe ?? port.collaborateur;
    return source ? () => source.revisionDonnees() : null;
  }, [port]);
  useRevisionDonnees(lireRevision, () => {
    rafraichirComptes();
    setChangementsExternes((n) => n + 1);
  });

  useEffect(() => window.scrollTo?.(0, 0), [nav.ecran, nav.moduleId, nav.visiteModule]);

  const aller = (cible: Navigation) => changerNav((e) => naviguer(e, cible, permissions, collaborateur));
  const allerModule = (moduleId: string) => aller({ type: "module", moduleId });
  const allerEcran = (cle: CleEcran, reinitialiser = false) => aller({ type: "ecran", cle, reinitialiser });
  const faireRetour = () => {
    const { etat } = retour(nav, {
      fermerDessus: () => fermetures.fermerDessus(),
      retourSousVue: retourSousVue.current,
    });
    // An overlay closes through its own state change: setting the unchanged state would undo it.
    if (etat !== nav) changerNav(etat);
  };

  // The system's own back (phone back key, browser back) is one more back control: a marker
  // entry in the page history is consumed by it and put back after the single Back ran.
  const retourCourant = useRef(faireRetour);
  retourCourant.current = faireRetour;
  useEffect(() => {
    const marquer = () => history.pushState({ velorin: true }, "");
    const surRetourSysteme = () => {
      retourCourant.current();
      marquer();
    };
    if (!history.state?.velorin) marquer();
    window.addEventListener("popstate", surRetourSysteme);
    return () => window.removeEventListener("popstate", surRetourSysteme);
  }, []);

  const changerFormation = (actif: boolean, moduleId?: string) => {
    port.formation
      .changerModeFormation(actif)
      .then((mode) => {
        setFormation(mode);
        if (moduleId) allerModule(moduleId);
      })
      .catch(() => undefined);
  };

  const choisir = (entree: Entree) => {
    const action = entree.action;
    if (action.type === "theme") {
      p.basculerTheme();
      changerNav(fermerMenus);
    } else if (action.type === "verrouiller") {
      changerNav(fermerMenus);
      p.verrouiller();
    } else aller(action);
  };

  const ctx = { modules: MODULES, permissions, collaborateur, theme: p.theme };
  const classe = p.fenetre.classe;
  const registre = REGISTRE_ECRANS[nav.ecran];
  const session: Session = useMemo(
    () => ({
      compte: p.compte,
      permissions,
      parametres: p.parametres,
      devise: p.parametres.devise,
      formation,
      collaborateur,
    }),
    [p.compte, permissions, p.parametres, formation],
  );

  const barreBasVisible = classe === "telephone" && registre.barreBas && nav.sousVue === "liste" && !clavier;
  const autorise = ecranAutorise(nav.ecran, permissions, collaborateur);
  const Ecran = registre.composant;
  const contexte: ContexteEcran = {
    port,
    session,
    titre: registre.titreDefaut,
    fenetre: p.fenetre,
    stockage: p.stockage,
    comptes,
    rafraichirComptes,
    changementsExternes,
    changerParametres: p.changerParametres,
    affichage: p.affichage,
    changerAffichage: p.changerAffichage,
    changerFormation,
    allerModule,
    allerEcran,
    moduleId: nav.moduleId,
    visiteModule: nav.visiteModule,
    signalerModification: (modifie) => changerNav((e) => ({ ...e, formulaireModifie: modifie })),
    signalerVue: (vue) => changerNav((e) => ({ ...e, sousVue: vue })),
    enregistrerRetourSousVue: (gestionnaire) => {
      retourSousVue.current = gestionnaire;
    },
  };

  const cadre = (
    <div class={`cadre classe-${classe}${barreBasVisible ? " avec-barre-bas" : ""}`}>
      <EnTete
        classe={classe}
        telephone={p.fenetre.telephone}
        surAccueil={nav.ecran === "accueil"}
        menuOuvert={nav.menuModulesOuvert}
        barreMasquee={barreMasquee}
        theme={p.theme}
        peutParametrer={ecranAutorise("parametres", permissions, collaborateur)}
        identifiant={p.compte.identifiant}
        collaborateur={collaborateur}
        retour={faireRetour}
        basculerMenu={() => changerNav(basculerMenuModules)}
        basculerBarre={() => setBarreMasquee((m) => !m)}
        basculerTheme={p.basculerTheme}
        ouvrirParametres={() => allerEcran("parametres")}
        verrouiller={p.verrouiller}
      />
      {formation && <BandeauFormation quitter={() => changerFormation(false)} />}
      {nav.menuModulesOuvert && (
        <Menu
          libelle="Menu principal"
          classe="menu-modules"
          sections={sectionsMenuModules(ctx)}
          ecran={nav.ecran}
          moduleId={nav.moduleId}
          choisir={choisir}
          fermer={() => changerNav(fermerMenus)}
        />
      )}
      <div class="corps">
        {classe !== "telephone" && !(classe === "bureau" && barreMasquee) && (
          <BarreLaterale
            large={classe === "bureau"}
            entrees={entreesBarreLaterale(ctx, classe === "bureau")}
            ecran={nav.ecran}
            moduleId={nav.moduleId}
            choisir={choisir}
          />
        )}
        <main class="principal">
          {classe === "telephone" && registre.barreContexte && (
            <BarreContexte
              titre={registre.titreDefaut}
              boutonAccueil={registre.boutonAccueil}
              retour={faireRetour}
              accueil={() => allerEcran("accueil", true)}
            />
          )}
          {autorise && <Ecran {...contexte} />}
        </main>
      </div>
      {barreBasVisible && (
        <BarreBas
          modules={MODULES}
          moduleCourant={nav.ecran === "module" ? nav.moduleId : null}
          plusOuvert={nav.menuPlusOuvert}
          allerModule={allerModule}
          basculerPlus={() => changerNav(basculerMenuPlus)}
        />
      )}
      {nav.menuPlusOuvert && (
        <Menu
          libelle="Menu Plus"
          classe="menu-plus"
          sections={sectionsMenuPlus(ctx)}
          ecran={nav.ecran}
          moduleId={nav.moduleId}
          choisir={choisir}
          fermer={() => changerNav(fermerMenus)}
        />
      )}
      {nav.enAttente && (
        <Dialogue
          titre="Modifications non enregistrées"
          alerte
          echap={false}
          fermer={() => changerNav(continuerSaisie)}
          boutons={[
            { libelle: "Continuer la saisie", action: () => changerNav(continuerSaisie), genre: "primaire" },
            {
              libelle: "Quitter sans enregistrer",
              action: () => changerNav(quitterSansEnregistrer),
              genre: "destructif",
            },
          ]}
        >
          Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou
          quitter sans enregistrer ?
        </Dialogue>
      )}
    </div>
  );
  return <ContexteFermetures.Provider value={fermetures}>{cadre}</ContexteFermetures.Provider>;
}
