/*
 * Compresses HTTP answer bodies. compresserSiUtile decides which answers qualify and swaps in the
 * output of gzip, which deflates the whole body in one call into a buffer sized by deflateBound.
 * When gzip throws, the answer goes out unchanged.
 */
#include "server/http/compression.hpp"

#include <zlib.h>

#include <stdexcept>

namespace velorin::server {

std::string gzip(std::string_view octets) {
  z_stream flux{};
  // 15 bits of window, +16 for the gzip wrapper rather than zlib's.
  if (deflateInit2(&flux, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("compression gzip impossible");
  }
  // deflateBound gives the worst-case output size, so the single Z_FINISH call below has room to
  // finish. Any other result than Z_STREAM_END throws.
  std::string sortie(deflateBound(&flux, static_cast<uLong>(octets.size())), '\0');
  flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(octets.data()));
  flux.avail_in = static_cast<uInt>(octets.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = static_cast<uInt>(sortie.size());
  const int etat = deflate(&flux, Z_FINISH);
  // total_out is the number of bytes written, so the buffer is cut to the compressed size before
  // the state is checked.
  sortie.resize(flux.total_out);
  deflateEnd(&flux);
  if (etat != Z_STREAM_END) throw std::runtime_error("compression gzip impossible");
  return sortie;
}

void compresserSiUtile(ReponseHttp& reponse, const RequeteHttp& requete) {
  const std::string_view type = reponse.typeContenu;
  const bool texte = type.starts_with("application/json") || type.starts_with("application/javascript") ||
                     type.starts_with("text/");
  const std::size_t taille = reponse.corps.size();
  // zlib counts in 32 bits; no answer of ours comes near that.
  if (!requete.accepteGzip || !texte || !reponse.encodage.empty() || taille < kTailleMinGzip ||
      taille > (1u << 30)) {
    return;
  }
  std::string compresse;
  try {
    compresse = gzip(reponse.corps);
  } catch (const std::exception&) {
    return;  // the answer still goes, only larger
  }
  // The compressed body is kept only when it is strictly smaller than the original.
  if (compresse.size() >= taille) return;
  reponse.corps = std::move(compresse);
  reponse.encodage = "gzip";
}

}  // namespace velorin::server
