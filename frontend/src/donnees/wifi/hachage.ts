import { hmac } from "@noble/hashes/hmac.js";
import { sha256 } from "@noble/hashes/sha2.js";

// The account secrets' hash, as the host computes it: PBKDF2-HMAC-SHA-256 over the secret's
// UTF-8 bytes as typed, the salt read from hexadecimal, 600 000 iterations, 32 bytes in
// lower-case hexadecimal. A phone's page on plain HTTP has no WebCrypto, so the rounds run
// here, one HMAC state cloned per round, which also lets the screen show how far it is.
export const ITERATIONS = 600_000;
const PAS_PROGRESSION = 20_000;

export function octetsDeHex(hex: string): Uint8Array {
  if (hex.length % 2 !== 0 || !/^[0-9a-f]*$/i.test(hex)) throw new Error("Sel illisible.");
  const octets = new Uint8Array(hex.length / 2);
  for (let i = 0; i < octets.length; i++) octets[i] = parseInt(hex.slice(2 * i, 2 * i + 2), 16);
  return octets;
}

export const hexDe = (octets: Uint8Array) => Array.from(octets, (o) => o.toString(16).padStart(2, "0")).join("");

// `progression` receives the share done, from 0 to 1.
export function hacherSecret(
  secret: string,
  selHex: string,
  progression: (part: number) => void = () => undefined,
  iterations = ITERATIONS,
): string {
  const cle = hmac.create(sha256, new TextEncoder().encode(secret));
  const travail = cle._cloneInto();
  const u = new Uint8Array(32);
  cle
    ._cloneInto(travail)
    .update(octetsDeHex(selHex))
    .update(new Uint8Array([0, 0, 0, 1]))
    .digestInto(u);
  const resultat = u.slice();
  for (let tour = 1; tour < iterations; tour++) {
    cle._cloneInto(travail).update(u).digestInto(u);
    for (let i = 0; i < 32; i++) resultat[i]! ^= u[i]!;
    if (tour % PAS_PROGRESSION === 0) progression(tour / iterations);
  }
  travail.destroy();
  cle.destroy();
  progression(1);
  return hexDe(resultat);
}
