#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/common/caractere_nul.hpp"
#include "core/store/erreur_magasin.hpp"

namespace velorin {

// Every row text the store writes passes here: a text holding U+0000 is refused, so no stored
// record, entry or session can read back through SQLite's JSON functions as other than it is.
inline void exigerStockable(std::string_view texteJson) {
  if (contientCaractereNul(texteJson)) throw ErreurMagasin(kRefusCaractereNul);
}

inline std::string texteStockable(const nlohmann::json& valeur) {
  std::string texte = valeur.dump();
  exigerStockable(texte);
  return texte;
}

}  // namespace velorin
