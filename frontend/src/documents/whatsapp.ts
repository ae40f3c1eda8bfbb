// A prepared WhatsApp message: the record summary, the click-to-chat link and its opening.
import { invoke, pontDisponible } from "../pont/invoke";
import type { Fiche } from "../donnees/port";
import type { ModuleDefinition as Module } from "../catalogue/catalogue";
import { estChampMontant, formaterMontant } from "../champs/nombres";

// The support line of the firm that distributes the application, used when no number is given.
export const NUMERO_SUPPORT_WHATSAPP = "242066000000";
export const ADRESSE_WHATSAPP = "https://wa.me/";

export function lienWhatsApp(texte: string, numero?: string | null): string {
  const chiffres = (numero ?? "").replace(/\D/g, "") || NUMERO_SUPPORT_WHATSAPP;
  return `${ADRESSE_WHATSAPP}${chiffres}?text=${encodeURIComponent(texte)}`;
}

// The first native path that works opens it; a new window otherwise. Never reports a failure.
export async function ouvrirWhatsApp(texte: string, numero?: string | null) {
  const url = lienWhatsApp(texte, numero);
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
  return { ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." };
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
