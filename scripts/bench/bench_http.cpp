// Serves a folder through the host bridge, held in memory as the product holds its embedded
// front end, and prints the same ready line as the product. Benchmarks only.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "core/common/aleatoire.hpp"
#include "server/pont_hote/pont_hote.hpp"

namespace {

// Reads every regular file under the folder once, at construction, keyed by "/" plus its path
// relative to the folder with forward slashes, e.g. "/assets/app.js". Later changes on disk are
// not seen.
class SourceChargee final : public velorin::server::SourceFichiers {
 public:
  explicit SourceChargee(const std::filesystem::path& racine) {
    for (const auto& entree : std::filesystem::recursive_directory_iterator(racine)) {
      if (!entree.is_regular_file()) continue;
      std::ifstream flux(entree.path(), std::ios::binary);
      fichiers_["/" + entree.path().lexically_relative(racine).generic_string()] =
          std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
    }
  }
  std::optional<std::string> lire(std::string_view chemin) const override {
    const auto trouve = fichiers_.find(chemin);
    if (trouve == fichiers_.end()) return std::nullopt;
    return trouve->second;
  }

 private:
  // std::less<> makes lookups transparent, so lire finds a string_view key without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> fichiers_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage : velorin_bench_http DOSSIER [PORT]\n";
    return 2;
  }
  const SourceChargee source(argv[1]);
  const std::string jeton = velorin::hexAleatoire(32);
  // Every command gets 404 with an empty JSON object, so only files are served.
  velorin::server::PontHote pont(
      source, [](std::string_view, std::string_view) { return velorin::server::ReponseCommande{404, "{}"}; },
      jeton);
  // Without a second argument, 0 is passed. The port printed is the one demarrer returns.
  const auto port = pont.demarrer(argc > 2 ? static_cast<std::uint16_t>(std::stoi(argv[2])) : 0);
  std::cout << "Velorin prêt : http://127.0.0.1:" << port << "/?jeton=" << jeton << std::endl;

  asio::io_context io;
  asio::signal_set signaux(io, SIGINT, SIGTERM);
  // The handler does nothing. The wait is the only pending work, so io.run returns on SIGINT or
  // SIGTERM, and the bridge is then stopped.
  signaux.async_wait([](const std::error_code&, int) {});
  io.run();
  pont.arreter();
  return 0;
}
