#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <thread>

#include "tests/core/store/magasin_de_test.hpp"

namespace velorin::tests {
namespace {

// A process killed in the middle of its saves loses none it acknowledged, and leaves a journal that
// still verifies.
TEST(Coupure, ToutEnregistrementAcquitteSurvitAUnKillMoinsNeuf) {
  DossierTemporaire dossier;
  int tube[2];
  ASSERT_EQ(pipe(tube), 0);
  const pid_t enfant = fork();
  ASSERT_GE(enfant, 0);
  if (enfant == 0) {
    close(tube[0]);
    auto ouvert = Magasin::ouvrir(dossier.chemin(), std::make_shared<HorlogeSysteme>(), catalogueDeTest());
    if (!ouvert) _exit(2);
    auto magasin = std::move(ouvert).valeur();
    for (int i = 0;; ++i) {
      const std::string id = "f" + std::to_string(i) + "\n";
      if (!magasin->enregistrerFiche("table_1", {{"id", id.substr(0, id.size() - 1)}, {"n", i}}, "u").ok())
        _exit(3);
      if (write(tube[1], id.data(), id.size()) != static_cast<ssize_t>(id.size())) _exit(4);
    }
  }
  close(tube[1]);
  std::string recu;
  char tampon[4096];
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::count(recu.begin(), recu.end(), '\n') < 300 && std::chrono::steady_clock::now() < limite) {
    const ssize_t n = read(tube[0], tampon, sizeof tampon);
    if (n <= 0) break;
    recu.append(tampon, static_cast<std::size_t>(n));
  }
  kill(enfant, SIGKILL);
  int statut = 0;
  waitpid(enfant, &statut, 0);
  ASSERT_TRUE(WIFSIGNALED(statut)) << "le processus enfant s'est arrêté seul : " << WEXITSTATUS(statut);
  for (ssize_t n; (n = read(tube[0], tampon, sizeof tampon)) > 0;)
    recu.append(tampon, static_cast<std::size_t>(n));
  close(tube[0]);

  std::set<std::string> acquittes;
  for (std::size_t debut = 0, fin; (fin = recu.find('\n', debut)) != std::string::npos; debut = fin + 1)
    acquittes.insert(recu.substr(debut, fin - debut));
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
  EXPECT_EQ(bilan.total, static_cast<std::int64_t>(presents.size()));
}

}  // namespace
}  // namespace velorin::tests
