/*
 * Generates PDFs with genererPdf and checks each file with outside tools. qpdf validates the
 * structure; pdftotext extracts the text, whole or per page; pdffonts lists the embedded fonts;
 * pdfinfo gives the page count and metadata; pdfimages lists the images; pdftoppm renders pages to
 * grey PGM for margin checks. The fixture writes each document into a temporary folder under a
 * numbered name and runs every command through the shell, capturing its output in one shared file.
 * Most tests start from the shared request vector documents/requete_liste.json and change some of
 * its members.
 */
#include "core/documents/document_pdf.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "core/common/base64.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/documents/polices.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/images_reglages.hpp"
#include "tests/support/lire_fichier.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::documents {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Every file is checked with the tools a reader of the PDF would use: qpdf for its structure,
// poppler for what a viewer extracts.
// A machine without them (the Windows suites under wine) skips these tests rather than fail.
class DocumentPdf : public testing::Test {
 protected:
  void SetUp() override {
    // Both probes must exit with status 0. Any other status, including the shell's for an unknown
    // command, skips the test.
    if (executer("qpdf --version").first != 0 || executer("pdftotext -v").first != 0) {
      GTEST_SKIP() << "qpdf et poppler-utils absents : scripts/installer.sh les installe";
    }
  }

  fs::path ecrire(const std::string& octets) {
    // The counter gives each file written in a test its own name, so a test that writes two
    // documents keeps both.
    const fs::path chemin = dossier_.chemin() / ("document-" + std::to_string(++compteur_) + ".pdf");
    std::ofstream(chemin, std::ios::binary) << octets;
    // A failed qpdf check fails the test but still returns the path. The command runs a second
    // time only to print its output with the failure.
    EXPECT_EQ(executer("qpdf --check " + texteUtf8(chemin)).first, 0)
        << executer("qpdf --check " + texteUtf8(chemin)).second;
    return chemin;
  }

  // Exit status and standard output of a command.
  std::pair<int, std::string> executer(const std::string& commande) {
    // Every command writes to the same file, so each call overwrites the previous output. The
    // output is returned as a string before the next call.
    const fs::path sortie = dossier_.chemin() / "sortie.txt";
    // Standard error goes into the same file, so a failing command's message comes back as its
    // output. The status is the raw value of std::system and is only compared with 0.
    const int statut = std::system((commande + " > " + texteUtf8(sortie) + " 2>&1").c_str());
    return {statut, tests::lireFichier(sortie)};
  }

  std::string texte(const fs::path& pdf, int page = 0) {
    // Page 0 means the whole document. Any other number limits pdftotext to that single page with
    // -f and -l.
    const std::string pages = page ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    // The final "-" sends the text to standard output, which executer captures.
    return executer("pdftotext -enc UTF-8" + pages + " " + texteUtf8(pdf) + " -").second;
  }

  tests::DossierTemporaire dossier_;
  int compteur_ = 0;
};

// Builds a request with n rows numbered ELC-1 to ELC-n, so the page count grows with n. The totals
// label carries n, and the vector's per‑cell alignments are removed.
json listeDeLignes(std::size_t n) {
  json requete = tests::vecteurs("documents/requete_liste.json");
  json lignes = json::array();
  for (std::size_t i = 0; i < n; ++i) {
    lignes.push_back({"ELC-" + std::to_string(i + 1), "04/11/2026", "Client numéro " + std::to_string(i + 1),
                      "Villa", "Installation complète", "480 000 FCFA", "20/11/2026", "2", "240 000 FCFA"});
  }
  requete["lignes"] = lignes;
  requete["ligneTotaux"][0] = "TOTAL (" + std::to_string(n) + ")";
  requete.erase("alignementsCellules");
  return requete;
}

