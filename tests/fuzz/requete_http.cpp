// Header sections as a stranger on the network may send them, through the same calls the
// listener makes; besides crashes, a parsed request must keep the promises the routes rely on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/common/espace_ascii.hpp"
#include "server/http/requete.hpp"
#include "server/http/texte.hpp"

namespace {

void exiger(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace velorin::server;
  const std::string_view tampon(reinterpret_cast<const char*>(donnees), taille);

  // The listener searches again from where the previous piece ended: the end found must be the
  // first blank line whatever the starting point.
  const auto fin = finEntete(tampon);
  const auto finReprise = finEntete(tampon, taille / 2 >= 3 ? taille / 2 - 3 : 0);
  if (fin) {
    exiger(*fin >= 4 && *fin <= taille && tampon.substr(*fin - 4, 4) == "\r\n\r\n");
    exiger(tampon.find("\r\n\r\n") + 4 == *fin);
  }
  if (finReprise && fin) exiger(*finReprise >= *fin);

  const auto requete = analyserEntete(fin ? tampon.substr(0, *fin) : tampon);
  if (!requete) return 0;
  for (const char c : requete->methode) exiger(!(c >= 'a' && c <= 'z'));
  exiger(!requete->methode.empty());
  exiger(utf8Repare(requete->chemin) == requete->chemin);
  if (!requete->jeton.empty()) {
    exiger(!velorin::estEspaceAscii(requete->jeton.front()) &&
           !velorin::estEspaceAscii(requete->jeton.back()));
  }
  exiger(requete->corps.empty());
  return 0;
}
