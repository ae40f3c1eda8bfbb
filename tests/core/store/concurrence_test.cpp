/*
 * Four threads each save 25 records into the same store, journal a settings change on every fifth
 * one and read the table between writes. Afterwards all 100 records and 100 + 20 = 120 journal
 * entries must be kept, with the chain intact. The second test calls the store from inside its own
 * transaction on the same thread and expects an immediate refusal rather than a deadlock. The
 * store stays usable afterwards.
 */
#include <thread>

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

using ConcurrenceTest = MagasinTest;

// Commands arrive on several threads: their writes must neither be lost nor break the chain.
TEST_F(ConcurrenceTest, EcrituresDePlusieursFilsToutesGardeesEtChainees) {
  std::vector<std::thread> fils;
  for (int f = 0; f < 4; ++f)
    fils.emplace_back([this, f] {
      for (int i = 0; i < 25; ++i) {
        const std::string id = "f" + std::to_string(f) + "-" + std::to_string(i);
        EXPECT_TRUE(magasin().enregistrerFiche("table_1", {{"id", id}}, "u").ok());
        // i = 0, 5, 10, 15 and 20 give five extra entries per thread.
        if (i % 5 == 0) {
          EXPECT_TRUE(magasin().journaliser("u", "MAJ_PARAMETRES", "structure", id).ok());
        }
        EXPECT_TRUE(magasin().lireTableJson("table_1").ok());
      }
    });
  for (auto& f : fils) f.join();
  EXPECT_EQ(Json::parse(magasin().lireTableJson("table_1").valeur()).size(), 100u);
  const BilanJournal bilan = magasin().verifierJournal().valeur();
  EXPECT_TRUE(bilan.intact);
  EXPECT_EQ(bilan.total, 120);
}

TEST_F(ConcurrenceTest, UnAppelAuMagasinDepuisSaPropreTransactionEstRefuseSansBlocage) {
  const auto imbriquee = magasin().transaction<Rien>([&](Ecriture&) -> Resultat<Rien> {
    const auto interieur = magasin().journaliser("u", "A", "c", "");
    if (!interieur) return interieur.echec();
    return Rien{};
  });
  ASSERT_FALSE(imbriquee.ok());
  EXPECT_EQ(imbriquee.message(),
            "Opération refusée : le magasin est déjà en cours de transaction sur ce fil.");
  EXPECT_TRUE(magasin().journaliser("u", "A", "c", "").ok());
}

}  // namespace
}  // namespace velorin::tests
