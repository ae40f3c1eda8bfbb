#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "core/store/magasin.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/horloge_reglable.hpp"

namespace velorin::tests {

// Five small modules of three example rows each; `total` is computed as quantite × prix.
inline CatalogueMagasin catalogueDeTest() {
  CatalogueMagasin catalogue;
  for (int n = 1; n <= 5; ++n) {
    const std::string id = "module" + std::to_string(n);
    Json exemples = Json::array();
    for (int r = 1; r <= 3; ++r)
      exemples.push_back({{"code", id + "-" + std::to_string(r)}, {"quantite", r}, {"prix", 1000 * n}});
    catalogue.modules.push_back(
        {id, "table_" + std::to_string(n), {"code", "quantite", "code", "total"}, exemples});
  }
  catalogue.evaluerCalcules = [](const ModuleMagasin&, const Json& valeurs) {
    Json calcule = valeurs;
    calcule["total"] = valeurs.value("quantite", 0) * valeurs.value("prix", 0);
    return calcule;
  };
  return catalogue;
}

// Each test gets a fresh data folder, a clock it can set, and the store opened on them.
class MagasinTest : public ::testing::Test {
 protected:
  void SetUp() override { rouvrir(); }

  void rouvrir() {
    magasin_.reset();
    auto ouvert = Magasin::ouvrir(dossier_.chemin(), horloge_, catalogueDeTest());
    ASSERT_TRUE(ouvert.ok()) << ouvert.message();
    magasin_ = std::move(ouvert).valeur();
  }

  Magasin& magasin() { return *magasin_; }
  std::string fichier() const { return (dossier_.chemin() / Magasin::nomFichier()).string(); }

  // Alters the SQLite file behind the store's back, as someone editing it by hand would.
  void sqlBrut(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(fichier().c_str(), &db), SQLITE_OK);
    char* erreur = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erreur);
    const std::string message = erreur ? erreur : "";
    sqlite3_free(erreur);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
  }

  std::vector<EntreeJournal> journalComplet() {
    auto entrees = magasin().entreesRecentes();
    EXPECT_TRUE(entrees.ok());
    return entrees.ok() ? entrees.valeur() : std::vector<EntreeJournal>{};
  }

  DossierTemporaire dossier_;
  std::shared_ptr<HorlogeReglable> horloge_ = std::make_shared<HorlogeReglable>();
  std::unique_ptr<Magasin> magasin_;
};

}  // namespace velorin::tests