TEST_F(DocumentPdf, TexteAccentueExtraitEtSeulesDesPolicesIncorporeesEnSousEnsemble) {
  const Resultat<documents::DocumentPdf> pdf = genererPdf(tests::vecteurs("documents/requete_liste.json"));
  ASSERT_TRUE(pdf) << pdf.message();
  EXPECT_EQ(pdf.valeur().pages, 1u);
  const fs::path chemin = ecrire(pdf.valeur().octets);
  const std::string extrait = texte(chemin);
  for (const char* attendu :
       {"ÉTAT — DEVIS CHANTIERS, FACTURES INSTALLATIONS ET ENCAISSEMENTS", "Élec Bâtiment Services",
        "Mme Françoise Mabiala", "Église Saint-Pierre", "Fait à Brazzaville, le 13/12/2026", "M. Hervé Ngoma",
        "A4 Paysage · Page 1 sur 1"}) {
    EXPECT_NE(extrait.find(attendu), std::string::npos) << attendu << "\n" << extrait;
  }
  std::istringstream polices(executer("pdffonts " + texteUtf8(chemin)).second);
  std::string ligne;
  // pdffonts prints a column header and a dashed rule before the fonts; these two reads skip them.
  std::getline(polices, ligne);
  std::getline(polices, ligne);
  int lues = 0;
  // Each font must be a subset (six capital letters and a plus before its name), a CID TrueType
  // font with Identity‑H encoding, and marked yes in the embedded, subset and Unicode‑map columns.
  const std::regex incorporee(
      R"(^[A-Z]{6}\+Roboto-(Regular|Medium)\s+CID TrueType\s+Identity-H\s+yes yes yes .*)");
  while (std::getline(polices, ligne)) {
    ++lues;
    EXPECT_TRUE(std::regex_match(ligne, incorporee)) << ligne;
  }
  EXPECT_EQ(lues, 2);  // regular and bold: this document prints nothing in italics
}

TEST_F(DocumentPdf, SoixanteLignesSurPlusieursPagesAvecEnTeteRepete) {
  const Resultat<documents::DocumentPdf> pdf = genererPdf(listeDeLignes(60));
  ASSERT_TRUE(pdf) << pdf.message();
  const std::size_t n = pdf.valeur().pages;
  ASSERT_GE(n, 2u);
  const fs::path chemin = ecrire(pdf.valeur().octets);
  const std::string info = executer("pdfinfo " + texteUtf8(chemin)).second;
  // The page count pdfinfo reads must equal the count genererPdf reports.
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+" + std::to_string(n) + "\n"))) << info;
  std::string tout;
  for (std::size_t p = 1; p <= n; ++p) {
    const std::string page = texte(chemin, static_cast<int>(p));
    // The column header must be on every page, and the footer must carry that page's own number
    // out of n.
    EXPECT_NE(page.find("N° devis / chantier"), std::string::npos) << p;
    EXPECT_NE(page.find("A4 Paysage · Page " + std::to_string(p) + " sur " + std::to_string(n)),
              std::string::npos);
    tout += page;
  }
  // Each of these must occur exactly once across all pages. The newline after ELC-1 keeps it from
  // matching ELC-10 to ELC-19.
  for (const char* unique : {"TOTAL (60)", "ELC-1\n", "ELC-60\n", "Fait à Brazzaville"}) {
    const std::size_t premier = tout.find(unique);
    EXPECT_NE(premier, std::string::npos) << unique;
    EXPECT_EQ(tout.find(unique, premier + 1), std::string::npos) << unique;
  }
  // The signatory's line must be on the last page, after the table.
  EXPECT_NE(texte(chemin, static_cast<int>(n)).find("M. Hervé Ngoma"), std::string::npos);
}

// The pages drawn as a viewer draws them, one grey byte per PDF point (72 dpi).
struct ImagePage {
  int largeur = 0, hauteur = 0;
  std::string pixels;
  bool blanc(int x0, int y0, int x1, int y1) const {
    // Returns true when every pixel of the rectangle [x0,x1)×[y0,y1), clipped to the image, is 250
    // or lighter. A rectangle wholly outside the image counts as blank.
    for (int y = std::max(0, y0); y < std::min(hauteur, y1); ++y) {
      for (int x = std::max(0, x0); x < std::min(largeur, x1); ++x) {
        if (static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * largeur + x)]) < 250) return false;
      }
    }
    return true;
  }
};

ImagePage lirePgm(const fs::path& chemin) {
  std::istringstream flux(tests::lireFichier(chemin));
  std::string magique;
  int maximum = 0;
  ImagePage image;
  // Reads the binary PGM header: magic, width, height and maximum value. get() then skips the
  // single whitespace byte before the raw pixels.
  flux >> magique >> image.largeur >> image.hauteur >> maximum;
  flux.get();
  image.pixels.assign(std::istreambuf_iterator<char>(flux), {});
  EXPECT_EQ(magique, "P5");
  // With one byte per pixel, the pixel count must equal width times height.
  EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.largeur * image.hauteur));
  return image;
}

