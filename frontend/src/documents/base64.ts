// Text and bytes as base64 (RFC 4648, with padding): how files travel to the save command.

const ALPHABET = new TextEncoder().encode("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
const EGAL = 0x3d;

// Straight into the bytes of the text: a backup crosses the bridge in 2 MiB pieces, and building
// each through `String.fromCharCode` and `btoa` took several times longer than sending it.
export function octetsEnBase64(octets: Uint8Array): string {
  const sortie = new Uint8Array(Math.ceil(octets.length / 3) * 4);
  let j = 0;
  let i = 0;
  for (; i + 2 < octets.length; i += 3) {
    const bloc = (octets[i]! << 16) | (octets[i + 1]! << 8) | octets[i + 2]!;
    sortie[j++] = ALPHABET[bloc >> 18]!;
    sortie[j++] = ALPHABET[(bloc >> 12) & 63]!;
    sortie[j++] = ALPHABET[(bloc >> 6) & 63]!;
    sortie[j++] = ALPHABET[bloc & 63]!;
  }
  const reste = octets.length - i;
  if (reste > 0) {
    const bloc = (octets[i]! << 16) | (reste > 1 ? octets[i + 1]! << 8 : 0);
    sortie[j++] = ALPHABET[bloc >> 18]!;
    sortie[j++] = ALPHABET[(bloc >> 12) & 63]!;
    sortie[j++] = reste > 1 ? ALPHABET[(bloc >> 6) & 63]! : EGAL;
    sortie[j++] = EGAL;
  }
  return new TextDecoder().decode(sortie);
}

export function texteEnBase64(texte: string): string {
  return octetsEnBase64(new TextEncoder().encode(texte));
}

export function base64EnOctets(base64: string): Uint8Array<ArrayBuffer> {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
