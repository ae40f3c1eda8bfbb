/*
 * Lays a list statement out as A4 pages of positioned elements: lines, texts, rectangles and
 * placed images. Composition keeps one vertical cursor, y_, on the last page, and composer calls
 * the parts top to bottom in a fixed order: band, header, double rule, title, table, optional
 * signature, then footers. The footers come last because they print the page count. Blocks go
 * through placerEnFlux, which moves what crosses the bottom margin to a new page. The table
 * paginates row by row, repeating its header row, and closes each page's part with its rules.
 */
#include "core/documents/mise_en_page.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/documents/blocs_texte.hpp"
#include "core/documents/coupure_lignes.hpp"
#include "core/documents/majuscules.hpp"

namespace velorin::documents {
namespace {

constexpr Couleur kRegleExterne{0x64, 0x74, 0x8B};
constexpr Couleur kTotaux{0xE4, 0xE7, 0xEC};
constexpr Couleur kBlanc{0xFF, 0xFF, 0xFF};

constexpr double kMarge = 28;
// The bottom margin is larger than the others because the footers sit in it, below bas().
constexpr double kMargeBas = 42;
constexpr double kLargeurSignature = 240;
constexpr double kLargeurLogo = 108;
constexpr double kEcartEntete = 10;
// A blank to write the city on when none is set.
constexpr const char* kPlaceVide = "________";

struct Geometrie {
  // Page width and height, and the usable width between the 28-point side margins: 595.28 − 56 =
  // 539.28, kept as 539 (786 in landscape).
  double largeur, hauteur, utile;
};

Geometrie geometrie(Orientation orientation) {
  if (orientation == Orientation::paysage) return {841.89, 595.28, 786};
  return {595.28, 841.89, 539};
}

struct Cellule {
  // The wrapped lines of one cell, its horizontal alignment, its paddings, and the room added
  // above and below the text for vertical alignment.
  std::vector<std::string> lignes;
  AlignementH h;
  double padH, padV, dessus, dessous;
};

struct Rangee {
  std::vector<Cellule> cellules;
  Face face;
  Couleur couleurTexte;
  std::optional<Couleur> fond;
  // The height of the tallest cell, set by mesurer; it must be recomputed whenever lines change.
  double hauteur = 0;
};

double paddingHorizontal(Densite d, Orientation o) {
  const double base = d == Densite::compact ? 3.5 : d == Densite::confort ? 7.5 : 5;
  // Portrait takes half a point off, never going below 3.5: normal 5 becomes 4.5, compact stays
  // 3.5.
  return o == Orientation::portrait ? std::max(3.5, base - 0.5) : base;
}

double paddingVertical(Densite d) { return d == Densite::compact ? 3 : d == Densite::confort ? 7.2 : 4.8; }

void decaler(Element& element, double dy) {
  std::visit(
      [dy](auto& e) {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, Trait>) {
          e.y1 += dy;
          e.y2 += dy;
        } else if constexpr (std::is_same_v<T, Texte>) {
          e.yBase += dy;
        } else {
          e.y += dy;
        }
      },
      element);
}

// Top and bottom of what an element paints; a line of text takes its whole line box.
std::pair<double, double> etendue(const Element& element) {
  return std::visit(
      [](const auto& e) -> std::pair<double, double> {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, Trait>) {
          // A rule's thickness spreads half above and half below its line.
          return {std::min(e.y1, e.y2) - e.epaisseur / 2, std::max(e.y1, e.y2) + e.epaisseur / 2};
        } else if constexpr (std::is_same_v<T, Texte>) {
          const double haut = e.yBase - e.taille * kBaseLigne;
          return {haut, haut + e.taille * kInterligne};
        } else {
          return {e.y, e.y + e.hauteur};
        }
      },
      element);
}

class Composition {
 public:
  // The arguments are held by reference, so they must outlive the composition, as they do in
  // mettreEnPage.
  Composition(const RequeteDocument& requete, const Mesure& mesure, const TaillesImages& images)
      : r_(requete), mesure_(mesure), images_(images), g_(geometrie(requete.orientation)) {
    description_.largeur = g_.largeur;
    description_.hauteur = g_.hauteur;
    description_.titre = requete.titre;
  }

