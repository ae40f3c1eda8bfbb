// Command calls as the page's bridges receive them — the command name on the first line, its
// arguments as JSON text after it — through the application's own registry over a real store,
// with an owner unlocked so that every argument reader is reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "core/collab/collaboration_wifi.hpp"
#include "core/securite/poste_hote.hpp"
#include "server/wifi/serveur_wifi.hpp"
#include "shell/commandes/enregistrer_commandes.hpp"
#include "shell/pont/appel_commande.hpp"
#include "tests/fuzz/poste_fuzz.hpp"

namespace {

using namespace velorin;

// The first three stretch a PIN and the two backup commands a passphrase (600 000 rounds, up to
// ten million for a file that asks): one call costs more than thousands of the others, and their
// arguments go through the same readers. `generer_exemples` reads no argument and adds fifteen
// records a call, which would only make every later `lire_table` slower. `demarrer_serveur_wifi`
// opens a listener on the network, which a fuzzing run has no business doing; a backup depot sets
// aside on disk the size it is told (up to 2 GiB), and a CSV import runs on threads of its own.
const std::set<std::string, std::less<>> kTropLentes = {
    "initialiser_appareil",     "deverrouiller",    "creer_collaborateur",   "exporter_sauvegarde",
    "restaurer_sauvegarde",     "generer_exemples", "demarrer_serveur_wifi", "ouvrir_depot_sauvegarde",
    "ajouter_depot_sauvegarde", "importer_csv"};

struct AucunFichier final : server::SourceFichiers {
  std::optional<std::string> lire(std::string_view) const override { return std::nullopt; }
};

struct Application {
  // First, so that what acts on its store is gone before it.
  fuzz::PosteFuzz hote;
  securite::PosteHote* poste = hote.poste.get();
  HorlogeSysteme horloge;
  std::unique_ptr<collab::CollaborationWifi> collaboration;
  AucunFichier fichiers;
  std::unique_ptr<server::ServeurWifi> wifi;
  shell::ContexteCommandes contexte;
  std::unique_ptr<shell::Registre> registre;
  std::string idProprietaire = "compte-patron";

  Application() {
    const nlohmann::json compte = {
        {"id", idProprietaire}, {"identifiant", "patron"}, {"role", "proprietaire"}, {"actif", true}};
    if (!poste->magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok()) std::abort();
    contexte.dossierDonnees = hote.dossier / "donnees";
    contexte.dossierDocuments = hote.dossier / "Documents";
    contexte.ouvrirParDefaut = [](const std::string&) -> Resultat<Rien> { return Rien{}; };
    contexte.poste = poste;
    collaboration = std::make_unique<collab::CollaborationWifi>(poste->magasin(), horloge);
    wifi = std::make_unique<server::ServeurWifi>(fichiers, *collaboration);
    contexte.collaboration = collaboration.get();
    contexte.wifi = wifi.get();
    registre = std::make_unique<shell::Registre>(shell::acteurDuPoste(*poste));
    shell::enregistrerCommandes(*registre, contexte);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static Application application;
  const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);
  const std::size_t saut = entree.find('\n');
  const std::string_view commande = entree.substr(0, saut);
  const std::string_view arguments =
      saut == std::string_view::npos ? std::string_view{} : entree.substr(saut + 1);
  if (kTropLentes.contains(commande)) return 0;

  // A previous input may have locked the session.
  application.poste->session().ouvrir(application.idProprietaire);
  const auto resultat = shell::appelerCommande(*application.registre, commande, arguments);
  if (resultat.etat == shell::ResultatCommande::Etat::Reussi) (void)shell::texteResultat(resultat.valeur);
  if (resultat.etat != shell::ResultatCommande::Etat::Reussi && resultat.erreur.empty()) std::abort();
  return 0;
}
