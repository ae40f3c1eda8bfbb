/*
 * Builds the answers the listener sends: a reason phrase for each status, the wire bytes of an
 * answer, and helpers for text, JSON and error bodies. The helpers feed one another:
 * reponseTropVolumineuse goes through reponseErreurJson, which goes through reponseJson.
 * dispositionPieceJointe gives the value that a handler stores in `disposition` and that
 * serialiser then writes out.
 */
#include "server/http/reponse.hpp"

#include <nlohmann/json.hpp>

namespace velorin::server {

std::string_view raisonStatut(int statut) {
  switch (statut) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 415:
      return "Unsupported Media Type";
    case 421:
      return "Misdirected Request";
    case 503:
      return "Service Unavailable";
    // Only the phrase changes: a 201 still goes out with its own number, as "HTTP/1.1 201 Internal
    // Server Error".
    default:
      return "Internal Server Error";
  }
}

std::string serialiser(const ReponseHttp& reponse, const EntetesHttp& entetes) {
  std::string octets;
  // The 200 covers the status line and the fixed headers. The listener's own `entetes` are not
  // counted, so a long list only costs a regrowth.
  octets.reserve(200 + reponse.typeContenu.size() + reponse.disposition.size() + reponse.encodage.size() +
                 reponse.corps.size());
  octets += "HTTP/1.1 ";
  octets += std::to_string(reponse.statut);
  octets += ' ';
  octets += raisonStatut(reponse.statut);
  octets += "\r\nContent-Type: ";
  octets += reponse.typeContenu;
  if (!reponse.disposition.empty()) {
    octets += "\r\nContent-Disposition: ";
    octets += reponse.disposition;
  }
  if (!reponse.encodage.empty()) {
    octets += "\r\nContent-Encoding: ";
    octets += reponse.encodage;
  }
  octets += "\r\nContent-Length: ";
  octets += std::to_string(reponse.corps.size());
  octets += "\r\nCache-Control: no-store\r\nConnection: close\r\n";
  for (const auto& [nom, valeur] : entetes) {
    octets += nom;
    octets += ": ";
    octets += valeur;
    octets += "\r\n";
  }
  // The empty line ends the header. Content-Length was taken from this same `corps`, so the two
  // always agree.
  octets += "\r\n";
  octets += reponse.corps;
  return octets;
}

ReponseHttp reponseTexte(int statut, std::string texte) {
  return ReponseHttp{statut, std::string(kTypeTexte), std::move(texte)};
}

ReponseHttp reponseJson(int statut, std::string json) {
  return ReponseHttp{statut, std::string(kTypeJson), std::move(json)};
}

ReponseHttp reponseErreurJson(int statut, std::string_view message) {
  // ordered_json keeps "ok" before "erreur", and dump() gives the compact form that reponseJson
  // expects, with the message escaped.
  const nlohmann::ordered_json corps = {{"ok", false}, {"erreur", message}};
  return reponseJson(statut, corps.dump());
}

ReponseHttp reponseTropVolumineuse(std::size_t tailleMax) {
  // Integer division truncates. 5'242'880 gives "5 Mio", 3'000'000 gives "2 Mio" and 65'536 gives
  // "64 Kio".
  const std::string plafond = tailleMax >= 1'048'576 ? std::to_string(tailleMax / 1'048'576) + " Mio"
                                                     : std::to_string(tailleMax / 1'024) + " Kio";
  return reponseErreurJson(413, "Requête trop volumineuse : " + plafond + " au plus.");
}

std::string dispositionPieceJointe(std::string_view nomFichier) {
  std::string cite;
  std::string encode;
  for (const char c : nomFichier) {
    const auto octet = static_cast<unsigned char>(c);
    const bool imprimable = octet >= 0x20 && octet < 0x7F;
    // Each byte is judged alone, so "é" (two UTF-8 bytes) becomes "__" in the quoted name.
    cite += imprimable && c != '"' && c != '\\' ? c : '_';
    // attr-char of RFC 5987: letters, digits and !#$&+-.^_`|~ go as they are.
    const bool attr = (octet >= 'a' && octet <= 'z') || (octet >= 'A' && octet <= 'Z') ||
                      (octet >= '0' && octet <= '9') ||
                      std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos;
    if (attr) {
      encode += c;
    } else {
      // Percent-encodes each byte, high nibble first: "é" becomes %C3%A9.
      static constexpr char kHex[] = "0123456789ABCDEF";
      encode += '%';
      encode += kHex[octet >> 4];
      encode += kHex[octet & 0x0F];
    }
  }
  // For "a b.pdf": attachment; filename="a b.pdf"; filename*=UTF-8''a%20b.pdf
  return "attachment; filename=\"" + cite + "\"; filename*=UTF-8''" + encode;
}

}  // namespace velorin::server
