// @vitest-environment jsdom
import { render } from "preact";
import { act } from "preact/test-utils";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { BoutonAction } from "./BoutonAction";

function differe() {
  let tenir!: () => void;
  let rompre!: (e: Error) => void;
  const promesse = new Promise<void>((a, b) => {
    tenir = a;
    rompre = b;
  });
  return { promesse, tenir, rompre };
}

let racine: HTMLDivElement;
const bouton = () => racine.querySelector("button")!;
const etat = () => ({
  occupe: bouton().getAttribute("aria-busy") === "true",
  inactif: bouton().getAttribute("aria-disabled") === "true",
  roue: bouton().querySelector(".roue") !== null,
});

beforeEach(() => {
  racine = document.createElement("div");
  document.body.appendChild(racine);
});
afterEach(() => {
  render(null, racine);
  racine.remove();
});

describe("bouton d'action", () => {
  it("un double clic ne lance qu'une action, occupée jusqu'à sa réponse, puis le bouton revient", async () => {
    const attente = differe();
    const action = vi.fn(() => attente.promesse);
    await act(async () => render(<BoutonAction action={action}>Générer</BoutonAction>, racine));
    // Both clicks land before the page is drawn again, as a real double click can.
    await act(async () => {
      bouton().click();
      bouton().click();
    });
    expect(action).toHaveBeenCalledTimes(1);
    expect(etat()).toEqual({ occupe: true, inactif: true, roue: true });
    expect(bouton().textContent).toBe("Générer");
    // Still focusable: the keyboard finds it again once the answer has come.
    expect(bouton().disabled).toBe(false);

    await act(async () => attente.tenir());
    expect(etat()).toEqual({ occupe: false, inactif: false, roue: false });
    await act(async () => bouton().click());
    expect(action).toHaveBeenCalledTimes(2);
  });

  it("le second clic d'un double clic ne relance rien, même après une réponse rapide", async () => {
    const action = vi.fn(async () => undefined);
    await act(async () => render(<BoutonAction action={action}>Révoquer</BoutonAction>, racine));
    const clic = (nombre: number) =>
      act(async () => void bouton().dispatchEvent(new MouseEvent("click", { bubbles: true, detail: nombre })));
    await clic(1);
    await act(async () => undefined);
    expect(etat().occupe).toBe(false);
    await clic(2);
    expect(action).toHaveBeenCalledTimes(1);
    // Enter and Space give a click counted 0: the keyboard still acts.
    await clic(0);
    expect(action).toHaveBeenCalledTimes(2);
  });

  it("une action refusée libère aussi le bouton", async () => {
    const attente = differe();
    // As the screens do: the refusal becomes their message, never an exception left over.
    const action = vi.fn(() => attente.promesse.catch(() => undefined));
    await act(async () => render(<BoutonAction action={action}>Révoquer</BoutonAction>, racine));
    await act(async () => bouton().click());
    await act(async () => attente.rompre(new Error("refus")));
    await act(async () => undefined);
    expect(etat().occupe).toBe(false);
    await act(async () => bouton().click());
    expect(action).toHaveBeenCalledTimes(2);
  });

  it("un bouton de formulaire agit sans soumettre la page, et pas quand il est inactif", async () => {
    const soumis = vi.fn((e: Event) => e.preventDefault());
    const action = vi.fn();
    const dessiner = (inactif: boolean) =>
      act(async () =>
        render(
          <form onSubmit={soumis}>
            <BoutonAction type="submit" action={action} disabled={inactif}>
              Valider
            </BoutonAction>
          </form>,
          racine,
        ),
      );
    await dessiner(true);
    await act(async () => bouton().click());
    expect(action).not.toHaveBeenCalled();
    await dessiner(false);
    await act(async () => bouton().click());
    expect(action).toHaveBeenCalledTimes(1);
    expect(soumis).not.toHaveBeenCalled();
  });

  it("une action qui ferme ce qui porte le bouton se termine sans erreur", async () => {
    const attente = differe();
    const erreurs = vi.spyOn(console, "error");
    await act(async () => render(<BoutonAction action={() => attente.promesse}>Confirmer</BoutonAction>, racine));
    await act(async () => bouton().click());
    await act(async () => render(null, racine));
    await act(async () => attente.tenir());
    expect(erreurs).not.toHaveBeenCalled();
  });
});
