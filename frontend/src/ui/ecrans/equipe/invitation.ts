import type { Invitation } from "../../../donnees/equipe";
import { PRODUIT } from "../../../catalogue/catalogue";

export const NOM_WIFI_DEFAUT = "Wi-Fi Équipe";

const heureLocale = (ms: number) =>
  new Date(ms).toLocaleTimeString("fr-FR", { hour: "2-digit", minute: "2-digit", hour12: false });

// The join link on another base address: the Wi-Fi server's once the sharing runs.
export const lienSur = (adresseBase: string, code: string) =>
  `${adresseBase.replace(/\/+$/, "")}/rejoindre-equipe?invite=${code}`;

// The ready-made WhatsApp message; asterisks are WhatsApp's bold marks.
export function messageInvitation(invitation: Invitation, nomWifi: string, nomProprietaire: string): string {
  // "à le" is not French: the generic name takes the contracted article.
  const reseau = nomWifi.trim() === "" ? "au réseau Wi-Fi de l'équipe" : `à ${nomWifi}`;
  return [
    "*TAVRIX | Invitation à rejoindre l'équipe*",
    "",
    `Bonjour *${invitation.nom_complet}*,`,
    "",
    `Votre accès collaborateur à *${PRODUIT.nom}* est prêt.`,
    "",
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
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

// What the hand-check field keeps of a keystroke: digits only, six at most.
export const saisieCode = (brut: string) => brut.replace(/\D/g, "").slice(0, 6);
