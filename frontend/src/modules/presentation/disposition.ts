import type { Champ } from "../../catalogue/catalogue";
import { sansAccents } from "./texte";
import { presenterChamp } from "./libelles";

// Where each field sits in the form: weighted rows on wide screens, full or half rows on phones.

// From this width of its own a form lays its fields out in weighted rows: a date given a fifth of
// a row still shows whole. The form's width, not the window's: the side bar takes its share.
const LARGEUR_EN_LIGNES_MIN = 720;

export function formulaireEnLignes(largeurFormulaire: number): boolean {
  return largeurFormulaire >= LARGEUR_EN_LIGNES_MIN;
}

export type Profil = "pleine_largeur" | "compact" | "modere" | "genereux" | "etendu";

export const POIDS: Record<Profil, number> = { pleine_largeur: 100, compact: 10, modere: 20, genereux: 30, etendu: 40 };

export interface Placement {
  cle: string;
  profil: Profil;
  poidsBase: number;
  pourcentage: number;
  ligneIndex: number;
}

const TEXTE_LONG = [
  "observation",
  "commentaire",
  "remarque",
  "note_long",
  "notelong",
  "notes_long",
  "description_long",
  "protocole",
  "programme_detail",
  "consignes",
  "bibliographie",
];
const PETITS_NOMBRES = new Set([
  "seuil_alerte",
  "quantite",
  "qte",
  "taux",
  "age",
  "note",
  "rang",
  "score",
  "nb",
  "nombre",
  "coefficient",
  "coef",
  "duree",
  "jours",
  "heures",
  "pointure",
  "etage",
  "niveau",
]);
const GRANDS_NOMBRES = [
  "kilometr",
  "compteur",
  "annee",
  "surface",
  "superficie",
  "montant",
  "prix",
  "cout",
  "valeur",
  "budget",
  "solde",
  "reste",
  "verse",
  "attendu",
  "salaire",
  "loyer",
  "taxe",
];
const LIEUX_ORGANISMES = [
  "adresse",
  "lieu",
  "etablissement",
  "centre",
  "organisme",
  "prestataire",
  "fournisseur",
  "categorie",
  "rubrique",
  "service",
  "fonction",
  "entreprise",
  "societe",
  "agence",
  "destination",
  "provenance",
  "banque",
  "assureur",
  "employeur",
];
const PERSONNES_DESIGNATIONS = [
  "nom_complet",
  "nom_client",
  "designation",
  "libelle",
  "motif",
  "article",
  "prestation",
  "intitule",
  "objet",
  "beneficiaire",
  "proprietaire",
  "responsable",
  "titre",
];
const INFOS_COURTES = [
  "ville",
  "commune",
  "quartier",
  "telephone",
  "tel",
  "whatsapp",
  "date",
  "statut",
  "etat",
  "mode_",
  "type_",
  "code",
  "ref",
  "numero",
  "email",
  "sexe",
  "genre",
  "classe",
  "unite",
];

const contientUn = (texte: string, mots: readonly string[]) => mots.some((m) => texte.includes(m));

export function profilDe(champ: Champ): Profil {
  const cle = champ.cle.toLowerCase();
  const libelle = sansAccents(champ.libelle).toLowerCase();
  if (champ.type === "textarea" || contientUn(cle, TEXTE_LONG)) return "pleine_largeur";
  if (PETITS_NOMBRES.has(cle) || /^(nb|nombre)_/.test(cle) || /(^|[^a-z])age([^a-z]|$)/.test(libelle)) return "compact";
  if (champ.type === "entier" && !contientUn(cle, GRANDS_NOMBRES)) return "compact";
  if (champ.type === "date" || champ.type === "montant" || champ.type === "calcule" || champ.type === "statut")
    return "modere";
  if (/^(code|ref|reference|numero|num|matricule)(_|$)/.test(cle)) return "modere";
  if (champ.type === "select") {
    const longue = (champ.options ?? []).some((o) => o.length > 24);
    return longue || contientUn(cle, LIEUX_ORGANISMES) ? "genereux" : "modere";
  }
  if (contientUn(cle, PERSONNES_DESIGNATIONS) || libelle.includes("nom complet")) return "etendu";
  if (contientUn(cle, LIEUX_ORGANISMES) || libelle.includes("adresse")) return "genereux";
  if (contientUn(cle, INFOS_COURTES) || /ville|commune|localite|telephone/.test(libelle)) return "modere";
  return champ.court ? "modere" : "genereux";
}

