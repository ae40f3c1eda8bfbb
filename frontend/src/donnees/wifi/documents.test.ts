import { describe, expect, it, vi } from "vitest";
import { compterPages, documentHote } from "./documents";

const pdf = (texte: string) => new TextEncoder().encode(texte);

describe("documents demandés à l'hôte", () => {
  it.each([
    ["deux pages sous un arbre", "/Type /Pages /Kids [] /Type /Page /Type/Page", 2],
    ["l'arbre seul", "/Type /Pages", 0],
    ["une page suivie d'autres clés", "/Type /Page/Parent 2 0 R", 1],
  ])("compte les pages : %s", (_cas, texte, pages) => {
    expect(compterPages(pdf(texte))).toBe(pages);
  });

  it("demande le PDF avec le jeton et le titre, et refuse sans session", async () => {
    const document = vi.fn(async () => pdf("%PDF /Type /Page"));
    expect(await documentHote(document, "jeton", { titre: "Relevé" } as never)).toEqual({
      base64: btoa("%PDF /Type /Page"),
      pages: 1,
    });
    expect(document).toHaveBeenCalledWith("jeton", { titre: "Relevé" }, "Relevé.pdf");
    await expect(documentHote(document, "", { titre: "" } as never)).rejects.toThrow("Session Wi-Fi non active.");
  });
});
