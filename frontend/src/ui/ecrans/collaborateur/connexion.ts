import type { Identification } from "../../../donnees/collaborateur";
import type { Secret } from "../../../donnees/wifi/hachage-parallele";
import { pinValide } from "../../securite/pin";

// The checks a collaborator's login makes before anything leaves the phone, and what it sends.

export interface SaisieConnexion {
  identifiant: string;
  pin: string;
  motDePasse: string;
  nouveauMdp: string;
  confirmationMdp: string;
  nouveauPin: string;
  confirmationPin: string;
}

// What the host said about the account (from the invitation or the salt route).
export interface CompteConnu {
  sel: string;
  aMotDePasse: boolean;
  premierAcces: boolean;
}

export const identifiantNormalise = (identifiant: string) => identifiant.trim().toLowerCase();

export function refusAvantSel(s: SaisieConnexion): string | null {
  if (!identifiantNormalise(s.identifiant)) return "Saisissez votre identifiant collaborateur.";
  if (!pinValide(s.pin)) return "Saisissez votre code PIN à 6 chiffres.";
  return null;
}

export function refusApresSel(s: SaisieConnexion, compte: CompteConnu): string | null {
  if (compte.aMotDePasse && !s.motDePasse) return "Saisissez votre mot de passe.";
  if (!compte.premierAcces) return null;
  if (s.nouveauMdp.length < 6) return "Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.";
  if (s.confirmationMdp !== s.nouveauMdp) return "La confirmation du nouveau mot de passe ne correspond pas.";
  if (compte.aMotDePasse && s.nouveauMdp === s.motDePasse)
    return "Choisissez un mot de passe différent du mot de passe initial.";
  if (!pinValide(s.nouveauPin)) return "Votre nouveau PIN personnel doit comporter exactement 6 chiffres.";
  if (s.confirmationPin !== s.nouveauPin) return "La confirmation du nouveau PIN ne correspond pas.";
  if (s.nouveauPin === s.pin) return "Choisissez un PIN personnel différent du PIN initial.";
  return null;
}

// The secrets to hash, in the order `identification` reads their hashes back.
export function secretsAHacher(s: SaisieConnexion, compte: CompteConnu, nouveauSel: string): Secret[] {
  const secrets = [{ secret: s.pin, sel: compte.sel }];
  if (compte.aMotDePasse) secrets.push({ secret: s.motDePasse, sel: compte.sel });
  if (compte.premierAcces)
    secrets.push({ secret: s.nouveauPin, sel: nouveauSel }, { secret: s.nouveauMdp, sel: nouveauSel });
  return secrets;
}

export function identification(
  s: SaisieConnexion,
  compte: CompteConnu,
  codeInvite: string,
  nouveauSel: string,
  hashes: string[],
): Identification {
  const [pin = "", ...suite] = hashes;
  const motDePasse = compte.aMotDePasse ? (suite.shift() ?? "") : "";
  const [nouveauPin = "", nouveauMdp = ""] = compte.premierAcces ? suite : [];
  return {
    identifiant: identifiantNormalise(s.identifiant),
    pin_hash_hex: pin,
    mot_de_passe_hash_hex: motDePasse,
    code_invite: codeInvite,
    nouveau_sel_hex: compte.premierAcces ? nouveauSel : "",
    nouveau_pin_hash_hex: nouveauPin,
    nouveau_mdp_hash_hex: nouveauMdp,
  };
}

export const MESSAGE_DECONNEXION = "Vous avez été déconnecté de l'équipe.";
