/*
 * Exercises backup export and restore through the registry over a real store with an owner
 * unlocked. exporter_sauvegarde writes an encrypted file under the documents folder and returns
 * its path and a message. restaurer_sauvegarde takes either the file content inline or the name of
 * a depot, which ouvrir_depot_sauvegarde opens and ajouter_depot_sauvegarde fills piece by piece
 * under the data folder. Tests cover the round trip, wrong and short phrases, an unwritable
 * documents folder, and depot misuse.
 */
#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "core/common/base64.hpp"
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
    // Documents and data share one temporary root, and dossierDonnees matches the store's folder,
    // so depots land beside the store.
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    contexte_.dossierDonnees = dossier_.chemin() / "donnees";
    contexte_.poste = poste_.get();
    enregistrerCommandesSauvegarde(registre_, contexte_);
  }

  tests::DossierTemporaire dossier_;
  std::unique_ptr<securite::PosteHote> poste_;
  ContexteCommandes contexte_;
  Registre registre_{[this](securite::Droit droit) { return poste_->session().exiger(droit); }};
};

TEST_F(CommandesSauvegarde, LeFichierExporteSeRestaureAvecSaPhrase) {
  // The sample data gives the counts checked after restore: 5 tables and 15 records.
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

  // A phrase differing by one accent fails with the same message as an invalid file, so the two
  // cases are not told apart.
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
  // The restore logs an entry under the unlocked account's identifier.
  EXPECT_EQ(poste_->magasin().entreesRecentes().valeur().front().utilisateur, "patron");
}

TEST_F(CommandesSauvegarde, UneEcritureImpossibleEstUnMessageEtUnePhraseCourteUnRefus) {
  // A plain file where the documents folder should be makes folder creation fail.
  std::ofstream(contexte_.dossierDocuments) << "un fichier à la place du dossier";
  const auto bloque = registre_.executer("exporter_sauvegarde", {{"phrase", "phrase secrète"}});
  // A failed write still succeeds as a command: the path is null and the message carries the error
  // text.
  ASSERT_EQ(bloque.etat, ResultatCommande::Etat::Reussi) << bloque.erreur;
  EXPECT_TRUE(bloque.valeur.json()["chemin"].is_null());
  EXPECT_TRUE(bloque.valeur.json()["message"].get<std::string>().starts_with(
      "Échec d'enregistrement Windows : Création dossier impossible : "));

  // Both commands refuse a 5-character phrase with the same message, six being the minimum.
  for (const char* commande : {"exporter_sauvegarde", "restaurer_sauvegarde"}) {
    const auto court = registre_.executer(commande, {{"phrase", "12345"}, {"contenu", "{}"}});
    EXPECT_EQ(court.etat, ResultatCommande::Etat::Echoue) << commande;
    EXPECT_EQ(court.erreur, "La phrase secrète doit contenir au moins 6 caractères.") << commande;
  }
}

// A file too large for one request arrives in pieces into a depot, which is restored from disk;
// a wrong phrase keeps the depot for another try, a piece out of place or a depot unknown or
// unfinished is refused, and only a successful restore removes it.
TEST_F(CommandesSauvegarde, UnFichierEnvoyeParMorceauxSeRestaureDepuisLeDisque) {
  ASSERT_TRUE(poste_->magasin().genererExemples("patron").ok());
  const auto export_ = registre_.executer("exporter_sauvegarde", {{"phrase", "phrase secrète"}});
  const std::string contenu =
      tests::lireFichier(cheminUtf8(export_.valeur.json()["chemin"].get<std::string>()));
  // Samples are erased after export, so the restore has records to bring back.
  ASSERT_TRUE(poste_->magasin().effacerExemples("patron").ok());
  const auto taille = static_cast<std::int64_t>(contenu.size());

  const auto ouvert = registre_.executer("ouvrir_depot_sauvegarde", {{"taille", taille}});
  ASSERT_EQ(ouvert.etat, ResultatCommande::Etat::Reussi) << ouvert.erreur;
  const std::string depot = ouvert.valeur.json()["depot"];
  const auto envoyer = [&](std::int64_t position, const std::string& octets) {
    return registre_.executer(
        "ajouter_depot_sauvegarde",
        {{"depot", depot}, {"position", position}, {"contenuBase64", encoderBase64(octets)}});
  };
  const auto morceau = [&](std::int64_t position, std::int64_t longueur) {
    return contenu.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(longueur));
  };
  const auto restaurer = [&](const std::string& nom, const char* phrase) {
    return registre_.executer("restaurer_sauvegarde", {{"depot", nom}, {"phrase", phrase}});
  };
  const std::string incomplet = "Fichier de sauvegarde introuvable ou incomplet : choisissez-le de nouveau.";
  // The file goes in three pieces at 0, tiers and 2*tiers, the last taking the remainder. For
  // example, 100 bytes gives 33, 33 and 34.
  const std::int64_t tiers = taille / 3;
  // recu reports the number of bytes received so far.
  ASSERT_EQ(envoyer(0, morceau(0, tiers)).valeur.json()["recu"], tiers);
  // Each piece must start exactly at the received count. Repeating offset 0, skipping ahead by
  // one, or overshooting the declared size are all refused, and the depot keeps what it already
  // had.
  EXPECT_EQ(envoyer(0, morceau(0, tiers)).erreur, incomplet);                  // sent twice
  EXPECT_EQ(envoyer(tiers + 1, morceau(tiers + 1, tiers)).erreur, incomplet);  // a gap
  // A depot that is not yet full cannot be restored.
  EXPECT_EQ(restaurer(depot, "phrase secrète").erreur, incomplet);
  ASSERT_EQ(envoyer(tiers, morceau(tiers, tiers)).etat, ResultatCommande::Etat::Reussi);
  // substr clamps the length to the rest of the content, so the added "x" puts the total one byte
  // over the declared size.
  EXPECT_EQ(envoyer(2 * tiers, morceau(2 * tiers, taille) + "x").erreur, incomplet);  // beyond its size
  ASSERT_EQ(envoyer(2 * tiers, morceau(2 * tiers, taille)).valeur.json()["recu"], taille);

  // A path climbing out of the depot folder, and names of 32 uppercase or 31 lowercase letters,
  // are all refused like an unknown depot.
  for (const std::string& nom : std::vector<std::string>{"../../donnees/tavrix_com_tavrix_velorin",
                                                         std::string(32, 'A'), std::string(31, 'a')})
    EXPECT_EQ(restaurer(nom, "phrase secrète").erreur, incomplet) << nom;
  EXPECT_EQ(restaurer(depot, "phrase secrete").erreur,
            "Phrase secrète incorrecte ou fichier de sauvegarde invalide.");
  const auto restauree = restaurer(depot, "phrase secrète");
  ASSERT_EQ(restauree.etat, ResultatCommande::Etat::Reussi) << restauree.erreur;
  EXPECT_EQ(restauree.valeur.json()["fiches"], 15);
  // After a successful restore the depot is gone, so a second restore fails and the receiving
  // folder is left empty.
  EXPECT_EQ(restaurer(depot, "phrase secrète").erreur, incomplet);
  EXPECT_TRUE(fs::is_empty(contexte_.dossierDonnees / "sauvegardes-recues"));

  // 3 << 30 bytes is 3 GiB, over the 2 GiB cap.
  const auto tropGros = registre_.executer("ouvrir_depot_sauvegarde", {{"taille", std::int64_t{3} << 30}});
  EXPECT_EQ(tropGros.erreur, "Fichier de sauvegarde trop volumineux : 2 Gio au plus.");
}

}  // namespace
}  // namespace velorin::shell
