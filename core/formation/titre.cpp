/*
 * Lays out and renders the one-page training certificate or diploma. lireTitre checks the page's
 * JSON into a Titre. CompositionTitre stacks the sections from top to bottom: each draws at the
 * running y_, pushes it down and adds its elements to one list. genererTitrePdf decodes the
 * organisation's images, passes their sizes to the layout and renders with the loaded fonts,
 * turning any exception into a failure.
 */
#include "core/formation/titre.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "core/catalogue/catalogue.hpp"
#include "core/common/texte_de.hpp"
#include "core/documents/blocs_texte.hpp"
#include "core/documents/images.hpp"
#include "core/documents/polices.hpp"
#include "core/documents/rendu_pdf.hpp"
#include "core/formation/evaluation.hpp"

namespace velorin::formation {
namespace {

using namespace documents;
using nlohmann::json;

// The page is A4 in points. kUtile is the width between the 36 pt side margins: 595.28 − 72 ≈ 523.
constexpr double kLargeurPage = 595.28;
constexpr double kHauteurPage = 841.89;
constexpr double kGauche = 36;
constexpr double kHaut = 32;
constexpr double kBasPage = 40;
constexpr double kUtile = 523;
constexpr double kRetrait = 24;
// The logo column sits in the middle of the header. The signature column is set against the right
// margin.
constexpr double kColonneLogo = 130;
constexpr double kColonneSignature = 270;

std::string application() { return produit().nom + " (v" + produit().version + ")"; }

// The class keeps references to its inputs, so it can't outlive them. composer moves elements_
// out, so a second call would start with an empty list and a y_ already near the bottom.
class CompositionTitre {
 public:
  CompositionTitre(const Titre& t, const Organisme& o, const Mesure& m, const TaillesImages& i)
      : t_(t), o_(o), mesure_(m), images_(i) {}

  DescriptionPages composer() {
    DescriptionPages description;
    description.largeur = kLargeurPage;
    description.hauteur = kHauteurPage;
    description.titre = diplome() ? "Diplôme officiel TAVRIX" : "Certificat de réussite TAVRIX";
    // Order matters here, because each section starts at the y_ the previous one left.
    bandeau();
    entete();
    doubleFilet();
    centre({intitule()}, Face::grasse, 17, kBleu, 14);
    centre({"Décerné à"}, Face::normale, 11, kTexteAttenue, 6);
    centre({t_.apprenant}, Face::grasse, 20, kTexte, 18);
    declaration();
    tableau();
    signature();
    pied();
    description.pages.push_back(Page{std::move(elements_)});
    return description;
  }

 private:
  bool diplome() const { return t_.genre == GenreTitre::diplome; }

  std::string intitule() const {
    return diplome() ? "DIPLÔME OFFICIEL TAVRIX DE FIN DE FORMATION"
                     : "CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE";
  }

  Bloc texte(const std::vector<std::string>& textes, Face face, double taille, Couleur couleur,
             double largeur) const {
    return bloc(mesure_, textes, face, taille, couleur, largeur);
  }

  void bandeau() {
    // The band splits at 390 pt: blue from the left margin, then gold for the remaining 133 pt.
    elements_.push_back(Rectangle{kGauche, y_, 390, 8, kBleu});
    elements_.push_back(Rectangle{kGauche + 390, y_, kUtile - 390, 8, kOr});
    y_ += 8 + 16;
  }

