#include "core/documents/mise_en_page.hpp"

#include <gtest/gtest.h>

namespace velorin::documents {
namespace {

// Half the font size per character: wide enough for long cells to wrap.
class MesureFixe final : public Mesure {
 public:
  double largeur(Face, double taille, std::string_view texte) const override {
    double n = 0;
    for (unsigned char octet : texte) n += (octet & 0xC0) != 0x80 ? 1 : 0;
    return n * taille / 2;
  }
};

const MesureFixe kMesure;

std::vector<const Texte*> textes(const Page& page) {
  std::vector<const Texte*> liste;
  for (const Element& e : page.elements) {
    if (const auto* t = std::get_if<Texte>(&e)) liste.push_back(t);
  }
  return liste;
}

const Texte* chercher(const Page& page, const std::string& texte) {
  for (const Texte* t : textes(page)) {
    if (t->texte == texte) return t;
  }
  return nullptr;
}

// The pages on which a text appears, from 0.
std::vector<std::size_t> pagesDe(const DescriptionPages& d, const std::string& texte) {
  std::vector<std::size_t> pages;
  for (std::size_t p = 0; p < d.pages.size(); ++p) {
    for (const Texte* t : textes(d.pages[p])) {
      if (t->texte == texte) pages.push_back(p);
    }
  }
  return pages;
}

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
  bool signatureRepoussee = false;
  for (std::size_t n = 1; n <= 70; ++n) {
    RequeteDocument r = requete(n, Orientation::portrait);
    r.ligneTotaux = Ligne{"TOTAL (" + std::to_string(n) + ")", "", "9"};
    const DescriptionPages d = mettreEnPage(r, kMesure, {});
    const std::size_t total = d.pages.size();
    for (std::size_t p = 0; p < total; ++p) {
      const std::string pied =
          "A4 Portrait · Page " + std::to_string(p + 1) + " sur " + std::to_string(total);
      const Texte* t = chercher(d.pages[p], pied);
      ASSERT_NE(t, nullptr) << n << " " << pied;
      EXPECT_NEAR(t->x + kMesure.largeur(t->face, t->taille, t->texte), 595.28 - 28, 1e-9);
      for (const Texte* texte : textes(d.pages[p])) {
        if (texte != t) EXPECT_LT(texte->yBase, 841.89 - 42) << n << " " << texte->texte;
      }
    }
    std::size_t derniereLigne = 0;
    for (std::size_t l = 0; l < n; ++l) {
      const auto pages = pagesDe(d, "L" + std::to_string(l) + "C0");
      ASSERT_EQ(pages.size(), 1u);
      EXPECT_EQ(pagesDe(d, "L" + std::to_string(l) + "C2"), pages) << "ligne coupée " << l;
      derniereLigne = pages[0];
    }
    const auto totaux = pagesDe(d, "TOTAL (" + std::to_string(n) + ")");
    ASSERT_EQ(totaux.size(), 1u);
    std::vector<std::size_t> pagesTableau(totaux[0] + 1);
    for (std::size_t p = 0; p < pagesTableau.size(); ++p) pagesTableau[p] = p;
    EXPECT_EQ(pagesDe(d, "Col1"), pagesTableau) << n;
    const auto lieu = pagesDe(d, "Fait à ________, le 13/12/2026");
    ASSERT_EQ(lieu.size(), 1u);
    EXPECT_EQ(lieu[0], total - 1);
    EXPECT_EQ(pagesDe(d, "Signature et cachet"), lieu);
    EXPECT_EQ(pagesDe(d, "Hervé Ngoma"), lieu);
    signatureRepoussee |= lieu[0] > derniereLigne;
  }
  EXPECT_TRUE(signatureRepoussee) << "aucun cas ne pousse la signature sur une nouvelle page";
}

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
    EXPECT_NEAR(cellule->x, 28 + c.padH, 1e-9);
    EXPECT_NEAR(cellule->yBase, basEntete + c.padV + c.dessus + 0.94 * t, 1e-9);
    const double basCellule = basEntete + 2 * c.padV + c.dessus + c.dessous + 1.2 * t;
    EXPECT_NEAR(suivante->yBase, basCellule + 4.8 + 0.94 * t, 1e-9);
  }
}

