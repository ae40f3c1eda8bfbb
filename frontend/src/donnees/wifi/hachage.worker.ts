import { hacherSecret } from "./hachage";

// One secret hashed off the page's thread: the page keeps answering taps meanwhile.
interface Portee {
  onmessage: ((e: MessageEvent<{ secret: string; sel: string }>) => void) | null;
  postMessage(message: unknown): void;
}
const portee = self as unknown as Portee;

portee.onmessage = (e) => {
  try {
    const hash = hacherSecret(e.data.secret, e.data.sel, (part) => portee.postMessage({ part }));
    portee.postMessage({ hash });
  } catch (erreur) {
    portee.postMessage({ erreur: erreur instanceof Error ? erreur.message : String(erreur) });
  }
};
