// Several secrets hashed at once, each in its own worker, with one overall progression.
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

export function hacherTout(secrets: Secret[], progression: (part: number) => void): Promise<string[]> {
  const parts = secrets.map(() => 0);
  return Promise.all(
    secrets.map((s, i) =>
      hacherDansWorker(s, (part) => {
        parts[i] = part;
        progression(parts.reduce((a, b) => a + b, 0) / parts.length);
      }),
    ),
  );
}
