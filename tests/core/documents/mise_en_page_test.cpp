/*
 * Checks the page layout that mettreEnPage builds from a RequeteDocument: the brand band,
 * pagination of rows and of the signature block, text too tall for one page, cell font sizes,
 * padding and alignment, column widths, images and the header block. Each test builds a request
 * with requete and lays it out against the fixed-width measure kMesure. It then searches the
 * resulting pages for Texte, Rectangle, Trait or ImagePlacee elements, by exact text or by variant
 * type. Positions are checked against margins of 28 on the left, right and top and 42 at the
 * bottom. A text line's top is taken as yBase − 0.94 × size and its height as 1.2 × size.
 */
#include "core/documents/mise_en_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>

namespace velorin::documents {
namespace {

// Half the font size per character: wide enough for long cells to wrap.
class MesureFixe final : public Mesure {
 public:
  // Counts each byte that is not a UTF-8 continuation byte, so a multi-byte character counts once,
  // and ignores the face. For example "Élec" is five bytes but four characters, so at size 10 it
  // measures 4 × 10 / 2 = 20.
  double largeur(Face, double taille, std::string_view texte) const override {
    double n = 0;
    for (unsigned char octet : texte) n += (octet & 0xC0) != 0x80 ? 1 : 0;
    return n * taille / 2;
  }
};

// One measure shared by every layout call; it holds no state.
const MesureFixe kMesure;

// Returns pointers into the page in element order, skipping every non-text element; they stay
// valid only while the page does.
std::vector<const Texte*> textes(const Page& page) {
  std::vector<const Texte*> liste;
  for (const Element& e : page.elements) {
    if (const auto* t = std::get_if<Texte>(&e)) liste.push_back(t);
  }
  return liste;
}

// Matches the whole string exactly and returns the first such text or nullptr. The tests use the
// result both as a pointer and as a presence flag.
const Texte* chercher(const Page& page, const std::string& texte) {
  for (const Texte* t : textes(page)) {
    if (t->texte == texte) return t;
  }
  return nullptr;
}

// The pages on which a text appears, from 0.
std::vector<std::size_t> pagesDe(const DescriptionPages& d, const std::string& texte) {
  // A page index is pushed once per matching text, so a text printed twice on one page gives that
  // index twice; tests rely on this when they demand a size of 1.
  std::vector<std::size_t> pages;
  for (std::size_t p = 0; p < d.pages.size(); ++p) {
    for (const Texte* t : textes(d.pages[p])) {
      if (t->texte == texte) pages.push_back(p);
    }
  }
  return pages;
}

// Builds a request of `lignes` rows and `colonnes` columns, with headers "Col0"… and cells
// "L<row>C<column>", so every header and cell can be found by its own text. The title and names
// are accented to exercise multi-byte text, and the signature block is switched on.
RequeteDocument requete(std::size_t lignes, Orientation orientation, std::size_t colonnes = 3) {
  RequeteDocument r;
  r.titre = "État — Devis";
  r.dateDocument = "13/12/2026";
  r.structure.nomOrganisme = "Élec Services";
  r.structure.signataireNom = "Hervé Ngoma";
  for (std::size_t c = 0; c < colonnes; ++c) r.entetes.push_back("Col" + std::to_string(c));
  for (std::size_t l = 0; l < lignes; ++l) {
    Ligne ligne;
    for (std::size_t c = 0; c < colonnes; ++c)
      ligne.push_back("L" + std::to_string(l) + "C" + std::to_string(c));
    r.lignes.push_back(ligne);
  }
  r.signable = true;
  r.orientation = orientation;
  return r;
}

// The brand band is the page's first two elements: two rectangles starting at the left margin, the
// second beginning where the first ends. Together they span 399 + 140 = 539 in portrait and 582 +
// 204 = 786 in landscape, the content widths used throughout these tests.
TEST(MiseEnPage, BandeauDeMarqueSelonOrientation) {
  struct Cas {
    Orientation orientation;
    double largeurPage, bleu, or_;
  };
  for (const Cas& c :
       {Cas{Orientation::portrait, 595.28, 399, 140}, Cas{Orientation::paysage, 841.89, 582, 204}}) {
    const DescriptionPages d = mettreEnPage(requete(1, c.orientation), kMesure, {});
    EXPECT_DOUBLE_EQ(d.largeur, c.largeurPage);
    const auto& bleu = std::get<Rectangle>(d.pages[0].elements[0]);
    const auto& dore = std::get<Rectangle>(d.pages[0].elements[1]);
    EXPECT_EQ(bleu.x, 28);
    EXPECT_EQ(bleu.largeur, c.bleu);
    EXPECT_EQ(bleu.couleur, (Couleur{0x1D, 0x3F, 0x91}));
    EXPECT_EQ(dore.x, 28 + c.bleu);
    EXPECT_DOUBLE_EQ(dore.largeur, c.or_);
    EXPECT_EQ(dore.couleur, (Couleur{0xE8, 0xA8, 0x08}));
  }
}

// Whatever the number of rows: header row on every page of the table, every row whole inside the margins,
// the signature block whole on one page after the table, footers counting the pages.
TEST(MiseEnPage, PaginationDesLignesEtDuBlocSignature) {
  // Becomes true once some row count pushes the signature block onto a page after the last table
  // row. Without this flag the loop could pass without ever reaching that case.
  bool signatureRepoussee = false;
  for (std::size_t n = 1; n <= 70; ++n) {
    RequeteDocument r = requete(n, Orientation::portrait);
    // Three cells, one per column; the first carries the row count so each layout's totals row has
    // its own text.
    r.ligneTotaux = Ligne{"TOTAL (" + std::to_string(n) + ")", "", "9"};
    const DescriptionPages d = mettreEnPage(r, kMesure, {});
    const std::size_t total = d.pages.size();
    for (std::size_t p = 0; p < total; ++p) {
      const std::string pied =
          "A4 Portrait · Page " + std::to_string(p + 1) + " sur " + std::to_string(total);
      const Texte* t = chercher(d.pages[p], pied);
      ASSERT_NE(t, nullptr) << n << " " << pied;
      // The footer is right-aligned: its measured end lands on the right margin, 595.28 − 28.
      EXPECT_NEAR(t->x + kMesure.largeur(t->face, t->taille, t->texte), 595.28 - 28, 1e-9);
      for (const Texte* texte : textes(d.pages[p])) {
        // Every other text has its baseline above the bottom margin.
        if (texte != t) EXPECT_LT(texte->yBase, 841.89 - 42) << n << " " << texte->texte;
      }
    }
    std::size_t derniereLigne = 0;
    for (std::size_t l = 0; l < n; ++l) {
      const auto pages = pagesDe(d, "L" + std::to_string(l) + "C0");
      ASSERT_EQ(pages.size(), 1u);
      // The row's last cell sits on the same single page as its first, which shows the row was not
      // split.
      EXPECT_EQ(pagesDe(d, "L" + std::to_string(l) + "C2"), pages) << "ligne coupée " << l;
      derniereLigne = pages[0];
    }
    const auto totaux = pagesDe(d, "TOTAL (" + std::to_string(n) + ")");
    ASSERT_EQ(totaux.size(), 1u);
    // Lists pages 0 through the totals row's page, e.g. {0, 1} when the totals land on page 1. The
    // header must appear exactly once on each of them and on no page after.
    std::vector<std::size_t> pagesTableau(totaux[0] + 1);
    for (std::size_t p = 0; p < pagesTableau.size(); ++p) pagesTableau[p] = p;
    EXPECT_EQ(pagesDe(d, "Col1"), pagesTableau) << n;
    // The signature block's texts all sit on the last page, and only there.
    const auto lieu = pagesDe(d, "Fait à ________, le 13/12/2026");
    ASSERT_EQ(lieu.size(), 1u);
    EXPECT_EQ(lieu[0], total - 1);
    EXPECT_EQ(pagesDe(d, "Signature et cachet"), lieu);
    EXPECT_EQ(pagesDe(d, "Hervé Ngoma"), lieu);
    signatureRepoussee |= lieu[0] > derniereLigne;
  }
  EXPECT_TRUE(signatureRepoussee) << "aucun cas ne pousse la signature sur une nouvelle page";
}

// "w0 w1 w2 …": a text whose words tell whether each came out once and in order.
std::string motsNumerotes(std::size_t n) {
  std::string texte;
  // For n = 3 this gives "w0 w1 w2".
  for (std::size_t i = 0; i < n; ++i) texte += (i ? " w" : "w") + std::to_string(i);
  return texte;
}

// The numbered words of the pages, in page order, then in order down each page.
std::vector<std::string> motsLus(const DescriptionPages& d) {
  std::vector<std::string> mots;
  for (const Page& page : d.pages) {
    std::vector<const Texte*> lignes = textes(page);
    // Sorting by baseline reads each page top to bottom; the stable sort keeps texts that share a
    // baseline in element order.
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const Texte* a, const Texte* b) { return a->yBase < b->yBase; });
    for (const Texte* t : lignes) {
      std::istringstream flux(t->texte);
      // Splits on whitespace and keeps only tokens of a w or W followed by a digit. These are
      // written back with a lower-case w, so the capitalised title compares like the rest.
      for (std::string mot; flux >> mot;) {
        // The title prints in capitals.
        if (mot.size() > 1 && (mot[0] == 'w' || mot[0] == 'W') &&
            std::isdigit(static_cast<unsigned char>(mot[1])))
          mots.push_back("w" + mot.substr(1));
      }
    }
  }
  return mots;
}

