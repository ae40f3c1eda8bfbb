import { describe, expect, it } from "vitest";
import { decaler10Ans, formaterJour, grilleMois } from "./calendrier";

describe("calendar panel", () => {
  it.each([
    // June 2026 starts on a Monday, February 2026 on a Sunday, March 2026 on a Sunday.
    [2026, 6, 0, 30],
    [2026, 2, 6, 28],
    [2024, 2, 3, 29],
    [2027, 1, 4, 31],
  ])("%i-%i has %i empty cells before day 1 and %i days", (annee, mois, vides, jours) => {
    const grille = grilleMois(annee, mois);
    expect(grille.filter((c) => c === null)).toHaveLength(vides);
    expect(grille[vides]).toBe(1);
    expect(grille.at(-1)).toBe(jours);
  });

  it("moves ten years without leaving 1920–2050", () => {
    expect(decaler10Ans(2026, 1)).toBe(2036);
    expect(decaler10Ans(2045, 1)).toBe(2050);
    expect(decaler10Ans(1925, -1)).toBe(1920);
  });

  it("writes a chosen day zero-padded", () => {
    expect(formaterJour(2026, 3, 7)).toBe("07/03/2026");
  });
});
