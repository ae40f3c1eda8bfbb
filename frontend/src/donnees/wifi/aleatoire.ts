import { hexDe } from "./hachage";

// Identifiers and salts from `getRandomValues` only: on a plain-HTTP page `crypto.randomUUID`
// and `crypto.subtle` do not exist.
const octetsAleatoires = (n: number) => crypto.getRandomValues(new Uint8Array(n));

// A version-4 UUID written from 16 random bytes.
export function uuidDepuis(octets: Uint8Array): string {
  const o = octets.slice(0, 16);
  o[6] = (o[6]! & 0x0f) | 0x40;
  o[8] = (o[8]! & 0x3f) | 0x80;
  const h = hexDe(o);
  return `${h.slice(0, 8)}-${h.slice(8, 12)}-${h.slice(12, 16)}-${h.slice(16, 20)}-${h.slice(20)}`;
}

export const nouvelUuid = () => uuidDepuis(octetsAleatoires(16));
export const nouveauSelHex = () => hexDe(octetsAleatoires(16));
