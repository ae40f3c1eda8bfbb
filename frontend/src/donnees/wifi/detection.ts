// Whether the page was served to a collaborator by a host's Wi-Fi listener, decided once.
export interface Indices {
  hoteNatif: boolean; // the desktop shell's bridge (or its loopback jeton) is there
  marqueur: boolean; // the meta element the host's listener inserts
  cheminRejoindre: boolean;
  invite: string;
}

export interface DescriptionHote {
  app_nom?: string;
  app_version?: string;
  structure_nom?: string;
  revision?: number;
}

export type ReponseInfo = { statut: number; typeContenu: string; corps: unknown } | null;

export function indicesDe(adresse: string, marqueur: boolean, hoteNatif: boolean): Indices {
  const url = new URL(adresse);
  return {
    hoteNatif,
    marqueur,
    cheminRejoindre: url.pathname.includes("/rejoindre-equipe"),
    invite: (url.searchParams.get("invite") ?? "").trim(),
  };
}

// False when the page surely is not a collaborator's: no need to ask the host.
export function fautDemanderInfo(i: Indices): boolean {
  const rejoindre = i.cheminRejoindre || i.invite !== "";
  if (i.hoteNatif && !rejoindre) return false;
  return i.marqueur || rejoindre;
}

// The answer of "/api/wifi/info" (null: network failure) settles it.
export function decisionApresInfo(
  i: Indices,
  info: ReponseInfo,
): { collaborateur: boolean; description: DescriptionHote | null } {
  const rejoindre = i.cheminRejoindre || i.invite !== "";
  if (!info || info.statut < 200 || info.statut >= 300) return { collaborateur: rejoindre, description: null };
  if (!info.typeContenu.includes("application/json")) return { collaborateur: false, description: null };
  const corps = info.corps as (DescriptionHote & { mode_principal?: unknown }) | null;
  if (corps && typeof corps === "object" && corps.mode_principal === true)
    return { collaborateur: true, description: corps };
  return { collaborateur: rejoindre, description: null };
}

export function libelleAppareil(agent: string): string {
  const a = agent.toLowerCase();
  if (a.includes("android")) return "Téléphone / Tablette Android";
  if (a.includes("iphone") || a.includes("ipad") || a.includes("ios")) return "iPhone / iPad";
  if (a.includes("windows")) return "Ordinateur Windows";
  if (a.includes("mac")) return "Ordinateur Mac";
  return "Navigateur collaborateur";
}
