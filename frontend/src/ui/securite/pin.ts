// A PIN field keeps digits only, six at most, whatever is typed or pasted.
export function nettoyerPin(saisie: string): string {
  return saisie.replace(/[^0-9]/g, "").slice(0, 6);
}

export function pinValide(pin: string): boolean {
  return /^[0-9]{6}$/.test(pin);
}

export function statutPin(longueur: number, verification: boolean): string {
  if (verification) return "Vérification sécurisée…";
  if (longueur === 0) return "Saisissez vos 6 chiffres";
  if (longueur < 6) return `${longueur} / 6 chiffres saisis`;
  return "PIN complet — prêt à déverrouiller";
}
