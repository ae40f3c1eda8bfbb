// The PDF of a landscape list statement of module1, 60 and 1,000 rows, built from the sample
// request of tests/vecteurs/documents. Run through scripts/bench/documents.sh, which adds the
// first document of a fresh process and, when installed, the same statement made by pdfmake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>

#include "core/documents/document_pdf.hpp"

namespace velorin {
namespace {

nlohmann::json etat(std::size_t lignes) {
  std::ifstream fichier(std::string(VELORIN_SOURCE_DIR) + "/tests/vecteurs/documents/requete_liste.json");
  nlohmann::json requete = nlohmann::json::parse(fichier);
  requete["lignes"] = nlohmann::json::array();
  for (std::size_t i = 1; i <= lignes; ++i) {
    requete["lignes"].push_back({"ELC-VLN-" + std::to_string(i), "04/11/2026",
                                 "Client Françoise n° " + std::to_string(i), "Villa", "Installation complète",
                                 "480 000 FCFA", "20/11/2026", "2", "240 000 FCFA"});
  }
  requete["ligneTotaux"][0] = "TOTAL (" + std::to_string(lignes) + ")";
  requete.erase("alignementsCellules");
  return requete;
}

void EtatPdf(benchmark::State& etatBench) {
  const nlohmann::json requete = etat(static_cast<std::size_t>(etatBench.range(0)));
  std::size_t octets = 0;
  std::size_t pages = 0;
  for (auto _ : etatBench) {
    const auto pdf = documents::genererPdf(requete);
    if (!pdf) etatBench.SkipWithError(pdf.message().c_str());
    octets = pdf.valeur().octets.size();
    pages = pdf.valeur().pages;
  }
  etatBench.counters["octets"] = static_cast<double>(octets);
  etatBench.counters["pages"] = static_cast<double>(pages);
}

BENCHMARK(EtatPdf)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin

// "--premier": one document in a fresh process, fonts loaded on the way, its time on stdout.
int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--premier") == 0) {
    const nlohmann::json requete = velorin::etat(60);
    const auto debut = std::chrono::steady_clock::now();
    const auto pdf = velorin::documents::genererPdf(requete);
    const std::chrono::duration<double, std::milli> duree = std::chrono::steady_clock::now() - debut;
    if (!pdf) return 1;
    std::cout << duree.count() << "\n";
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
