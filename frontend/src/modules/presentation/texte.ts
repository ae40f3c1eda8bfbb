// Accent-free form of a text: keyword rules and search compare on it.
export function sansAccents(texte: string): string {
  return texte.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
}