  void entete() {
    // Two equal text columns share the width left by the logo column: (523 − 130) / 2 = 196.5 pt
    // each.
    const double colonne = (kUtile - kColonneLogo) / 2;
    const Bloc nom = texte({o_.nom}, Face::grasse, 16, kBleu, colonne);
    const Bloc slogan = texte({o_.slogan}, Face::italique, 8.5, kLieu, colonne);
    const Bloc support = texte({"WhatsApp officiel : " + o_.support}, Face::normale, 8.5, kMeta, colonne);
    double yGauche = y_;
    for (const Bloc* b : {&nom, &slogan, &support}) {
      if (b == &support) yGauche += 3;
      poser(*b, mesure_, kGauche, colonne, AlignementH::gauche, yGauche, elements_);
      yGauche += b->hauteur();
    }

    const double xDroite = kGauche + colonne + kColonneLogo;
    const Bloc reference = texte({"Réf. : " + t_.reference}, Face::grasse, 9, kTexte, colonne);
    const Bloc dates = texte({"Réussite : " + t_.dateReussite, "Délivré le : " + t_.dateDelivrance},
                             Face::normale, 8.5, kMeta, colonne);
    poser(reference, mesure_, xDroite, colonne, AlignementH::droite, y_, elements_);
    poser(dates, mesure_, xDroite, colonne, AlignementH::droite, y_ + reference.hauteur(), elements_);
    // The header is as tall as its taller column, or the logo if that is taller, plus a 14 pt gap.
    double hauteur = std::max(yGauche - y_, reference.hauteur() + dates.hauteur());

    if (images_.logo) {
      // The logo is sized by ajuster against a 120 × 60 box and centred in the logo column, at x =
      // 36 + 196.5 + (130 − width) / 2.
      const TailleImage logo = ajuster(*images_.logo, 120, 60);
      elements_.push_back(ImagePlacee{RoleImage::logo, kGauche + colonne + (kColonneLogo - logo.largeur) / 2,
                                      y_, logo.largeur, logo.hauteur});
      hauteur = std::max(hauteur, logo.hauteur);
    }
    y_ += hauteur + 14;
  }

  void doubleFilet() {
    elements_.push_back(Trait{kGauche, y_, kGauche + kUtile, y_, 1.8, kBleu});
    elements_.push_back(Trait{kGauche, y_ + 3, kGauche + kUtile, y_ + 3, 0.9, kOr});
    y_ += 3 + 26;
  }

  void centre(const std::vector<std::string>& textes, Face face, double taille, Couleur couleur,
              double dessous) {
    const Bloc b = texte(textes, face, taille, couleur, kUtile);
    poser(b, mesure_, kGauche, kUtile, AlignementH::centre, y_, elements_);
    y_ += b.hauteur() + dessous;
  }

  void declaration() {
    const std::string phrase =
        diplome()
            ? "TAVRIX certifie que " + t_.apprenant +
                  " a complété et réussi avec succès l'ensemble des 5 modules de la formation officielle "
                  "à l'utilisation de l'application métier " +
                  application() + "."
            : "TAVRIX certifie que " + t_.apprenant + " a réussi avec succès le module « " + t_.module +
                  " » de la formation officielle à l'utilisation de " + produit().nom +
                  ", avec la note vérifiée de " + std::to_string(t_.note) +
                  "/20 (seuil requis : " + std::to_string(kSeuilReussite) + "/20).";
    // The statement is narrowed by kRetrait on each side, 523 − 48 = 475 pt. interligne is set
    // before poser and hauteur() use the block.
    Bloc b = texte({phrase}, Face::normale, 11.5, kTexte, kUtile - 2 * kRetrait);
    b.interligne = 1.5;
    poser(b, mesure_, kGauche + kRetrait, kUtile - 2 * kRetrait, AlignementH::centre, y_, elements_);
    y_ += b.hauteur() + 24;
  }