// Whatever is too tall for a page continues on the next one: every word printed once, in order,
// and every line of text inside the printable area (the footer alone inside the bottom margin).
TEST(MiseEnPage, TexteTropHautPourUnePageContinueSurLaSuivante) {
  const std::string long_ = motsNumerotes(1800);  // about 10,000 characters
  struct Cas {
    const char* nom;
    std::function<void(RequeteDocument&)> remplir;
    // mots defaults to the 1800 words of long_; the mentions case sets its own 150.
    std::size_t pagesMin, mots = 1800;
  };
  // Each case puts the long text in one place of a three-row request: a body cell, the header's
  // right-hand mentions as 150 lines, the title, or the signer's function. pagesMin is the fewest
  // pages the layout must take.
  const Cas cas[] = {
      {"cellule", [&](RequeteDocument& r) { r.lignes[1][1] = long_; }, 3},
      {"cellule en paysage",
       [&](RequeteDocument& r) {
         r.orientation = Orientation::paysage;
         r.lignes[1][2] = long_;
       },
       3},
      {"mentions de l'en-tête",
       [&](RequeteDocument& r) {
         std::string mentions;
         for (std::size_t i = 0; i < 150; ++i) mentions += (i ? "\nw" : "w") + std::to_string(i);
         r.structure.mentionsDroite = mentions;
       },
       2, 150},
      {"titre", [&](RequeteDocument& r) { r.titre = long_; }, 2},
      {"fonction du signataire", [&](RequeteDocument& r) { r.structure.signataireFonction = long_; }, 2},
  };
  for (const Cas& c : cas) {
    RequeteDocument r = requete(3, Orientation::portrait);
    c.remplir(r);
    const DescriptionPages d = mettreEnPage(r, kMesure, {});
    EXPECT_GE(d.pages.size(), c.pagesMin) << c.nom;
    const std::vector<std::string> mots = motsLus(d);
    // Every numbered word must be read back exactly once and in order; a count mismatch means a
    // word was dropped or repeated across a page break.
    ASSERT_EQ(mots.size(), c.mots) << c.nom;
    for (std::size_t i = 0; i < mots.size(); ++i) ASSERT_EQ(mots[i], "w" + std::to_string(i)) << c.nom;
    const double basPage = d.hauteur - 42;
    for (std::size_t p = 0; p < d.pages.size(); ++p) {
      for (const Texte* t : textes(d.pages[p])) {
        // The footer is the one text allowed inside the bottom margin.
        if (t->texte.find(" · Page ") != std::string::npos) continue;
        // Both the line's top and its bottom, 1.2 × size lower, must lie between the top margin 28
        // and hauteur − 42, with 1e-9 of slack for rounding.
        const double haut = t->yBase - 0.94 * t->taille;
        EXPECT_GE(haut, 28 - 1e-9) << c.nom << " page " << p + 1;
        EXPECT_LE(haut + 1.2 * t->taille, basPage + 1e-9)
            << c.nom << " page " << p + 1 << " " << t->texte.substr(0, 20);
        EXPECT_GE(t->x, 28 - 1e-9) << c.nom;
        // The right limit is 28 plus the content width, chosen by comparing the page's sides: 786
        // in landscape, 539 in portrait.
        EXPECT_LE(t->x + kMesure.largeur(t->face, t->taille, t->texte),
                  28 + (d.largeur > d.hauteur ? 786 : 539) + 1e-9)
            << c.nom;
      }
    }
  }
}

