/*
 * Opens the store in the data folder and, only if that succeeds, builds the host device around it
 * with the same clock; a store failure is returned as it came.
 */
#include "core/securite/poste_hote.hpp"

namespace velorin::securite {

Resultat<std::unique_ptr<PosteHote>> PosteHote::ouvrir(const std::filesystem::path& dossierDonnees,
                                                       std::shared_ptr<const Horloge> horloge) {
  auto magasin = Magasin::ouvrir(dossierDonnees, horloge);
  if (!magasin) return magasin.echec();
  return std::unique_ptr<PosteHote>(new PosteHote(std::move(magasin).valeur(), std::move(horloge)));
}

}  // namespace velorin::securite