  void tableau() {
    // The middle row depends on the kind of title: the whole course for a diploma, or the module
    // and its mark for a certificate.
    const std::vector<std::pair<std::string, std::string>> rangees = {
        {"Application métier", application()},
        diplome() ? std::pair<std::string, std::string>{"Parcours validé", "Intégralité des 5 modules métier"}
                  : std::pair<std::string, std::string>{"Module validé", t_.module + " — Note " +
                                                                             std::to_string(t_.note) + "/20"},
        {"Date de réussite / Date de délivrance", t_.dateReussite + " / " + t_.dateDelivrance}};
    const double x = kGauche + kRetrait;
    const double largeur = kUtile - 2 * kRetrait;
    const double colonne = largeur / 2;
    const double padH = 8, padV = 6, taille = 10;
    // lignes holds the y of each horizontal rule: the table's top, then the bottom of each row.
    // Three rows give four rules.
    std::vector<double> lignes{y_};
    for (const auto& [libelle, valeur] : rangees) {
      const Bloc gauche = texte({libelle}, Face::grasse, taille, kTexte, colonne - 2 * padH);
      const Bloc droite = texte({valeur}, Face::normale, taille, kTexte, colonne - 2 * padH);
      // A row is as tall as its taller cell plus 6 pt above and below. Each cell wraps within 475
      // / 2 − 16 = 221.5 pt.
      const double hauteur = std::max(gauche.hauteur(), droite.hauteur()) + 2 * padV;
      // Only the label half of the row gets the shaded background.
      elements_.push_back(Rectangle{x, y_, colonne, hauteur, kZebre});
      poser(gauche, mesure_, x + padH, colonne - 2 * padH, AlignementH::gauche, y_ + padV, elements_);
      poser(droite, mesure_, x + colonne + padH, colonne - 2 * padH, AlignementH::gauche, y_ + padV,
            elements_);
      y_ += hauteur;
      lignes.push_back(y_);
    }
    for (double yLigne : lignes)
      elements_.push_back(Trait{x, yLigne, x + largeur, yLigne, 0.75, kRegleInterne});
    // The vertical rules at the left edge, the middle and the right edge run from the first
    // horizontal rule to the last.
    for (double xLigne : {x, x + colonne, x + largeur})
      elements_.push_back(Trait{xLigne, lignes.front(), xLigne, lignes.back(), 0.75, kRegleInterne});
    y_ += 28;
  }

  void signature() {
    // The column ends at the right margin and starts at 36 + 523 − 270 = 289 pt.
    const double x = kGauche + kUtile - kColonneSignature;
    const auto ligne = [&](const std::string& contenu, Face face, double taille, Couleur couleur,
                           double dessous) {
      const Bloc b = texte({contenu}, face, taille, couleur, kColonneSignature);
      poser(b, mesure_, x, kColonneSignature, AlignementH::centre, y_, elements_);
      y_ += b.hauteur() + dessous;
    };
    ligne("Fait à " + o_.ville + ", le " + t_.dateDelivrance, Face::normale, 9, kLieu, 4);
    ligne("POUR " + o_.nom, Face::grasse, 8.5, kBleu, 2);
    ligne(o_.signataireTitre, Face::grasse, 12, kTexte, 8);

    std::vector<std::pair<RoleImage, TailleImage>> apposees;
    if (images_.signature) apposees.emplace_back(RoleImage::signature, ajuster(*images_.signature, 118, 76));
    if (images_.cachet) apposees.emplace_back(RoleImage::cachet, ajuster(*images_.cachet, 94, 94));
    // The signature and stamp, whichever decoded, go side by side with a 10 pt gap. y_ moves by
    // the returned height plus 8 pt, or not at all when neither image is there.
    if (!apposees.empty()) y_ += poserCoteACote(apposees, x, kColonneSignature, y_, 10, elements_) + 8;
    // The gold line spans 230 pt, leaving 20 pt on each side of the 270 pt column.
    elements_.push_back(Trait{x + 20, y_, x + 250, y_, 1.2, kOr});
    y_ += 6;
    ligne(o_.signataireNom, Face::grasse, 11.5, kBleu, 0);
  }

  void pied() {
    const double taille = 7.5;
    // The footer ignores y_. Its baseline is fixed at 841.89 − 40 + 8 = 809.89 plus 7.5 ×
    // kBaseLigne.
    const double yBase = kHauteurPage - kBasPage + 8 + taille * kBaseLigne;
    const std::string gauche = o_.nom + " — " + o_.slogan + " · " + o_.support;
    const std::string droite = "Réf. " + t_.reference + " · Page 1 / 1";
    elements_.push_back(Texte{kGauche, yBase, taille, Face::normale, kTexteAttenue, gauche});
    // The right text is right-aligned by hand: its measured width is taken from the right margin's
    // x, 595.28 − 36.
    elements_.push_back(Texte{kLargeurPage - kGauche - mesure_.largeur(Face::normale, taille, droite), yBase,
                              taille, Face::normale, kTexteAttenue, droite});
  }