// A split row keeps its table: on every page it reaches, the header row first and the rules
// closing the table above the margin; the rows after it follow on the last page.
TEST(MiseEnPage, LigneCoupeeSousEnTeteRepete) {
  RequeteDocument r = requete(3, Orientation::portrait);
  // Only the middle cell of row 1 is long, so that row alone must stretch over at least three
  // pages.
  r.lignes[1][1] = motsNumerotes(1800);
  const DescriptionPages d = mettreEnPage(r, kMesure, {});
  ASSERT_GE(d.pages.size(), 3u);
  for (std::size_t p = 0; p < d.pages.size(); ++p) {
    // Col1 must appear on every page, one header row per page the table reaches.
    EXPECT_EQ(pagesDe(d, "Col1").size(), d.pages.size()) << p;
    for (const Element& e : d.pages[p].elements) {
      // Every rule, including those closing the table before a break, ends no lower than the
      // bottom margin.
      if (const auto* t = std::get_if<Trait>(&e)) EXPECT_LE(std::max(t->y1, t->y2), d.hauteur - 42 + 1e-9);
    }
  }
  EXPECT_EQ(pagesDe(d, "L0C1"), std::vector<std::size_t>{0});
  EXPECT_EQ(pagesDe(d, "L1C0"), std::vector<std::size_t>{0});  // the short cell stays at the row's start
  // The row after the split one starts on the last page.
  EXPECT_EQ(pagesDe(d, "L2C1"), std::vector<std::size_t>{d.pages.size() - 1});
}

