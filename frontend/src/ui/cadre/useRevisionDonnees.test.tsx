// @vitest-environment jsdom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, expect, it, vi } from "vitest";
import { pendantTravailLong } from "../travail-long";
import { INTERVALLE_REVISION_MS, useRevisionDonnees } from "./useRevisionDonnees";

function Temoin(p: { lire: () => Promise<number>; recharger: () => void }) {
  useRevisionDonnees(p.lire, p.recharger);
  return null;
}

afterEach(() => vi.useRealTimers());

it("reloads once per change of the revision, never for the first read nor a failed one", async () => {
  vi.useFakeTimers();
  const reponses: Array<number | Error> = [4, 4, new Error("hôte occupé"), 5, 5, 7];
  const lire = vi.fn(async () => {
    const r = reponses.shift() ?? 7;
    if (r instanceof Error) throw r;
    return r;
  });
  const recharger = vi.fn();
  const racine = document.createElement("div");
  await act(async () => render(<Temoin lire={lire} recharger={recharger} />, racine));
  const tic = async () => act(async () => void (await vi.advanceTimersByTimeAsync(INTERVALLE_REVISION_MS)));

  expect(recharger).not.toHaveBeenCalled();
  await tic(); // 4 again
  await tic(); // failure
  expect(recharger).not.toHaveBeenCalled();
  await tic(); // 5
  expect(recharger).toHaveBeenCalledTimes(1);
  await tic(); // 5 again
  await tic(); // 7
  expect(recharger).toHaveBeenCalledTimes(2);
  expect(INTERVALLE_REVISION_MS).toBeLessThanOrEqual(2000);

  render(null, racine);
  const appels = lire.mock.calls.length;
  await tic();
  expect(lire.mock.calls.length).toBe(appels);
});

it("asks nothing while a long piece of work runs, and reloads once after it", async () => {
  vi.useFakeTimers();
  let revision = 1;
  const lire = vi.fn(async () => revision);
  const recharger = vi.fn();
  const racine = document.createElement("div");
  await act(async () => render(<Temoin lire={lire} recharger={recharger} />, racine));
  const tic = async () => act(async () => void (await vi.advanceTimersByTimeAsync(INTERVALLE_REVISION_MS)));
  let finir = () => {};
  const travail = pendantTravailLong(() => new Promise<void>((ok) => (finir = ok)));
  const appels = lire.mock.calls.length;
  for (let i = 0; i < 5; i++) {
    revision++;
    await tic();
  }
  expect(lire.mock.calls.length).toBe(appels);
  expect(recharger).not.toHaveBeenCalled();
  finir();
  await travail;
  await tic();
  expect(recharger).toHaveBeenCalledTimes(1);
  render(null, racine);
});
