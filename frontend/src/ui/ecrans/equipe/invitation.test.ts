import { describe, expect, it } from "vitest";
import type { Invitation } from "../../../donnees/equipe";
import { lienSur, messageInvitation, saisieCode } from "./invitation";

const expire = new Date(2026, 11, 13, 14, 5).getTime();
const invitation: Invitation = {
  code: "004217",
  collaborateur_id: "c1",
  identifiant: "marie",
  nom_complet: "Marie Okemba",
  telephone_whatsapp: "+242 06 123",
  lien_local: "http://192.168.1.20:47820/rejoindre-equipe?invite=004217",
  cree_le: "",
  expire_le: "",
  expire_le_ms: expire,
  statut: "active",
};

describe("invitation", () => {
  it("writes the message line by line", () => {
    const lignes = messageInvitation(invitation, "Wi-Fi Équipe", "Jean Mbemba").split("\n");
    expect(lignes).toHaveLength(18);
    expect(lignes[0]).toBe("*TAVRIX | Invitation à rejoindre l'équipe*");
    expect(lignes[2]).toBe("Bonjour *Marie Okemba*,");
    expect(lignes[4]).toBe("Votre accès collaborateur à *TAVRIX Velorin Pro* est prêt.");
    expect(lignes[7]).toBe(
      "Connectez votre appareil à Wi-Fi Équipe. L'appareil maître doit être allumé et le partage local actif.",
    );
    expect(lignes[10]).toBe(invitation.lien_local);
    expect(lignes[11]).toBe("Code d'invitation : *004217*");
    expect(lignes[12]).toBe("Valable jusqu'à *14:05*, soit 15 minutes après sa génération.");
    expect(lignes[15]).toContain("votre identifiant *marie*, votre mot de passe");
    expect(lignes[17]).toBe("Si votre invitation a expiré, demandez-en une nouvelle à Jean Mbemba.");
  });

  it("names the team's network generically when the field is empty", () => {
    expect(messageInvitation(invitation, "  ", "x").split("\n")[7]).toContain(
      "Connectez votre appareil au réseau Wi-Fi de l'équipe.",
    );
  });

  it("builds the join link", () => {
    expect(lienSur("http://10.0.0.2:47821/", "000001")).toBe("http://10.0.0.2:47821/rejoindre-equipe?invite=000001");
  });

  it("keeps six digits of what is typed", () => {
    expect(saisieCode("12a3 4-5678")).toBe("123456");
  });
});
