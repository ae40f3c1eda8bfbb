/*
 * Runs enregistrer_fichier_local and ouvrir_url_externe through a registry that always grants an
 * owner. A recorder replaces the system opener and can be made to fail. The save command checks
 * every argument's type, and whether the extension may be opened, before touching the disk. It
 * replaces unsafe folder and file names with defaults or sanitised forms, decodes base64,
 * overwrites an existing file and reports its full path. Only wa.me links of a strict shape reach
 * the opener.
 */
#include "shell/commandes/fichiers/commandes_fichiers.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using tests::lireFichier;

// A real registry over a temporary documents folder, as the owner; what would be opened is
// recorded.
class CommandesFichiers : public testing::Test {
 protected:
  CommandesFichiers() {
    contexte_.dossierDocuments = dossier_.chemin() / "Documents";
    // Records the target, then fails with echecOuverture_ when it is set, so tests can see how a
    // failed open is reported.
    contexte_.ouvrirParDefaut = [this](const std::string& cible) -> Resultat<Rien> {
      ouverts_.push_back(cible);
      if (!echecOuverture_.empty()) return Resultat<Rien>::echec(echecOuverture_);
      return Rien{};
    };
    enregistrerCommandesFichiers(registre_, contexte_);
  }

  ResultatCommande enregistrer(const json& args) {
    return registre_.executer("enregistrer_fichier_local", args);
  }
  fs::path dossierApp() const { return contexte_.dossierDocuments / "TAVRIX Velorin Pro"; }

  tests::DossierTemporaire dossier_;
  ContexteCommandes contexte_;
  Registre registre_{[](securite::Droit) -> Resultat<securite::Acteur> {
    return securite::Acteur{"Patron", "proprietaire", securite::permissionsDuRole("proprietaire"), {}};
  }};
  std::vector<std::string> ouverts_;
  std::string echecOuverture_;
};

TEST_F(CommandesFichiers, EcritLesOctetsDecodesEtRendLeChemin) {
  // The base64 contains a newline and still decodes, to "%PDF-1".
  const auto resultat = enregistrer({{"dossierApp", "TAVRIX Velorin Pro"},
                                     {"nomFichier", "Devis été.pdf"},
                                     {"contenuBase64", "JVBE\nRi0x"},
                                     {"ouvrirApres", false}});
  ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << resultat.erreur;
  // Each accented "é" in the name becomes one underscore, giving "Devis _t_.pdf".
  const fs::path attendu = dossierApp() / "Devis _t_.pdf";
  EXPECT_EQ(resultat.valeur.json(), attendu.string());
  EXPECT_EQ(lireFichier(attendu), "%PDF-1");
  EXPECT_TRUE(ouverts_.empty());
}

TEST_F(CommandesFichiers, NomsEtDossiersVidesOuDangereuxPrennentLesDefauts) {
  // A ".." folder and a name containing path parts both fall back to the default folder and file
  // name.
  const auto echappe =
      enregistrer({{"dossierApp", ".."}, {"nomFichier", "../../x"}, {"contenuBase64", "YQ"}});
  ASSERT_EQ(echappe.etat, ResultatCommande::Etat::Reussi) << echappe.erreur;
  EXPECT_EQ(echappe.valeur.json(), (contexte_.dossierDocuments / "TAVRIX" / "document-tavrix.pdf").string());
  // With no arguments at all, the defaults apply, the content is empty and the call succeeds.
  const auto sansArguments = enregistrer(json::object());
  ASSERT_EQ(sansArguments.etat, ResultatCommande::Etat::Reussi) << sansArguments.erreur;
  EXPECT_EQ(lireFichier(contexte_.dossierDocuments / "TAVRIX" / "document-tavrix.pdf"), "");
}

TEST_F(CommandesFichiers, UnDeuxiemeEnregistrementRemplaceLePremier) {
  const json args = {
      {"dossierApp", "TAVRIX Velorin Pro"}, {"nomFichier", "a.csv"}, {"contenuBase64", "bG9uZyBjb250ZW51"}};
  ASSERT_EQ(enregistrer(args).etat, ResultatCommande::Etat::Reussi);
  json court = args;
  court["contenuBase64"] = "Y291cnQ=";
  // The second, shorter write leaves only its own bytes, so the file is replaced, not patched in
  // place.
  ASSERT_EQ(enregistrer(court).etat, ResultatCommande::Etat::Reussi);
  EXPECT_EQ(lireFichier(dossierApp() / "a.csv"), "court");
}

