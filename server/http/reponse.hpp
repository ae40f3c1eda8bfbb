#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin::server {

inline constexpr std::string_view kTypeTexte = "text/plain";
inline constexpr std::string_view kTypeJson = "application/json; charset=utf-8";
inline constexpr std::string_view kTypeHtml = "text/html; charset=utf-8";
inline constexpr std::string_view kTypePdf = "application/pdf";

struct RequeteHttp;

struct ReponseHttp {
  int statut = 200;
  std::string typeContenu;
  std::string corps;
  std::string disposition;  // Content-Disposition, sent only when not empty
  std::string encodage;     // Content-Encoding, sent only when not empty
  // When set, the answer is what this makes of the same request, on the listener's queue of long
  // work instead of one of its worker threads, so that a long computation (a large document)
  // never holds the requests behind it; the members above are then unused.
  std::function<ReponseHttp(const RequeteHttp&)> differee;
};

// Headers a listener adds to every answer it sends, refusals included: name, value.
using EntetesHttp = std::vector<std::pair<std::string, std::string>>;

// Reason phrase of a status; every code we do not name is reported as a server error.
std::string_view raisonStatut(int statut);

// The bytes sent on the wire: status line, then exactly Content-Type, Content-Disposition and
// Content-Encoding when the answer has them, Content-Length, Cache-Control: no-store, Connection: close,
// then `entetes`. No cross-origin header, ever: only pages served by the listener itself may call
// its routes from a browser.
std::string serialiser(const ReponseHttp& reponse, const EntetesHttp& entetes = {});

ReponseHttp reponseTexte(int statut, std::string texte);
// `json` is already a compact serialisation.
ReponseHttp reponseJson(int statut, std::string json);
// {"ok":false,"erreur":<message>}
ReponseHttp reponseErreurJson(int statut, std::string_view message);
// 413 for a body announced over `tailleMax` bytes, with the cap in the message: in MiB, or in KiB
// below one MiB.
ReponseHttp reponseTropVolumineuse(std::size_t tailleMax);

// A download under `nomFichier`: `attachment`, the name quoted for every browser (a byte that is
// not printable ASCII, a '"' or a '\' becomes "_") and as UTF-8 in the RFC 5987 form, which the
// browsers that know it prefer.
std::string dispositionPieceJointe(std::string_view nomFichier);

}  // namespace velorin::server
