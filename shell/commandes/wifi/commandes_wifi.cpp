/*
 * Registers the Wi-Fi sharing commands. They start, stop and report on the LAN server, revoke a
 * device session, and read the data revision. All take the server, the collaboration state and the
 * store by reference. statut merges the listener's state with the collaboration's sessions and
 * suspension and with the store's revision, so start and status give the page one shape. Start and
 * stop write a journal entry only when they change whether the server runs.
 */
#include "shell/commandes/wifi/commandes_wifi.hpp"

#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

json statut(const server::EcouteWifi& ecoute, collab::CollaborationWifi& collaboration, Magasin& magasin) {
  const auto codesSuspendus = valeurOuRefus(collaboration.codesSuspendusJusqua());
  return {
      {"actif", ecoute.actif},
      {"ip", ecoute.ip},
      {"port", ecoute.port},
      {"url_base", ecoute.actif ? "http://" + ecoute.ip + ":" + std::to_string(ecoute.port) : std::string()},
      {"sessions", valeurOuRefus(collaboration.sessionsActives())},
      {"revision", valeurOuRefus(magasin.revisionDonnees())},
      {"codes_suspendus_jusqu_ms", codesSuspendus ? json(*codesSuspendus) : json(nullptr)}};
}

}  // namespace

void enregistrerCommandesWifi(Registre& registre, server::ServeurWifi& serveur,
                              collab::CollaborationWifi& collaboration, Magasin& magasin) {
  registre.ajouter("demarrer_serveur_wifi", Droit::GererEquipe, [&](const Acteur& acteur, const json& args) {
    // The bounds 0..65535 keep the cast to uint16_t from wrapping; a missing port uses
    // kPortWifiParDefaut.
    const auto port =
        static_cast<std::uint16_t>(entierOptionnel(args, "port", server::kPortWifiParDefaut, 0, 65535));
    // Read before demarrer so that only a real start is journaled; starting an already running
    // server returns its status with no new entry.
    const bool dejaActif = serveur.etat().actif;
    const server::EcouteWifi ecoute = valeurOuRefus(serveur.demarrer(port));
    json resultat = statut(ecoute, collaboration, magasin);
    if (!dejaActif)
      valeurOuRefus(
          magasin.journaliser(acteur.identifiant, "DEMARRAGE_WIFI_LOCAL", resultat["url_base"], "actif"));
    return resultat;
  });
  registre.ajouter("arreter_serveur_wifi", Droit::GererEquipe, [&](const Acteur& acteur, const json&) {
    // Stopping a stopped server does nothing and writes no entry, so the command can be repeated.
    if (serveur.etat().actif) {
      serveur.arreter();
      valeurOuRefus(magasin.journaliser(acteur.identifiant, "ARRET_WIFI_LOCAL", "serveur_lan", "arrete"));
    }
    return json(nullptr);
  });
  registre.ajouter("etat_serveur_wifi", Droit::GererEquipe, [&](const Acteur&, const json&) {
    return statut(serveur.etat(), collaboration, magasin);
  });
  registre.ajouter("revoquer_session_wifi", Droit::GererEquipe, [&](const Acteur& acteur, const json& args) {
    valeurOuRefus(collaboration.revoquer(texteRequis(args, "token"), acteur.identifiant));
    return json(nullptr);
  });
  // Only Droit::Lire is needed, unlike the other commands here, because the page reads this number
  // to notice collaborators' changes.
  registre.ajouter("revision_donnees", Droit::Lire,
                   [&](const Acteur&, const json&) { return valeurOuRefus(magasin.revisionDonnees()); });
}

}  // namespace velorin::shell
