// The real binary for the scripted benchmarks: started headless on a data folder, then driven
// through its host bridge as the page drives it.
import { spawn } from "node:child_process";
import { join, resolve } from "node:path";

const RACINE = resolve(import.meta.dirname, "../..");

export const BINAIRE = join(RACINE, "build/velorin");

// Resolves once the ready line is printed, with the process and the address it gave.
// `binaire`: another build, an earlier one measured beside this one.
export function demarrer(donnees, binaire = BINAIRE) {
  const processus = spawn(resolve(binaire), ["--sans-fenetre", "--port-hote", "0", "--donnees", donnees], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((ok, echec) => {
    let sortie = "";
    processus.stdout.on("data", (m) => {
      sortie += m;
      const ligne = /Velorin prêt : (\S+)/.exec(sortie);
      if (ligne) ok({ processus, adresse: ligne[1] });
    });
    processus.on("exit", (code) => echec(new Error(`arrêt (${code}) : ${sortie}`)));
  });
}

// One bridge command: resolves with its result, throws its French refusal.
export function client(adresse) {
  const url = new URL(adresse);
  return async (commande, args = {}) => {
    const r = await fetch(`${url.origin}/api/hote/${commande}`, {
      method: "POST",
      headers: { Authorization: `Bearer ${url.searchParams.get("jeton")}`, "Content-Type": "application/json" },
      body: JSON.stringify(args),
    });
    const corps = await r.json();
    if (!corps.ok) throw new Error(`${commande} : ${corps.erreur}`);
    return corps.resultat;
  };
}
