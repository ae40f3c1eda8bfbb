// One unlock of the host (account lookup in the store, PBKDF2 of the PIN, constant-time
// comparison) side by side with OpenSSL's bare PBKDF2 for the same 600 000 iterations.
// Run through scripts/bench/deverrouillage.sh, which prints the ratio.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <filesystem>

#include "core/common/aleatoire.hpp"
#include "core/securite/hachage.hpp"
#include "core/securite/poste_hote.hpp"

namespace velorin {
namespace {

void Pbkdf2Brut(benchmark::State& etat) {
  const auto sel = octetsAleatoires(securite::kOctetsSel);
  unsigned char sortie[securite::kOctetsHash];
  for (auto _ : etat) {
    PKCS5_PBKDF2_HMAC("123456", 6, sel.data(), static_cast<int>(sel.size()), securite::kIterationsPbkdf2,
                      EVP_sha256(), sizeof sortie, sortie);
    benchmark::DoNotOptimize(sortie);
  }
}

void Deverrouillage(benchmark::State& etat) {
  const auto dossier = std::filesystem::temp_directory_path() / ("velorin-bench-" + hexAleatoire(6));
  std::filesystem::create_directories(dossier);
  {
    auto poste = std::move(securite::PosteHote::ouvrir(dossier, std::make_shared<HorlogeSysteme>())).valeur();
    if (!poste->equipe().initialiserAppareil({"Patron", "123456", "CG", "", "", "", ""}).ok())
      etat.SkipWithError("initialisation impossible");
    for (auto _ : etat) {
      if (!poste->session().deverrouiller("patron", "123456").ok()) etat.SkipWithError("refusé");
    }
  }
  std::filesystem::remove_all(dossier);
}

BENCHMARK(Pbkdf2Brut)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(Deverrouillage)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace velorin

BENCHMARK_MAIN();
