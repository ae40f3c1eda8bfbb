#include "server/http/erreur_port.hpp"

#include <gtest/gtest.h>

#include <system_error>

#include "server/http/ecouteur.hpp"

namespace velorin::server {
namespace {

// The codes come from real binds, so the same cases check Linux's errno values here and
// Windows' WSA codes when the suite runs under wine.
std::error_code erreurDeDemarrage(const std::string& adresse, std::uint16_t port) {
  EcouteurHttp ecouteur([](const RequeteHttp&) { return reponseTexte(200, ""); });
  try {
    ecouteur.demarrer(adresse, port);
  } catch (const std::system_error& erreur) {
    return erreur.code();
  }
  return {};
}

TEST(CauseErreurPort, ChaqueEchecDOuvertureAUnePhraseFrancaise) {
  EcouteurHttp occupant([](const RequeteHttp&) { return reponseTexte(200, ""); });
  const std::uint16_t pris = occupant.demarrer("127.0.0.1", 0);

  EXPECT_EQ(causeErreurPort(erreurDeDemarrage("127.0.0.1", pris), pris),
            "le port " + std::to_string(pris) + " est déjà utilisé par un autre programme de ce poste.");
  // A documentation address (RFC 5737) that no interface of this machine carries.
  EXPECT_EQ(causeErreurPort(erreurDeDemarrage("192.0.2.1", 0), 0),
            "l'adresse demandée n'existe pas sur ce poste.");
  EXPECT_EQ(causeErreurPort(std::make_error_code(std::errc::io_error), 8080),
            "le port 8080 n'a pas pu être ouvert (erreur système " +
                std::to_string(static_cast<int>(std::errc::io_error)) + ").");
}

}  // namespace
}  // namespace velorin::server
