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
    case 409:
      return "Conflict";
    case 413:
      return "Content Too Large";
    default:
      return "Internal Server Error";
  }
}

std::string serialiser(const ReponseHttp& reponse) {
  std::string octets;
  octets.reserve(160 + reponse.typeContenu.size() + reponse.corps.size());
  octets += "HTTP/1.1 ";
  octets += std::to_string(reponse.statut);
  octets += ' ';
  octets += raisonStatut(reponse.statut);
  octets += "\r\nContent-Type: ";
  octets += reponse.typeContenu;
  octets += "\r\nContent-Length: ";
  octets += std::to_string(reponse.corps.size());
  octets += "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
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
  const nlohmann::ordered_json corps = {{"ok", false}, {"erreur", message}};
  return reponseJson(statut, corps.dump());
}

}  // namespace velorin::server
