// A synchronisation package as another device, or anyone, may hand it over: merged into a real
// store, it is applied in full or refused with a French sentence.
#include "core/sync/paquet_sync.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/fuzz/poste_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace velorin;
  static fuzz::PosteFuzz hote;
  const std::string_view contenu(reinterpret_cast<const char*>(donnees), taille);
  const auto resultat = sync::importerPaquet(hote.poste->magasin(), contenu, "fuzz");
  if (!resultat && resultat.message().empty()) std::abort();
  return 0;
}
