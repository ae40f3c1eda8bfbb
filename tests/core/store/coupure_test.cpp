/*
 * A child process runs the disabled test below, saving records without end and printing a marked
 * line after each save returns. The parent reads that output until it sees 300 marks or 60 seconds
 * pass, kills the child, then reopens the same folder. Every printed id must be present, the
 * journal must verify, and its entry count must equal the records present.
 */
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string_view>

#include "core/common/chemin_utf8.hpp"
#include "tests/core/store/magasin_de_test.hpp"
#include "tests/support/processus_enfant.hpp"

namespace velorin::tests {
namespace {

// The parent passes the data folder to the child through this variable; run without it, the child
// test skips.
constexpr const char* VARIABLE_DOSSIER = "VELORIN_COUPURE_DOSSIER";
constexpr std::string_view MARQUE = "acquitte ";

// The child's side, run only inside the child below: saves without end, telling each id once its
// save returned. Its other output (the test runner's own lines) carries no mark.
TEST(Coupure, DISABLED_EnfantEnregistreSansFin) {
  const char* dossier = std::getenv(VARIABLE_DOSSIER);
  if (!dossier) GTEST_SKIP();
  auto ouvert = Magasin::ouvrir(cheminUtf8(dossier), std::make_shared<HorlogeSysteme>(), catalogueDeTest());
  // Exit codes 2 and 3 tell a failed opening from a failed save in the parent's report.
  if (!ouvert) std::exit(2);
  auto magasin = std::move(ouvert).valeur();
  for (int i = 0;; ++i) {
    const std::string id = "f" + std::to_string(i);
    if (!magasin->enregistrerFiche("table_1", {{"id", id}, {"n", i}}, "u").ok()) std::exit(3);
    // endl flushes at once, so a mark reaches the parent only after its save has returned.
    std::cout << MARQUE << id << std::endl;
  }
}

// A process killed in the middle of its saves loses none it acknowledged, and leaves a journal that
// still verifies.
TEST(Coupure, ToutEnregistrementAcquitteSurvitAUnKillMoinsNeuf) {
  DossierTemporaire dossier;
  ProcessusEnfant enfant("Coupure.DISABLED_EnfantEnregistreSansFin", VARIABLE_DOSSIER,
                         texteUtf8(dossier.chemin()));
  std::string recu;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Counts non-overlapping occurrences of the mark, recounted over the whole output on each turn
  // of the loop.
  const auto acquittements = [&recu] {
    std::size_t n = 0;
    for (std::size_t debut = 0; (debut = recu.find(MARQUE, debut)) != std::string::npos;
         debut += MARQUE.size())
      ++n;
    return n;
  };
  while (acquittements() < 300 && std::chrono::steady_clock::now() < limite) {
    const auto morceau = enfant.lire();
    // No chunk means the child's output has ended.
    if (!morceau) break;
    recu += *morceau;
  }
  // A false result is reported as the child having stopped on its own, with its exit code.
  ASSERT_TRUE(enfant.tuer()) << "le processus enfant s'est arrêté seul : " << enfant.codeSortie();
  while (const auto morceau = enfant.lire()) recu += *morceau;

  std::set<std::string> acquittes;
  // Only lines ending in a newline are read, so a mark cut short by the kill is not counted; a
  // trailing carriage return is dropped.
  for (std::size_t debut = 0, fin; (fin = recu.find('\n', debut)) != std::string::npos; debut = fin + 1) {
    std::string_view ligne = std::string_view(recu).substr(debut, fin - debut);
    if (ligne.ends_with('\r')) ligne.remove_suffix(1);
    if (ligne.starts_with(MARQUE)) acquittes.insert(std::string(ligne.substr(MARQUE.size())));
  }
  // The deadline can end reading before 300 marks, so the check only requires enough
  // acknowledgements to mean something.
  ASSERT_GE(acquittes.size(), 50u);

  auto magasin =
      std::move(Magasin::ouvrir(dossier.chemin(), std::make_shared<HorlogeSysteme>(), catalogueDeTest()))
          .valeur();
  std::set<std::string> presents;
  for (const Json& fiche : Json::parse(magasin->lireTableJson("table_1").valeur()))
    presents.insert(fiche["id"]);
  for (const std::string& id : acquittes) EXPECT_TRUE(presents.count(id)) << id;
  const BilanJournal bilan = magasin->verifierJournal().valeur();
  EXPECT_TRUE(bilan.intact);
  // Every record present has exactly one creation entry, so the journal holds no entry for a save
  // that was lost.
  EXPECT_EQ(bilan.total, static_cast<std::int64_t>(presents.size()));
}

}  // namespace
}  // namespace velorin::tests
