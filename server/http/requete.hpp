#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::server {

// Bounds on what one connection may make us hold in memory; a listener may allow a larger body.
inline constexpr std::size_t kTailleMaxEntete = 65'535;
inline constexpr std::size_t kTailleMaxCorps = 4'194'304;
inline constexpr std::size_t kTaillePiece = 4'096;

// One request, as the routes see it.
struct RequeteHttp {
  std::string methode;              // upper case
  std::string chemin;               // percent-decoded, valid UTF-8, without the query
  std::string query;                // raw text after the first "?"
  std::string jeton;                // bearer token of the Authorization header, or empty
  std::size_t longueurContenu = 0;  // as announced: the listener refuses it over its limit
  std::string corps;                // at most longueurContenu bytes; shorter when the client sent less
  std::string adresseClient;        // the peer's IP address as text, empty when unknown
  bool accepteGzip = false;         // Accept-Encoding names gzip with a weight above 0
  std::string typeContenu;          // Content-Type as sent, empty when absent
  std::string hote;                 // Host as sent, empty when absent
  bool corpsDecoupe = false;        // a Transfer-Encoding was announced: the listener refuses it
};

// Where the header section ends (just after the first blank line "\r\n\r\n"), searching
// from `depuis` so that a growing buffer is not scanned again from its start.
std::optional<std::size_t> finEntete(std::string_view tampon, std::size_t depuis = 0);

// Reads a header section (terminator included). No value when the request line has fewer
// than two words: such a connection is closed without an answer. The body is left empty.
std::optional<RequeteHttp> analyserEntete(std::string_view entete);

// Value of the Authorization header → token ("Bearer "/"bearer " only), else empty.
std::string jetonBearer(std::string_view valeur);
// Value of the Content-Length header → length: "+"? digits, else 0; a number too large for
// 64 bits gives the largest value, so that it is refused as over the cap, not read as empty.
std::size_t longueurContenu(std::string_view valeur);
// Value of the Accept-Encoding header → whether gzip (or "*") is listed without "q=0".
bool accepteGzip(std::string_view valeur);
// Value of the Content-Type header → whether it is application/json, whatever its parameters.
bool typeJson(std::string_view valeur);

}  // namespace velorin::server
