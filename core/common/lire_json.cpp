#include "core/common/lire_json.hpp"

namespace velorin {
namespace {

enum class Survol { lisible, tropProfond, illisible };

// One pass over the text before the parser sees it, in time proportional to its length
// whatever its shape: how deep its containers nest (strings skipped, so a bracket inside one is
// not counted), and whether it holds a NUL byte. The parser takes a NUL outside a string for
// the end of its input and would then ignore what follows; inside one it is invalid anyway.
// The parser's own depth hook is no substitute: it looks the whole parent over again after
// each value it closes, which makes a list of many empty objects quadratic.
Survol survoler(std::string_view texte) {
  int profondeur = 0;
  bool dansChaine = false;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char c = texte[i];
    if (c == '\0') return Survol::illisible;
    if (dansChaine) {
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        dansChaine = false;
      continue;
    }
    if (c == '"') {
      dansChaine = true;
    } else if (c == '[' || c == '{') {
      if (++profondeur > kProfondeurJsonMax) return Survol::tropProfond;
    } else if (c == ']' || c == '}') {
      --profondeur;
    }
  }
  return Survol::lisible;
}

}  // namespace

Resultat<nlohmann::json> lireJson(std::string_view texte) {
  switch (survoler(texte)) {
    case Survol::tropProfond:
      return Echec{kJsonTropProfond};
    case Survol::illisible:
      return Echec{kJsonIllisible};
    case Survol::lisible:
      break;
  }
  // Strict: one document and nothing after it but white space.
  nlohmann::json valeur = nlohmann::json::parse(texte, nullptr, false);
  if (valeur.is_discarded()) return Echec{kJsonIllisible};
  return valeur;
}

}  // namespace velorin