// Body cells shrink as columns are added: in landscape 8 columns print at 8 and 7 at 8.5, in
// portrait 6 columns print at 8.2 and 5 at 9. The header cell is bold in every case.
TEST(MiseEnPage, TaillesDesCellulesSelonColonnesEtOrientation) {
  struct Cas {
    Orientation orientation;
    std::size_t colonnes;
    double taille;
  };
  const Cas cas[] = {{Orientation::paysage, 8, 8},
                     {Orientation::paysage, 7, 8.5},
                     {Orientation::portrait, 6, 8.2},
                     {Orientation::portrait, 5, 9}};
  for (const Cas& c : cas) {
    const DescriptionPages d = mettreEnPage(requete(1, c.orientation, c.colonnes), kMesure, {});
    EXPECT_EQ(chercher(d.pages[0], "L0C0")->taille, c.taille) << c.colonnes;
    EXPECT_EQ(chercher(d.pages[0], "Col0")->face, Face::grasse);
  }
}

// A one-column table: the body cell's text sits after the header row, its padding and the room
// its vertical alignment adds above it.
TEST(MiseEnPage, RembourrageEtAlignementVerticalDesCellules) {
  struct Cas {
    Orientation orientation;
    Densite densite;
    AlignementV v;
    double padH, padV, dessus, dessous;
  };
  // padH and padV are the expected horizontal and vertical padding for each density and
  // orientation. dessus and dessous are the room the vertical alignment adds above and below the
  // text. For confort and milieu in portrait, the baseline sits 7.2 + 4 + 0.94 × 9 = 19.66 below
  // the header's bottom, and the row is 2 × 7.2 + 4 + 4 + 1.2 × 9 = 33.2 tall.
  const Cas cas[] = {
      {Orientation::portrait, Densite::normal, AlignementV::milieu, 4.5, 4.8, 0, 0},
      {Orientation::paysage, Densite::normal, AlignementV::haut, 5, 4.8, 0, 5},
      {Orientation::portrait, Densite::compact, AlignementV::bas, 3.5, 3, 3, 0},
      {Orientation::portrait, Densite::confort, AlignementV::milieu, 7, 7.2, 4, 4},
      {Orientation::paysage, Densite::confort, AlignementV::bas, 7.5, 7.2, 8, 0},
  };
  for (const Cas& c : cas) {
    RequeteDocument r = requete(2, c.orientation, 1);
    r.signable = false;
    // The setting covers row 0, column 0 only, so row 1 keeps the normal padding of 4.8 that the
    // next-row check adds above it.
    r.alignementsCellules = {{AlignementCellule{AlignementH::gauche, c.v, c.densite}}};
    const DescriptionPages d = mettreEnPage(r, kMesure, {});
    const Texte* entete = chercher(d.pages[0], "Col0");
    const Texte* cellule = chercher(d.pages[0], "L0C0");
    const Texte* suivante = chercher(d.pages[0], "L1C0");
    const double taille = 9;  // portrait or landscape, one column
    const double taillePaysage = 8.5;
    const double t = c.orientation == Orientation::portrait ? taille : taillePaysage;
    // The header row keeps the table's normal padding.
    const double basEntete = entete->yBase - 0.94 * t + t * 1.2 + 4.8;
    // Left-aligned, so the text starts at the margin plus the horizontal padding.
    EXPECT_NEAR(cellule->x, 28 + c.padH, 1e-9);
    EXPECT_NEAR(cellule->yBase, basEntete + c.padV + c.dessus + 0.94 * t, 1e-9);
    const double basCellule = basEntete + 2 * c.padV + c.dessus + c.dessous + 1.2 * t;
    EXPECT_NEAR(suivante->yBase, basCellule + 4.8 + 0.94 * t, 1e-9);
  }
}

