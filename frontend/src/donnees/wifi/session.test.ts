import { describe, expect, it } from "vitest";
import { stockageMemoire } from "../../ui/preferences/memoire.test-support";
import type { Stockage } from "../../ui/preferences/stockage";
import { CLE_JETON_WIFI, SessionTelephone } from "./session";

const marie = { id: "m", identifiant: "marie", nom_complet: "Marie", role: "operateur", actif: true };

describe("session du téléphone", () => {
  it("garde le jeton pour l'onglet, le retrouve au rechargement, l'oublie sur demande", () => {
    const onglet = stockageMemoire();
    const session = new SessionTelephone(onglet);
    expect(session.ouverte).toBe(false);
    session.prendre({ ok: true, token: "jeton-1", compte: marie, structure: { nomOrganisme: "Lumière" } });
    expect(session).toMatchObject({ jeton: "jeton-1", ouverte: true, structure: { nomOrganisme: "Lumière" } });

    // The tab reloaded: the token is there, the account is to be asked of the host again.
    const rechargee = new SessionTelephone(onglet);
    expect(rechargee).toMatchObject({ jeton: "jeton-1", compte: null, aVerifier: true });
    // A snapshot brings the account and keeps the token it was asked with.
    rechargee.prendre({ ok: true, compte: { ...marie, role: "lecteur" } });
    expect(rechargee).toMatchObject({ jeton: "jeton-1", ouverte: true, compte: { role: "lecteur" } });

    rechargee.oublier();
    expect(rechargee).toMatchObject({ jeton: "", compte: null, ouverte: false });
    expect(onglet.getItem(CLE_JETON_WIFI)).toBeNull();
  });

  it("un stockage refusé laisse la session vivre dans la page", () => {
    const refuse: Stockage = {
      getItem: () => {
        throw new Error("SecurityError");
      },
      setItem: () => {
        throw new Error("QuotaExceededError");
      },
      removeItem: () => {
        throw new Error("SecurityError");
      },
    };
    const session = new SessionTelephone(refuse);
    session.prendre({ ok: true, token: "jeton-2", compte: marie });
    expect(session.ouverte).toBe(true);
    session.oublier();
    expect(session.ouverte).toBe(false);
  });
});
