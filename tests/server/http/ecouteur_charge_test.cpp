#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
// clang-format off
#include <psapi.h>
// clang-format on
#else
#include <sys/resource.h>
#endif

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/http/ecouteur.hpp"
#include "tests/server/support/client_brut.hpp"

namespace velorin::server {
namespace {

using namespace std::chrono_literals;
using tests::ClientBrut;
using tests::corpsDe;

// Resident memory of this process (listener and clients together), in MiB.
#ifdef _WIN32
long memoireResidenteMio() {
  PROCESS_MEMORY_COUNTERS compteurs{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &compteurs, sizeof compteurs)) return -1;
  return static_cast<long>(compteurs.WorkingSetSize / (1024 * 1024));
}

// Windows sets no per-process limit on sockets.
bool descripteursSuffisants(long) { return true; }
#else
long memoireResidenteMio() {
  std::ifstream statut("/proc/self/status");
  std::string ligne;
  while (std::getline(statut, ligne))
    if (ligne.starts_with("VmRSS:")) return std::stol(ligne.substr(6)) / 1024;
  return -1;
}

// Makes room for every socket of the test (both ends), or says it cannot.
bool descripteursSuffisants(rlim_t besoin) {
  rlimit limite{};
  if (getrlimit(RLIMIT_NOFILE, &limite) != 0) return false;
  if (limite.rlim_cur >= besoin) return true;
  if (limite.rlim_max < besoin) return false;
  limite.rlim_cur = besoin;
  return setrlimit(RLIMIT_NOFILE, &limite) == 0;
}
#endif

// Strangers on two other machines (loopback addresses) hold 1,100 connections sending a byte
// now and then and start 400 uploads of 4 MiB without a jeton; a normal client keeps being
// served and the memory stays small. Bounded: 1,501 connections, a few seconds.
TEST(EcouteurSousCharge, UnClientNormalResteServiEtLaMemoireBornee) {
  if (!descripteursSuffisants(4096)) GTEST_SKIP() << "pas assez de descripteurs de fichiers";
  EcouteurHttp ecouteur([](const RequeteHttp& r) { return reponseTexte(200, r.chemin); },
                        {.controleEntete = [](const RequeteHttp& r) -> std::optional<ReponseHttp> {
                          if (r.methode == "POST" && r.jeton != "bon") return reponseTexte(401, "refus");
                          return std::nullopt;
                        }});
  const std::uint16_t port = ecouteur.demarrer("127.0.0.1", 0);

  std::vector<std::unique_ptr<ClientBrut>> lents;
  for (int i = 0; i < 1100; ++i) {
    lents.push_back(std::make_unique<ClientBrut>(port, "127.0.0.1", "127.0.0.2"));
    lents.back()->envoyer("GET / HTTP/1.1\r\nX: ");
  }
  const std::string enTeteEnvoi = "POST /api/envoi HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n";
  const std::string corps(4'194'304, 'u');
  std::vector<std::unique_ptr<ClientBrut>> envois;
  for (int i = 0; i < 400; ++i) {
    envois.push_back(std::make_unique<ClientBrut>(port, "127.0.0.1", "127.0.0.3"));
    envois.back()->envoyer(enTeteEnvoi);
    envois.back()->envoyer(corps);
  }
  for (auto& lent : lents) lent->envoyer("a");

  ClientBrut normal(port);
  normal.envoyer("GET /normal HTTP/1.1\r\n\r\n");
  bool ferme = false;
  EXPECT_EQ(corpsDe(normal.lire(1s, &ferme)), "/normal");
  EXPECT_TRUE(ferme);
  EXPECT_LT(memoireResidenteMio(), 150);
}

}  // namespace
}  // namespace velorin::server
