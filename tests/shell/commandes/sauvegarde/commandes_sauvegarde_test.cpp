#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "core/common/chemin_utf8.hpp"
#include "core/securite/poste_hote.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The two commands over a real store, the owner unlocked, documents in a temporary folder.
class CommandesSauvegarde : public testing::Test {
 protected:
  CommandesSauvegarde() {
    auto poste =
        securite::PosteHote::ouvrir(dossier_.chemin() / "donnees", std::make_shared<HorlogeSysteme>());
    if (!poste) throw std::runtime_error(poste.message());
    poste_ = std::move(poste).valeur();
    const json compte = {{"id", "c1"}, {"identifiant", "patron"}, {"role", "proprietaire"}, {"actif", true}};
    EXPECT_TRUE(poste_->magasin().ecrireEnregistrement(TableSimple::comptes, compte).ok());
    poste_->session().ouvrir("c1");
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    contexte_.poste = poste_.get();
    enregistrerCommandesSauvegarde(registre_, contexte_);
  }

  tests::DossierTemporaire dossier_;
  std::unique_ptr<securite::PosteHote> poste_;
  ContexteCommandes contexte_;
  Registre registre_{[this](securite::Droit droit) { return poste_->session().exiger(droit); }};
};

TEST_F(CommandesSauvegarde, LeFichierExporteSeRestaureAvecSaPhrase) {
  ASSERT_TRUE(poste_->magasin().genererExemples("patron").ok());
  const auto export_ = registre_.executer("exporter_sauvegarde", {{"phrase", "phrase secrète"}});
  ASSERT_EQ(export_.etat, ResultatCommande::Etat::Reussi) << export_.erreur;
  const json resultat = export_.valeur.json();
  const fs::path chemin = cheminUtf8(resultat["chemin"].get<std::string>());
  EXPECT_EQ(chemin.parent_path(), contexte_.dossierDocuments / "TAVRIX Velorin Pro");
  EXPECT_TRUE(texteUtf8(chemin.filename()).starts_with("vln-sauvegarde-"));
  EXPECT_TRUE(texteUtf8(chemin.filename()).ends_with(".tavrix.json"));
  EXPECT_EQ(resultat["message"], "Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : " +
                                     resultat["chemin"].get<std::string>());
  const std::string contenu = tests::lireFichier(chemin);

  const auto mauvaise =
      registre_.executer("restaurer_sauvegarde", {{"contenu", contenu}, {"phrase", "phrase secrete"}});
  EXPECT_EQ(mauvaise.etat, ResultatCommande::Etat::Echoue);
  EXPECT_EQ(mauvaise.erreur, "Phrase secrète incorrecte ou fichier de sauvegarde invalide.");

  const auto restauree =
      registre_.executer("restaurer_sauvegarde", {{"contenu", contenu}, {"phrase", "phrase secrète"}});
  ASSERT_EQ(restauree.etat, ResultatCommande::Etat::Reussi) << restauree.erreur;
  EXPECT_EQ(restauree.valeur.json()["tables"], 5);
  EXPECT_EQ(restauree.valeur.json()["fiches"], 15);
  EXPECT_EQ(restauree.valeur.json()["structure"]["nomOrganisme"], "Mon Entreprise");
  EXPECT_EQ(poste_->magasin().entreesRecentes().valeur().front().utilisateur, "patron");
}

TEST_F(CommandesSauvegarde, UneEcritureImpossibleEstUnMessageEtUnePhraseCourteUnRefus) {
  std::ofstream(contexte_.dossierDocuments) << "un fichier à la place du dossier";
  const auto bloque = registre_.executer("exporter_sauvegarde", {{"phrase", "phrase secrète"}});
  ASSERT_EQ(bloque.etat, ResultatCommande::Etat::Reussi) << bloque.erreur;
  EXPECT_TRUE(bloque.valeur.json()["chemin"].is_null());
  EXPECT_TRUE(bloque.valeur.json()["message"].get<std::string>().starts_with(
      "Échec d'enregistrement Windows : Création dossier impossible : "));

  for (const char* commande : {"exporter_sauvegarde", "restaurer_sauvegarde"}) {
    const auto court = registre_.executer(commande, {{"phrase", "12345"}, {"contenu", "{}"}});
    EXPECT_EQ(court.etat, ResultatCommande::Etat::Echoue) << commande;
    EXPECT_EQ(court.erreur, "La phrase secrète doit contenir au moins 6 caractères.") << commande;
  }
}

}  // namespace
}  // namespace velorin::shell
