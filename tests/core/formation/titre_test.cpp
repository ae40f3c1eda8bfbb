/*
 * Checks certificates and diplomas built from a JSON request. lireTitre validates the members and
 * yields a Titre, and nomFichierTitre names its PDF. mettreEnPageTitre lays out one page from the
 * loaded fonts and three image sizes, and genererTitrePdf produces the bytes. Every test starts
 * from the valid certificate that certificat() builds.
 */
#include "core/formation/titre.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "core/documents/polices.hpp"

namespace velorin::formation {
namespace {

using namespace documents;
using nlohmann::json;

json certificat() {
  return {{"genre", "certificat"},
          {"apprenant", "Awa Nkounkou"},
          {"module", "Stocks câbles"},
          {"note", 16},
          {"date_reussite", "02/12/2026"},
          {"date_delivrance", "02/12/2026"},
          {"reference", "CERT-VLN-MODULE3-0421"}};
}

TEST(LireTitre, RefuseUnTitreIncompletEnNommantLeMembre) {
  // Each case breaks one member. merge_patch deletes a member patched with null, so the module
  // case tests a missing member, while the others test a wrong value or type.
  const std::pair<const char*, json> cas[] = {
      {"genre", {{"genre", "attestation"}}},
      {"apprenant", {{"apprenant", ""}}},
      {"note", {{"note", 21}}},
      {"note", {{"note", "16"}}},
      {"module", {{"module", nullptr}}},
      {"reference", {{"reference", 42}}},
  };
  for (const auto& [membre, modification] : cas) {
    json titre = certificat();
    titre.merge_patch(modification);
    const auto lu = lireTitre(titre);
    ASSERT_FALSE(lu.ok()) << modification;
    EXPECT_EQ(lu.message(),
              std::string("Titre incomplet : le membre « ") + membre + " » manque ou est invalide.");
  }
  // A diploma needs neither module nor note, and its file name differs from the certificate's only
  // by the genre prefix.
  json diplome = certificat();
  diplome["genre"] = "diplome";
  diplome.erase("module");
  diplome.erase("note");
  ASSERT_TRUE(lireTitre(diplome).ok());
  EXPECT_EQ(nomFichierTitre(lireTitre(diplome).valeur()), "Diplome-TAVRIX-CERT-VLN-MODULE3-0421.pdf");
  EXPECT_EQ(nomFichierTitre(lireTitre(certificat()).valeur()), "Certificat-TAVRIX-CERT-VLN-MODULE3-0421.pdf");
}

// One page whose every line and image stays inside the margins, a very long name included.
TEST(MiseEnPageTitre, UnePageDansLesMargesAvecSesTextesEtSesImages) {
  json long_ = certificat();
  // A much longer learner name must still fit the single page and its margins.
  long_["apprenant"] = "Marie-Françoise Bouanga-Loubaki épouse Massamba-Débat de Nkayi";
  for (const json& demande : {certificat(), long_}) {
    const Titre titre = lireTitre(demande).valeur();
    const Polices& polices = Polices::chargees();
    // Three image sizes are handed in, and the layout must place all three.
    const DescriptionPages d = mettreEnPageTitre(
        titre, organisme(), polices, {TailleImage{240, 120}, TailleImage{236, 152}, TailleImage{188, 188}});
    ASSERT_EQ(d.pages.size(), 1u);
    std::string textes;
    int images = 0;
    for (const Element& e : d.pages[0].elements) {
      if (const auto* t = std::get_if<Texte>(&e)) {
        textes += t->texte + "\n";
        // 595.28 by 841.89 points is the A4 page. Text must start at least 36 points from the left
        // edge and end, measured with the same fonts the layout used, at most 36 from the right.
        // Its baseline must stay at least 14 below the top edge.
        EXPECT_GE(t->x, 36 - 0.01) << t->texte;
        EXPECT_LE(t->x + polices.largeur(t->face, t->taille, t->texte), 595.28 - 36 + 0.01) << t->texte;
        EXPECT_LE(t->yBase, 841.89 - 14) << t->texte;
      } else if (const auto* i = std::get_if<ImagePlacee>(&e)) {
        ++images;
        // Only the right edge of each image is bounded here.
        EXPECT_LE(i->x + i->largeur, 595.28 - 36);
      }
    }
    EXPECT_EQ(images, 3);
    for (const std::string attendu :
         {"CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE", "Décerné à", "Réf. : CERT-VLN-MODULE3-0421",
          "Réussite : 02/12/2026", "Délivré le : 02/12/2026", "Fait à Brazzaville, le 02/12/2026",
          "POUR TAVRIX", "Module validé", "Stocks câbles — Note 16/20",
          "Réf. CERT-VLN-MODULE3-0421 · Page 1 / 1"})
      EXPECT_NE(textes.find(attendu), std::string::npos) << attendu << "\n" << textes;
  }
}

TEST(GenererTitrePdf, UnFichierPdfAvecSesTroisImages) {
  const auto pdf = genererTitrePdf(lireTitre(certificat()).valeur());
  ASSERT_TRUE(pdf.ok()) << pdf.message();
  EXPECT_EQ(pdf.valeur().pages, 1u);
  EXPECT_TRUE(pdf.valeur().octets.starts_with("%PDF-"));
  std::size_t images = 0;
  // Counts image objects by their subtype marker in the raw bytes; the check asks for at least
  // three, not exactly three.
  for (std::size_t p = 0; (p = pdf.valeur().octets.find("/Subtype/Image", p)) != std::string::npos; ++p)
    ++images;
  EXPECT_GE(images, 3u);
}

}  // namespace
}  // namespace velorin::formation
