// A CSV file as a person may pick it for import: its first byte chooses the module, the rest is
// the file. It is read into new records, each completed as the import saves it, or refused with
// a French sentence.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/echanges/csv.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace velorin;
  if (taille == 0) return 0;
  const auto& tous = modules();
  const Module& module = tous[donnees[0] % tous.size()];
  const std::string_view texte(reinterpret_cast<const char*>(donnees) + 1, taille - 1);
  const auto lues = echanges::lireCsv(module, texte);
  if (!lues) {
    if (lues.message().empty()) std::abort();
    return 0;
  }
  const InstantLocal instant{};
  for (const nlohmann::json& valeurs : lues.valeur()) {
    if (!valeurs.is_object()) std::abort();
    (void)echanges::completerFiche(module, valeurs, instant);
  }
  return 0;
}
