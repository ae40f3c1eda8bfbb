/*
 * Runs exporter_pdf and generer_pdf through a registry whose access check always yields a reader,
 * using a request loaded from a shared test vector. Checks that the PDF is written and optionally
 * opened, its base64 form and page count, and the warning for characters no font holds. Also
 * checks that malformed requests fail with French messages before any folder is created.
 */
#include "shell/commandes/documents/commandes_documents.hpp"

#include <gtest/gtest.h>

#include "core/common/base64.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using tests::lireFichier;

// A real registry over a temporary documents folder, as a reader: any unlocked account may
// print.
class CommandesDocuments : public testing::Test {
 protected:
  CommandesDocuments() {
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    // Records each target instead of opening it, so a test can tell whether ouvrirApres led to an
    // open.
    contexte_.ouvrirParDefaut = [this](const std::string& cible) -> Resultat<Rien> {
      ouverts_.push_back(cible);
      return Rien{};
    };
    enregistrerCommandesDocuments(registre_, contexte_);
  }

  // The subfolder of the documents folder where the commands write.
  fs::path dossierApp() const { return contexte_.dossierDocuments / "TAVRIX Velorin Pro"; }

  tests::DossierTemporaire dossier_;
  ContexteCommandes contexte_;
  // Ignores the right asked for and always returns a reader with that role's permissions.
  Registre registre_{[](securite::Droit) -> Resultat<securite::Acteur> {
    return securite::Acteur{"Lecteur", "lecteur", securite::permissionsDuRole("lecteur"), {}};
  }};
  std::vector<std::string> ouverts_;
  const json requete_ = tests::vecteurs("documents/requete_liste.json");
};

TEST_F(CommandesDocuments, ExporterEcritLePdfDansLeDossierDesDocuments) {
  struct Cas {
    const char* nomFichier;
    bool ouvrirApres;
    const char* ecrit;
  };
  // First case: a name without an extension gets ".pdf" appended. Second case: an existing ".PDF"
  // extension is kept as written, whatever its case.
  for (const Cas& c : {Cas{"module1-landscape-1765640000000", false, "module1-landscape-1765640000000.pdf"},
                       Cas{"Etat.PDF", true, "Etat.PDF"}}) {
    const auto resultat = registre_.executer(
        "exporter_pdf",
        {{"requete", requete_}, {"nomFichier", c.nomFichier}, {"ouvrirApres", c.ouvrirApres}});
    ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << resultat.erreur;
    const std::string chemin = (dossierApp() / c.ecrit).string();
    EXPECT_EQ(resultat.valeur.json(), (json{{"chemin", chemin},
                                            {"message", "Fichier enregistré dans : " + chemin},
                                            {"caracteresNonImprimes", json::array()},
                                            {"avertissement", ""}}));
    // Only the PDF header line is checked, not the content.
    EXPECT_TRUE(lireFichier(chemin).starts_with("%PDF-1.7\n"));
    // ouverts_ is never cleared between cases. The case with ouvrirApres false must therefore run
    // first, or it would see the earlier open.
    EXPECT_EQ(ouverts_.empty(), !c.ouvrirApres);
  }
}

// Characters no embedded font holds: the file is written, and its message names them so the page
// shows it.
TEST_F(CommandesDocuments, CaracteresNonImprimesNommesDansLeResultat) {
  json requete = requete_;
  // Puts an emoji into the third cell of the first row; no embedded font holds it.
  requete["lignes"][0][2] = "Client 😀";
  const std::string avertissement = "Ce caractère n'a pas pu être imprimé et apparaît comme « � » : 😀.";
  const auto exporte = registre_.executer(
      "exporter_pdf", {{"requete", requete}, {"nomFichier", "etat"}, {"ouvrirApres", false}});
  ASSERT_EQ(exporte.etat, ResultatCommande::Etat::Reussi) << exporte.erreur;
  const json valeur = exporte.valeur.json();
  // The warning is appended to the save message after a single space.
  EXPECT_EQ(valeur["message"],
            "Fichier enregistré dans : " + valeur["chemin"].get<std::string>() + " " + avertissement);
  EXPECT_EQ(valeur["caracteresNonImprimes"], json::array({"😀"}));
  const auto genere = registre_.executer("generer_pdf", {{"requete", requete}});
  ASSERT_EQ(genere.etat, ResultatCommande::Etat::Reussi) << genere.erreur;
  // generer_pdf reports the same warning text under avertissement.
  EXPECT_EQ(genere.valeur.json()["avertissement"], avertissement);
}

TEST_F(CommandesDocuments, GenererRendLePdfEnBase64EtSonNombreDePages) {
  const auto resultat = registre_.executer("generer_pdf", {{"requete", requete_}});
  ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << resultat.erreur;
  const json valeur = resultat.valeur.json();
  EXPECT_EQ(valeur["pages"], 1);
  const Resultat<std::string> octets = decoderBase64(valeur["base64"].get<std::string>());
  ASSERT_TRUE(octets);
  EXPECT_TRUE(octets.valeur().starts_with("%PDF-1.7\n"));
  EXPECT_TRUE(octets.valeur().ends_with("%%EOF\n"));
}

TEST_F(CommandesDocuments, RequeteMalFormeeDonneUneErreurFrancaiseEtAucunFichier) {
  json sansTitre = requete_;
  sansTitre.erase("titre");
  // The first case lacks requete entirely; the second has a request without its titre member.
  const std::pair<json, const char*> cas[] = {
      {{{"nomFichier", "x.pdf"}}, "Argument manquant ou invalide : requete."},
      {{{"requete", sansTitre}, {"nomFichier", "x.pdf"}},
       "Requête de document incomplète : le membre « titre » manque."},
  };
  for (const char* commande : {"exporter_pdf", "generer_pdf"}) {
    for (const auto& [args, message] : cas) {
      const auto resultat = registre_.executer(commande, args);
      ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Echoue) << commande;
      EXPECT_EQ(resultat.erreur, message) << commande;
    }
  }
  // After every failed call, the documents folder still does not exist, which shows validation
  // happens before any write.
  EXPECT_FALSE(fs::exists(contexte_.dossierDocuments));
}

}  // namespace
}  // namespace velorin::shell
