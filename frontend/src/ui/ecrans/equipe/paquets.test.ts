import { describe, expect, it } from "vitest";
import { base64Utf8, messageImport } from "./paquets";

describe("synchronisation packages", () => {
  it("reports an import", () => {
    expect(messageImport({ ajoutes: 2, remplaces: 1, supprimes: 3, conflits: [] })).toBe(
      "Synchronisation : 2 ajouté(s), 1 mis à jour, 3 supprimé(s), 0 conflit(s) à arbitrer.",
    );
  });

  it("encodes UTF-8 text beyond one chunk", () => {
    expect(base64Utf8("Équipe")).toBe("w4lxdWlwZQ==");
    const long = "é".repeat(40000);
    expect(new TextDecoder().decode(Uint8Array.from(atob(base64Utf8(long)), (c) => c.charCodeAt(0)))).toBe(long);
  });
});
