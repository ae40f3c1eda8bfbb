/*
 * Serves embedded files by path, decompressing each one on its first request and caching the
 * result. The index points at the entries without copying them. The mutex guards the cache,
 * because lire is const and may be called concurrently.
 */
#include "shell/ressources/table_ressources.hpp"

#include <brotli/decode.h>

namespace velorin::shell {

TableRessources::TableRessources(const std::vector<RessourceIntegree>& ressources) {
  // Keys are views of the entries' chemin strings, so the resource vector must outlive the table.
  for (const auto& ressource : ressources) index_.emplace(ressource.chemin, &ressource);
}

std::optional<std::string> TableRessources::lire(std::string_view chemin) const {
  const auto trouve = index_.find(chemin);
  if (trouve == index_.end()) return std::nullopt;
  // An unknown path returns before the lock is taken.
  std::lock_guard garde(verrou_);
  if (const auto deja = decompresses_.find(trouve->first); deja != decompresses_.end()) return deja->second;
  const RessourceIntegree& ressource = *trouve->second;
  std::string contenu(ressource.tailleOriginale, '\0');
  size_t taille = contenu.size();
  // A decoding error, or a size other than the recorded one, returns nullopt and caches nothing.
  if (BrotliDecoderDecompress(ressource.tailleCompressee, ressource.octets, &taille,
                              reinterpret_cast<uint8_t*>(contenu.data())) != BROTLI_DECODER_RESULT_SUCCESS ||
      taille != ressource.tailleOriginale)
    return std::nullopt;
  return decompresses_.emplace(trouve->first, std::move(contenu)).first->second;
}

}  // namespace velorin::shell
