import { afterEach, describe, expect, it, vi } from "vitest";
import vHachage from "../../../../tests/vecteurs/hachage.json";
import { hacherTout } from "./hachage-parallele";

type Message = { data: unknown };
type Reception = (m: Message) => void;

// The page's worker as a browser runs it: the module itself, evaluated in a scope of its own, its
// messages crossing later in both directions. Loads go one at a time, since the module takes
// its scope from `self` when it is evaluated.
let chargement: Promise<unknown> = Promise.resolve();
class WorkerDuModule {
  onmessage: Reception | null = null;
  onerror: (() => void) | null = null;
  private readonly recevoir: Promise<Reception>;
  constructor() {
    const portee = {
      onmessage: null as Reception | null,
      postMessage: (data: unknown) => setTimeout(() => this.onmessage?.({ data })),
    };
    this.recevoir = (chargement = chargement.then(async () => {
      vi.resetModules();
      vi.stubGlobal("self", portee);
      await import("./hachage.worker");
      return portee.onmessage!;
    })) as Promise<Reception>;
  }
  postMessage(data: unknown) {
    void this.recevoir.then((recevoir) => setTimeout(() => recevoir({ data })));
  }
  terminate() {}
}

// A worker whose answer is its secret, after the delay its salt names: later secrets may finish first.
class WorkerMinute {
  onmessage: Reception | null = null;
  onerror: (() => void) | null = null;
  postMessage({ secret, sel }: { secret: string; sel: string }) {
    setTimeout(() => this.onmessage?.({ data: { hash: `h-${secret}` } }), Number(sel));
  }
  terminate() {}
}

afterEach(() => vi.unstubAllGlobals());

describe("empreintes calculées dans les workers du téléphone", () => {
  it("le worker donne les empreintes des vecteurs partagés avec l'hôte, dans l'ordre demandé", async () => {
    vi.stubGlobal("Worker", WorkerDuModule);
    vi.stubGlobal("navigator", { hardwareConcurrency: 3 });
    const progression: number[] = [];
    const secrets = vHachage.cas.map((c) => ({ secret: c.secret, sel: c.sel }));
    expect(await hacherTout(secrets, (p) => progression.push(p))).toEqual(vHachage.cas.map((c) => c.hash));
    expect(progression.at(-1)).toBe(1);
  }, 60_000);

  it("rend les résultats dans l'ordre demandé, pas dans l'ordre où ils finissent", async () => {
    vi.stubGlobal("Worker", WorkerMinute);
    vi.stubGlobal("navigator", { hardwareConcurrency: 4 });
    const secrets = [
      { secret: "a", sel: "40" },
      { secret: "b", sel: "5" },
      { secret: "c", sel: "20" },
      { secret: "d", sel: "1" },
    ];
    expect(await hacherTout(secrets, () => undefined)).toEqual(["h-a", "h-b", "h-c", "h-d"]);
  });
});
