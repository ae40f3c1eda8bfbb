export const ERREUR_IMAGE = "Impossible de charger ce fichier image.";

// Reads a chosen picture as a data URL; anything that is not a readable image is refused.
export function lireImage(fichier: Blob): Promise<string> {
  return new Promise((ok, echec) => {
    const lecteur = new FileReader();
    lecteur.onload = () => {
      const url = lecteur.result;
      if (typeof url === "string" && /^data:image\/(png|jpeg|webp);base64,./.test(url)) ok(url);
      else echec(new Error(ERREUR_IMAGE));
    };
    lecteur.onerror = () => echec(new Error(ERREUR_IMAGE));
    lecteur.readAsDataURL(fichier);
  });
}