  DescriptionPages composer() {
    nouvellePage();
    bandeau();
    entete();
    doubleFilet();
    titre();
    tableau();
    if (r_.signable) signature();
    pieds();
    return std::move(description_);
  }

 private:
  std::vector<Element>& elements() { return description_.pages.back().elements; }
  double bas() const { return g_.hauteur - kMargeBas; }
  double droite() const { return kMarge + g_.utile; }

  void nouvellePage() {
    description_.pages.emplace_back();
    y_ = kMarge;
  }

  // Elements laid out from 0 down, `hauteur` tall, placed from the current height on: what
  // would cross the bottom margin goes to the next page, the rest of the block after it.
  void placerEnFlux(std::vector<Element> bloc, double hauteur) {
    if (y_ + hauteur > bas()) {
      // Sorting by top, done only when the block overflows, puts elements in page order, so that
      // once one moves to the next page, those after it follow; stable keeps the drawing order of
      // equal tops.
      std::stable_sort(bloc.begin(), bloc.end(), [](const Element& a, const Element& b) {
        return etendue(a).first < etendue(b).first;
      });
    }
    double decalage = y_;
    for (Element& element : bloc) {
      const auto [haut, basElement] = etendue(element);
      // An element that already starts at the top margin is not moved, even when taller than the
      // page, so there is no loop of empty pages. Otherwise the offset puts its top at kMarge, and
      // later elements keep their distance to it.
      if (basElement + decalage > bas() && haut + decalage > kMarge) {
        nouvellePage();
        decalage = kMarge - haut;
      }
      decaler(element, decalage);
      elements().push_back(std::move(element));
    }
    // The cursor goes below the block as placed, on whichever page the block ended.
    y_ = decalage + hauteur;
  }

  Bloc bloc(const std::vector<std::string>& textes, Face face, double taille, Couleur couleur,
            double largeurMax) const {
    return documents::bloc(mesure_, textes, face, taille, couleur, largeurMax);
  }

  void poser(const Bloc& b, double x, double largeur, AlignementH h, double yHaut,
             std::vector<Element>& vers) const {
    documents::poser(b, mesure_, x, largeur, h, yHaut, vers);
  }

  void bandeau() {
    // In portrait, 0.74 × 539 = 398.86, so 399 points of kBleu and 140 of kOr, both 5 tall.
    const double bleu = std::round(0.74 * g_.utile);
    elements().push_back(Rectangle{kMarge, y_, bleu, 5, kBleu});
    elements().push_back(Rectangle{kMarge + bleu, y_, g_.utile - bleu, 5, kOr});
    y_ += 5 + 10;
  }

  void entete() {
    const Identite& s = r_.structure;
    // Two text columns with the logo and two gaps between them: in portrait, (539 − 108 − 20) / 2
    // = 205.5 points each.
    const double colonne = (g_.utile - kLargeurLogo - 2 * kEcartEntete) / 2;
    std::vector<std::string> gauche;
    if (!s.nomOrganisme.empty()) gauche.push_back(s.nomOrganisme);
    for (const std::string& niveau : s.niveaux) {
      if (!niveau.empty()) gauche.push_back(niveau);
    }
    std::vector<std::string> droite;
    if (!s.mentionsDroite.empty()) droite.push_back(s.mentionsDroite);
    if (!r_.reference.empty()) droite.push_back("Réf. : " + r_.reference);
    // The date line is always present, so the right block is never empty.
    droite.push_back("Date : " + r_.dateDocument);
    const Bloc blocGauche = bloc(gauche, Face::grasse, 9.5, kBleu, colonne);
    const Bloc blocDroite = bloc(droite, Face::normale, 8.5, kMeta, colonne);
    std::vector<Element> bloc;
    poser(blocGauche, kMarge, colonne, AlignementH::gauche, 0, bloc);
    const double xDroite = kMarge + colonne + kEcartEntete + kLargeurLogo + kEcartEntete;
    poser(blocDroite, xDroite, colonne, AlignementH::droite, 0, bloc);
    // The header is as tall as its tallest part, text block or logo, and the logo sits centred in
    // its 108-point slot.
    double hauteur = std::max(blocGauche.hauteur(), blocDroite.hauteur());
    if (s.afficherLogo && images_.logo) {
      const TailleImage logo = ajuster(*images_.logo, kCadreLogo.largeur, kCadreLogo.hauteur);
      const double xCentre = kMarge + colonne + kEcartEntete;
      bloc.push_back(ImagePlacee{RoleImage::logo, xCentre + (kLargeurLogo - logo.largeur) / 2, 0,
                                 logo.largeur, logo.hauteur});
      hauteur = std::max(hauteur, logo.hauteur);
    }
    placerEnFlux(std::move(bloc), hauteur);
    y_ += 10;
  }

