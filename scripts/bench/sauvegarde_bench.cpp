// Export and restore of an encrypted backup holding 10 000 records per module, side by side with
// OpenSSL's bare PBKDF2 (600 000 iterations), which each of them runs once. Run through
// scripts/bench/sauvegarde.sh, which prints what the rest costs.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>

#include "core/catalogue/catalogue.hpp"
#include "core/common/aleatoire.hpp"
#include "core/sauvegarde/sauvegarde.hpp"
#include "core/store/magasin.hpp"

namespace velorin {
namespace {

constexpr const char* kPhrase = "phrase du patron";

void Pbkdf2Brut(benchmark::State& etat) {
  const auto sel = octetsAleatoires(sauvegarde::kOctetsSel);
  unsigned char cle[32];
  for (auto _ : etat) {
    PKCS5_PBKDF2_HMAC(kPhrase, 16, sel.data(), static_cast<int>(sel.size()),
                      static_cast<int>(sauvegarde::kIterationsSauvegarde), EVP_sha256(), sizeof cle, cle);
    benchmark::DoNotOptimize(cle);
  }
}

// A store of 10 000 records per module, each an example row of its module under a new id.
struct Remplie {
  std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("velorin-bench-" + hexAleatoire(6));
  std::unique_ptr<Magasin> magasin;

  Remplie() {
    std::filesystem::create_directories(dossier);
    magasin = std::move(Magasin::ouvrir(dossier, std::make_shared<HorlogeSysteme>())).valeur();
    (void)magasin->transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
      for (const Module& module : modules())
        for (int i = 0; i < 10000; ++i) {
          Json fiche = module.exemples.at(static_cast<std::size_t>(i) % module.exemples.size());
          fiche["id"] = uuidV4();
          if (auto r = e.ecrireFicheBrute(module.table, fiche); !r) return r;
        }
      return Rien{};
    });
  }
  ~Remplie() {
    magasin.reset();
    std::filesystem::remove_all(dossier);
  }
};

// Up to the file on disk, as the command writes it (the page cache; the file is not synced).
void Export(benchmark::State& etat) {
  Remplie remplie;
  const std::filesystem::path chemin = remplie.dossier / "sauvegarde.tavrix.json";
  for (auto _ : etat) {
    auto pret = sauvegarde::preparerExport(*remplie.magasin, kPhrase, 0);
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    if (!pret || !pret.valeur().ecrire([&fichier](std::string_view morceau) {
          fichier.write(morceau.data(), static_cast<std::streamsize>(morceau.size()));
        }) ||
        !fichier.flush()) {
      etat.SkipWithError("export impossible");
      break;
    }
  }
  etat.counters["octets"] = static_cast<double>(std::filesystem::file_size(chemin));
}

void Restauration(benchmark::State& etat) {
  Remplie remplie;
  std::string texte;
  (void)sauvegarde::preparerExport(*remplie.magasin, kPhrase, 0)
      .valeur()
      .ecrire([&texte](std::string_view morceau) { texte += morceau; });
  for (auto _ : etat) {
    auto bilan = sauvegarde::restaurer(*remplie.magasin, "patron", texte, kPhrase);
    if (!bilan || bilan.valeur().fiches != 50000) etat.SkipWithError("restauration incomplète");
  }
}

BENCHMARK(Pbkdf2Brut)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Export)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(Restauration)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace velorin

BENCHMARK_MAIN();
