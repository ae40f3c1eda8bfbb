// Several secrets hashed in workers, as many at once as the device has cores to spare, with one
// overall progression.
export interface Secret {
  secret: string;
  sel: string;
}

function hacherDansWorker(s: Secret, progression: (part: number) => void): Promise<string> {
  return new Promise((resoudre, rejeter) => {
    const worker = new Worker(new URL("./hachage.worker.ts", import.meta.url), { type: "module" });
    worker.onmessage = (e: MessageEvent<{ part?: number; hash?: string; erreur?: string }>) => {
      if (e.data.part !== undefined) return progression(e.data.part);
      worker.terminate();
      if (e.data.hash) resoudre(e.data.hash);
      else rejeter(new Error(e.data.erreur ?? "Calcul sécurisé impossible."));
    };
    worker.onerror = () => {
      worker.terminate();
      rejeter(new Error("Calcul sécurisé impossible sur ce navigateur."));
    };
    worker.postMessage(s);
  });
}

// One core is left to the page so it keeps drawing and answering taps; the others hash.
const workersSimultanes = () => Math.max(1, (navigator.hardwareConcurrency || 2) - 1);

export async function hacherTout(secrets: Secret[], progression: (part: number) => void): Promise<string[]> {
  const parts = secrets.map(() => 0);
  const hashes: string[] = [];
  let suivant = 0;
  const ouvrier = async () => {
    while (suivant < secrets.length) {
      const i = suivant++;
      hashes[i] = await hacherDansWorker(secrets[i]!, (part) => {
        parts[i] = part;
        progression(parts.reduce((a, b) => a + b, 0) / parts.length);
      });
    }
  };
  await Promise.all(Array.from({ length: Math.min(workersSimultanes(), secrets.length) }, ouvrier));
  return hashes;
}
