import { execFileSync } from "node:child_process";
import { join, resolve } from "node:path";
import { Velorin } from "../e2e/support/velorin";

// What the end-to-end tests under wine share: the builds, the launcher and the prefixes.
export const RACINE = resolve(__dirname, "../..");
export const BUILD_WINDOWS = join(RACINE, "build-windows");
export const EXE = join(BUILD_WINDOWS, "velorin.exe");
export const WINE = join(RACINE, "scripts/windows/wine.sh");
// The stand-in for Edge and netsh (tests/windows/remplacant).
export const REMPLACANT = join(BUILD_WINDOWS, "tests/remplacant.exe");
export const PREFIXE = process.env.WINEPREFIX ?? join(BUILD_WINDOWS, "wine");

// wine's first start in a fresh prefix sets the prefix up first.
export const DELAI_PRET_MS = 150_000;

export const versUnix = (prefixe: string, chemin: string) => join(prefixe, "drive_c", ...chemin.slice(3).split("\\"));
// Z: is wine's view of the whole Linux tree.
export const versWindows = (chemin: string) => `Z:${chemin.replaceAll("/", "\\")}`;

// A Windows command run to its end in the given prefix; its output, in UTF-8.
export function wine(prefixe: string, ...arguments_: string[]): string {
  return execFileSync(WINE, arguments_, {
    env: { ...process.env, WINEPREFIX: prefixe },
    encoding: "utf8",
    maxBuffer: 1 << 24,
  }).replaceAll("\r", "");
}

// velorin.exe under wine, headless. A desktop program has no console for Ctrl+C to reach:
// taskkill, which closes its hidden window as the end of a Windows session does, is its clean
// stop. The tests run one at a time, so the image name is enough.
export class VelorinWine extends Velorin {
  constructor(
    donnees: string,
    readonly prefixe = PREFIXE,
    env: NodeJS.ProcessEnv = {},
    programme = EXE,
  ) {
    super(donnees, { ...env, WINEPREFIX: prefixe }, 0, [WINE, programme], DELAI_PRET_MS);
  }

  protected override demanderArret(): void {
    wine(this.prefixe, "taskkill", "/im", "velorin.exe");
  }
}
