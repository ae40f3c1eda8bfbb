import type { Invitation } from "../../../donnees/equipe";
import { PRODUIT } from "../../../engine/catalogue";

export const NOM_WIFI_DEFAUT = "Wi-Fi Équipe";

// The distributor's support line, used when an invitation carries no number.
export const NUMERO_WHATSAPP_DEFAUT = "242060000000";

const heureLocale = (ms: number) =>
  new Date(ms).toLocaleTimeString("fr-FR", { hour: "2-digit", minute: "2-digit", hour12: false });

// The join link on another base address: the Wi-Fi server's once the sharing runs.
export const lienSur = (adresseBase: string, code: string) =>
  `${adresseBase.replace(/\/+$/, "")}/rejoindre-equipe?invite=${code}`;

// The ready-made WhatsApp message; asterisks are WhatsApp's bold marks.
export function messageInvitation(invitation: Invitation, nomWifi: string, nomProprietaire: string): string {
  const reseau = nomWifi.trim() === "" ? "le réseau Wi-Fi de l'équipe" : nomWifi;
  return [
    "*TAVRIX | Invitation à rejoindre l'équipe*",
    "",
    `Bonjour *${invitation.nom_complet}*,`,
    "",
    `Votre accès collaborateur à *${PRODUIT.nom}* est prêt.`,
    "",
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
    "",
    "*2. Ouvrez votre invitation*",
    invitation.lien_local,
    `Code d'invitation : *${invitation.code}*`,
    `Valable jusqu'à *${heureLocale(invitation.expire_le_ms)}*, soit 15 minutes après sa génération.`,
    "",
    "*3. Connectez-vous à votre compte*",
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${invitation.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    "",
    `Si votre invitation a expiré, demandez-en une nouvelle à ${nomProprietaire}.`,
  ].join("\n");
}

// WhatsApp's click-to-chat link: the number's digits, or the default line when none is left.
export function lienWhatsApp(texte: string, numero: string | null): string {
  const chiffres = (numero ?? "").replace(/\D/g, "");
  return `https://wa.me/${chiffres || NUMERO_WHATSAPP_DEFAUT}?text=${encodeURIComponent(texte)}`;
}

// What the hand-check field keeps of a keystroke: digits only, six at most.
export const saisieCode = (brut: string) => brut.replace(/\D/g, "").slice(0, 6);
