// The PDF of a landscape list statement of module1, 60 and 1,000 rows, built from the sample
// request of tests/vecteurs/documents, and the 60 rows again with a 5000 × 5000 PNG logo. Run through
// scripts/bench/documents.sh, which adds the first document of a fresh process and, when installed, the same
// statement made by pdfmake.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>

#include "core/common/base64.hpp"
#include "core/documents/document_pdf.hpp"
#include "core/documents/images_reglages.hpp"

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

// A 5000 × 5000 PNG logo, with some detail so it compresses as a photograph of a sign would,
// made ready as saving the settings makes it.
std::string logoEnregistre() {
  constexpr int cote = 5000;
  std::string rvb(static_cast<std::size_t>(cote) * cote * 3, '\0');
  std::uint32_t alea = 12345;
  for (std::size_t p = 0; p < rvb.size(); ++p) {
    alea = alea * 1664525u + 1013904223u;
    rvb[p] = static_cast<char>((p / 3 % cote) * 255 / cote + (alea >> 28));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = image.height = cote;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t taille = 0;
  png_image_write_to_memory(&image, nullptr, &taille, 0, rvb.data(), 0, nullptr);
  std::string octets(taille, '\0');
  png_image_write_to_memory(&image, octets.data(), &taille, 0, rvb.data(), 0, nullptr);
  octets.resize(taille);
  return documents::preparerImageReglages("data:image/png;base64," + encoderBase64(octets),
                                          documents::kCadreLogo)
      .value();
}

// The 60-row statement with that logo shown: to be set beside EtatPdf/60.
void EtatPdfAvecLogo(benchmark::State& etatBench) {
  nlohmann::json requete = etat(static_cast<std::size_t>(etatBench.range(0)));
  requete["structure"]["afficherLogo"] = true;
  requete["structure"]["logoDataUrl"] = logoEnregistre();
  for (auto _ : etatBench) {
    const auto pdf = documents::genererPdf(requete);
    if (!pdf) etatBench.SkipWithError(pdf.message().c_str());
  }
}

BENCHMARK(EtatPdfAvecLogo)->Arg(60)->Unit(benchmark::kMillisecond);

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