TEST_F(CommandesFichiers, Base64InvalideNEcritRien) {
  const auto resultat =
      enregistrer({{"dossierApp", "TAVRIX Velorin Pro"}, {"nomFichier", "x.pdf"}, {"contenuBase64", "a!b"}});
  EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue);
  // The decoder's own error message is passed through unchanged, and nothing on disk is created.
  EXPECT_EQ(resultat.erreur, "Caractère base64 invalide");
  EXPECT_FALSE(fs::exists(contexte_.dossierDocuments));
}

TEST_F(CommandesFichiers, DossierImpossibleACreer) {
  fs::create_directories(contexte_.dossierDocuments);
  // A plain file sits at the application folder's path, so the folder cannot be created.
  std::ofstream(dossierApp()) << "un fichier à la place du dossier";
  const auto resultat = enregistrer({{"dossierApp", "TAVRIX Velorin Pro"}, {"nomFichier", "x.pdf"}});
  EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue);
  EXPECT_TRUE(resultat.erreur.starts_with("Création dossier impossible : ")) << resultat.erreur;
}

TEST_F(CommandesFichiers, FichierImpossibleAEcrire) {
  fs::create_directories(dossierApp() / "x.pdf");  // a folder stands where the file goes
  const auto resultat = enregistrer({{"dossierApp", "TAVRIX Velorin Pro"}, {"nomFichier", "x.pdf"}});
  EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue);
  EXPECT_TRUE(resultat.erreur.starts_with("Écriture fichier impossible : ")) << resultat.erreur;
}

TEST_F(CommandesFichiers, OuvrirApresOuvreLeFichierEtUnEchecNAnnulePasLEnregistrement) {
  // The open fails, yet the save succeeds, and the open was attempted with exactly the returned
  // path.
  echecOuverture_ = "No such file or directory";
  const auto resultat =
      enregistrer({{"nomFichier", "r.pdf"}, {"contenuBase64", "YQ"}, {"ouvrirApres", true}});
  ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << resultat.erreur;
  EXPECT_EQ(ouverts_, std::vector<std::string>{resultat.valeur.json().get<std::string>()});
}

TEST_F(CommandesFichiers, UnNomDePeripheriqueWindowsEstEcritSousUnNomNettoye) {
  const auto resultat =
      enregistrer({{"dossierApp", "TAVRIX Velorin Pro"}, {"nomFichier", "NUL.pdf"}, {"contenuBase64", "YQ"}});
  ASSERT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << resultat.erreur;
  // A reserved Windows device name gets an underscore prefix.
  EXPECT_EQ(resultat.valeur.json(), (dossierApp() / "_NUL.pdf").string());
  EXPECT_EQ(lireFichier(dossierApp() / "_NUL.pdf"), "a");
}

// Only the documents this product writes are handed to their program; any other name asked to
// be opened is refused before anything is written.
TEST_F(CommandesFichiers, OuvrirApresSeulementPourPdfCsvEtJson) {
  // The extension check ignores case (".CSV"); with no content, an empty file is written.
  for (const char* nom : {"r.pdf", "Liste.CSV", "paquet.json"}) {
    const auto resultat = enregistrer({{"nomFichier", nom}, {"ouvrirApres", true}});
    EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Reussi) << nom << resultat.erreur;
  }
  EXPECT_EQ(ouverts_.size(), 3u);
  // The list includes a double extension ending in .lnk, and a bare name "pdf" with no dot.
  for (const char* nom : {"setup.exe", "lancer.bat", "r.pdf.lnk", "page.html", "sans-extension", "pdf"}) {
    const auto resultat = enregistrer({{"dossierApp", "autre"}, {"nomFichier", nom}, {"ouvrirApres", true}});
    EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue) << nom;
    EXPECT_EQ(resultat.erreur, "Ouverture après enregistrement réservée aux fichiers PDF, CSV et JSON.");
  }
  EXPECT_EQ(ouverts_.size(), 3u);
  // Refused before the "autre" folder is created, and the opener is never called.
  EXPECT_FALSE(fs::exists(contexte_.dossierDocuments / "autre"));
}

