import { afterEach, describe, expect, it, vi } from "vitest";
import { Rafraichissement } from "./rafraichissement";

afterEach(() => vi.useRealTimers());

describe("rafraichissement périodique", () => {
  it("ne lance pas un tour tant que le précédent attend l'hôte, et s'arrête", async () => {
    vi.useFakeTimers();
    let tours = 0;
    let finir = () => undefined as void;
    const rafraichissement = new Rafraichissement(() => {
      tours++;
      return new Promise<void>((ok) => (finir = ok));
    }, 4000);
    rafraichissement.demarrer();
    await vi.advanceTimersByTimeAsync(12_000);
    expect(tours).toBe(1);
    finir();
    await vi.advanceTimersByTimeAsync(4000);
    expect(tours).toBe(2);
    rafraichissement.arreter();
    finir();
    await vi.advanceTimersByTimeAsync(20_000);
    expect(tours).toBe(2);
  });
});