  void doubleFilet() {
    placerEnFlux({Trait{kMarge, 0, droite(), 0, 1.5, kBleu}, Trait{kMarge, 3, droite(), 3, 0.8, kOr}},
                 3 + 0.4);
    y_ += 14;
  }

  void titre() {
    const Bloc b = bloc({enMajuscules(r_.titre)}, Face::grasse, 13.5, kTexte, g_.utile);
    std::vector<Element> lignes;
    poser(b, kMarge, g_.utile, AlignementH::centre, 0, lignes);
    placerEnFlux(std::move(lignes), b.hauteur());
    y_ += 12;
  }

  // --- table

  std::vector<double> largeursColonnes() const {
    const std::size_t n = r_.entetes.size();
    const std::vector<double>& demandees = r_.largeursColonnes;
    const double somme = std::accumulate(demandees.begin(), demandees.end(), 0.0);
    // Requested widths are used only when there is one per column and their sum is positive, and
    // they are scaled to fill the width: [1, 3] in portrait gives 134.75 and 404.25. Otherwise the
    // columns share the width equally.
    if (demandees.size() != n || somme <= 0) return std::vector<double>(n, g_.utile / static_cast<double>(n));
    std::vector<double> largeurs;
    for (double l : demandees) largeurs.push_back(l / somme * g_.utile);
    return largeurs;
  }

  double tailleCellules() const {
    const std::size_t n = r_.entetes.size();
    // Many columns get a smaller size: 8 points from 8 columns in landscape, and 8.2 from 6 in
    // portrait.
    if (r_.orientation == Orientation::paysage) return n >= 8 ? 8 : 8.5;
    return n >= 6 ? 8.2 : 9;
  }

  AlignementH alignementColonne(std::size_t i) const {
    return i < r_.alignements.size() ? r_.alignements[i] : AlignementH::gauche;
  }

  const AlignementCellule* propreEntete(std::size_t i) const {
    return i < r_.alignementsEntetes.size() ? &r_.alignementsEntetes[i] : nullptr;
  }

  AlignementH alignementEntete(std::size_t i) const {
    const AlignementCellule* propre = propreEntete(i);
    return propre && propre->h ? *propre->h : alignementColonne(i);
  }

  // The table has no vertical alignment of its own: a cell gets it from room added above or
  // below its text.
  Cellule cellule(const std::string& texte, const AlignementCellule* propre, AlignementH colonne,
                  double largeur, Face face) const {
    // A cell's own settings win over the table and column ones, each setting taken apart: padding
    // density, vertical alignment, horizontal alignment.
    const Densite d = propre && propre->pad ? *propre->pad : r_.densiteTableau;
    const AlignementV v = propre && propre->v ? *propre->v : AlignementV::milieu;
    const double c = d == Densite::confort ? 4 : d == Densite::compact ? 1.5 : 2.5;
    Cellule cel{{},
                propre && propre->h ? *propre->h : colonne,
                paddingHorizontal(d, r_.orientation),
                paddingVertical(d),
                0,
                0};
    // Top alignment puts 2c below the text and bottom alignment 2c above it; middle alignment
    // splits c on each side, but only in confort, where c is 4.
    if (v == AlignementV::haut) {
      cel.dessous = 2 * c;
    } else if (v == AlignementV::bas) {
      cel.dessus = 2 * c;
    } else if (d == Densite::confort) {
      cel.dessus = cel.dessous = c;
    }
    const double taille = tailleCellules();
    // Lines are wrapped to the width inside the paddings, with at least 1 point.
    cel.lignes = couperLignes(texte, std::max(1.0, largeur - 2 * cel.padH),
                              [&](std::string_view t) { return mesure_.largeur(face, taille, t); });
    return cel;
  }

