import { spawn, type ChildProcess } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { test as base } from "@playwright/test";

export const BINAIRE = resolve(__dirname, "../../../build/velorin");

// The real binary on a real data folder, started headless; its ready line gives the address.
export class Velorin {
  private processus: ChildProcess | null = null;
  adresse = "";
  base = "";
  jeton = "";

  constructor(
    // "" starts on the program's default data folder.
    readonly donnees: string,
    readonly env: NodeJS.ProcessEnv = {},
    // A fixed port keeps the page's origin, and so its stored preferences, across restarts.
    readonly portHote = 0,
    // The program and its leading arguments: the Linux binary, or wine running velorin.exe.
    readonly lanceur: readonly string[] = [BINAIRE],
    readonly delaiPretMs = 10_000,
  ) {}

  // The running process's id, to read what it holds from /proc.
  get pid(): number | undefined {
    return this.processus?.pid;
  }

  async demarrer(): Promise<void> {
    const [programme, ...avant] = this.lanceur;
    const processus = spawn(
      programme!,
      [
        ...avant,
        "--sans-fenetre",
        "--port-hote",
        String(this.portHote),
        ...(this.donnees ? ["--donnees", this.donnees] : []),
      ],
      {
        env: { ...process.env, ...this.env },
        stdio: ["ignore", "pipe", "inherit"],
      },
    );
    this.processus = processus;
    this.adresse = await new Promise<string>((ok, echec) => {
      let sortie = "";
      const delai = setTimeout(() => echec(new Error(`pas de ligne prête : ${sortie}`)), this.delaiPretMs);
      processus.stdout!.on("data", (morceau: Buffer) => {
        sortie += morceau.toString("utf8");
        const ligne = /Velorin prêt : (\S+)/.exec(sortie);
        if (ligne) {
          clearTimeout(delai);
          ok(ligne[1]);
        }
      });
      processus.on("exit", (code) => echec(new Error(`arrêt prématuré (${code}) : ${sortie}`)));
    });
    const url = new URL(this.adresse);
    this.base = url.origin;
    this.jeton = url.searchParams.get("jeton") ?? "";
  }

  // Resolves with the exit code (null when the signal itself ended the process).
  async arreter(signal: NodeJS.Signals = "SIGTERM"): Promise<number | null> {
    const processus = this.processus;
    if (!processus || processus.exitCode !== null) return processus?.exitCode ?? null;
    const code = await new Promise<number | null>((ok) => {
      processus.once("exit", (sortie) => ok(sortie));
      this.demanderArret(processus, signal);
    });
    this.processus = null;
    return code;
  }

  // How a stop is asked of this kind of program; a signal, for the Linux binary.
  protected demanderArret(processus: ChildProcess, signal: NodeJS.Signals): void {
    processus.kill(signal);
  }

  async redemarrer(): Promise<void> {
    await this.arreter();
    await this.demarrer();
  }

  // First launch with a fixed owner, left unlocked: every command but the lock screen's needs an account.
  async initialiser(): Promise<void> {
    const reponse = await this.commande("initialiser_appareil", { identifiant: "Patron", pin: "123456" });
    if (!reponse.ok) throw new Error(`initialisation refusée : ${reponse.erreur}`);
  }

  // One bridge command, as the page would send it; resolves with the parsed answer.
  async commande(nom: string, args: Record<string, unknown> = {}, jeton = this.jeton) {
    const reponse = await fetch(`${this.base}/api/hote/${nom}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${jeton}`, "Content-Type": "application/json" },
      body: JSON.stringify(args),
    });
    const texte = await reponse.text();
    let corps: { ok?: boolean; resultat?: unknown; erreur?: string } = {};
    try {
      corps = JSON.parse(texte);
    } catch {
      /* non-JSON answers (401, 404) are checked by status */
    }
    return { statut: reponse.status, ...corps };
  }
}

export function dossierDonnees(): string {
  return mkdtempSync(join(tmpdir(), "velorin-e2e-"));
}

export const test = base.extend<{ velorin: Velorin }>({
  velorin: async ({}, utiliser) => {
    const donnees = dossierDonnees();
    const velorin = new Velorin(donnees);
    await velorin.demarrer();
    await utiliser(velorin);
    await velorin.arreter();
    rmSync(donnees, { recursive: true, force: true });
  },
});

// The binary with USERPROFILE on a temporary profile, so saved files land where the test looks.
export const testAvecProfil = base.extend<{ profil: string; velorin: Velorin }>({
  profil: async ({}, utiliser) => {
    const profil = dossierDonnees();
    await utiliser(profil);
    rmSync(profil, { recursive: true, force: true });
  },
  velorin: async ({ profil }, utiliser) => {
    const velorin = new Velorin(join(profil, "donnees"), { USERPROFILE: profil });
    await velorin.demarrer();
    await utiliser(velorin);
    await velorin.arreter();
  },
});

export { expect } from "@playwright/test";
