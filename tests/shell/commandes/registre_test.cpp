/*
 * Checks the application's full command registry as enregistrerCommandes builds it over a real
 * store, collaboration layer and Wi-Fi server. kDroits lists every command with the right it
 * needs, or none for commands answered before unlock. The first test requires the registry to
 * match that map exactly, so any new command must be added here. Later tests run each guarded
 * command with empty arguments with no account, locked, and unlocked as each listed role, and
 * compare the error text against fixed refusal messages.
 */
#include "shell/commandes/registre.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/collab/collaboration_wifi.hpp"
#include "server/wifi/serveur_wifi.hpp"
#include "shell/commandes/enregistrer_commandes.hpp"
#include "tests/server/support/source_memoire.hpp"
#include "tests/support/dossier_temporaire.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Droit;

// Every command of the application and the right it needs; none: answered before unlock.
const std::map<std::string, std::optional<Droit>, std::less<>> kDroits = {
    {"version_application", Droit::Lire},
    {"lire_stockage_page", std::nullopt},
    {"enregistrer_stockage_page", std::nullopt},
    {"enregistrer_fichier_local", Droit::Lire},
    {"ouvrir_url_externe", Droit::Lire},
    {"exporter_pdf", Droit::Lire},
    {"generer_pdf", Droit::Lire},
    {"importer_csv", Droit::Ecrire},
    {"avancement_import_csv", Droit::Ecrire},
    {"exporter_csv", Droit::Lire},
    {"etat_application", std::nullopt},
    {"initialiser_appareil", std::nullopt},
    {"deverrouiller", std::nullopt},
    {"verrouiller", std::nullopt},
    {"comptes_verrouillage", std::nullopt},
    {"lire_comptes", Droit::GererEquipe},
    {"creer_collaborateur", Droit::GererEquipe},
    {"changer_compte_actif", Droit::GererEquipe},
    {"lire_table", Droit::Lire},
    {"lire_fiche", Droit::Lire},
    {"enregistrer_fiche", Droit::Ecrire},
    {"supprimer_fiches", Droit::Supprimer},
    {"compter_fiches", Droit::Lire},
    {"generer_exemples", Droit::Ecrire},
    {"effacer_exemples", Droit::GererParametres},
    {"lire_journal", Droit::VoirAudit},
    {"verifier_journal", Droit::VoirAudit},
    {"lire_parametres", Droit::Lire},
    {"enregistrer_parametres", Droit::GererParametres},
    {"demarrer_serveur_wifi", Droit::GererEquipe},
    {"arreter_serveur_wifi", Droit::GererEquipe},
    {"etat_serveur_wifi", Droit::GererEquipe},
    {"revoquer_session_wifi", Droit::GererEquipe},
    {"revision_donnees", Droit::Lire},
    {"creer_invitation", Droit::GererEquipe},
    {"lire_invitations", Droit::GererEquipe},
    {"valider_invitation", Droit::GererEquipe},
    {"code_qr", Droit::Lire},
    {"exporter_paquet_sync", Droit::GererEquipe},
    {"importer_paquet_sync", Droit::GererEquipe},
    {"resoudre_conflit", Droit::Ecrire},
    {"exporter_sauvegarde", Droit::GererParametres},
    {"ouvrir_depot_sauvegarde", Droit::GererParametres},
    {"ajouter_depot_sauvegarde", Droit::GererParametres},
    {"restaurer_sauvegarde", Droit::GererParametres},
    {"mode_formation", Droit::Lire},
    {"changer_mode_formation", Droit::Lire},
    {"lire_formation", Droit::Lire},
    {"noter_evaluation", Droit::Lire},
    {"organisme_titres", Droit::Lire},
    {"exporter_titre_pdf", Droit::Lire},
};

// The refusal message for each right a role can lack. Lire has no entry because every tested role
// holds it.
const std::map<Droit, std::string> kRefusDuRole = {
    {Droit::Ecrire, "Rôle Lecteur : enregistrement refusé (lecture seule)."},
    {Droit::Supprimer, "Votre rôle ne permet pas la suppression d'enregistrements."},
    {Droit::GererEquipe, "Votre rôle ne permet pas de gérer l'équipe."},
    {Droit::GererParametres, "Votre rôle ne permet pas de modifier les paramètres."},
    {Droit::VoirAudit, "Votre rôle ne permet pas de consulter le journal d'audit."},
};

// The refusal before any account exists, as opposed to the one when accounts exist but none is
// unlocked.
const std::string kNonInitialise = "Appareil non initialisé : créez d'abord le compte Propriétaire.";
const std::string kVerrouillee = "Session verrouillée : déverrouillez l'application avec votre code PIN.";

// Throws on failure, so the member initialiser for poste_ cannot leave it null.
std::unique_ptr<securite::PosteHote> ouvrirPoste(const std::filesystem::path& dossier) {
  auto ouvert = securite::PosteHote::ouvrir(dossier, std::make_shared<HorlogeSysteme>());
  if (!ouvert) throw std::runtime_error(ouvert.message());
  return std::move(ouvert).valeur();
}

// The application's own registry over a real store; nothing is ever opened.
class RegistreDuPoste : public testing::Test {
 protected:
  // ouvrirParDefaut is a no-op success, so commands that open files or links launch nothing during
  // tests.
  RegistreDuPoste() {
    contexte_.dossierDonnees = dossier_.chemin() / "donnees";
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    contexte_.ouvrirParDefaut = [](const std::string&) -> Resultat<Rien> { return Rien{}; };
    contexte_.poste = poste_.get();
    contexte_.collaboration = &collaboration_;
    contexte_.wifi = &wifi_;
    enregistrerCommandes(registre_, contexte_);
  }

