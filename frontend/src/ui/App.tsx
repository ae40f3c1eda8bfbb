import { useCallback, useEffect, useRef, useState } from "preact/hooks";
import type { EtatApplication, PortDonnees } from "../donnees/port";
import { Cadre } from "./cadre/Cadre";
import { apresDeverrouillage, etatInitial } from "./cadre/navigation";
import { MODULES, PRODUIT } from "../catalogue/catalogue";
import { PremierLancement } from "./ecrans/PremierLancement";
import { Verrouillage } from "./ecrans/Verrouillage";
import {
  appliquerAffichage,
  ecrireAffichage,
  lireAffichage,
  type AffichageFormulaires,
} from "./preferences/affichage-formulaires";
import { parametresDepuis, type Parametres } from "./preferences/structure";
import { stockageLocal } from "./preferences/stockage";
import { appliquerTheme, lireTheme, themePourCompte, type Theme } from "./preferences/theme";
import { useFenetre } from "./preferences/useFenetre";
import { retenirDernierCompte } from "./securite/dernier-compte";
import { RAISON_DEMARRAGE, RAISON_MANUELLE, vueAAfficher } from "./securite/precedence";
import { INACTIVITE_COLLABORATEUR, INACTIVITE_HOTE, SurveillanceInactivite } from "./securite/verrou-auto";
import { BandeauWifi } from "./ecrans/collaborateur/BandeauWifi";
import { EcranRejoindre } from "./ecrans/collaborateur/EcranRejoindre";
import { MESSAGE_DECONNEXION } from "./ecrans/collaborateur/connexion";

const racine = () => document.documentElement;

export function App({ port }: { port: PortDonnees }) {
  const stockage = useRef(stockageLocal()).current;
  const [etat, setEtat] = useState<EtatApplication | null>(null);
  const [erreurChargement, setErreurChargement] = useState("");
  const [raison, setRaison] = useState("");
  // Held above the frame so that a lock and an unlock keep where the person came from.
  const [nav, setNav] = useState(() => etatInitial(MODULES[0]!.id));
  // None until the store's arrive: the defaults would show another firm's name for a moment.
  const [parametres, setParametres] = useState<Parametres | null>(null);
  const [theme, setTheme] = useState<Theme>(() => lireTheme(stockage));
  const fenetre = useFenetre();
  const [affichage, setAffichage] = useState<AffichageFormulaires>(() => lireAffichage(stockage, fenetre.telephone));
  const compte = etat?.compte ?? null;
  const vue = vueAAfficher(etat);
  // On a collaborator's phone the door is the join screen and the padlock ends the Wi-Fi session.
  const collaborateur = port.collaborateur;
  const raisonManuelle = collaborateur ? MESSAGE_DECONNEXION : RAISON_MANUELLE;

  const chargerParametres = useCallback(
    () =>
      port
        .lireParametres()
        .then((brut) => setParametres(parametresDepuis(brut)))
        .catch(() => setParametres((lus) => lus ?? parametresDepuis(null))),
    [port],
  );

  const entrer = useCallback(
    (nouvel: EtatApplication) => {
      setEtat(nouvel);
      if (nouvel.compte) {
        retenirDernierCompte(stockage, nouvel.compte.identifiant);
        setRaison("");
        setNav(apresDeverrouillage);
        void chargerParametres();
      }
    },
    [chargerParametres],
  );

  useEffect(() => {
    port
      .etatApplication()
      .then((lu) => {
        if (lu.initialise && !lu.compte && !collaborateur) setRaison(RAISON_DEMARRAGE);
        entrer(lu);
      })
      .catch((e: Error) => setErreurChargement(e.message));
  }, [port, entrer]);

  useEffect(() => appliquerTheme(racine(), stockage, theme, compte?.id), [theme]);

  // The look in use follows the device: the unlocking account takes it over.
  useEffect(() => {
    if (!compte) return;
    setTheme((enCours) => themePourCompte(stockage, enCours, compte.id));
    setAffichage((enCours) => {
      ecrireAffichage(stockage, fenetre.telephone, compte.id, enCours);
      return lireAffichage(stockage, fenetre.telephone, compte.id);
    });
  }, [compte?.id]);

  useEffect(() => setAffichage(lireAffichage(stockage, fenetre.telephone, compte?.id)), [fenetre.telephone]);
  useEffect(() => appliquerAffichage(racine(), affichage), [affichage]);

  // The lock screen and its reason come once the port has locked: the core on the host, the
  // phone's own session on a collaborator's page. A page that says "locked" while the core still
  // answers for the account would be a lie. A failed call still locks the page.
  const verrouiller = useCallback(
    async (motif: string) => {
      await port.verrouiller().catch(() => undefined);
      setEtat((e) => (e ? { ...e, compte: null, permissions: null } : e));
      setRaison(motif);
    },
    [port],
  );

  // The host ended the session (revoked, expired): back to the door with its words.
  useEffect(
    () =>
      collaborateur?.surDeconnexionForcee((message) => {
        setEtat((e) => (e ? { ...e, compte: null, permissions: null } : e));
        setRaison(message);
      }),
    [collaborateur],
  );

  useEffect(() => {
    if (vue !== "cadre") return;
    const regle = collaborateur ? INACTIVITE_COLLABORATEUR : INACTIVITE_HOTE;
    const surveillance = new SurveillanceInactivite(() => Date.now(), verrouiller, regle);
    const activite = () => surveillance.activite();
    const visibilite = () => (document.hidden ? surveillance.masque() : surveillance.visible());
    window.addEventListener("pointerdown", activite, true);
    window.addEventListener("keydown", activite, true);
    document.addEventListener("visibilitychange", visibilite);
    surveillance.demarrer();
    return () => {
      surveillance.arreter();
      window.removeEventListener("pointerdown", activite, true);
      window.removeEventListener("keydown", activite, true);
      document.removeEventListener("visibilitychange", visibilite);
    };
  }, [vue, verrouiller]);

  if (vue === "chargement") {
    return (
      <p class="chargement" role="status">
        {erreurChargement || `Chargement de ${PRODUIT.nom}...`}
      </p>
    );
  }
  if (vue === "premier-lancement") return <PremierLancement port={port} stockage={stockage} onCree={entrer} />;
  if (vue === "verrouillage" || !compte || !etat?.permissions) {
    if (collaborateur)
      return (
        <EcranRejoindre
          collaborateur={collaborateur}
          raison={raison}
          onConnecte={() => port.etatApplication().then(entrer)}
        />
      );
    return <Verrouillage port={port} stockage={stockage} raison={raison} onDeverrouille={entrer} />;
  }
  if (!parametres) return <p class="chargement" role="status">{`Chargement de ${PRODUIT.nom}...`}</p>;
  const cadre = (
    <Cadre
      port={port}
      compte={compte}
      permissions={etat.permissions}
      parametres={parametres}
      changerParametres={setParametres}
      theme={theme}
      basculerTheme={() => setTheme((t) => (t === "clair" ? "sombre" : "clair"))}
      fenetre={fenetre}
      stockage={stockage}
      affichage={affichage}
      changerAffichage={(valeurs) => setAffichage(ecrireAffichage(stockage, fenetre.telephone, compte.id, valeurs))}
      verrouiller={() => void verrouiller(raisonManuelle)}
      nav={nav}
      changerNav={setNav}
    />
  );
  if (!collaborateur) return cadre;
  return (
    <>
      <BandeauWifi collaborateur={collaborateur} deconnecter={() => verrouiller(raisonManuelle)} />
      {cadre}
    </>
  );
}
