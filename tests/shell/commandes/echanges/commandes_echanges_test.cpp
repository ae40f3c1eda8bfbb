/*
 * Drives the CSV import and export commands over a host station opened in a temporary folder. An
 * owner's session is open, so each command's right check passes. An import is sent in chunks. The
 * first call returns an import id, later chunks name that id, and avancement_import_csv is polled
 * until termine. Once the finished state has been read, the id is forgotten. The export reads
 * records by id, in the order given, into a file in the application folder.
 */
#include "shell/commandes/echanges/commandes_echanges.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "core/common/base64.hpp"
#include "core/securite/poste_hote.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;

// The CSV commands over a real store, the owner "patron" unlocked.
class CommandesEchanges : public testing::Test {
 protected:
  CommandesEchanges() {
    // The store lives under donnees; valeur() assumes the station opened successfully.
    poste_ = std::move(securite::PosteHote::ouvrir(dossier_.chemin() / "donnees",
                                                   std::make_shared<HorlogeSysteme>()))
                 .valeur();
    EXPECT_TRUE(poste_->magasin()
                    .ecrireEnregistrement(TableSimple::comptes, {{"id", "c1"},
                                                                 {"identifiant", "patron"},
                                                                 {"nom_complet", "Awa Nkounkou"},
                                                                 {"role", "proprietaire"},
                                                                 {"actif", true}})
                    .ok());
    // Opens the session for c1, so rights come from the owner role and journal entries carry the
    // user name patron.
    poste_->session().ouvrir("c1");
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    contexte_.poste = poste_.get();
    enregistrerCommandesEchanges(registre_, contexte_);
  }

  ResultatCommande executer(std::string_view commande, const json& args) {
    return registre_.executer(commande, args);
  }
  // On failure, records the error and returns null JSON, so the test goes on to report later
  // mismatches.
  json reussi(std::string_view commande, const json& args) {
    const auto r = executer(commande, args);
    EXPECT_EQ(r.etat, ResultatCommande::Etat::Reussi) << commande << " : " << r.erreur;
    return r.etat == ResultatCommande::Etat::Reussi ? r.valeur.json() : json();
  }
  // Asks until the import says it is finished, as the page does.
  json attendreFin(const std::string& import) {
    // Polls at most 1000 times, 10 ms apart, about 10 seconds, before failing.
    for (int essai = 0; essai < 1000; ++essai) {
      json etat = reussi("avancement_import_csv", {{"import", import}});
      // A missing termine counts as finished, so an answer without that key also ends the wait.
      if (etat.value("termine", true)) return etat;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << "import jamais terminé";
    return {};
  }
  json caisse() { return json::parse(poste_->magasin().lireTableJson("caisse_elec").valeur()); }

  tests::DossierTemporaire dossier_;
  std::unique_ptr<securite::PosteHote> poste_;
  ContexteCommandes contexte_;
  // Each command's required right is checked against the open session.
  Registre registre_{[this](securite::Droit droit) { return poste_->session().exiger(droit); }};
};

TEST_F(CommandesEchanges, UnFichierEnMorceauxSImporteSurSonFilPuisEstOublie) {
  const std::string fichier = "\xEF\xBB\xBFnumero_piece;libelle_operation\r\nCAI-1;Câble\r\nCAI-2;Façade";
  // Cut inside the "â": the pieces are bytes, joined before anything reads them as text.
  const std::size_t coupe = fichier.find("\xC3\xA2") + 1;
  // A first chunk with no import id and fin false starts a new import and keeps it open for more.
  const json debut = reussi(
      "importer_csv",
      {{"module", "module5"}, {"contenuBase64", encoderBase64(fichier.substr(0, coupe))}, {"fin", false}});
  const std::string import = debut["import"];
  // Not finished while more chunks are expected.
  EXPECT_EQ(reussi("avancement_import_csv", {{"import", import}})["termine"], false);
  // The second chunk names the import and sends no fin. The same id comes back, and the import
  // then finishes with both lines.
  EXPECT_EQ(reussi("importer_csv", {{"module", "module5"},
                                    {"import", import},
                                    {"contenuBase64", encoderBase64(fichier.substr(coupe))}})["import"],
            import);
  EXPECT_EQ(attendreFin(import), (json{{"lignes", 2},
                                       {"traitees", 2},
                                       {"importees", 2},
                                       {"termine", true},
                                       {"message", "2 ligne(s) importée(s) depuis le fichier CSV."}}));
  const json fiches = caisse();
  ASSERT_EQ(fiches.size(), 2u);
  EXPECT_EQ(fiches[0]["libelle_operation"], "Câble");
  // The newest journal entry is credited to the session's user.
  EXPECT_EQ(poste_->magasin().entreesRecentes().valeur().front().utilisateur, "patron");
  // Once the finished state has been read, the id is unknown and the caller is told to pick the
  // file again.
  EXPECT_EQ(executer("avancement_import_csv", {{"import", import}}).erreur,
            "Import CSV inconnu : choisissez le fichier à nouveau.");

  // A single-chunk import whose header has no recognised column finishes with 0 rows imported and
  // an explaining message.
  const json refus =
      attendreFin(reussi("importer_csv", {{"module", "module5"},
                                          {"contenuBase64", encoderBase64("Date;Montant\n1;2")}})["import"]);
  EXPECT_EQ(refus["importees"], 0);
  EXPECT_TRUE(refus["message"].get<std::string>().starts_with("Aucune colonne de ce fichier CSV")) << refus;
  // An unknown module is refused with its own message, even though the content is empty.
  EXPECT_EQ(executer("importer_csv", {{"module", "module9"}, {"contenuBase64", ""}}).erreur,
            "Module inconnu.");
}

TEST_F(CommandesEchanges, LExportLitLesFichesNommeesDansLOrdreDeLaListe) {
  for (const char* numero : {"CAI-A", "CAI-B"})
    ASSERT_TRUE(poste_->magasin()
                    .enregistrerFiche("caisse_elec",
                                      {{"id", numero}, {"numero_piece", numero}, {"montant_entree", 5}},
                                      "patron")
                    .ok());
  // Ids are given as B, then a missing id, then A. The missing one is skipped, giving 2 lines.
  const json r = reussi("exporter_csv", {{"module", "module5"},
                                         {"ids", {"CAI-B", "supprimee", "CAI-A"}},
                                         {"nomFichier", "module5-14-12-2026.csv"}});
  const std::string chemin =
      (contexte_.dossierDocuments / "TAVRIX Velorin Pro" / "module5-14-12-2026.csv").string();
  EXPECT_EQ(r, (json{{"chemin", chemin},
                     {"lignes", 2},
                     {"message", "2 ligne(s) CSV exportée(s). Fichier enregistré dans : " + chemin}}));
  const std::string texte = tests::lireFichier(chemin);
  // The file starts with marker bytes, then French column titles separated by semicolons.
  EXPECT_TRUE(texte.starts_with("\xEF\xBB\xBFN° pièce caisse;Date opération;")) << texte;
  EXPECT_NE(texte.find("\r\nCAI-B;"), std::string::npos);
  // Rows follow the order of the ids passed in, not the storage order.
  EXPECT_LT(texte.find("\r\nCAI-B;"), texte.find("\r\nCAI-A;"));
  // CRLF separates rows, and no line break follows the last row.
  EXPECT_FALSE(texte.ends_with("\r\n"));
}

}  // namespace
}  // namespace velorin::shell
