import { PRODUIT } from "../catalogue/catalogue";

// The header of the doors (first launch, lock): the logo and the name, nothing to click.
export function EnTeteSimple() {
  return (
    <header class="entete entete-simple">
      <img class="logo-app" src="medias/logos/velorin.svg" alt="" width={32} height={32} />
      <span class="entete-titre">{PRODUIT.nom}</span>
    </header>
  );
}
