/*
 * Checks lireEnveloppeDirecte, a reader of the backup envelope that may decline, against
 * lireEnveloppe, the full reader. A 40 000-byte ciphertext is written in several layouts, then
 * changed in small ways near its start or end. Each case states whether the direct reader accepts
 * and whether the full reader accepts. It also gives the rounds and iv that both must then report.
 */
#include "core/sauvegarde/lecture_directe.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace velorin::sauvegarde {
namespace {

using Ordonne = nlohmann::ordered_json;

// The text must contain ancien; otherwise find gives npos and std::string::replace throws
// std::out_of_range.
std::string remplacer(std::string texte, std::string_view ancien, std::string_view nouveau) {
  return texte.replace(texte.find(ancien), ancien.size(), nouveau);
}
// Same as remplacer, but at the last occurrence, which in the long data array puts the change in
// its second half.
std::string remplacerDernier(std::string texte, std::string_view ancien, std::string_view nouveau) {
  return texte.replace(texte.rfind(ancien), ancien.size(), nouveau);
}

// The direct reading either gives what a JSON parser reads, or declines and leaves the file to
// the full reader. The ciphertext is long enough to be read in two halves at once, so a fault is
// also put past its middle.
TEST(LectureDirecte, LitLesMisesEnPageUsuellesEtLaisseLeResteAuLecteurComplet) {
  std::vector<unsigned char> donnees;
  // i % 256 cycles through every byte value, so each pattern the cases replace, such as "255," or
  // "25,", occurs many times inside donnees.
  for (int i = 0; i < 40000; ++i) donnees.push_back(static_cast<unsigned char>(i % 256));
  const std::vector<unsigned char> sel(16, 7);
  const std::vector<unsigned char> iv(12, 255);
  const Ordonne base = {{"version", 1},
                        {"algorithme", "AES-256-GCM"},
                        {"kdf", "PBKDF2-SHA-256"},
                        {"iterations", 1000},
                        {"sel", sel},
                        {"iv", iv},
                        {"donnees", donnees}};
  const std::string compact = base.dump();
  // Removing and adding back version moves it to the end. With a non-ASCII comment under an
  // unknown key and version -1, the full reader still accepts while the direct one declines.
  Ordonne autreOrdre = base;
  autreOrdre.erase("version");
  autreOrdre["commentaire"] = "écrit ailleurs";
  autreOrdre["version"] = -1;
  // A null rounds field is expected to read as kIterationsSauvegarde.
  Ordonne sansCompte = base;
  sansCompte["iterations"] = nullptr;

  // directe and valide are the expected outcomes of the two readers; iterations and iv are what an
  // accepted envelope must hold.
  struct Cas {
    const char* nom;
    std::string texte;
    bool directe;
    bool valide;
    std::int64_t iterations = 1000;
    std::vector<unsigned char> iv = std::vector<unsigned char>(12, 255);
  };
  // Faults sit in sel, iv or the ciphertext, near the start or, through remplacerDernier, near the
  // end. A second iv appended after the last key counts over the first, so twelve 1s are expected
  // and the direct reader still accepts.
  const std::vector<Cas> cas = {
      {"deux espaces", base.dump(2), true, true},
      {"compact", compact, true, true},
      {"tabulations", base.dump(1, '\t'), true, true},
      {"iterations null", sansCompte.dump(), true, true, kIterationsSauvegarde},
      {"liste répétée : la dernière compte",
       compact.substr(0, compact.size() - 1) + R"(,"iv":[1,1,1,1,1,1,1,1,1,1,1,1]})", true, true, 1000,
       std::vector<unsigned char>(12, 1)},
      {"texte UTF-8 et clé inconnue", autreOrdre.dump(), false, true},
      {"clé échappée", remplacer(compact, R"("sel")", R"("\u0073el")"), false, true},
      {"valeur imbriquée", R"({"meta":{"a":[1]},)" + compact.substr(1), false, true},
      {"version décimale", remplacer(compact, R"("version":1,)", R"("version":1.0,)"), false, true},
      {"deux espaces, blanc avant la virgule", remplacer(base.dump(2), "\n    255,", "\n    255 ,"), true,
       true},
      {"deux espaces, zéro en tête", remplacer(base.dump(2), "\n    7,\n    7,", "\n    7,\n    07,"), false,
       false},
      {"deux espaces, octet 256", remplacer(base.dump(2), "\n    255,", "\n    256,"), false, false},
      {"deux espaces, octet 256 en seconde moitié",
       remplacerDernier(base.dump(2), "\n    255,", "\n    256,"), false, false},
      {"deux espaces, blanc avant la virgule en seconde moitié",
       remplacerDernier(base.dump(2), "\n    255,", "\n    255 ,"), true, true},
      {"virgule en trop en seconde moitié", remplacerDernier(compact, ",255,", ",255,,"), false, false},
      {"zéro en tête en seconde moitié", remplacerDernier(compact, ",7,", ",07,"), false, false},
      {"deux espaces, quatre chiffres", remplacer(base.dump(2), "\n    25,", "\n    0025,"), false, false},
      {"zéro en tête", remplacer(compact, "[7,", "[07,"), false, false},
      {"octet 256", remplacer(compact, "[7,", "[256,"), false, false},
      {"iterations hors bornes", remplacer(compact, "1000", "2000000000"), false, false},
      // The bounds at their edges: a file may ask for 1 to 10 000 000 rounds; 0 means 600 000.
      {"iterations 1", remplacer(compact, "1000", "1"), true, true, 1},
      {"iterations 10 000 000", remplacer(compact, "1000", "10000000"), true, true, 10'000'000},
      {"iterations 10 000 001", remplacer(compact, "1000", "10000001"), false, false},
      {"iterations 0", remplacer(compact, "1000", "0"), true, true, kIterationsSauvegarde},
      {"iterations -1", remplacer(compact, "1000", "-1"), false, false},
      {"texte après l'objet", compact + " x", false, false},
      {"texte coupé", compact.substr(0, 200), false, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const auto directe = lireEnveloppeDirecte(c.texte);
    EXPECT_EQ(directe.has_value(), c.directe);
    const auto lue = lireEnveloppe(c.texte);
    // ASSERT ends the test when the full reader disagrees, since the field checks below would then
    // mean nothing.
    ASSERT_EQ(lue.ok(), c.valide);
    if (!c.valide) continue;
    // When the direct reader declines, the full reader's envelope is checked twice, so the loop
    // body stays the same.
    for (const Enveloppe* e : {&lue.valeur(), directe ? &*directe : &lue.valeur()}) {
      EXPECT_EQ(e->iterations, c.iterations);
      EXPECT_EQ(e->sel, sel);
      EXPECT_EQ(e->iv, c.iv);
      EXPECT_EQ(e->donnees, donnees);
    }
  }
}

}  // namespace
}  // namespace velorin::sauvegarde
