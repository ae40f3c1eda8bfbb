/*
 * Turns the raw header text of a request into a RequeteHttp. finEntete finds where the header ends
 * in the read buffer. analyserEntete splits that text into lines, takes the method and target from
 * the first line, and hands each known field to its own helper. The helpers are lenient: a
 * malformed value gives a neutral default (no token, length 0, no gzip) rather than an error. Only
 * a missing request line makes the whole parse fail.
 */
#include "server/http/requete.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/common/casse_ascii.hpp"
#include "core/common/espace_ascii.hpp"
#include "server/http/texte.hpp"

namespace velorin::server {

namespace {

// The first two words of the request line.
bool deuxMots(std::string_view ligne, std::string_view& premier, std::string_view& second) {
  std::string_view mots[2];
  std::size_t trouves = 0;
  std::size_t i = 0;
  // Runs of ASCII spaces separate words, so "GET  /x HTTP/1.1" gives "GET" and "/x". A line with a
  // single word fails.
  while (trouves < 2 && i < ligne.size()) {
    while (i < ligne.size() && estEspaceAscii(ligne[i])) ++i;
    const std::size_t debut = i;
    while (i < ligne.size() && !estEspaceAscii(ligne[i])) ++i;
    if (i > debut) mots[trouves++] = ligne.substr(debut, i - debut);
  }
  if (trouves < 2) return false;
  premier = mots[0];
  second = mots[1];
  return true;
}

}  // namespace

std::optional<std::size_t> finEntete(std::string_view tampon, std::size_t depuis) {
  constexpr std::string_view kFin = "\r\n\r\n";
  if (tampon.size() < kFin.size()) return std::nullopt;
  // The start is clamped to the last place where the four bytes could begin, so a `depuis` past
  // the end still finds a terminator that sits there. For "GET / HTTP/1.1\r\n\r\n" the result is
  // 18.
  const std::size_t position = tampon.find(kFin, std::min(depuis, tampon.size() - kFin.size()));
  if (position == std::string_view::npos) return std::nullopt;
  return position + kFin.size();
}

std::string jetonBearer(std::string_view valeur) {
  // Only these two casings are accepted. Any other scheme, or a bare "Bearer", gives an empty
  // token.
  if (valeur.size() > 6 && (valeur.starts_with("Bearer ") || valeur.starts_with("bearer "))) {
    return std::string(rognerAscii(valeur.substr(7)));
  }
  return {};
}

std::size_t longueurContenu(std::string_view valeur) {
  if (valeur.starts_with('+')) valeur.remove_prefix(1);
  // An empty or non-numeric value ("12a") counts as 0. "+42" gives 42.
  if (valeur.empty()) return 0;
  std::uint64_t nombre = 0;
  constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
  for (const char c : valeur) {
    if (c < '0' || c > '9') return 0;
    const auto chiffre = static_cast<std::uint64_t>(c - '0');
    // This is the same test as nombre*10+chiffre > kMax, done without overflowing. A huge length
    // becomes the largest size_t, so any cap refuses it instead of it wrapping to a small number.
    if (nombre > (kMax - chiffre) / 10) return std::numeric_limits<std::size_t>::max();
    nombre = nombre * 10 + chiffre;
  }
  return static_cast<std::size_t>(std::min<std::uint64_t>(nombre, std::numeric_limits<std::size_t>::max()));
}

bool accepteGzip(std::string_view valeur) {
  // The first element that is "gzip" or "*" decides, and later ones are not read. With "*;q=0,
  // gzip" the answer is false.
  while (!valeur.empty()) {
    const std::size_t virgule = valeur.find(',');
    const std::string_view element = valeur.substr(0, virgule);
    valeur = virgule == std::string_view::npos ? std::string_view{} : valeur.substr(virgule + 1);
    const std::size_t pointVirgule = element.find(';');
    std::string codage(rognerAscii(element.substr(0, pointVirgule)));
    std::transform(codage.begin(), codage.end(), codage.begin(), minusculeAscii);
    if (codage != "gzip" && codage != "*") continue;
    if (pointVirgule == std::string_view::npos) return true;
    std::string parametre(rognerAscii(element.substr(pointVirgule + 1)));
    std::transform(parametre.begin(), parametre.end(), parametre.begin(), minusculeAscii);
    // "q=0", "q=0." and "q=0.000" refuse it; any other weight accepts.
    const bool refuse =
        parametre.starts_with("q=0") && parametre.find_first_not_of("0.", 2) == std::string::npos;
    return !refuse;
  }
  return false;
}

bool typeJson(std::string_view valeur) {
  // "Application/JSON; charset=utf-8" matches, because parameters are dropped and case is ignored.
  std::string type(rognerAscii(valeur.substr(0, valeur.find(';'))));
  std::transform(type.begin(), type.end(), type.begin(), minusculeAscii);
  return type == "application/json";
}

std::optional<RequeteHttp> analyserEntete(std::string_view entete) {
  RequeteHttp requete;
  bool premiereLigne = true;
  while (!entete.empty()) {
    const std::size_t saut = entete.find('\n');
    std::string_view ligne = entete.substr(0, saut);
    entete = saut == std::string_view::npos ? std::string_view{} : entete.substr(saut + 1);
    // A '\r' is dropped only before a '\n'. A last line without a newline keeps it.
    if (saut != std::string_view::npos && ligne.ends_with('\r')) ligne.remove_suffix(1);

    if (premiereLigne) {
      premiereLigne = false;
      std::string_view methode, cible;
      if (!deuxMots(ligne, methode, cible)) return std::nullopt;
      requete.methode.resize(methode.size());
      std::transform(methode.begin(), methode.end(), requete.methode.begin(), majusculeAscii);
      const std::size_t question = cible.find('?');
      requete.chemin = decoderChemin(cible.substr(0, question));
      if (question != std::string_view::npos) requete.query = std::string(cible.substr(question + 1));
      continue;
    }

    const std::size_t deuxPoints = ligne.find(':');
    // The empty line that ends the header, and any line without a colon, are skipped.
    if (deuxPoints == std::string_view::npos) continue;
    std::string nom(ligne.substr(0, deuxPoints));
    std::transform(nom.begin(), nom.end(), nom.begin(), minusculeAscii);
    const std::string_view valeur = rognerAscii(ligne.substr(deuxPoints + 1));
    // A field that is sent twice keeps its last value.
    if (nom == "authorization") {
      requete.jeton = jetonBearer(valeur);
    } else if (nom == "content-length") {
      requete.longueurContenu = longueurContenu(valeur);
    } else if (nom == "accept-encoding") {
      requete.accepteGzip = accepteGzip(valeur);
    } else if (nom == "content-type") {
      requete.typeContenu = std::string(valeur);
    } else if (nom == "host") {
      requete.hote = std::string(valeur);
    } else if (nom == "transfer-encoding") {
      // Any value sets the flag, whatever coding it names.
      requete.corpsDecoupe = true;
    }
  }
  // An empty header has no request line.
  if (premiereLigne) return std::nullopt;
  return requete;
}

}  // namespace velorin::server
