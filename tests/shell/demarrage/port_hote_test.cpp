#include "shell/demarrage/port_hote.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <system_error>

#include "server/http/ecouteur.hpp"
#include "tests/support/dossier_temporaire.hpp"

namespace velorin::shell {
namespace {

using server::EcouteurHttp;
using server::RequeteHttp;

// One start of the program as far as its port goes: a real listener on 127.0.0.1.
struct Demarrage {
  std::unique_ptr<EcouteurHttp> ecouteur =
      std::make_unique<EcouteurHttp>([](const RequeteHttp&) { return server::reponseTexte(200, ""); });
  std::uint16_t port = 0;
  Demarrage(const std::filesystem::path& donnees, std::optional<std::uint16_t> demande = std::nullopt) {
    port = ouvrirPortHote(donnees, demande,
                          [this](std::uint16_t p) { return ecouteur->demarrer("127.0.0.1", p); });
  }
};

TEST(PortHote, LeMemeADemarrageSaufSIlEstPris) {
  tests::DossierTemporaire donnees;
  std::uint16_t premier = 0;
  {
    Demarrage demarrage(donnees.chemin());
    premier = demarrage.port;
  }
  EXPECT_EQ(Demarrage(donnees.chemin()).port, premier);

  // Taken by another program: another port, kept in turn.
  std::uint16_t second = 0;
  {
    Demarrage occupant(tests::DossierTemporaire().chemin(), premier);
    Demarrage demarrage(donnees.chemin());
    second = demarrage.port;
    EXPECT_NE(second, premier);
  }
  EXPECT_EQ(Demarrage(donnees.chemin()).port, second);

  // A port asked on the command line is used and not kept; 0 still means any free port.
  EXPECT_NE(Demarrage(donnees.chemin(), 0).port, second);
  EXPECT_EQ(Demarrage(donnees.chemin()).port, second);
}

TEST(PortHote, UnFichierIlliblePrendUnNouveauPort) {
  for (const char* contenu : {"", "abc", "0", "70000", "-5"}) {
    tests::DossierTemporaire donnees;
    std::ofstream(donnees.chemin() / "port-hote") << contenu;
    const std::uint16_t port = Demarrage(donnees.chemin()).port;
    EXPECT_NE(port, 0) << contenu;
    EXPECT_EQ(Demarrage(donnees.chemin()).port, port) << contenu;
  }
}

TEST(PortHote, UnPortDemandeQuiEstPrisEchoue) {
  tests::DossierTemporaire donnees;
  Demarrage occupant(donnees.chemin());
  EXPECT_THROW(Demarrage(tests::DossierTemporaire().chemin(), occupant.port), std::system_error);
}

}  // namespace
}  // namespace velorin::shell
