export const ERREUR_IMAGE = "Impossible de charger ce fichier image.";

function lireDataUrl(fichier: Blob): Promise<string> {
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

// Reads a chosen picture as a data URL. The browser must be able to decode it: a file that
// merely carries an image name would otherwise end up on every document.
export async function lireImage(fichier: Blob): Promise<string> {
  const url = await lireDataUrl(fichier);
  try {
    const image = new Image();
    image.src = url;
    await image.decode();
  } catch {
    throw new Error(ERREUR_IMAGE);
  }
  return url;
}
