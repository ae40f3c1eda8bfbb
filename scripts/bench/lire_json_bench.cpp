// Reading a request body of 4 MiB: a list of empty objects, the shape that made the parser's own
// depth hook quadratic, against a list of plain numbers of the same size.
#include <benchmark/benchmark.h>

#include <string>

#include "core/common/lire_json.hpp"

namespace {

constexpr std::size_t kTaille = 4'194'304;

// "[e,e,…,e]" up to `kTaille` bytes.
std::string liste(const std::string& element) {
  std::string texte = "[" + element;
  while (texte.size() + element.size() + 2 <= kTaille) texte += "," + element;
  return texte + "]";
}

void lire(benchmark::State& etat, const std::string& texte) {
  for (auto _ : etat) {
    auto lu = velorin::lireJson(texte);
    benchmark::DoNotOptimize(lu);
  }
  etat.SetBytesProcessed(static_cast<std::int64_t>(etat.iterations() * texte.size()));
}

void ObjetsVides(benchmark::State& etat) { lire(etat, liste("{}")); }
void Nombres(benchmark::State& etat) { lire(etat, liste("7")); }

BENCHMARK(ObjetsVides)->Unit(benchmark::kMillisecond);
BENCHMARK(Nombres)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
