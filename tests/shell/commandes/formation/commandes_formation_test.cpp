/*
 * Exercises the training commands through a registry that also holds the data and synchronisation
 * commands, over a real store opened in a temporary folder with an owner account unlocked. The
 * fixture opens the host post, writes the account, opens its session, then registers the three
 * command groups. The registry's resolver asks the current session for each right. Tests check
 * that training mode keeps its records out of real data, the audit log and sync packages, that
 * evaluations keep the best result per full name, and that a title PDF is written under the
 * documents folder.
 */
#include "shell/commandes/formation/commandes_formation.hpp"

#include <gtest/gtest.h>

#include "core/common/chemin_utf8.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/donnees/commandes_donnees.hpp"
#include "shell/commandes/synchronisation/commandes_synchronisation.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The training commands beside the data and package commands they change, over a real store,
// the owner "Awa Nkounkou" unlocked.
class CommandesFormation : public testing::Test {
 protected:
  // A failed open throws, so no test runs against a null poste_.
  CommandesFormation() {
    auto poste =
        securite::PosteHote::ouvrir(dossier_.chemin() / "donnees", std::make_shared<HorlogeSysteme>());
    if (!poste) throw std::runtime_error(poste.message());
    poste_ = std::move(poste).valeur();
    // The account is written before the session is opened on its id.
    compte("c1", "patron", "proprietaire");
    poste_->session().ouvrir("c1");
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    contexte_.poste = poste_.get();
    enregistrerCommandesDonnees(registre_, *poste_);
    enregistrerCommandesSynchronisation(registre_, poste_->magasin());
    enregistrerCommandesFormation(registre_, contexte_);
  }

  // Writes an active account straight into the comptes table. Every account gets the same full
  // name, which the evaluation test relies on to share results between two accounts.
  void compte(const std::string& id, const std::string& identifiant, const std::string& role) {
    const json c = {{"id", id},
                    {"identifiant", identifiant},
                    {"nom_complet", "Awa Nkounkou"},
                    {"role", role},
                    {"actif", true}};
    EXPECT_TRUE(poste_->magasin().ecrireEnregistrement(TableSimple::comptes, c).ok());
  }

  // Runs a command expecting success. On failure it reports the error and returns null JSON, so
  // the test carries on.
  json reussi(std::string_view commande, const json& args = json::object()) {
    const auto r = registre_.executer(commande, args);
    EXPECT_EQ(r.etat, ResultatCommande::Etat::Reussi) << commande << " : " << r.erreur;
    return r.etat == ResultatCommande::Etat::Reussi ? r.valeur.json() : json();
  }

  std::string echec(std::string_view commande, const json& args) {
    const auto r = registre_.executer(commande, args);
    EXPECT_EQ(r.etat, ResultatCommande::Etat::Echoue) << commande;
    return r.erreur;
  }

  // Counts recent audit log entries. Tests compare it before and after to show that training
  // writes leave no entry.
  std::size_t entreesJournal() { return poste_->magasin().entreesRecentes().valeur().size(); }

  tests::DossierTemporaire dossier_;
  std::unique_ptr<securite::PosteHote> poste_;
  ContexteCommandes contexte_;
  // Each command's right is checked against whichever session is open at call time, so opening
  // another account changes who acts.
  Registre registre_{[this](securite::Droit droit) { return poste_->session().exiger(droit); }};
};

TEST_F(CommandesFormation, LeModeTientLesFichesDEntrainementALEcartDesDonneesReelles) {
  EXPECT_EQ(reussi("mode_formation"), false);
  // The page cannot choose: the process's mode decides, and only the core switches it.
  const json reelle = reussi(
      "enregistrer_fiche", {{"table", "chantiers_devis"}, {"valeurs", {{"id", "r1"}}}, {"formation", true}});
  // The "formation" argument has no effect: the mode is off, so the record is real.
  EXPECT_EQ(reelle["est_formation"], false);
  const std::size_t journal = entreesJournal();

  EXPECT_EQ(reussi("changer_mode_formation", {{"actif", true}}), true);
  const json essai = reussi("enregistrer_fiche", {{"table", "chantiers_devis"}, {"valeurs", {{"id", "f1"}}}});
  EXPECT_EQ(essai["est_formation"], true);
  // The form sends the version it opened: an edit of a training record stays one all the same.
  const json reprise = reussi("enregistrer_fiche", {{"table", "chantiers_devis"},
                                                    {"valeurs", {{"id", "f1"}, {"nom_client", "Mpika"}}},
                                                    {"version_base", essai["version_enregistrement"]}});
  EXPECT_EQ(reprise["est_formation"], true);
  // Neither training write, the creation nor the edit, added a log entry.
  EXPECT_EQ(entreesJournal(), journal);
  EXPECT_EQ(reussi("compter_fiches")["module1"], 1);
  EXPECT_EQ(reussi("lire_formation")["fiches_entrainement"]["module1"], 1);
  // The sync package carries only the real record r1, never the training record f1.
  const json paquet = json::parse(reussi("exporter_paquet_sync")["contenu"].get<std::string>());
  ASSERT_EQ(paquet["tables"]["chantiers_devis"].size(), 1u);
  EXPECT_EQ(paquet["tables"]["chantiers_devis"][0]["id"], "r1");

  // In training mode a deletion reaches training records only, leaving no trace.
  EXPECT_EQ(reussi("supprimer_fiches", {{"table", "chantiers_devis"}, {"ids", {"f1", "r1"}}}), 1);
  EXPECT_EQ(entreesJournal(), journal);
  EXPECT_TRUE(poste_->magasin().lireTombstones().valeur().empty());
  EXPECT_TRUE(poste_->magasin().lireFiche("chantiers_devis", "r1").valeur().has_value());

  EXPECT_EQ(reussi("changer_mode_formation", {{"actif", false}}), false);
  const json modifiee = reussi("enregistrer_fiche", {{"table", "chantiers_devis"},
                                                     {"valeurs", {{"id", "r1"}, {"nom_client", "Mpika"}}}});
  EXPECT_EQ(modifiee["est_formation"], false);
  // Back in real mode, editing r1 adds exactly one log entry.
  EXPECT_EQ(entreesJournal(), journal + 1);
}