TEST(MiseEnPage, LargeursDeColonnesProportionnellesSeulementSiUneParEntete) {
  RequeteDocument r = requete(1, Orientation::portrait, 2);
  r.largeursColonnes = {1, 3};
  // With weights {1, 3} on two columns the first gets 539 / 4 = 134.75, so the second column's
  // text starts at 28 + 134.75 + 4.5 = 167.25.
  EXPECT_NEAR(chercher(mettreEnPage(r, kMesure, {}).pages[0], "L0C1")->x, 28 + 539.0 / 4 + 4.5, 1e-9);
  // Three weights for two headers are ignored and the columns share the width equally: 28 + 269.5
  // + 4.5.
  r.largeursColonnes = {1, 3, 5};
  EXPECT_NEAR(chercher(mettreEnPage(r, kMesure, {}).pages[0], "L0C1")->x, 28 + 539.0 / 2 + 4.5, 1e-9);
}

TEST(MiseEnPage, AlignementHorizontalCelluleColonneTotaux) {
  RequeteDocument r = requete(2, Orientation::portrait, 2);
  // The settings cover column 0 only: right for its body cells, centred for its header, and left
  // for row 0's cell, so each cell shows which level wins.
  r.alignements = {AlignementH::droite};
  r.alignementsEntetes = {AlignementCellule{AlignementH::centre, {}, {}}};
  r.alignementsCellules = {{AlignementCellule{AlignementH::gauche, {}, {}}}};
  r.ligneTotaux = Ligne{"TOTAL (2)", ""};
  const DescriptionPages d = mettreEnPage(r, kMesure, {});
  const Page& page = d.pages[0];
  const double colonne = 539.0 / 2;
  const auto fin = [&](const char* texte) {
    const Texte* t = chercher(page, texte);
    return t->x + kMesure.largeur(t->face, t->taille, t->texte);
  };
  EXPECT_NEAR(chercher(page, "L0C0")->x, 28 + 4.5, 1e-9);            // its own setting
  EXPECT_NEAR(fin("L1C0"), 28 + colonne - 4.5, 1e-9);                // its column's
  EXPECT_NEAR(chercher(page, "L1C1")->x, 28 + colonne + 4.5, 1e-9);  // neither: left
  const Texte* total = chercher(page, "TOTAL (2)");                  // as its header: centred
  // Centred means equal gaps: the space from the column's left edge to the text equals the space
  // from the text's end to the column's right edge at 28 + 269.5.
  EXPECT_NEAR(total->x - 28, colonne - (fin("TOTAL (2)") - 28), 1e-9);
  EXPECT_EQ(total->face, Face::grasse);
}

