#include "server/pont_hote/routes_hote.hpp"

#include <openssl/crypto.h>

#include <utility>

namespace velorin::server {

namespace {

constexpr std::string_view kPrefixe = "/api/hote/";

}  // namespace

bool jetonsEgaux(std::string_view attendu, std::string_view recu) {
  return !attendu.empty() && attendu.size() == recu.size() &&
         CRYPTO_memcmp(attendu.data(), recu.data(), attendu.size()) == 0;
}

RoutesApi routesHote(ExecuteurCommande executeur, std::string jeton) {
  return [executeur = std::move(executeur),
          jeton = std::move(jeton)](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    if (!requete.chemin.starts_with(kPrefixe)) return std::nullopt;
    if (requete.methode != "POST") return reponseTexte(405, "Method Not Allowed");
    if (!jetonsEgaux(jeton, requete.jeton)) {
      return reponseErreurJson(401,
                               "Jeton d'accès absent ou invalide : rouvrez l'adresse affichée au démarrage.");
    }
    const std::string_view commande = std::string_view(requete.chemin).substr(kPrefixe.size());
    ReponseCommande reponse = executeur(commande, requete.corps);
    return reponseJson(reponse.statut, std::move(reponse.corpsJson));
  };
}

}  // namespace velorin::server