TEST_F(CommandesFormation, EvaluationsGardentLaMeilleureNoteEtSontPartageesParLeNomComplet) {
  const auto noter = [&](int bonnes, const std::string& date) {
    return reussi("noter_evaluation", {{"module_id", "module2"}, {"bonnes", bonnes}, {"date", date}});
  };
  // Each good answer is worth 4 points here: 3 gives 12 and 2 gives 8. The 4-answer note passes,
  // and the later lower score does not replace it.
  EXPECT_EQ(noter(3, "01/12/2026")["score"], 12);
  const json reussie = noter(4, "02/12/2026");
  EXPECT_EQ(reussie["resultat"]["etat"], "reussi");
  EXPECT_EQ(noter(2, "03/12/2026")["score"], 8);

  // A second account of the same person reads the same results.
  compte("c2", "awa", "operateur");
  poste_->session().ouvrir("c2");
  const json lu = reussi("lire_formation");
  EXPECT_EQ(lu["apprenant"], "Awa Nkounkou");
  ASSERT_EQ(lu["resultats"].size(), 1u);
  EXPECT_EQ(lu["resultats"][0], reussie["resultat"]);

  // An unknown module, 6 good answers for module2, and 31/02 as a date that does not exist are
  // each refused with their own message.
  EXPECT_EQ(echec("noter_evaluation", {{"module_id", "module9"}, {"bonnes", 5}, {"date", "03/12/2026"}}),
            "Module de formation inconnu : module9.");
  EXPECT_EQ(echec("noter_evaluation", {{"module_id", "module2"}, {"bonnes", 6}, {"date", "03/12/2026"}}),
            "Argument manquant ou invalide : bonnes.");
  EXPECT_EQ(echec("noter_evaluation", {{"module_id", "module2"}, {"bonnes", 5}, {"date", "31/02/2026"}}),
            "La date de l'évaluation doit s'écrire JJ/MM/AAAA.");
  // Refused notes leave the kept result unchanged.
  EXPECT_EQ(reussi("lire_formation")["resultats"][0], reussie["resultat"]);
}

TEST_F(CommandesFormation, LeTitreEstEnregistreSousSonNomDansLeDossierDeLApplication) {
  const json titre = {{"genre", "diplome"},
                      {"apprenant", "Awa Nkounkou"},
                      {"date_reussite", "02/12/2026"},
                      {"date_delivrance", "02/12/2026"},
                      {"reference", "DIPL-VLN-0421"}};
  // The file name is built from genre and reference, inside an application subfolder of the
  // documents folder. The returned path is UTF-8 text, turned back into a path with cheminUtf8.
  const json r = reussi("exporter_titre_pdf", {{"titre", titre}});
  const fs::path chemin = cheminUtf8(r["chemin"].get<std::string>());
  EXPECT_EQ(chemin, contexte_.dossierDocuments / "TAVRIX Velorin Pro" / "Diplome-TAVRIX-DIPL-VLN-0421.pdf");
  EXPECT_EQ(r["message"], "Fichier enregistré dans : " + r["chemin"].get<std::string>());
  EXPECT_TRUE(tests::lireFichier(chemin).starts_with("%PDF-"));

  // A certificate needs a "note" member that a diploma does not, so the same title sent as a
  // certificate is incomplete.
  json sansNote = titre;
  sansNote["genre"] = "certificat";
  sansNote["module"] = "Barèmes";
  EXPECT_EQ(echec("exporter_titre_pdf", {{"titre", sansNote}}),
            "Titre incomplet : le membre « note » manque ou est invalide.");

  // The stamp comes back as a PNG data URL.
  const json organisme = reussi("organisme_titres");
  EXPECT_EQ(organisme["nom"], "TAVRIX");
  EXPECT_TRUE(organisme["cachet"].get<std::string>().starts_with("data:image/png;base64,iVBOR"));
}

}  // namespace
}  // namespace velorin::shell
