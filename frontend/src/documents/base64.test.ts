import { describe, expect, it } from "vitest";
import { base64EnOctets, octetsEnBase64, texteEnBase64 } from "./base64";

// Node's own encoder is the reference: every length's tail (no padding, one "=", two) and every
// byte value, and a length over what one call of the engine may take in arguments.
const toutesLesValeurs = Uint8Array.from({ length: 256 }, (_, i) => i);
const long = Uint8Array.from({ length: 200_003 }, (_, i) => (i * 7919 + (i >> 5)) & 255);

describe("base64", () => {
  it.each([
    ["vide", new Uint8Array()],
    ["un octet", Uint8Array.of(0xff)],
    ["deux octets", Uint8Array.of(0xfb, 0xff)],
    ["trois octets", Uint8Array.of(0x00, 0x10, 0x83)],
    ["les 256 valeurs", toutesLesValeurs],
    ["les 256 valeurs moins une", toutesLesValeurs.subarray(1)],
    ["200 003 octets", long],
  ])("%s : comme l'encodeur de référence, et se relit à l'identique", (_, octets) => {
    const texte = octetsEnBase64(octets);
    expect(texte).toBe(Buffer.from(octets).toString("base64"));
    expect(Buffer.from(base64EnOctets(texte)).equals(octets)).toBe(true);
  });

  it("un texte passe par son UTF-8", () => {
    expect(texteEnBase64("Évry — 10 €")).toBe(Buffer.from("Évry — 10 €", "utf8").toString("base64"));
  });
});
