// A prepared WhatsApp message: the record summary, the click-to-chat link and its opening.
import { invoke, pontDisponible } from "../pont/invoke";
import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { estChampMontant, formaterMontant } from "../champs/nombres";

// The support line of the firm that distributes the application, used when no number is given.
export const NUMERO_SUPPORT_WHATSAPP = "242066000000";
export const ADRESSE_WHATSAPP = "https://wa.me/";

// The longest link handed to the system: Linux refuses a program argument over 128 KiB, so a
// longer one would fail to open while the page says WhatsApp opened.
export const LONGUEUR_MAX_LIEN = 64 * 1024;
export const MARQUE_ABREGE = "\n… (message abrégé)";

export interface LienWhatsApp {
  url: string;
  // The message was cut to fit the link, and ends with MARQUE_ABREGE.
  abrege: boolean;
}

export function lienWhatsApp(texte: string, numero?: string | null): LienWhatsApp {
  const chiffres = (numero ?? "").replace(/\D/g, "") || NUMERO_SUPPORT_WHATSAPP;
  const lien = (t: string) => `${ADRESSE_WHATSAPP}${chiffres}?text=${encodeURIComponent(t)}`;
  const entier = lien(texte);
  if (entier.length <= LONGUEUR_MAX_LIEN) return { url: entier, abrege: false };
  // The most characters (never half of one) whose link, with the mark, still fits.
  const caracteres = Array.from(texte);
  let garde = 0;
  let trop = caracteres.length;
  while (trop - garde > 1) {
    const milieu = Math.floor((garde + trop) / 2);
    if (lien(caracteres.slice(0, milieu).join("") + MARQUE_ABREGE).length <= LONGUEUR_MAX_LIEN) garde = milieu;
    else trop = milieu;
  }
  return { url: lien(caracteres.slice(0, garde).join("") + MARQUE_ABREGE), abrege: true };
}

// The first native path that works opens it; a new window otherwise. Never reports a failure.
export async function ouvrirWhatsApp(texte: string, numero?: string | null) {
  const { url, abrege } = lienWhatsApp(texte, numero);
  let ouvert = false;
  if (pontDisponible()) {
    try {
      await invoke("ouvrir_url_externe", { url });
      ouvert = true;
    } catch {
      /* the new window below */
    }
  }
  if (!ouvert) window.open(url, "_blank", "noopener,noreferrer");
  return {
    ok: true,
    url,
    abrege,
    message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp.",
  };
}

// "*<organisation> — <objet>*" then one "- <label> : <value>" line per filled field.
export function resumeFiche(module: Module, fiche: Fiche, nomOrganisme: string, devise: string): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    const v = fiche[champ.cle];
    if (v === undefined || v === null || String(v).trim() === "") continue;
    lignes.push(`- ${champ.libelle} : ${estChampMontant(champ) ? formaterMontant(v, devise) : String(v)}`);
  }
  return lignes.join("\n");
}
