import { PRODUIT } from "../../catalogue/catalogue";

export function APropos() {
  return (
    <section class="ecran">
      <div class="carte a-propos">
        <img src="medias/logos/velorin.svg" alt="" width={64} height={64} />
        <h1 class="titre-ecran">À propos — {PRODUIT.nom}</h1>
        <p class="texte-discret">Version publique {PRODUIT.version}</p>
        <p>{PRODUIT.finalite}</p>
        <p>
          Version publique : <strong>{PRODUIT.version}</strong>
        </p>
      </div>
    </section>
  );
}