  double hauteurLigne() const { return tailleCellules() * kInterligne; }

  Rangee rangee(std::vector<Cellule> cellules, Face face, Couleur texte, std::optional<Couleur> fond) const {
    Rangee r{std::move(cellules), face, texte, fond};
    mesurer(r);
    return r;
  }

  void mesurer(Rangee& r) const {
    r.hauteur = 0;
    for (const Cellule& c : r.cellules) {
      // Two lines in normal density take 2 × 4.8 + 2 × hauteurLigne(), and the row takes the
      // height of its tallest cell.
      r.hauteur = std::max(r.hauteur, 2 * c.padV + c.dessus + c.dessous +
                                          static_cast<double>(c.lignes.size()) * hauteurLigne());
    }
  }

  // The row cut so that its first part is at most `place` tall: each cell keeps the lines that
  // fit, the rest of its text going to the second part. The first part is empty when no line fits.
  std::pair<Rangee, Rangee> couper(const Rangee& r, double place) const {
    Rangee ici = r, reste = r;
    for (std::size_t i = 0; i < r.cellules.size(); ++i) {
      const Cellule& c = r.cellules[i];
      const double libre = place - 2 * c.padV - c.dessus - c.dessous;
      const auto tiennent =
          static_cast<std::size_t>(std::max(0.0, std::floor(libre / hauteurLigne() + 1e-9)));
      const auto coupure =
          c.lignes.begin() + static_cast<std::ptrdiff_t>(std::min(tiennent, c.lignes.size()));
      ici.cellules[i].lignes.assign(c.lignes.begin(), coupure);
      reste.cellules[i].lignes.assign(coupure, c.lignes.end());
    }
    mesurer(ici);
    mesurer(reste);
    return {std::move(ici), std::move(reste)};
  }

  static bool vide(const Rangee& r) {
    return std::all_of(r.cellules.begin(), r.cellules.end(),
                       [](const Cellule& c) { return c.lignes.empty(); });
  }

  void poserRangee(const Rangee& rangee) {
    if (rangee.fond) elements().push_back(Rectangle{kMarge, y_, g_.utile, rangee.hauteur, *rangee.fond});
    double x = kMarge;
    for (std::size_t i = 0; i < rangee.cellules.size(); ++i) {
      const Cellule& c = rangee.cellules[i];
      const Bloc b{c.lignes, rangee.face, tailleCellules(), rangee.couleurTexte};
      // Each cell is posed inside its paddings, with its top lowered by the room set for vertical
      // alignment.
      poser(b, x + c.padH, largeurs_[i] - 2 * c.padH, c.h, y_ + c.padV + c.dessus, elements());
      x += largeurs_[i];
    }
    y_ += rangee.hauteur;
    // Every row bottom is kept for the horizontal rules drawn by fermerFragment.
    separations_.push_back(y_);
  }

  void ouvrirFragment(const Rangee& entete) {
    hautFragment_ = y_;
    // The header row is posed first, so separations_[0] is the rule under it and the list is never
    // empty when fermerFragment reads back().
    separations_.clear();
    poserRangee(entete);
  }

  // The rules of the part of the table on this page: heavier and darker around it and under
  // its header row.
  void fermerFragment() {
    elements().push_back(Trait{kMarge, hautFragment_, droite(), hautFragment_, 0.9, kRegleExterne});
    for (std::size_t k = 0; k < separations_.size(); ++k) {
      const bool dernier = k + 1 == separations_.size();
      // The rule under the header row and the last rule are heavier; only the last takes the outer
      // colour.
      const double epaisseur = k == 0 || dernier ? 0.9 : 0.65;
      elements().push_back(Trait{kMarge, separations_[k], droite(), separations_[k], epaisseur,
                                 dernier ? kRegleExterne : kRegleInterne});
    }
    const double basFragment = separations_.back();
    double x = kMarge;
    // There is one more vertical rule than columns: both borders are heavy and the ones between
    // are lighter, all running from the fragment top to its last row.
    for (std::size_t i = 0; i <= largeurs_.size(); ++i) {
      const bool bord = i == 0 || i == largeurs_.size();
      elements().push_back(
          Trait{x, hautFragment_, x, basFragment, bord ? 0.9 : 0.65, bord ? kRegleExterne : kRegleInterne});
      if (i < largeurs_.size()) x += largeurs_[i];
    }
  }

