import type { BilanImport } from "../../../donnees/equipe";

export const messageImport = (b: BilanImport) =>
  `Synchronisation : ${b.ajoutes} ajouté(s), ${b.remplaces} mis à jour, ${b.supprimes} supprimé(s), ${b.conflits.length} conflit(s) à arbitrer.`;

// Text as base64 of its UTF-8 bytes, as the file-saving command takes it.
export function base64Utf8(texte: string): string {
  const octets = new TextEncoder().encode(texte);
  let binaire = "";
  for (let i = 0; i < octets.length; i += 0x8000) binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
  return btoa(binaire);
}
