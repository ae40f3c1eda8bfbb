/*
 * Guards the bridge's command routes with a bearer jeton: refus is shared by the route, which runs
 * with the body read, and by the header check, which runs before it, so both give the same 405 or
 * 401.
 */
#include "server/pont_hote/routes_hote.hpp"

#include <openssl/crypto.h>

#include <utility>

namespace velorin::server {

namespace {

constexpr std::string_view kPrefixe = "/api/hote/";

// What a call under /api/hote/ is refused with before its command is looked at.
std::optional<ReponseHttp> refus(const RequeteHttp& requete, const std::string& jeton) {
  // The method is checked before the jeton, so a GET without a jeton gets 405, not 401.
  if (requete.methode != "POST") return reponseTexte(405, "Method Not Allowed");
  if (!jetonsEgaux(jeton, requete.jeton)) {
    return reponseErreurJson(401,
                             "Jeton d'accès absent ou invalide : rouvrez l'adresse affichée au démarrage.");
  }
  return std::nullopt;
}

}  // namespace

bool jetonsEgaux(std::string_view attendu, std::string_view recu) {
  // CRYPTO_memcmp takes the same time whichever bytes differ; only the length check can end early.
  return !attendu.empty() && attendu.size() == recu.size() &&
         CRYPTO_memcmp(attendu.data(), recu.data(), attendu.size()) == 0;
}

RoutesApi routesHote(ExecuteurCommande executeur, std::string jeton) {
  return [executeur = std::move(executeur),
          jeton = std::move(jeton)](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    if (!requete.chemin.starts_with(kPrefixe)) return std::nullopt;
    if (auto refuse = refus(requete, jeton)) return refuse;
    // The command is the rest of the path after the prefix, possibly empty; the body goes to the
    // executor unparsed.
    const std::string_view commande = std::string_view(requete.chemin).substr(kPrefixe.size());
    ReponseCommande reponse = executeur(commande, requete.corps);
    return reponseJson(reponse.statut, std::move(reponse.corpsJson));
  };
}

ControleEntete controleHote(std::string jeton) {
  return [jeton = std::move(jeton)](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    // OPTIONS is answered for every path before any route is asked.
    if (!requete.chemin.starts_with(kPrefixe) || requete.methode == "OPTIONS") return std::nullopt;
    return refus(requete, jeton);
  };
}

}  // namespace velorin::server