// A record sheet whose observation alone is taller than a page: the row goes on over the
// following pages under its repeated header row, every word is printed once and in order, and
// nothing is painted in the margins but the footer.
TEST_F(DocumentPdf, ObservationDeDixMilleCaracteresEnEntierDansLesMarges) {
  std::string observation;
  int mots = 0;
  while (observation.size() < 10'000) observation += "obs" + std::to_string(++mots) + " réseau ";
  json requete = tests::vecteurs("documents/requete_liste.json");
  requete["titre"] = "Chantier électrique";
  requete["entetes"] = {"Rubrique", "Information enregistrée"};
  requete["lignes"] = json::array({json::array({"N° devis / chantier", "ELC-VLN-001"}),
                                   json::array({"Observations", observation}),
                                   json::array({"Total devis / facture", "480 000 FCFA"})});
  requete["alignements"] = {"left", "left"};
  requete["largeursColonnes"] = {34, 66};
  requete["orientation"] = "portrait";
  for (const char* membre : {"ligneTotaux", "alignementsEntetes", "alignementsCellules"})
    requete.erase(membre);
  const Resultat<documents::DocumentPdf> pdf = genererPdf(requete);
  ASSERT_TRUE(pdf) << pdf.message();
  const std::size_t n = pdf.valeur().pages;
  ASSERT_GE(n, 2u);
  const fs::path chemin = ecrire(pdf.valeur().octets);

  std::string tout;
  for (std::size_t p = 1; p <= n; ++p) {
    const std::string page = texte(chemin, static_cast<int>(p));
    // Any page that carries part of the observation must also carry the repeated column header.
    if (page.find("obs") != std::string::npos)
      EXPECT_NE(page.find("Information enregistrée"), std::string::npos) << p;
    tout += page;
  }
  std::vector<int> lus;
  const std::regex numero("obs([0-9]+)");
  for (auto it = std::sregex_iterator(tout.begin(), tout.end(), numero); it != std::sregex_iterator(); ++it)
    lus.push_back(std::stoi((*it)[1]));
  // Every number read back, in sequence, shows that each word was extracted once and that none was
  // lost or reordered across pages.
  ASSERT_EQ(lus.size(), static_cast<std::size_t>(mots));
  for (std::size_t i = 0; i < lus.size(); ++i) ASSERT_EQ(lus[i], static_cast<int>(i) + 1);
  EXPECT_NE(tout.find("480 000 FCFA"), std::string::npos);

  // -r 72 gives one pixel per point. -gray writes PGM files with the "page" prefix into the same
  // folder, which holds no other .pgm files, so the list below is exactly the rendered pages.
  ASSERT_EQ(
      executer("pdftoppm -r 72 -gray " + texteUtf8(chemin) + " " + texteUtf8(dossier_.chemin() / "page"))
          .first,
      0);
  std::vector<fs::path> images;
  for (const auto& entree : fs::directory_iterator(dossier_.chemin()))
    if (entree.path().extension() == ".pgm") images.push_back(entree.path());
  ASSERT_EQ(images.size(), n);
  for (const fs::path& fichier : images) {
    const ImagePage image = lirePgm(fichier);
    const int l = image.largeur, h = image.hauteur;
    // Margins of 28 pt, 42 at the bottom, where the footer alone sits from 808 pt to 817 pt.
    EXPECT_TRUE(image.blanc(0, 0, l, 26)) << fichier;
    EXPECT_TRUE(image.blanc(0, 0, 26, h)) << fichier;
    EXPECT_TRUE(image.blanc(l - 26, 0, l, h)) << fichier;
    EXPECT_TRUE(image.blanc(0, 802, l, 808)) << fichier;
    EXPECT_TRUE(image.blanc(0, 819, l, h)) << fichier;
    EXPECT_FALSE(image.blanc(300, 808, l - 26, 819)) << fichier;  // the footer is there
  }
}

TEST_F(DocumentPdf, ImagesDesReglagesAvecMasquesEtImageIlisibleOmise) {
  json requete = tests::vecteurs("documents/requete_liste.json");
  json& s = requete["structure"];
  // All three images are enabled at once: a transparent PNG logo, a WebP signature and a JPEG
  // stamp.
  s["afficherLogo"] = s["apposerSignature"] = s["apposerCachet"] = true;
  s["logoDataUrl"] = tests::dataUrlPng(40, 20, true);
  s["signatureDataUrl"] = tests::dataUrlWebp(30, 16);
  s["cachetDataUrl"] = tests::kJpeg;
  const Resultat<documents::DocumentPdf> pdf = genererPdf(requete);
  ASSERT_TRUE(pdf) << pdf.message();
  const fs::path chemin = ecrire(pdf.valeur().octets);
  const std::string liste = executer("pdfimages -list " + texteUtf8(chemin)).second;
  // pdfimages lists each image's type, size, colour space and encoding. The transparent PNG and
  // the WebP become RGB images with a grey soft mask, and the JPEG stays JPEG with no mask.
  for (const char* image :
       {R"(\s+image\s+40\s+20\s+rgb\s+3\s+8\s+image)", R"(\s+smask\s+40\s+20\s+gray\s+1\s+8\s+image)",
        R"(\s+image\s+30\s+16\s+rgb\s+3\s+8\s+image)", R"(\s+smask\s+30\s+16\s+gray)",
        R"(\s+image\s+24\s+12\s+rgb\s+3\s+8\s+jpeg)"}) {
    EXPECT_TRUE(std::regex_search(liste, std::regex(image))) << image << "\n" << liste;
  }
  // With a readable signature image, the caption reads Signature importée.
  EXPECT_NE(texte(chemin).find("Signature importée"), std::string::npos);

  // Unreadable images and an opaque logo: no image but the logo, and no mask; the block left
  // for a handwritten signature.
  s["logoDataUrl"] = tests::dataUrlPng(10, 10, false);
  s["signatureDataUrl"] = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAA";
  s["cachetDataUrl"] = "data:image/jpeg;base64,%%%";
  const Resultat<documents::DocumentPdf> sans = genererPdf(requete);
  ASSERT_TRUE(sans) << sans.message();
  const fs::path cheminSans = ecrire(sans.valeur().octets);
  const std::string listeSans = executer("pdfimages -list " + texteUtf8(cheminSans)).second;
  EXPECT_TRUE(std::regex_search(listeSans, std::regex(R"(\s+image\s+10\s+10\s+rgb)"))) << listeSans;
  // Three newlines means one listed row after the header: the opaque logo, with no mask and no
  // other image.
  EXPECT_EQ(std::count(listeSans.begin(), listeSans.end(), '\n'), 3) << listeSans;  // two header lines
  EXPECT_NE(texte(cheminSans).find("Signature et cachet"), std::string::npos);
}

// A client named in Arabic script: its letters printed by the embedded Arabic face, read back
// in order by an independent reader, the Latin part after them; characters no face holds are
// printed as the replacement mark, still extract as themselves, and are named in the result.
TEST_F(DocumentPdf, NomsEnEcritureArabeEtCaracteresSansGlyphe) {
  json requete = tests::vecteurs("documents/requete_liste.json");
  // The same Arabic‑script name is used in the organisation header and in the first row's client
  // cell.
  requete["structure"]["nomOrganisme"] = "محمد Électricité";
  requete["lignes"][0][2] = "محمد Électricité";
  requete["lignes"][1][2] = "Entrepôt 中文 😀";
  const Resultat<documents::DocumentPdf> pdf = genererPdf(requete);
  ASSERT_TRUE(pdf) << pdf.message();
  const fs::path chemin = ecrire(pdf.valeur().octets);
  // In the order of the words on the line; poppler wraps a right-to-left run in embedding marks
  // (U+202B … U+202C), which only tell its direction.
  std::string extrait = executer("pdftotext -raw -enc UTF-8 " + texteUtf8(chemin) + " -").second;
  for (const char* marque : {"\u202B", "\u202C"}) {
    // Each search starts again from the beginning, since erasing shifts every later position.
    for (std::size_t p = extrait.find(marque); p != std::string::npos; p = extrait.find(marque))
      extrait.erase(p, std::string(marque).size());
  }
  const std::string nom = "محمد Électricité";
  const std::size_t premier = extrait.find(nom);
  ASSERT_NE(premier, std::string::npos) << extrait;
  EXPECT_NE(extrait.find(nom, premier + 1), std::string::npos) << extrait;  // the header's and the cell's
  EXPECT_NE(extrait.find("Entrepôt 中文 😀"), std::string::npos) << extrait;
  const std::string polices = executer("pdffonts " + texteUtf8(chemin)).second;
  // Both Arabic faces, regular and bold, must be embedded as Unicode‑mapped subsets.
  for (const char* police : {R"([A-Z]{6}\+NotoSansArabic-Regular\s+CID TrueType\s+Identity-H\s+yes yes yes)",
                             R"([A-Z]{6}\+NotoSansArabic-Bold\s+CID TrueType\s+Identity-H\s+yes yes yes)"}) {
    EXPECT_TRUE(std::regex_search(polices, std::regex(police))) << police << "\n" << polices;
  }
  // The characters no face holds are reported in the order they appear in the text.
  EXPECT_EQ(pdf.valeur().caracteresNonImprimes, (std::vector<std::string>{"中", "文", "😀"}));
  EXPECT_EQ(avertissementCaracteres(pdf.valeur()),
            "Ces caractères n'ont pas pu être imprimés et apparaissent comme « � » : 中 文 😀.");
  // A request with only printable characters reports none and gives an empty warning.
  const Resultat<documents::DocumentPdf> complet =
      genererPdf(tests::vecteurs("documents/requete_liste.json"));
  ASSERT_TRUE(complet);
  EXPECT_TRUE(complet.valeur().caracteresNonImprimes.empty());
  EXPECT_EQ(avertissementCaracteres(complet.valeur()), "");
}

// The title a viewer shows in its window bar, read back by an independent reader: accents,
// dashes and Arabic letters intact.
TEST_F(DocumentPdf, TitreDuDocumentLuParUnAutreLecteur) {
  for (const char* titre : {"État — Devis chantiers électricité",
                            "Fiche de saisie vierge — Opérations caisse", "Client محمد Électricité"}) {
    json requete = tests::vecteurs("documents/requete_liste.json");
    requete["titre"] = titre;
    const Resultat<documents::DocumentPdf> pdf = genererPdf(requete);
    ASSERT_TRUE(pdf) << pdf.message();
    // -enc UTF-8 makes pdfinfo print the title in UTF-8, so accents and Arabic compare byte for
    // byte.
    std::istringstream info(executer("pdfinfo -enc UTF-8 " + texteUtf8(ecrire(pdf.valeur().octets))).second);
    std::map<std::string, std::string> champs;
    for (std::string ligne; std::getline(info, ligne);) {
      // Each "Key: value" line is split at its first colon, and the padding spaces after the colon
      // are dropped.
      const std::size_t deuxPoints = ligne.find(':');
      if (deuxPoints != std::string::npos)
        champs[ligne.substr(0, deuxPoints)] = ligne.substr(ligne.find_first_not_of(' ', deuxPoints + 1));
    }
    EXPECT_EQ(champs["Title"], titre);
    // The producer field is a fixed string set by the generator.
    EXPECT_EQ(champs["Producer"], "TAVRIX Velorin Pro");
  }
}

// A request missing a required member fails with a message naming that member, and no PDF is
// returned.
TEST_F(DocumentPdf, RequeteMalFormeeSansOctets) {
  json requete = tests::vecteurs("documents/requete_liste.json");
  requete.erase("entetes");
  const Resultat<documents::DocumentPdf> pdf = genererPdf(requete);
  ASSERT_FALSE(pdf);
  EXPECT_EQ(pdf.message(), "Requête de document incomplète : le membre « entetes » manque.");
}

TEST(Polices, CrenageAppliqueALaMesure) {
  const Polices& polices = Polices::chargees();
  const double a = polices.largeur(Face::normale, 10, "A");
  const double v = polices.largeur(Face::normale, 10, "V");
  // At size 10, kerning makes the pair AV more than 0.2 narrower than its two letters measured
  // apart.
  EXPECT_LT(polices.largeur(Face::normale, 10, "AV"), a + v - 0.2);
  // For the same text, the bold face measures wider than the regular one.
  EXPECT_GT(polices.largeur(Face::grasse, 10, "Mesure"), polices.largeur(Face::normale, 10, "Mesure"));
}

}  // namespace
}  // namespace velorin::documents