interface Element {
  cle: string;
  profil: Profil;
  poids: number;
}

function remplirLignes(elements: Element[]): Element[][] {
  const lignes: Element[][] = [];
  let courante: Element[] = [];
  const fermer = () => {
    if (courante.length) lignes.push(courante);
    courante = [];
  };
  for (const e of elements) {
    if (e.profil === "pleine_largeur") {
      fermer();
      lignes.push([e]);
      continue;
    }
    const somme = courante.reduce((s, x) => s + x.poids, 0);
    if (courante.length >= 4 || somme + e.poids > 100) fermer();
    courante.push(e);
  }
  fermer();
  return lignes;
}

// A lone small field is pulled up, or borrows its neighbour, so no row looks half empty.
function equilibrer(lignes: Element[][]): void {
  for (let i = 1; i < lignes.length; i++) {
    const ligne = lignes[i];
    const precedente = lignes[i - 1];
    if (ligne.length !== 1 || ligne[0].poids > 30 || precedente[0].profil === "pleine_largeur") continue;
    const somme = precedente.reduce((s, x) => s + x.poids, 0) + ligne[0].poids;
    if (precedente.length < 4 && somme <= 115) {
      precedente.push(ligne[0]);
      lignes.splice(i, 1);
      i--;
    } else if (precedente.length >= 2) {
      ligne.unshift(precedente.pop()!);
    }
  }
}

export function pourcentages(poids: readonly number[]): number[] {
  if (poids.length === 1) return [100];
  const total = poids.reduce((s, p) => s + p, 0);
  if (total === 100) return [...poids];
  const parts = poids.map((p) => (p * 100) / total);
  const largeurs = parts.map((p) => Math.max(10, Math.floor(p)));
  let ecart = 100 - largeurs.reduce((s, l) => s + l, 0);
  const ordreAjout = parts
    .map((p, i) => ({ i, fraction: p - Math.floor(p), poids: poids[i] }))
    .sort((a, b) => b.fraction - a.fraction || b.poids - a.poids || a.i - b.i);
  for (let k = 0; ecart > 0; k++) {
    largeurs[ordreAjout[k % ordreAjout.length].i]++;
    ecart--;
  }
  while (ecart < 0) {
    let plusLarge = -1;
    largeurs.forEach((l, i) => {
      if (l > 10 && (plusLarge < 0 || l > largeurs[plusLarge])) plusLarge = i;
    });
    if (plusLarge < 0) break;
    largeurs[plusLarge]--;
    ecart++;
  }
  return largeurs;
}

export function dispositionLarge(champs: readonly Champ[]): Placement[] {
  const elements = champs.map((c) => {
    const profil = profilDe(c);
    return { cle: c.cle, profil, poids: POIDS[profil] };
  });
  const lignes = remplirLignes(elements);
  equilibrer(lignes);
  return lignes.flatMap((ligne, ligneIndex) => {
    const largeurs = pourcentages(ligne.map((e) => e.poids));
    return ligne.map((e, i) => ({
      cle: e.cle,
      profil: e.profil,
      poidsBase: e.poids,
      pourcentage: largeurs[i],
      ligneIndex,
    }));
  });
}

export type Largeur = "full" | "half";

// Two neighbours that both fit half a row share it; everything else spans the row.
export function dispositionEtroite(champs: readonly Champ[], devise: string): Largeur[] {
  const demi = champs.map((c) => presenterChamp(c, devise).compatibleDemiColonne);
  const resultat: Largeur[] = champs.map(() => "full");
  for (let i = 0; i + 1 < champs.length; i++) {
    if (demi[i] && demi[i + 1]) {
      resultat[i] = resultat[i + 1] = "half";
      i++;
    }
  }
  return resultat;
}