  void tableau() {
    // Widths are set before any row is built or posed, since cellule wraps to them and poserRangee
    // places by them.
    largeurs_ = largeursColonnes();
    const std::size_t n = r_.entetes.size();
    std::vector<Cellule> cellules;
    for (std::size_t i = 0; i < n; ++i) {
      cellules.push_back(
          cellule(r_.entetes[i], propreEntete(i), alignementColonne(i), largeurs_[i], Face::grasse));
    }
    const Rangee entete = rangee(std::move(cellules), Face::grasse, kBlanc, kBleu);

    std::vector<Rangee> corps;
    for (std::size_t l = 0; l < r_.lignes.size(); ++l) {
      const std::vector<AlignementCellule>* propres =
          l < r_.alignementsCellules.size() ? &r_.alignementsCellules[l] : nullptr;
      std::vector<Cellule> ligne;
      for (std::size_t i = 0; i < n; ++i) {
        const AlignementCellule* propre = propres && i < propres->size() ? &(*propres)[i] : nullptr;
        ligne.push_back(cellule(r_.lignes[l][i], propre, alignementColonne(i), largeurs_[i], Face::normale));
      }
      corps.push_back(
          rangee(std::move(ligne), Face::normale, kTexte, l % 2 == 1 ? std::optional(kZebre) : std::nullopt));
    }
    if (r_.ligneTotaux) {
      std::vector<Cellule> totaux;
      for (std::size_t i = 0; i < n; ++i) {
        // The totals row follows each column's header alignment, vertically centred, at the table
        // density.
        const AlignementCellule colonne{alignementEntete(i), AlignementV::milieu, r_.densiteTableau};
        totaux.push_back(
            cellule((*r_.ligneTotaux)[i], &colonne, alignementEntete(i), largeurs_[i], Face::grasse));
      }
      corps.push_back(rangee(std::move(totaux), Face::grasse, kTexte, kTotaux));
    }

    // A row that does not fit goes whole to the next page under a repeated header row. Only a
    // row taller than a page holding the header row alone is cut, between lines of text: what
    // fits here, the rest under the header row of the next page.
    const double placePageNeuve = bas() - kMarge - entete.hauteur;
    bool ouvert = false;
    for (const Rangee& entiere : corps) {
      Rangee r = entiere;
      while (true) {
        // While no part is open on this page, the header row still has to be posed, so its height
        // is taken off the room.
        const double place = bas() - y_ - (ouvert ? 0 : entete.hauteur);
        // On a page with nothing above yet, moving on would gain nothing, so a row too tall is cut
        // here instead.
        const bool pageNeuve = !ouvert && y_ <= kMarge;
        auto [ici, reste] = couper(r, place);
        // The row goes to the next page when it does not fit, the page already holds something,
        // and either the row fits a new page whole or not one of its lines fits here.
        if (r.hauteur > place && !pageNeuve && (r.hauteur <= placePageNeuve || vide(ici))) {
          if (ouvert) fermerFragment();
          nouvellePage();
          ouvert = false;
          continue;
        }
        if (!ouvert) ouvrirFragment(entete);
        ouvert = true;
        // An empty row is posed as it is, whatever its padding height.
        if (r.hauteur <= place || vide(r)) {
          poserRangee(r);
          break;
        }
        // A page without room for one line (a header row nearly a page tall) still takes
        // one, or the table would never end.
        for (double p = place; vide(ici); p += hauteurLigne()) std::tie(ici, reste) = couper(r, p);
        poserRangee(ici);
        fermerFragment();
        nouvellePage();
        ouvert = false;
        r = std::move(reste);
      }
    }
    // Only an empty body leaves no part open here; the header row is then drawn alone with its
    // rules.
    if (!ouvert) ouvrirFragment(entete);
    fermerFragment();
  }

