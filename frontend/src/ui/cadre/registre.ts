// The top-level screens of the frame and how each one behaves in the navigation.

export type CleEcran = "accueil" | "module" | "parametres" | "equipe" | "journal" | "formation" | "aide" | "apropos";

export interface EntreeRegistre {
  titreDefaut: string;
  role: "racine" | "module_principal" | "secondaire";
  barreContexte: boolean;
  barreBas: boolean;
  boutonAccueil: boolean;
}

const secondaire = (titreDefaut: string): EntreeRegistre => ({
  titreDefaut,
  role: "secondaire",
  barreContexte: true,
  barreBas: false,
  boutonAccueil: true,
});

export const REGISTRE_ECRANS: Record<CleEcran, EntreeRegistre> = {
  accueil: { titreDefaut: "Tableau de bord", role: "racine", barreContexte: false, barreBas: true, boutonAccueil: false },
  module: { titreDefaut: "Module métier", role: "module_principal", barreContexte: false, barreBas: true, boutonAccueil: true },
  parametres: secondaire("Paramètres"),
  equipe: secondaire("Équipe & Wi-Fi local"),
  journal: secondaire("Journal d'audit SHA-256"),
  formation: secondaire("Formation hors ligne"),
  aide: secondaire("Aide interactive"),
  apropos: secondaire("À propos"),
};
