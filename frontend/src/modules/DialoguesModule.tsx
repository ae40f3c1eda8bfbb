import { Dialogue } from "../ui/cadre/Dialogue";

export function ConfirmationSuppression(props: { sujet: string; annuler: () => void; confirmer: () => Promise<void> }) {
  return (
    <Dialogue
      titre="Confirmer la suppression"
      fermer={props.annuler}
      boutons={[
        { libelle: "Annuler", action: props.annuler },
        { libelle: "Confirmer la suppression", action: props.confirmer, genre: "destructif" },
      ]}
    >
      Voulez-vous supprimer définitivement {props.sujet} ? Cette opération est enregistrée dans le journal d'audit
      SHA-256.
    </Dialogue>
  );
}

export function QuitterFormulaire(props: {
  continuer: () => void;
  abandonner: () => void;
  enregistrer: () => Promise<void>;
}) {
  return (
    <Dialogue
      titre="Modifications non enregistrées"
      fermer={props.continuer}
      echap={false}
      boutons={[
        { libelle: "Continuer la saisie", action: props.continuer },
        { libelle: "Abandonner", action: props.abandonner },
        { libelle: "Enregistrer", action: props.enregistrer, genre: "primaire" },
      ]}
    >
      Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
      modifications ?
    </Dialogue>
  );
}
