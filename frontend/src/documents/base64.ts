// Text and bytes as base64 (RFC 4648, with padding): how files travel to the save command.

export function octetsEnBase64(octets: Uint8Array): string {
  let binaire = "";
  // In slices, so a large file never meets the engine's limit on call arguments.
  for (let i = 0; i < octets.length; i += 0x8000) {
    binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
  }
  return btoa(binaire);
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
