// A synchronisation package as another device, or anyone, may hand it over: merged into a real
// store with records of every module, it is applied in full or refused with a French sentence.
#include "core/sync/paquet_sync.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/securite/poste_hote.hpp"

namespace {

using namespace velorin;

struct Hote {
  std::filesystem::path dossier;
  std::unique_ptr<securite::PosteHote> poste;

  Hote() {
    std::string modele = (std::filesystem::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    dossier = modele;
    auto ouvert = securite::PosteHote::ouvrir(dossier / "donnees", std::make_shared<HorlogeSysteme>());
    if (!ouvert) std::abort();
    poste = std::move(ouvert).valeur();
  }
  ~Hote() {
    poste.reset();
    std::error_code ignoree;
    std::filesystem::remove_all(dossier, ignoree);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static Hote hote;
  const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
  const auto resultat = sync::importerPaquet(hote.poste->magasin(), contenu, "fuzz");
  if (!resultat && resultat.message().empty()) std::abort();
  return 0;
}
