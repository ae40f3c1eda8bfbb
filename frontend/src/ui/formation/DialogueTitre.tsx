import { useEffect, useState } from "preact/hooks";
import type { CoursFormation, DonneesTitre, OrganismeTitres } from "../../donnees/formation";
import { PRODUIT } from "../../catalogue/catalogue";
import { Dialogue } from "../cadre/Dialogue";

interface Props {
  titre: DonneesTitre;
  cours: CoursFormation;
  signaler: (message: string) => void;
  fermer: () => void;
}

function declaration(t: DonneesTitre, organisme: string): string {
  return t.genre === "diplome"
    ? `${organisme} certifie que ${t.apprenant} a réussi l'intégralité des 5 modules de formation à l'utilisation de ${PRODUIT.nom}.`
    : `${organisme} certifie que ${t.apprenant} a réussi le module « ${t.module} » de ${PRODUIT.nom} avec la note vérifiée de ${t.note}/20.`;
}

// The title as the PDF will carry it, drawn on a sheet that keeps its paper colours in both themes.
function RenduTitre({ titre, o }: { titre: DonneesTitre; o: OrganismeTitres }) {
  return (
    <div class="titre-officiel">
      <div class="titre-bande" />
      <div class="titre-entete">
        <div>
          <strong class="titre-organisme">{o.nom}</strong>
          <em>{o.slogan}</em>
          <span>WhatsApp officiel : {o.support}</span>
        </div>
        <img src={o.logo} alt={`Logo officiel ${o.nom}`} />
        <div class="titre-meta">
          <strong>Réf. : {titre.reference}</strong>
          <span>Réussite : {titre.date_reussite}</span>
          <span>Délivré le : {titre.date_delivrance}</span>
        </div>
      </div>
      <h3 class="titre-intitule">
        {titre.genre === "diplome"
          ? "DIPLÔME OFFICIEL TAVRIX DE FIN DE FORMATION"
          : "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE"}
      </h3>
      <p class="titre-apprenant">{titre.apprenant}</p>
      <p class="titre-declaration">{declaration(titre, o.nom)}</p>
      <div class="titre-signature">
        <span>
          Fait à {o.ville}, le {titre.date_delivrance}
        </span>
        <strong class="titre-pour">POUR {o.nom}</strong>
        <strong>{o.signataireTitre}</strong>
        <div class="titre-images">
          <img src={o.signature} alt={`Signature ${o.signataireNom}`} />
          <img src={o.cachet} alt={`Cachet officiel ${o.nom}`} />
        </div>
        <div class="titre-filet" />
        <strong class="titre-signataire">{o.signataireNom}</strong>
      </div>
    </div>
  );
}

export function DialogueTitre({ titre, cours, signaler, fermer }: Props) {
  const [organisme, setOrganisme] = useState<OrganismeTitres | null>(null);
  const [travail, setTravail] = useState(false);
  const [enregistre, setEnregistre] = useState("");

  useEffect(() => {
    cours
      .organismeTitres()
      .then(setOrganisme)
      .catch((e: Error) => signaler(e.message));
  }, [cours]);

  async function telecharger() {
    setTravail(true);
    try {
      const r = await cours.exporterTitrePdf(titre);
      const message = r.message || "Titre PDF généré.";
      setEnregistre(message);
      signaler(message);
    } catch (e) {
      setEnregistre((e as Error).message);
      signaler((e as Error).message);
    }
    setTravail(false);
  }

  return (
    <Dialogue classe="dialogue dialogue-titre" libelle="Titre officiel TAVRIX" fermer={fermer}>
      <div class="entete-ecran">
        <h2>{titre.genre === "diplome" ? "Diplôme officiel TAVRIX" : "Certificat de réussite TAVRIX"}</h2>
        <button type="button" class="bouton petit" onClick={fermer}>
          Fermer
        </button>
      </div>
      {organisme && <RenduTitre titre={titre} o={organisme} />}
      {enregistre && (
        <p class="boite-info" role="status" data-testid="message-titre">
          {enregistre}
        </p>
      )}
      <div class="actions">
        <button
          type="button"
          class="bouton primaire"
          disabled={travail}
          data-testid="telecharger-titre-pdf"
          onClick={telecharger}
        >
          Télécharger en PDF officiel
        </button>
      </div>
    </Dialogue>
  );
}
