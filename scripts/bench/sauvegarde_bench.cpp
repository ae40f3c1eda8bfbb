// Export and restore of an encrypted backup holding 10 000 records per module, side by side with
// OpenSSL's bare PBKDF2 (600 000 iterations), which each of them runs once. Run through
// scripts/bench/sauvegarde.sh, which prints what the rest costs.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/catalogue/catalogue.hpp"
#include "core/common/aleatoire.hpp"
#include "core/sauvegarde/sauvegarde.hpp"
#include "core/store/magasin.hpp"

namespace velorin {
namespace {

constexpr const char* kPhrase = "phrase du patron";

// Sleeps through the checkpoint the store runs on a thread of its own after a large commit, so
// that the next measured round does not share the processors with it: a user restores once.
void laisserRetomber() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

// One bare derivation of OpenSSL, in milliseconds.
double pbkdf2Brut() {
  static const auto sel = octetsAleatoires(sauvegarde::kOctetsSel);
  unsigned char cle[32];
  const auto debut = std::chrono::steady_clock::now();
  PKCS5_PBKDF2_HMAC(kPhrase, 16, sel.data(), static_cast<int>(sel.size()),
                    static_cast<int>(sauvegarde::kIterationsSauvegarde), EVP_sha256(), sizeof cle, cle);
  benchmark::DoNotOptimize(cle);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
}

// Each round is timed against a bare derivation run just before it: the speed of a shared machine
// drifts from one second to the next, and a derivation timed apart would carry that drift into
// what the rest seems to cost.
template <typename Travail>
void mesurer(benchmark::State& etat, Travail&& travail) {
  for (auto _ : etat) {
    etat.PauseTiming();
    laisserRetomber();
    const double brut = pbkdf2Brut();
    etat.ResumeTiming();
    const auto debut = std::chrono::steady_clock::now();
    if (!travail()) {
      etat.SkipWithError("échec");
      break;
    }
    const double total =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
    etat.counters["pbkdf2_ms"] = brut;
    etat.counters["reste_ms"] = total - brut;
  }
}

// A store of 10 000 records per module, each an example row of its module under a new id; one for
// every round.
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
    laisserRetomber();
  }
  ~Remplie() {
    magasin.reset();
    std::filesystem::remove_all(dossier);
  }
};

Remplie& remplie() {
  static Remplie magasin;
  return magasin;
}

// Up to the file on disk, as the command writes it (the page cache; the file is not synced).
void Export(benchmark::State& etat) {
  const std::filesystem::path chemin = remplie().dossier / "sauvegarde.tavrix.json";
  mesurer(etat, [&chemin] {
    auto pret = sauvegarde::preparerExport(*remplie().magasin, kPhrase, 0);
    std::ofstream fichier(chemin, std::ios::binary | std::ios::trunc);
    return pret && pret.valeur().ecrire([&fichier](std::string_view morceau) {
      fichier.write(morceau.data(), static_cast<std::streamsize>(morceau.size()));
    }) && fichier.flush();
  });
  etat.counters["octets"] = static_cast<double>(std::filesystem::file_size(chemin));
}

void Restauration(benchmark::State& etat) {
  static const std::string texte = [] {
    std::string ecrit;
    (void)sauvegarde::preparerExport(*remplie().magasin, kPhrase, 0)
        .valeur()
        .ecrire([&ecrit](std::string_view morceau) { ecrit += morceau; });
    return ecrit;
  }();
  mesurer(etat, [] {
    auto bilan = sauvegarde::restaurer(*remplie().magasin, "patron", texte, kPhrase);
    return bilan && bilan.valeur().fiches == 50000;
  });
}

// Medians of rounds: these machines are shared, and one slow round would weigh on a mean.
BENCHMARK(Export)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);
BENCHMARK(Restauration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(9);

}  // namespace
}  // namespace velorin

BENCHMARK_MAIN();
