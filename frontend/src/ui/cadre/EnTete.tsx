import { useRef } from "preact/hooks";
import { PRODUIT } from "../../catalogue/catalogue";
import { Icone } from "../Icone";
import type { ClasseFenetre } from "../preferences/fenetre";
import type { Theme } from "../preferences/theme";
import { useTitreAjuste } from "../preferences/useTitreAjuste";

interface Props {
  classe: ClasseFenetre;
  telephone: boolean;
  surAccueil: boolean;
  menuOuvert: boolean;
  barreMasquee: boolean;
  theme: Theme;
  peutParametrer: boolean;
  identifiant: string;
  // A collaborator's padlock ends the Wi-Fi session.
  collaborateur: boolean;
  retour: () => void;
  basculerMenu: () => void;
  basculerBarre: () => void;
  basculerTheme: () => void;
  ouvrirParametres: () => void;
  verrouiller: () => void;
}

export function EnTete(p: Props) {
  const titre = useRef<HTMLSpanElement>(null);
  useTitreAjuste(titre, 10, 16.5, p.telephone, PRODUIT.nom);
  return (
    <header class="entete">
      {p.classe === "tablette" && !p.surAccueil && (
        <button type="button" class="bouton-icone" aria-label="Retour" title="Retour" onClick={p.retour}>
          <Icone nom="chevron-gauche" />
        </button>
      )}
      {p.classe !== "bureau" && (
        <button
          type="button"
          class="bouton-menu"
          // The name holds the word shown beside the icon, so a voice command that says it finds it.
          aria-label={p.classe === "tablette" ? "Modules (menu principal)" : "Menu principal"}
          aria-expanded={p.menuOuvert}
          onClick={p.basculerMenu}
        >
          <Icone nom="menu" />
          {p.classe === "tablette" && <span>Modules</span>}
        </button>
      )}
      {p.classe === "bureau" && (
        <button
          type="button"
          class="bouton-icone"
          onClick={p.basculerBarre}
          aria-label={p.barreMasquee ? "Afficher menu" : "Masquer menu"}
          title={p.barreMasquee ? "Afficher menu" : "Masquer menu"}
        >
          <Icone nom="panneau" />
        </button>
      )}
      <img class="logo-app" src="medias/logos/velorin.svg" alt="" width={30} height={30} />
      {p.classe === "bureau" && (
        <img class="logo-marque" src="medias/logos/tavrix.svg" alt="TAVRIX" width={96} height={26} />
      )}
      <span class="entete-titre" ref={titre}>
        {PRODUIT.nom}
      </span>
      <span class="entete-droite">
        {!p.telephone && (
          <button
            type="button"
            class="bouton-icone"
            aria-label="Changer de thème"
            title="Changer de thème"
            onClick={p.basculerTheme}
          >
            <Icone nom={p.theme === "clair" ? "mode-sombre" : "mode-clair"} />
          </button>
        )}
        {!p.telephone && p.peutParametrer && (
          <button
            type="button"
            class="bouton-icone"
            aria-label="Paramètres"
            title="Paramètres"
            onClick={p.ouvrirParametres}
          >
            <Icone nom="parametres" />
          </button>
        )}
        <button
          type="button"
          class="bouton-icone"
          aria-label={p.collaborateur ? "Déconnecter la session Wi-Fi" : "Verrouiller la session"}
          title={p.collaborateur ? `Déconnexion (${p.identifiant})` : `Verrouiller (${p.identifiant})`}
          onClick={p.verrouiller}
        >
          <Icone nom="cadenas" />
        </button>
      </span>
    </header>
  );
}
