import { Icone } from "../Icone";

interface Props {
  titre: string;
  boutonAccueil: boolean;
  retour: () => void;
  accueil: () => void;
}

export function BarreContexte({ titre, boutonAccueil, retour, accueil }: Props) {
  return (
    <div class="barre-contexte">
      <button type="button" class="bouton-contexte" onClick={retour}>
        <Icone nom="chevron-gauche" />
        <span>Retour</span>
      </button>
      <span class="barre-contexte-titre">{titre}</span>
      {boutonAccueil ? (
        <button type="button" class="bouton-contexte" onClick={accueil}>
          <Icone nom="accueil" taille={16} />
          <span>Accueil</span>
        </button>
      ) : (
        <span class="espace-contexte" />
      )}
    </div>
  );
}
