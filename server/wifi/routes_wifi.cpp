#include "server/wifi/routes_wifi.hpp"

#include <charconv>
#include <variant>

#include "core/common/lire_json.hpp"
#include "server/http/texte.hpp"

namespace velorin::server {
namespace {

using collab::Issue;
using collab::ReponseWifi;

// A body that is not a JSON object, or is empty, counts as an empty object.
nlohmann::json corpsObjet(const std::string& corps) {
  auto lu = lireJson(corps);
  return lu && lu.valeur().is_object() ? std::move(lu).valeur() : nlohmann::json::object();
}

constexpr std::string_view kCheminDocument = "/api/wifi/document";

ReponseHttp enHttp(ReponseWifi reponse) {
  return reponseJson(statutHttp(reponse.issue), std::move(reponse.corpsJson));
}

ReponseHttp enHttp(std::variant<collab::DocumentWifi, ReponseWifi> issue) {
  if (auto* refus = std::get_if<ReponseWifi>(&issue)) return enHttp(std::move(*refus));
  auto& document = std::get<collab::DocumentWifi>(issue);
  return ReponseHttp{200, std::string(kTypePdf), std::move(document.octets),
                     dispositionPieceJointe(document.nomFichier)};
}

}  // namespace

int statutHttp(Issue issue) {
  switch (issue) {
    case Issue::reussi:
      return 200;
    case Issue::invalide:
      return 400;
    case Issue::nonAuthentifie:
      return 401;
    case Issue::interdit:
      return 403;
    case Issue::introuvable:
      return 404;
    case Issue::conflit:
      return 409;
    case Issue::panne:
      break;
  }
  return 500;
}

std::string parametreRequete(std::string_view query, std::string_view nom) {
  while (true) {
    const std::size_t fin = query.find('&');
    const std::string_view paire = query.substr(0, fin);
    const std::size_t egal = paire.find('=');
    if (paire.substr(0, egal) == nom)
      return egal == std::string_view::npos ? "" : decoderChemin(paire.substr(egal + 1));
    if (fin == std::string_view::npos) return "";
    query.remove_prefix(fin + 1);
  }
}

std::optional<std::int64_t> revisionDepuis(std::string_view query) {
  const std::string texte = parametreRequete(query, "depuis");
  std::int64_t revision = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), revision);
  if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size() || revision < 0)
    return std::nullopt;
  return revision;
}

RoutesApi routesWifi(collab::CollaborationWifi& collaboration) {
  return [&collaboration](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    const std::string& chemin = requete.chemin;
    if (!chemin.starts_with("/api/wifi/")) return std::nullopt;
    const bool get = requete.methode == "GET";
    const bool post = requete.methode == "POST";
    if (get && chemin == "/api/wifi/info") return enHttp(collaboration.info());
    if (get && chemin == "/api/wifi/salt")
      return enHttp(collaboration.sel(parametreRequete(requete.query, "identifiant")));
    if (post && chemin == "/api/wifi/rejoindre")
      return enHttp(collaboration.rejoindre(corpsObjet(requete.corps), requete.adresseClient));
    if (post && chemin == "/api/wifi/login")
      return enHttp(collaboration.connecter(corpsObjet(requete.corps), requete.adresseClient));
    if (get && chemin == "/api/wifi/snapshot")
      return enHttp(collaboration.snapshot(requete.jeton, revisionDepuis(requete.query)));
    if (post && chemin == "/api/wifi/mutate")
      return enHttp(collaboration.muter(requete.jeton, corpsObjet(requete.corps)));
    if (post && chemin == "/api/wifi/logout") return enHttp(collaboration.deconnecter(requete.jeton));
    if (post && chemin == kCheminDocument)
      return enHttp(collaboration.document(requete.jeton, corpsObjet(requete.corps)));
    return std::nullopt;
  };
}

ControleEntete controleWifi(collab::CollaborationWifi& collaboration) {
  return [&collaboration](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    if (requete.methode == "POST" && requete.chemin == kCheminDocument) {
      if (auto refus = collaboration.verifierSession(requete.jeton)) return enHttp(std::move(*refus));
      return std::nullopt;
    }
    if (requete.longueurContenu > kTailleMaxCorps) return reponseTropVolumineuse(kTailleMaxCorps);
    return std::nullopt;
  };
}

}  // namespace velorin::server