TEST(MiseEnPage, ImagesAjusteesEtAbsentesQuandIllisibles) {
  RequeteDocument r = requete(1, Orientation::portrait);
  r.structure.afficherLogo = true;
  r.structure.apposerSignature = true;
  r.structure.apposerCachet = true;
  // Only the last page's images are collected; with one row, all three are expected there.
  const auto images = [](const DescriptionPages& d) {
    std::vector<ImagePlacee> liste;
    for (const Element& e : d.pages.back().elements) {
      if (const auto* i = std::get_if<ImagePlacee>(&e)) liste.push_back(*i);
    }
    return liste;
  };
  // Intrinsic sizes of the three images. The expected results show each one scaled with its
  // proportions kept: 400 × 100 becomes 96 × 24, 210 × 256 becomes 52.5 × 64 (210 × 64 / 256), and
  // the 50 × 50 square grows to 72 wide.
  const TaillesImages toutes{TailleImage{400, 100}, TailleImage{210, 256}, TailleImage{50, 50}};
  const DescriptionPages d = mettreEnPage(r, kMesure, toutes);
  const auto placees = images(d);
  ASSERT_EQ(placees.size(), 3u);
  EXPECT_EQ(placees[0].role, RoleImage::logo);
  EXPECT_NEAR(placees[0].largeur, 96, 1e-9);
  EXPECT_NEAR(placees[0].hauteur, 24, 1e-9);
  // The logo's centre (x + 48, half its width) is expected at 28 + (539 − 108 − 20) / 2 + 10 + 54
  // = 297.5.
  EXPECT_NEAR(placees[0].x + 48, 28 + (539 - 108 - 20) / 2.0 + 10 + 54, 1e-9);
  EXPECT_NEAR(placees[1].hauteur, 64, 1e-9);
  EXPECT_NEAR(placees[1].largeur, 52.5, 1e-9);
  EXPECT_NEAR(placees[2].largeur, 72, 1e-9);
  // The second and third images sit 8 apart and, taken as a pair, are centred on 567 − 120 = 447.
  EXPECT_NEAR(placees[2].x - (placees[1].x + placees[1].largeur), 8, 1e-9);
  EXPECT_NEAR((placees[1].x + placees[2].x + placees[2].largeur) / 2, 567 - 120, 1e-9);
  EXPECT_TRUE(chercher(d.pages.back(), "Signature importée"));
  EXPECT_FALSE(chercher(d.pages.back(), "Signature et cachet"));

  // Images that could not be read, or a setting turned off: the handwritten block.
  const DescriptionPages sans = mettreEnPage(r, kMesure, {});
  EXPECT_TRUE(images(sans).empty());
  EXPECT_TRUE(chercher(sans.pages.back(), "Signature et cachet"));
  r.structure.apposerSignature = r.structure.apposerCachet = false;
  // With signature and stamp turned off, only one image remains even though all three sizes are
  // given.
  EXPECT_EQ(images(mettreEnPage(r, kMesure, toutes)).size(), 1u);
}

TEST(MiseEnPage, EnteteTitreEtReference) {
  RequeteDocument r = requete(1, Orientation::paysage);
  // The empty second level must print nothing; the exact text count below leaves no room for it.
  r.structure.niveaux = {"Département", ""};
  // The mentions split at the newline into two texts.
  r.structure.mentionsDroite = "République du Congo\nDevise : FCFA (XAF)";
  r.structure.villeSignature = "Brazzaville";
  // An empty function falls back to "Le Responsable".
  r.structure.signataireFonction = "";
  r.reference = "ELC-VLN-001";
  const DescriptionPages d = mettreEnPage(r, kMesure, {});
  const Page& page = d.pages[0];
  // The title is expected upper-cased, accented letters included.
  for (const char* texte :
       {"Élec Services", "Département", "République du Congo", "Devise : FCFA (XAF)", "Réf. : ELC-VLN-001",
        "Date : 13/12/2026", "ÉTAT — DEVIS", "Fait à Brazzaville, le 13/12/2026", "Le Responsable"}) {
    EXPECT_TRUE(chercher(page, texte)) << texte;
  }
  EXPECT_EQ(textes(page).size(), 9u + 3 + 3 + 2 + 1);  // + headers, cells, signature, footer
  const Texte* date = chercher(page, "Date : 13/12/2026");
  // The date ends on the right edge of the landscape content width, 28 + 786.
  EXPECT_NEAR(date->x + kMesure.largeur(date->face, date->taille, date->texte), 28 + 786, 1e-9);
}

}  // namespace
}  // namespace velorin::documents