  // An account as stored, without secrets: who is unlocked only needs its role.
  std::string ajouterCompte(const std::string& identifiant, const std::string& role) {
    // The id is "compte-" plus the identifier, so "patron" gives "compte-patron", which is what
    // session().ouvrir takes.
    const std::string id = "compte-" + identifiant;
    const json compte = {{"id", id}, {"identifiant", identifiant}, {"role", role}, {"actif", true}};
    EXPECT_TRUE(poste_->magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok());
    return id;
  }

  // Member order matters. The store opens first, then the clock, then the collaboration layer and
  // the Wi-Fi server that use them, and the registry last, since acteurDuPoste reads *poste_.
  tests::DossierTemporaire dossier_;
  std::unique_ptr<securite::PosteHote> poste_ = ouvrirPoste(dossier_.chemin() / "donnees");
  HorlogeSysteme horloge_;
  collab::CollaborationWifi collaboration_{poste_->magasin(), horloge_};
  server::tests::SourceMemoire fichiers_{};
  server::ServeurWifi wifi_{fichiers_, collaboration_};
  ContexteCommandes contexte_;
  Registre registre_{acteurDuPoste(*poste_)};
};

// The registry's whole right map must equal kDroits, entry for entry.
TEST_F(RegistreDuPoste, ChaqueCommandeDeclareSonDroit) { EXPECT_EQ(registre_.droits(), kDroits); }

TEST_F(RegistreDuPoste, SansCompteDeverrouilleSeulesLesCommandesDePorteRepondent) {
  struct Etat {
    const char* nom;
    bool avecCompte;
    const std::string& refus;
  };
  // One fixture runs the loop twice: first with no account, then after an owner is added but not
  // unlocked. Each guarded command must fail with that state's message.
  for (const Etat& etat : {Etat{"neuf", false, kNonInitialise}, Etat{"verrouillé", true, kVerrouillee}}) {
    if (etat.avecCompte) ajouterCompte("patron", "proprietaire");
    for (const auto& [nom, droit] : registre_.droits()) {
      if (!droit) continue;
      const auto resultat = registre_.executer(nom, json::object());
      EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue) << etat.nom << " : " << nom;
      EXPECT_EQ(resultat.erreur, etat.refus) << etat.nom << " : " << nom;
    }
    // etat_application needs no right and reports whether the device has been initialised.
    const auto porte = registre_.executer("etat_application", json::object());
    ASSERT_EQ(porte.etat, ResultatCommande::Etat::Reussi) << porte.erreur;
    EXPECT_EQ(porte.valeur.json()["initialise"], etat.avecCompte);
  }
  // No refused command created the documents folder.
  EXPECT_FALSE(std::filesystem::exists(contexte_.dossierDocuments));
}

TEST_F(RegistreDuPoste, ChaqueRoleEstRefuseHorsDeSesDroits) {
  struct Cas {
    const char* role;
    std::set<Droit> refuses;
  };
  for (const Cas& cas : {
           Cas{"lecteur",
               {Droit::Ecrire, Droit::Supprimer, Droit::GererEquipe, Droit::GererParametres,
                Droit::VoirAudit}},
           Cas{"operateur", {Droit::Supprimer, Droit::GererEquipe, Droit::GererParametres, Droit::VoirAudit}},
           Cas{"gestionnaire", {Droit::GererEquipe, Droit::GererParametres}},
       }) {
    // Each role gets a fresh account opened in turn, while earlier accounts stay in the store.
    poste_->session().ouvrir(ajouterCompte(cas.role, cas.role));
    for (const auto& [nom, droit] : kDroits) {
      if (!droit) continue;
      // Empty arguments: an allowed command fails on them, or does its harmless default.
      const auto resultat = registre_.executer(nom, json::object());
      // A lacking right gives its exact message. A held right must give neither a role refusal nor
      // the locked message, whatever other error the empty arguments cause.
      if (cas.refuses.contains(*droit)) {
        EXPECT_EQ(resultat.erreur, kRefusDuRole.at(*droit)) << cas.role << " : " << nom;
      } else {
        for (const auto& [_, refus] : kRefusDuRole)
          EXPECT_NE(resultat.erreur, refus) << cas.role << " : " << nom;
        EXPECT_NE(resultat.erreur, kVerrouillee) << cas.role << " : " << nom;
      }
    }
  }
}

// Re-registering an existing name throws logic_error naming it, for both pre-unlock and
// right-guarded registrations.
TEST_F(RegistreDuPoste, UnNomEnregistreDeuxFoisEstRefuseEnLeNommant) {
  const auto essayer = [this](const std::string& nom, bool avantDeverrouillage) {
    try {
      if (avantDeverrouillage)
        registre_.ajouter(nom, AVANT_DEVERROUILLAGE, [](const json&) { return json(nullptr); });
      else
        registre_.ajouter(nom, Droit::Lire,
                          [](const securite::Acteur&, const json&) { return json(nullptr); });
    } catch (const std::logic_error& e) {
      return std::string(e.what());
    }
    return std::string("accepté");
  };
  // lire_table was first registered with a right and etat_application without one, so each attempt
  // crosses kinds.
  EXPECT_EQ(essayer("lire_table", true), "commande enregistrée deux fois : lire_table");
  EXPECT_EQ(essayer("etat_application", false), "commande enregistrée deux fois : etat_application");
  EXPECT_EQ(registre_.droits(), kDroits);  // the first registrations stand
}

}  // namespace
}  // namespace velorin::shell
