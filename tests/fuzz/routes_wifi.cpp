// What a phone, or a stranger on the office Wi-Fi, sends to the collaborator routes: the header
// check then the route, as the listener calls them, over a real store with accounts of every
// role and one live session, so that bodies reach the login, join and mutation readers.
//   line 1: "<METHOD> <path>[?query]"; line 2: 'S' sends the live session's token, any other
//   first character none, the rest of the line is the client's address; then the body.
#include "server/wifi/routes_wifi.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/collab/collaboration_wifi.hpp"
#include "core/securite/poste_hote.hpp"
#include "tests/fuzz/poste_fuzz.hpp"

namespace {

using namespace velorin;

void exiger(bool condition) {
  if (!condition) std::abort();
}

const std::string kPin(64, 'a');
const std::string kMotDePasse(64, 'b');

struct Hote {
  // First, so that what acts on its store is gone before it.
  fuzz::PosteFuzz poste;
  HorlogeSysteme horloge;
  std::unique_ptr<collab::CollaborationWifi> collaboration;
  server::RoutesApi routes;
  server::ControleEntete controle;
  std::string jeton;

  Hote() {
    // The server only compares the hashes a phone computed: fixed texts stand for them.
    for (const char* role : {"proprietaire", "gestionnaire", "operateur", "lecteur"}) {
      const nlohmann::json compte = {{"id", std::string("compte-") + role},
                                     {"identifiant", role},
                                     {"role", role},
                                     {"actif", true},
                                     {"sel_hex", "00ff"},
                                     {"pin_hash_hex", kPin},
                                     {"mot_de_passe_hash_hex", kMotDePasse}};
      if (!poste.poste->magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok()) std::abort();
    }
    collaboration = std::make_unique<collab::CollaborationWifi>(poste.poste->magasin(), horloge);
    routes = server::routesWifi(*collaboration);
    controle = server::controleWifi(*collaboration, "poste");
    const nlohmann::json identifiants = {
        {"identifiant", "gestionnaire"}, {"pin_hash_hex", kPin}, {"mot_de_passe_hash_hex", kMotDePasse}};
    const auto connexion = collaboration->connecter(identifiants, "10.0.0.9");
    if (connexion.issue != collab::Issue::reussi) std::abort();
    jeton = nlohmann::json::parse(connexion.corpsJson).at("token").get<std::string>();
  }
};

std::string_view ligne(std::string_view& reste) {
  const std::size_t fin = reste.find('\n');
  const std::string_view lue = reste.substr(0, fin);
  reste = fin == std::string_view::npos ? std::string_view{} : reste.substr(fin + 1);
  return lue;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static Hote hote;
  std::string_view reste(reinterpret_cast<const char*>(donnees), taille);
  const std::string_view demande = ligne(reste);
  const std::string_view client = ligne(reste);

  server::RequeteHttp requete;
  const std::size_t espace = demande.find(' ');
  if (espace == std::string_view::npos) return 0;
  requete.methode = demande.substr(0, espace);
  const std::string_view cible = demande.substr(espace + 1);
  const std::size_t point = cible.find('?');
  requete.chemin = cible.substr(0, point);
  // Ending the one live session would leave every later input without one.
  if (requete.chemin == "/api/wifi/logout") return 0;
  if (point != std::string_view::npos) requete.query = cible.substr(point + 1);
  if (!client.empty() && client.front() == 'S') requete.jeton = hote.jeton;
  requete.adresseClient = client.empty() ? "" : client.substr(1);
  // The listener writes the peer's address itself: an IP address as text, never a stranger's bytes.
  if (!std::all_of(requete.adresseClient.begin(), requete.adresseClient.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '.' || c == ':';
      }))
    return 0;
  requete.corps = reste;
  requete.longueurContenu = reste.size();

  auto reponse = hote.controle(requete);
  if (!reponse) reponse = hote.routes(requete);
  if (!reponse) return 0;
  // A refusal of what was sent is the client's business (4xx); a 5xx tells the phone to send the
  // same operation again, for ever.
  exiger(reponse->statut >= 200 && reponse->statut < 500);
  if (reponse->typeContenu.starts_with("application/json")) exiger(nlohmann::json::accept(reponse->corps));
  return 0;
}