  const Titre& t_;
  const Organisme& o_;
  const Mesure& mesure_;
  const TaillesImages& images_;
  std::vector<Element> elements_;
  // y_ is the top of the next section, starting at the top margin. Every section advances it.
  double y_ = kHaut;
};

// The layout needs only the decoded images' dimensions. An absent image stays absent, and its
// place is skipped.
std::optional<TailleImage> taille(const std::optional<Image>& image) {
  if (!image) return std::nullopt;
  return TailleImage{static_cast<double>(image->largeur), static_cast<double>(image->hauteur)};
}

}  // namespace

Resultat<Titre> lireTitre(const json& j) {
  const auto refus = [](const std::string& membre) {
    return Echec{"Titre incomplet : le membre « " + membre + " » manque ou est invalide."};
  };
  // A value that isn't an object is refused as if genre, the first member checked, were missing.
  if (!j.is_object()) return refus("genre");
  Titre titre;
  const std::string genre = texteDe(j, "genre");
  if (genre != "certificat" && genre != "diplome") return refus("genre");
  titre.genre = genre == "diplome" ? GenreTitre::diplome : GenreTitre::certificat;
  titre.apprenant = texteDe(j, "apprenant");
  titre.module = texteDe(j, "module");
  titre.dateReussite = texteDe(j, "date_reussite");
  titre.dateDelivrance = texteDe(j, "date_delivrance");
  titre.reference = texteDe(j, "reference");
  // The members are checked in this order, so the refusal names the first empty one.
  const std::pair<const char*, const std::string*> requis[] = {{"apprenant", &titre.apprenant},
                                                               {"date_reussite", &titre.dateReussite},
                                                               {"date_delivrance", &titre.dateDelivrance},
                                                               {"reference", &titre.reference}};
  for (const auto& [membre, valeur] : requis)
    if (valeur->empty()) return refus(membre);
  if (titre.genre == GenreTitre::certificat) {
    const auto note = j.find("note");
    // Only certificates need a whole mark from 0 to 20 and a module name. A diploma's note and
    // module are not checked.
    if (note == j.end() || !note->is_number_integer() || *note < 0 || *note > 20) return refus("note");
    titre.note = note->get<int>();
    if (titre.module.empty()) return refus("module");
  }
  return titre;
}

std::string nomFichierTitre(const Titre& titre) {
  return std::string(titre.genre == GenreTitre::diplome ? "Diplome" : "Certificat") + "-TAVRIX-" +
         titre.reference + ".pdf";
}

DescriptionPages mettreEnPageTitre(const Titre& titre, const Organisme& organisme, const Mesure& mesure,
                                   const TaillesImages& images) {
  return CompositionTitre(titre, organisme, mesure, images).composer();
}

// Each image is the compiled-in PNG passed as a data URL. One that lireImage doesn't return is
// simply left off the page.
Resultat<DocumentPdf> genererTitrePdf(const Titre& titre) {
  const Organisme& o = organisme();
  ImagesDocument images;
  images.logo = lireImage(dataUrlPng(o.logoPng));
  images.signature = lireImage(dataUrlPng(o.signaturePng));
  images.cachet = lireImage(dataUrlPng(o.cachetPng));
  // Fonts, layout and rendering are inside the try, so whatever they throw becomes the failure
  // message.
  try {
    const Polices& polices = Polices::chargees();
    const DescriptionPages description = mettreEnPageTitre(
        titre, o, polices, {taille(images.logo), taille(images.signature), taille(images.cachet)});
    return rendrePdf(description, polices, images);
  } catch (const std::exception& e) {
    return Echec{std::string("Création du PDF impossible : ") + e.what()};
  }
}

}  // namespace velorin::formation
