/*
 * Checks the rules for collaborator Wi‑Fi sessions: the random session token, the order of the
 * checks in refusDeSession and what each one writes back into the session, the length limit on the
 * device label, and the wait that Essais imposes after repeated failures. Every session case
 * starts from one session made by nouvelleSession at kConnexion, so each time offset is measured
 * from that login instant.
 */
#include <gtest/gtest.h>

#include "core/collab/essais_wifi.hpp"
#include "core/collab/session_wifi.hpp"

namespace velorin::collab {
namespace {

using nlohmann::json;

// A fixed login instant in milliseconds. The cases add whole milliseconds to it, so 300'000 is
// five minutes.
constexpr std::int64_t kConnexion = 1'800'000'000'000;

TEST(SessionWifi, JetonDe64CaracteresHexadecimauxMinusculesToujoursNouveau) {
  const std::string jeton = nouveauJeton();
  EXPECT_EQ(jeton.size(), 64u);
  EXPECT_EQ(jeton.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(jeton, nouveauJeton());
  // Filed under its digest: the secret itself is never the key compared byte by byte.
  EXPECT_NE(nouvelleSession(jeton, json::object(), "x", kConnexion)["id"], jeton);
}

TEST(SessionWifi, LesControlesDansLeurOrdre) {
  const json actif = {{"id", "c1"}, {"actif", true}};
  const json revoque = {{"id", "c1"}, {"actif", false}};
  struct Cas {
    const char* nom;
    json session;
    const json* compte;
    std::int64_t maintenant;
    std::optional<std::string> refus;
    bool revoqueeApres;
  };
  const json neuve = nouvelleSession("j", actif, "Tel", kConnexion);
  json revoqueeAvant = neuve;
  revoqueeAvant["revoquee"] = true;
  // Past 24 hours and idle too: the 24-hour reason wins.
  json vieille = neuve;
  // A limit 10 ms after login makes the 24‑hour check fail without waiting a day.
  vieille["expire_le_ms"] = kConnexion + 10;
  // Every refusal except the missing account sets revoquee to true. 300'000 ms passes and 300'001
  // ms fails, so the idle limit includes its last millisecond.
  const std::vector<Cas> cas = {
      {"valide", neuve, &actif, kConnexion + 1, std::nullopt, false},
      {"déjà révoquée", revoqueeAvant, &actif, kConnexion, "Session révoquée par le Propriétaire.", true},
      {"24 heures", vieille, &actif, kConnexion + 400'000,
       "Session expirée (durée maximale de 24 heures atteinte).", true},
      {"exactement 5 minutes", neuve, &actif, kConnexion + 300'000, std::nullopt, false},
      {"5 minutes et 1 ms", neuve, &actif, kConnexion + 300'001,
       "Session expirée après 5 minutes d'inactivité.", true},
      {"compte disparu", neuve, nullptr, kConnexion, "Compte collaborateur introuvable.", false},
      {"compte révoqué", neuve, &revoque, kConnexion, "Ce compte a été révoqué par le Propriétaire.", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    json session = c.session;
    EXPECT_EQ(refusDeSession(session, c.compte, c.maintenant), c.refus);
    EXPECT_EQ(session["revoquee"], c.revoqueeApres);
    // A request never moves the 24-hour limit: it holds from the login.
    EXPECT_EQ(session["expire_le_ms"], c.session["expire_le_ms"]);
    // Only an accepted request is checked for stamping its time as the last activity.
    if (!c.refus) {
      EXPECT_EQ(session["derniere_activite_ms"], c.maintenant);
    }
  }
}

TEST(SessionWifi, LibelleDAppareilCoupeA80CaracteresSansCouperUnCaractere) {
  EXPECT_EQ(libelleAppareil(json(std::string(100, 'a'))), std::string(80, 'a'));
  std::string accents;
  for (int i = 0; i < 90; ++i) accents += "é";
  // Ninety two‑byte "é" make 180 bytes. 160 bytes is 80 characters, so the cut counts characters
  // and never splits one.
  EXPECT_EQ(libelleAppareil(json(accents)).size(), 160u);
  // Anything that is not a string, here a number or null, gets the default label.
  EXPECT_EQ(libelleAppareil(json(42)), "Appareil collaborateur");
  EXPECT_EQ(libelleAppareil(json()), "Appareil collaborateur");
}

TEST(EssaisWifi, CinqEchecsPuisTrenteSecondesDoubleesJusquAQuinzeMinutes) {
  Essais essais;
  std::int64_t maintenant = kConnexion;
  // Four failures impose no wait. The fifth gives 30 s, and each later one doubles it: 30, 60,
  // 120, 240, 480, then 960 capped at 900.
  for (int i = 0; i < 4; ++i) essais = apresEchec(essais, maintenant);
  EXPECT_EQ(refusDAttente(essais, maintenant), std::nullopt);
  const std::vector<std::int64_t> attentes = {30, 60, 120, 240, 480, 900, 900};
  for (std::int64_t attente : attentes) {
    essais = apresEchec(essais, maintenant);
    EXPECT_EQ(refusDAttente(essais, maintenant),
              "Trop d'essais : réessayez dans " + std::to_string(attente) + " s.");
    // One millisecond before the end still reads 1 s, so the remaining time is rounded up to whole
    // seconds.
    EXPECT_EQ(refusDAttente(essais, maintenant + attente * 1000 - 1), "Trop d'essais : réessayez dans 1 s.");
    maintenant += attente * 1000;
    EXPECT_EQ(refusDAttente(essais, maintenant), std::nullopt);
  }
  // The blocking deadline survives a round trip through the JSON form. "k" is only the key handed
  // to enJson.
  EXPECT_EQ(essaisDe(enJson("k", essais)).bloqueJusquMs, essais.bloqueJusquMs);
}

}  // namespace
}  // namespace velorin::collab
