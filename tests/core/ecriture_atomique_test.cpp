#include "core/common/ecriture_atomique.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/common/chemin_utf8.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"
#include "tests/support/processus_enfant.hpp"

#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace velorin {
namespace {

namespace fs = std::filesystem;
using tests::DossierTemporaire;
using tests::lireFichier;

constexpr const char* kEcriture = "Écriture fichier impossible : ";

std::vector<std::string> contenuDossier(const fs::path& dossier) {
  std::vector<std::string> noms;
  for (const auto& entree : fs::directory_iterator(dossier))
    noms.push_back(texteUtf8(entree.path().filename()));
  std::sort(noms.begin(), noms.end());
  return noms;
}

// A producer that hands its bytes over in pieces of `morceau` and stops with `reussit`.
ProduireOctets produire(std::size_t taille, std::size_t morceau, bool reussit = true) {
  return [=](const EcrireOctets& ecrire) {
    std::string bloc(morceau, 'x');
    for (std::size_t fait = 0; fait < taille; fait += morceau) {
      for (std::size_t i = 0; i < bloc.size(); ++i) bloc[i] = static_cast<char>('a' + (fait + i) % 26);
      ecrire(std::string_view(bloc).substr(0, std::min(morceau, taille - fait)));
    }
    return reussit;
  };
}

std::string attendu(std::size_t taille) {
  std::string texte(taille, ' ');
  for (std::size_t i = 0; i < taille; ++i) texte[i] = static_cast<char>('a' + i % 26);
  return texte;
}

// Whole files in pieces smaller and larger than the writer's buffer, into folders it creates,
// replacing what was there; only the final name is left behind.
TEST(EcritureAtomique, EcritLeFichierEntierEtNeLaisseQueLui) {
  DossierTemporaire dossier;
  const fs::path chemin = dossier.chemin() / cheminUtf8("Documents é/TAVRIX/devis.pdf");
  for (const auto& [taille, morceau] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 1}, {10, 3}, {3'500'000, 7'000}, {3'500'000, 3'000'000}, {5, 5}}) {
    ASSERT_TRUE(ecrireFichierAtomique(chemin, produire(taille, morceau))) << taille << "/" << morceau;
    EXPECT_EQ(lireFichier(chemin), attendu(taille)) << taille << "/" << morceau;
    EXPECT_EQ(contenuDossier(chemin.parent_path()), std::vector<std::string>{"devis.pdf"});
  }
}

// A producer that fails or throws leaves the earlier file as it was and no temporary file.
TEST(EcritureAtomique, UnEchecDuProducteurLaisseLAncienFichierIntact) {
  DossierTemporaire dossier;
  const fs::path chemin = dossier.chemin() / "sauvegarde.json";
  ASSERT_TRUE(ecrireFichierAtomique(chemin, std::string_view("ancien")));

  const auto echec = ecrireFichierAtomique(chemin, produire(2'500'000, 100'000, false));
  ASSERT_FALSE(echec);
  EXPECT_EQ(echec.message(), std::string(kEcriture) + "le contenu du fichier n'a pas pu être produit.");
  EXPECT_THROW((void)ecrireFichierAtomique(chemin,
                                           [](const EcrireOctets& ecrire) -> bool {
                                             ecrire(std::string(2'000'000, 'y'));
                                             throw std::runtime_error("panne");
                                           }),
               std::runtime_error);
  EXPECT_EQ(lireFichier(chemin), "ancien");
  EXPECT_EQ(contenuDossier(dossier.chemin()), std::vector<std::string>{"sauvegarde.json"});
}

// What stands in the way of the final name gets its French sentence, and nothing is written.
TEST(EcritureAtomique, CeQuiEmpecheLEcritureEstDitEnFrancais) {
  DossierTemporaire dossier;
  fs::create_directories(dossier.chemin() / "x.pdf");
  std::ofstream(dossier.chemin() / "fichier") << "un fichier à la place d'un dossier";
  const std::vector<std::pair<fs::path, std::string>> cas = {
      {dossier.chemin() / "x.pdf", std::string(kEcriture) + "un dossier porte déjà ce nom."},
      {dossier.chemin() / "fichier" / "sous" / "a.pdf",
       "Création dossier impossible : le dossier ou le lecteur n'existe pas ou n'est plus disponible."},
#ifndef _WIN32
      // Wine answers an over-long name as a missing folder, which Windows itself does not; the
      // code a system gives is told by erreur_fichier_test.cpp on every system.
      {dossier.chemin() / (std::string(300, 'n') + ".pdf"),
       std::string(kEcriture) + "le nom ou le chemin du fichier est trop long pour le système."},
#endif
  };
  for (const auto& [chemin, message] : cas) {
    const auto ecrit = ecrireFichierAtomique(chemin, std::string_view("%PDF"));
    ASSERT_FALSE(ecrit) << chemin;
    EXPECT_EQ(ecrit.message(), message);
  }
  EXPECT_EQ(contenuDossier(dossier.chemin()), (std::vector<std::string>{"fichier", "x.pdf"}));
  EXPECT_TRUE(fs::is_empty(dossier.chemin() / "x.pdf"));
}

#ifndef _WIN32
// A link planted under a document's name would have the next save write wherever it points.
TEST(EcritureAtomique, UnNomQuiEstUnLienEstRefuseSansLeSuivre) {
  DossierTemporaire dossier;
  const fs::path cible = dossier.chemin() / "ailleurs.txt";
  std::ofstream(cible) << "à protéger";
  fs::create_directories(dossier.chemin() / "docs");
  const fs::path lien = dossier.chemin() / "docs" / "devis.pdf";
  fs::create_symlink(cible, lien);
  fs::create_symlink(dossier.chemin() / "absent", dossier.chemin() / "docs" / "pendant.pdf");
  for (const fs::path& chemin : {lien, dossier.chemin() / "docs" / "pendant.pdf"}) {
    const auto ecrit = ecrireFichierAtomique(chemin, std::string_view("%PDF"));
    ASSERT_FALSE(ecrit);
    EXPECT_EQ(ecrit.message(),
              std::string(kEcriture) +
                  "ce nom désigne un lien vers un autre emplacement, qui n'est jamais suivi : "
                  "supprimez ce lien puis réessayez.");
    EXPECT_TRUE(fs::is_symlink(chemin));
  }
  EXPECT_EQ(lireFichier(cible), "à protéger");
  EXPECT_FALSE(fs::exists(dossier.chemin() / "absent"));
}
#endif

TEST(EcritureAtomique, NomsTemporairesReconnus) {
  EXPECT_TRUE(estNomTemporaire(".devis.pdf.0123456789abcdef.partiel"));
  EXPECT_TRUE(estNomTemporaire("..0123456789abcdef.partiel"));
  for (const char* nom : {"devis.pdf.0123456789abcdef.partiel", ".devis.pdf.0123456789abcdeg.partiel",
                          ".devis.pdf.0123456789abcde.partiel", ".devis.pdf0123456789abcdef.partiel",
                          ".devis.partiel", ".devis.pdf.0123456789abcdef.partiel.pdf"})
    EXPECT_FALSE(estNomTemporaire(nom)) << nom;
}

constexpr const char* kVariableCoupure = "VELORIN_ECRITURE_COUPEE";
constexpr std::size_t kMio = 1 << 20;

// The child's side: writes 40 MiB under "export.json", telling each mebibyte handed over, then
// says when the write returned.
TEST(EcritureAtomique, DISABLED_EnfantEcritUnGrosFichier) {
  const char* dossier = std::getenv(kVariableCoupure);
  if (!dossier) GTEST_SKIP();
  const auto ecrit =
      ecrireFichierAtomique(cheminUtf8(dossier) / "export.json", [](const EcrireOctets& ecrire) {
        const std::string mio(kMio, 'z');
        for (int i = 0; i < 40; ++i) {
          ecrire(mio);
          std::cout << "mio " << i << std::endl;
        }
        return true;
      });
  std::cout << (ecrit ? "fini" : "echec") << std::endl;
  std::exit(0);
}

#ifndef _WIN32
// Reads the child's output until `marques` mebibytes were handed over.
void attendreMio(tests::ProcessusEnfant& enfant, int marques) {
  std::string recu;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (recu.find("mio " + std::to_string(marques - 1) + "\n") == std::string::npos &&
         std::chrono::steady_clock::now() < limite) {
    const auto morceau = enfant.lire();
    if (!morceau) break;
    recu += *morceau;
  }
}

// Ten writers killed at ten points of a large export leave nothing under the final name, only
// their temporary file, which the next write into the folder removes; a live writer's is kept.
// Not under wine, where the child's marks reach the parent only once it has written everything.
TEST(EcritureAtomique, DixKillsPendantUnGrosExportNeLaissentAucunFichierFinal) {
  DossierTemporaire dossier;
  for (int coupure = 1; coupure <= 10; ++coupure) {
    tests::ProcessusEnfant enfant("EcritureAtomique.DISABLED_EnfantEcritUnGrosFichier", kVariableCoupure,
                                  texteUtf8(dossier.chemin()));
    attendreMio(enfant, coupure * 3);
    ASSERT_TRUE(enfant.tuer()) << "l'enfant s'est arrêté seul : " << enfant.codeSortie();
    const auto restes = contenuDossier(dossier.chemin());
    ASSERT_EQ(restes.size(), 1u) << coupure;
    EXPECT_TRUE(estNomTemporaire(restes[0])) << restes[0];
    EXPECT_GE(fs::file_size(dossier.chemin() / restes[0]), coupure * 3 * kMio) << coupure;
  }

  tests::ProcessusEnfant vivant("EcritureAtomique.DISABLED_EnfantEcritUnGrosFichier", kVariableCoupure,
                                texteUtf8(dossier.chemin()));
  attendreMio(vivant, 2);
  ASSERT_TRUE(ecrireFichierAtomique(dossier.chemin() / "autre.csv", std::string_view("a;b")));
  const auto apres = contenuDossier(dossier.chemin());
  ASSERT_EQ(apres.size(), 2u) << "seuls le fichier écrit et celui de l'enfant vivant restent";
  EXPECT_FALSE(fs::exists(dossier.chemin() / "export.json"));
  EXPECT_EQ(apres[1], "autre.csv");
  EXPECT_TRUE(estNomTemporaire(apres[0]));
  vivant.tuer();
}
#endif

#ifdef __linux__
constexpr const char* kVariablePlein = "VELORIN_ECRITURE_DISQUE_PLEIN";

// The child's side: a 1 MiB file system of its own at the folder, where an old document is
// replaced by a 4 MiB one; prints the outcome and what the folder holds.
TEST(EcritureAtomique, DISABLED_EnfantSurDisquePlein) {
  const char* dossier = std::getenv(kVariablePlein);
  if (!dossier) GTEST_SKIP();
  const bool espace = unshare(geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
                      mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                      mount("tmpfs", dossier, "tmpfs", 0, "size=1m") == 0;
  if (!espace) {
    std::cout << "SANS_TMPFS" << std::endl;
    std::exit(0);
  }
  const fs::path chemin = cheminUtf8(dossier) / "Documents" / "releve.csv";
  const bool ancien = ecrireFichierAtomique(chemin, std::string_view("ancien")).ok();
  const auto ecrit = ecrireFichierAtomique(chemin, produire(4 * kMio, 64 * 1024));
  std::cout << "ancien " << ancien << "\nmessage " << (ecrit ? "ok" : ecrit.message()) << "\ncontenu "
            << lireFichier(chemin) << "\nnoms";
  for (const auto& nom : contenuDossier(chemin.parent_path())) std::cout << " " << nom;
  std::cout << "\nfin" << std::endl;
  std::exit(0);
}

// A full disk is told in French and leaves the earlier document whole and nothing beside it.
TEST(EcritureAtomique, UnDisquePleinNeLaisseRienEtLeDitEnFrancais) {
  DossierTemporaire dossier;
  tests::ProcessusEnfant enfant("EcritureAtomique.DISABLED_EnfantSurDisquePlein", kVariablePlein,
                                texteUtf8(dossier.chemin()));
  std::string recu;
  while (const auto morceau = enfant.lire()) recu += *morceau;
  if (recu.find("SANS_TMPFS") != std::string::npos) GTEST_SKIP() << "pas d'espace de noms pour un tmpfs";
  EXPECT_NE(recu.find("ancien 1\nmessage Écriture fichier impossible : espace disque insuffisant, libérez de "
                      "la place puis réessayez.\ncontenu ancien\nnoms releve.csv\nfin"),
            std::string::npos)
      << recu;
}
#endif

}  // namespace
}  // namespace velorin
