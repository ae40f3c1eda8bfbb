// Every file the page makes leaves through here: the host's save command when the page runs on
// the host (window or loopback bridge), else a browser download (a collaborator's phone).
import { invoke, pontDisponible } from "../pont/invoke";
import { PRODUIT } from "../catalogue/catalogue";
import { base64EnOctets } from "./base64";

export interface FichierEnregistre {
  ok: boolean;
  chemin?: string;
  message: string;
}

const texteErreur = (e: unknown) => (e instanceof Error ? e.message : String(e));

// The application's name as a folder name: accents dropped, only plain letters, digits, space, "_" and "-".
export function nomDossierApp(nom: string = PRODUIT.nom): string {
  const propre = nom
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .replace(/[^A-Za-z0-9 _-]/g, "")
    .trim();
  return propre || "TAVRIX";
}

export async function enregistrerFichier(
  nomFichier: string,
  typeMedia: string,
  contenuBase64: string,
  ouvrirApres = false,
): Promise<FichierEnregistre> {
  if (pontDisponible()) {
    try {
      const chemin = await invoke<string>("enregistrer_fichier_local", {
        dossierApp: nomDossierApp(),
        nomFichier,
        contenuBase64,
        ouvrirApres,
      });
      return { ok: true, chemin, message: `Fichier enregistré dans : ${chemin}` };
    } catch (e) {
      // The host refused: a download would hide where the file did not go.
      return { ok: false, message: `Échec d'enregistrement Windows : ${texteErreur(e)}` };
    }
  }
  try {
    telecharger(nomFichier, typeMedia, contenuBase64);
    return { ok: true, chemin: nomFichier, message: `Fichier « ${nomFichier} » téléchargé.` };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}` };
  }
}

function telecharger(nomFichier: string, typeMedia: string, contenuBase64: string) {
  const adresse = URL.createObjectURL(new Blob([base64EnOctets(contenuBase64)], { type: typeMedia }));
  const lien = document.createElement("a");
  lien.href = adresse;
  lien.download = nomFichier;
  lien.style.display = "none";
  document.body.appendChild(lien);
  lien.click();
  lien.remove();
  // The download starts from the address after the click returns.
  setTimeout(() => URL.revokeObjectURL(adresse), 1500);
}

// Without a phone's share sheet, sharing means a file saved where the user can pick it up.
export async function partagerFichier(nomFichier: string, typeMedia: string, contenuBase64: string) {
  const r = await enregistrerFichier(nomFichier, typeMedia, contenuBase64, false);
  return r.ok ? { ok: true, message: `Fichier prêt à partager : ${r.chemin ?? nomFichier}` } : r;
}