TEST(MiseEnPage, LargeursDeColonnesProportionnellesSeulementSiUneParEntete) {
  RequeteDocument r = requete(1, Orientation::portrait, 2);
  r.largeursColonnes = {1, 3};
  EXPECT_NEAR(chercher(mettreEnPage(r, kMesure, {}).pages[0], "L0C1")->x, 28 + 539.0 / 4 + 4.5, 1e-9);
  r.largeursColonnes = {1, 3, 5};
  EXPECT_NEAR(chercher(mettreEnPage(r, kMesure, {}).pages[0], "L0C1")->x, 28 + 539.0 / 2 + 4.5, 1e-9);
}

TEST(MiseEnPage, AlignementHorizontalCelluleColonneTotaux) {
  RequeteDocument r = requete(2, Orientation::portrait, 2);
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
  EXPECT_NEAR(total->x - 28, colonne - (fin("TOTAL (2)") - 28), 1e-9);
  EXPECT_EQ(total->face, Face::grasse);
}

TEST(MiseEnPage, ImagesAjusteesEtAbsentesQuandIllisibles) {
  RequeteDocument r = requete(1, Orientation::portrait);
  r.structure.afficherLogo = true;
  r.structure.apposerSignature = true;
  r.structure.apposerCachet = true;
  const auto images = [](const DescriptionPages& d) {
    std::vector<ImagePlacee> liste;
    for (const Element& e : d.pages.back().elements) {
      if (const auto* i = std::get_if<ImagePlacee>(&e)) liste.push_back(*i);
    }
    return liste;
  };
  const TaillesImages toutes{TailleImage{400, 100}, TailleImage{210, 256}, TailleImage{50, 50}};
  const DescriptionPages d = mettreEnPage(r, kMesure, toutes);
  const auto placees = images(d);
  ASSERT_EQ(placees.size(), 3u);
  EXPECT_EQ(placees[0].role, RoleImage::logo);
  EXPECT_NEAR(placees[0].largeur, 96, 1e-9);
  EXPECT_NEAR(placees[0].hauteur, 24, 1e-9);
  EXPECT_NEAR(placees[0].x + 48, 28 + (539 - 108 - 20) / 2.0 + 10 + 54, 1e-9);
  EXPECT_NEAR(placees[1].hauteur, 64, 1e-9);
  EXPECT_NEAR(placees[1].largeur, 52.5, 1e-9);
  EXPECT_NEAR(placees[2].largeur, 72, 1e-9);
  EXPECT_NEAR(placees[2].x - (placees[1].x + placees[1].largeur), 8, 1e-9);
  EXPECT_NEAR((placees[1].x + placees[2].x + placees[2].largeur) / 2, 567 - 120, 1e-9);
  EXPECT_TRUE(chercher(d.pages.back(), "Signature importée"));
  EXPECT_FALSE(chercher(d.pages.back(), "Signature et cachet"));

  // Images that could not be read, or a setting turned off: the handwritten block.
  const DescriptionPages sans = mettreEnPage(r, kMesure, {});
  EXPECT_TRUE(images(sans).empty());
  EXPECT_TRUE(chercher(sans.pages.back(), "Signature et cachet"));
  r.structure.apposerSignature = r.structure.apposerCachet = false;
  EXPECT_EQ(images(mettreEnPage(r, kMesure, toutes)).size(), 1u);
}

TEST(MiseEnPage, EnteteTitreEtReference) {
  RequeteDocument r = requete(1, Orientation::paysage);
  r.structure.niveaux = {"Département", ""};
  r.structure.mentionsDroite = "République du Congo\nDevise : FCFA (XAF)";
  r.structure.villeSignature = "Brazzaville";
  r.structure.signataireFonction = "";
  r.reference = "ELC-VLN-001";
  const DescriptionPages d = mettreEnPage(r, kMesure, {});
  const Page& page = d.pages[0];
  for (const char* texte :
       {"Élec Services", "Département", "République du Congo", "Devise : FCFA (XAF)", "Réf. : ELC-VLN-001",
        "Date : 13/12/2026", "ÉTAT — DEVIS", "Fait à Brazzaville, le 13/12/2026", "Le Responsable"}) {
    EXPECT_TRUE(chercher(page, texte)) << texte;
  }
  EXPECT_EQ(textes(page).size(), 9u + 3 + 3 + 2 + 1);  // + headers, cells, signature, footer
  const Texte* date = chercher(page, "Date : 13/12/2026");
  EXPECT_NEAR(date->x + kMesure.largeur(date->face, date->taille, date->texte), 28 + 786, 1e-9);
}

}  // namespace
}  // namespace velorin::documents