// Every argument is checked before any effect: a wrong type anywhere writes nothing.
TEST_F(CommandesFichiers, ArgumentDuMauvaisTypeNEcritRien) {
  const json valide = {{"dossierApp", "TAVRIX Velorin Pro"},
                       {"nomFichier", "x.pdf"},
                       {"contenuBase64", "YQ"},
                       {"ouvrirApres", false}};
  // Neither a string nor a number is taken as a boolean; each wrong type names its key in the
  // error.
  const std::vector<std::pair<std::string, json>> cas = {{"ouvrirApres", "oui"},
                                                         {"ouvrirApres", 1},
                                                         {"nomFichier", 3},
                                                         {"dossierApp", json::array()},
                                                         {"contenuBase64", json::object()}};
  for (const auto& [cle, valeur] : cas) {
    json args = valide;
    args[cle] = valeur;
    const auto resultat = enregistrer(args);
    EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue) << cle;
    EXPECT_EQ(resultat.erreur, "Argument manquant ou invalide : " + cle + ".");
  }
  EXPECT_FALSE(fs::exists(contexte_.dossierDocuments));
  EXPECT_TRUE(ouverts_.empty());
}

TEST_F(CommandesFichiers, SeulsLesLiensWhatsAppSecurisesSontOuverts) {
  // What the page builds: digits, then the message as a URI component encoder writes it.
  const std::vector<std::string> autorises = {
      "https://wa.me/22670000000?text=Devis%20n%C2%B012", "https://wa.me/1",
      "https://wa.me/33600000000?text=", "https://wa.me/1?text=A-z_0.9!~*'()%0a%0A"};
  for (const auto& autorise : autorises) {
    const auto ouvert = registre_.executer("ouvrir_url_externe", {{"url", autorise}});
    ASSERT_EQ(ouvert.etat, ResultatCommande::Etat::Reussi) << autorise << ouvert.erreur;
    EXPECT_TRUE(ouvert.valeur.json().is_null());
  }
  // The scheme and host must match exactly, in lower case. No leading space is allowed, and the
  // host alone, with no path, is refused.
  for (const char* refuse :
       {"http://wa.me/22670000000", "https://WA.ME/22670000000", "HTTPS://wa.me/1",
        "https://wa.me.example.com/", "https://wa.me", " https://wa.me/1", "file:///etc/passwd", "",
        // Past the prefix, only digits and an encoded message: anything an opener could read
        // as a command or another address is refused.
        "https://wa.me/336\"&calc.exe&\"", "https://wa.me/", "https://wa.me/?text=a", "https://wa.me/33 6",
        "https://wa.me/336/../x", "https://wa.me/336?text=a b", "https://wa.me/336?text=a&b=c",
        "https://wa.me/336?text=%2", "https://wa.me/336?text=%zz", "https://wa.me/336?texte=a",
        "https://wa.me/336#x", "https://wa.me/336?text=\xC3\xA9", "https://wa.me/336?text=a\n"}) {
    const auto resultat = registre_.executer("ouvrir_url_externe", {{"url", refuse}});
    EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue) << refuse;
    EXPECT_EQ(resultat.erreur, "Seule l'ouverture volontaire de WhatsApp est autorisée.");
  }
  // Only the accepted URLs reached the opener, unchanged and in order.
  EXPECT_EQ(ouverts_, autorises);
}

TEST_F(CommandesFichiers, OuvertureImpossibleDonneLErreurDuSysteme) {
  echecOuverture_ = "No such file or directory";
  // The opener's message is appended after a fixed French prefix.
  const auto resultat = registre_.executer("ouvrir_url_externe", {{"url", "https://wa.me/1"}});
  EXPECT_EQ(resultat.etat, ResultatCommande::Etat::Echoue);
  EXPECT_EQ(resultat.erreur, "Ouverture externe impossible : No such file or directory");
}

}  // namespace
}  // namespace velorin::shell