  // --- signature

  void signature() {
    const Identite& s = r_.structure;
    std::vector<Element> bloc;
    double y = 0;
    // The block is a 240-point column against the right margin: 567 − 240 = 327 in portrait.
    const double x = droite() - kLargeurSignature;
    const auto ligne = [&](const std::string& texte, Face face, double taille, Couleur couleur,
                           double dessous) {
      const Bloc b = this->bloc({texte}, face, taille, couleur, kLargeurSignature);
      poser(b, x, kLargeurSignature, AlignementH::centre, y, bloc);
      // Each line starts below the previous one plus that line's own gap.
      y += b.hauteur() + dessous;
    };
    ligne("Fait à " + (s.villeSignature.empty() ? std::string(kPlaceVide) : s.villeSignature) + ", le " +
              r_.dateDocument,
          Face::normale, 8.5, kLieu, 5);
    ligne(s.signataireFonction.empty() ? "Le Responsable" : s.signataireFonction, Face::grasse, 10, kTexte,
          8);

    std::vector<std::pair<RoleImage, TailleImage>> apposees;
    // An image is put only when the settings ask for it and its size is known.
    if (s.apposerSignature && images_.signature)
      apposees.emplace_back(RoleImage::signature,
                            ajuster(*images_.signature, kCadreSignature.largeur, kCadreSignature.hauteur));
    if (s.apposerCachet && images_.cachet)
      apposees.emplace_back(RoleImage::cachet,
                            ajuster(*images_.cachet, kCadreCachet.largeur, kCadreCachet.hauteur));
    if (!apposees.empty()) {
      y += 2;
      // The images go side by side; the height returned, plus 6, moves y below them.
      y += poserCoteACote(apposees, x, kLargeurSignature, y, 8, bloc) + 6;
      ligne("Signature importée", Face::italique, 7, kRegleExterne, 4);
    } else {
      // With no image, 18 points above and 32 below the label leave room to sign by hand.
      y += 18;
      ligne("Signature et cachet", Face::normale, 8, kTexteAttenue, 32);
    }
    std::string signataire = s.signataireTitre;
    if (!s.signataireNom.empty()) signataire += (signataire.empty() ? "" : " ") + s.signataireNom;
    if (!signataire.empty()) ligne(signataire, Face::grasse, 10, kBleu, 0);

    y_ += 22;
    // The whole block goes to a new page when it does not fit here, so placerEnFlux does not split
    // it.
    if (y_ + y > bas()) nouvellePage();
    placerEnFlux(std::move(bloc), y);
  }

  // --- footers, once the page count is known

  void pieds() {
    const std::string format = r_.orientation == Orientation::paysage ? "A4 Paysage" : "A4 Portrait";
    const std::size_t total = description_.pages.size();
    const double taille = 7.5;
    for (std::size_t n = 0; n < total; ++n) {
      const std::string texte = format + " · Page " + std::to_string(n + 1) + " sur " + std::to_string(total);
      const double x = g_.largeur - kMarge - mesure_.largeur(Face::normale, taille, texte);
      // The footer is right-aligned against the right margin, with its baseline 8 points under the
      // bottom margin.
      description_.pages[n].elements.push_back(
          Texte{x, bas() + 8 + taille * kBaseLigne, taille, Face::normale, kTexteAttenue, texte});
    }
  }

  const RequeteDocument& r_;
  const Mesure& mesure_;
  const TaillesImages& images_;
  const Geometrie g_;
  DescriptionPages description_;
  // The top of where the next element goes on the last page; nouvellePage resets it to kMarge.
  double y_ = kMarge;
  std::vector<double> largeurs_;
  // The top of the table part on the current page, set by ouvrirFragment.
  double hautFragment_ = 0;
  std::vector<double> separations_;
};

}  // namespace

DescriptionPages mettreEnPage(const RequeteDocument& requete, const Mesure& mesure,
                              const TaillesImages& images) {
  return Composition(requete, mesure, images).composer();
}

}  // namespace velorin::documents
