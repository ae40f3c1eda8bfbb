/*
 * Turns the page description into a PDF. Each page's content stream is built first: every text is
 * shaped through Polices, and the code records, per font, which glyph and text pairs were drawn
 * and which settings images were placed. Only after all pages does rendre write the fonts, as
 * subsets with their width table, glyph map and ToUnicode map, and the images actually used, into
 * one resource dictionary shared by every page. A Rendu holds this per-document state, so
 * rendrePdf builds a fresh one for each call.
 */
#include "core/documents/rendu_pdf.hpp"

#include <hb-ot.h>
#include <hb-subset.h>

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/documents/ecrivain_pdf.hpp"

namespace velorin::documents {
namespace {

// Roles in the order images are written; their enum values also form the /Im names and index
// imagesUtilisees_.
constexpr std::array kRoles{RoleImage::logo, RoleImage::signature, RoleImage::cachet};

// Gives four uppercase hex digits of the low 16 bits, one code in an Identity-H string or the
// ToUnicode map: character id 258 gives 0102.
std::string hex4(std::uint32_t valeur) {
  char tampon[8];
  std::snprintf(tampon, sizeof tampon, "%04X", valeur & 0xFFFF);
  return tampon;
}

// Encodes one code point as one to four UTF-8 bytes chosen by its range, for reporting unprinted
// characters: U+00E9 gives C3 A9.
std::string utf8(char32_t c) {
  std::string texte;
  if (c < 0x80) {
    texte += static_cast<char>(c);
  } else if (c < 0x800) {
    texte += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    texte += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    texte += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
              static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  }
  return texte;
}

// Indirect reference to object numero, generation 0.
std::string reference(int numero) { return std::to_string(numero) + " 0 R"; }

// Colour operands with each 0–255 channel as a fraction: 255 gives 1 and 51 gives 0.2.
std::string couleur(Couleur c) {
  return nombrePdf(c.r / 255.0) + " " + nombrePdf(c.g / 255.0) + " " + nombrePdf(c.b / 255.0);
}

// Glyphs a font printed. Each pair of glyph and text gets a character id of its own, mapped to
// the glyph by CIDToGIDMap and to the text by ToUnicode: a glyph that stands for several texts
// (the replacement mark, a form shared by two letters) extracts as what it stood for each time.
class GlyphesUtilises {
 public:
  // Ids are handed out in order of first use, starting at 1 because slot 0 holds .notdef; a pair
  // seen again returns its earlier id.
  std::uint16_t cid(std::uint32_t glyphe, const std::string& texte) {
    const auto [place, nouveau] =
        cids_.try_emplace({glyphe, texte}, static_cast<std::uint16_t>(glyphes_.size()));
    if (nouveau) {
      if (glyphes_.size() > 0xFFFF) throw std::runtime_error("trop de glyphes différents dans une police");
      glyphes_.push_back(glyphe);
      textes_.push_back(texte);
    }
    return place->second;
  }
  // Holding only the .notdef slot means no glyph of this font was drawn, so the font is left out
  // of the resources.
  bool vide() const { return glyphes_.size() == 1; }
  // By character id; id 0 is the font's .notdef.
  const std::vector<std::uint32_t>& glyphes() const { return glyphes_; }
  const std::vector<std::string>& textes() const { return textes_; }

 private:
  // cids_ finds a pair's id, while glyphes_ and textes_ are indexed by that id and grow together.
  std::map<std::pair<std::uint32_t, std::string>, std::uint16_t> cids_;
  std::vector<std::uint32_t> glyphes_{0};
  std::vector<std::string> textes_{""};
};

// The samples of the settings images are the same from one document to the next: each is
// deflated once per process, its result kept beside the bytes it came from.
std::string deflateeUneFois(const std::string& donnees) {
  // Keeps up to six recent pairs, newest first. The lock is released while deflating, so two
  // threads can compress the same bytes at once and each adds an entry.
  static std::mutex verrou;
  static std::deque<std::pair<std::string, std::string>> recentes;
  {
    const std::lock_guard<std::mutex> garde(verrou);
    for (const auto& [source, deflatee] : recentes)
      if (source == donnees) return deflatee;
  }
  std::string deflatee = deflater(donnees);
  const std::lock_guard<std::mutex> garde(verrou);
  recentes.emplace_front(donnees, deflatee);
  if (recentes.size() > 6) recentes.pop_back();
  return deflatee;
}

class Rendu {
 public:
  Rendu(const DescriptionPages& d, const Polices& p, const ImagesDocument& i)
      : d_(d), polices_(p), images_(i) {}

  DocumentPdf rendre() {
    // The catalogue, page tree, info and resources get numbers before anything is written, so each
    // page can point to the tree and the shared resources ahead of them.
    const int catalogue = pdf_.reserver();
    const int arbre = pdf_.reserver();
    const int info = pdf_.reserver();
    const int ressources = pdf_.reserver();

    std::string enfants;
    for (const Page& page : d_.pages) {
      const int numeroPage = pdf_.reserver();
      const int contenu = pdf_.reserver();
      // Building the content stream fills glyphes_, manquants_ and imagesUtilisees_, so it has to
      // run for every page before fonts and images are written below.
      pdf_.fluxComprime(contenu, "", contenuPage(page));
      pdf_.objet(numeroPage, "<</Type/Page/Parent " + reference(arbre) + "/MediaBox[0 0 " +
                                 nombrePdf(d_.largeur) + " " + nombrePdf(d_.hauteur) + "]/Resources " +
                                 reference(ressources) + "/Contents " + reference(contenu) + ">>");
      enfants += reference(numeroPage) + " ";
    }
    pdf_.objet(arbre, "<</Type/Pages/Kids[" + enfants + "]/Count " + std::to_string(d_.pages.size()) + ">>");
    pdf_.objet(catalogue, "<</Type/Catalog/Pages " + reference(arbre) + ">>");
    pdf_.objet(info, "<</Producer " + textePdf("TAVRIX Velorin Pro") + "/Title " + textePdf(d_.titre) + ">>");

    std::string dictFontes;
    for (const Police p : kPolices) {
      const auto i = static_cast<std::size_t>(p);
      // Font resource names are /F plus the Police index, the same names texteFaconne selects with
      // Tf.
      if (!glyphes_[i].vide()) dictFontes += "/F" + std::to_string(i) + " " + reference(ecrireFonte(p));
    }
    std::string dictImages;
    for (const RoleImage r : kRoles) {
      const int i = static_cast<int>(r);
      // An image is written only if some page drew it, which contenuPage allows only when images_
      // holds it.
      if (imagesUtilisees_[i])
        dictImages += "/Im" + std::to_string(i) + " " + reference(ecrireImage(*images_.de(r)));
    }
    pdf_.objet(ressources, "<</Font<<" + dictFontes + ">>/XObject<<" + dictImages + ">>>>");
    // caracteresNonImprimes lists each missing character once, as UTF-8, in order of first
    // appearance across the document.
    DocumentPdf document{pdf_.terminer(catalogue, info), d_.pages.size(), {}};
    for (const char32_t c : manquants_) document.caracteresNonImprimes.push_back(utf8(c));
    return document;
  }

 private:
  // Page descriptions measure y down from the top, and PDF measures it up from the bottom: on an
  // 842-point page, y 100 becomes 742.
  double yPdf(double y) const { return d_.hauteur - y; }

  std::string contenuPage(const Page& page) {
    std::string ops;
    for (const Element& element : page.elements) {
      if (const auto* r = std::get_if<Rectangle>(&element)) {
        // re takes the lower-left corner, hence the flip of the bottom edge y + hauteur rather
        // than the top.
        ops += couleur(r->couleur) + " rg " + nombrePdf(r->x) + " " + nombrePdf(yPdf(r->y + r->hauteur)) +
               " " + nombrePdf(r->largeur) + " " + nombrePdf(r->hauteur) + " re f\n";
      } else if (const auto* t = std::get_if<Trait>(&element)) {
        ops += nombrePdf(t->epaisseur) + " w " + couleur(t->couleur) + " RG " + nombrePdf(t->x1) + " " +
               nombrePdf(yPdf(t->y1)) + " m " + nombrePdf(t->x2) + " " + nombrePdf(yPdf(t->y2)) + " l S\n";
      } else if (const auto* texte = std::get_if<Texte>(&element)) {
        ops += texteFaconne(*texte);
      } else if (const auto* image = std::get_if<ImagePlacee>(&element)) {
        // An image absent from images_ is skipped without a mark, leaving its box empty.
        if (!images_.de(image->role)) continue;
        const int i = static_cast<int>(image->role);
        imagesUtilisees_[i] = true;
        // The cm matrix scales the unit image square to the box and moves it to its lower-left
        // corner; q and Q keep that matrix from reaching later elements.
        ops += "q " + nombrePdf(image->largeur) + " 0 0 " + nombrePdf(image->hauteur) + " " +
               nombrePdf(image->x) + " " + nombrePdf(yPdf(image->y + image->hauteur)) + " cm /Im" +
               std::to_string(i) + " Do Q\n";
      }
    }
    return ops;
  }

  // Each run in its own font, one after the other from the line's start; where kerning or a
  // mark's offset moves a glyph from the advance the viewer reads in the font, the gap goes into
  // the TJ array, and a vertical offset into the text rise.
  std::string texteFaconne(const Texte& t) {
    const TexteFaconne faconne = polices_.faconner(t.face, t.texte);
    // Missing characters are gathered across the whole document, each once.
    for (const char32_t c : faconne.manquants)
      if (manquants_.find(c) == std::u32string::npos) manquants_.push_back(c);
    std::string ops =
        "BT " + couleur(t.couleur) + " rg " + nombrePdf(t.x) + " " + nombrePdf(yPdf(t.yBase)) + " Td";
    std::int32_t elevation = 0;
    for (const Segment& segment : faconne.segments) {
      const auto i = static_cast<std::size_t>(segment.police);
      // TJ adjustments and font widths are in thousandths of an em: with 2048 units per em, one
      // unit is about 0.488.
      const double millieme = 1000.0 / polices_.unitesParEm(segment.police);
      ops += " /F" + std::to_string(i) + " " + nombrePdf(t.taille) + " Tf [";
      std::string suite;
      // A TJ number moves the next glyph left by that many thousandths of the size. Zero is
      // dropped, and pending hex codes are flushed first so the number lands between the right
      // glyphs.
      const auto decaler = [&](long milliemes) {
        if (milliemes == 0) return;
        if (!suite.empty()) ops += "<" + suite + ">";
        suite.clear();
        ops += std::to_string(milliemes);
      };
      for (const Glyphe& g : segment.glyphes) {
        // Text rise cannot change inside a TJ array, so the array is closed, Ts is set to the
        // offset scaled to points, and a new array is opened.
        if (g.decalageY != elevation) {
          if (!suite.empty()) ops += "<" + suite + ">";
          suite.clear();
          elevation = g.decalageY;
          ops += "] TJ " + nombrePdf(elevation * t.taille / polices_.unitesParEm(segment.police)) + " Ts [";
        }
        // The glyph's horizontal offset is applied before it and taken back after it.
        decaler(-std::lround(g.decalageX * millieme));
        suite += hex4(glyphes_[i].cid(g.id, g.texte));
        // The viewer advances by the natural width from W, and this corrects the gap to the kerned
        // advance. Example: 2048 units per em, natural 1200, kerned 1150, no offset gives
        // lround(50 × 0.488) = 24, so the next glyph moves 24 thousandths left, about 49 units.
        decaler(std::lround((polices_.avanceNaturelle(segment.police, g.id) - g.avance + g.decalageX) *
                            millieme));
      }
      if (!suite.empty()) ops += "<" + suite + ">";
      ops += "] TJ";
    }
    // Text rise belongs to the graphics state and outlives ET, so it is reset to 0 for the next
    // text.
    if (elevation != 0) ops += " 0 Ts";
    return ops + " ET\n";
  }

  std::string sousEnsemble(Police police, const GlyphesUtilises& glyphes) const {
    hb_subset_input_t* entree = hb_subset_input_create_or_fail();
    if (!entree) throw std::runtime_error("sous-ensemble de police impossible");
    hb_set_t* ensemble = hb_subset_input_glyph_set(entree);
    // The subset keeps only the glyphs drawn, plus .notdef through id 0.
    for (const std::uint32_t id : glyphes.glyphes()) hb_set_add(ensemble, id);
    // A PDF viewer reads outlines and metrics only: the layout tables would be dead weight.
    hb_set_t* retirees = hb_subset_input_set(entree, HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (const char* table : {"GSUB", "GPOS", "GDEF", "kern", "DSIG"})
      hb_set_add(retirees, hb_tag_from_string(table, 4));
    // Retaining glyph ids keeps every id in the content streams, the W array and CIDToGIDMap valid
    // in the subset; hinting is dropped.
    hb_subset_input_set_flags(entree, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    hb_face_t* sous = hb_subset_or_fail(polices_.face(police), entree);
    hb_subset_input_destroy(entree);
    if (!sous) throw std::runtime_error("sous-ensemble de police impossible");
    hb_blob_t* blob = hb_face_reference_blob(sous);
    unsigned taille = 0;
    const char* octets = hb_blob_get_data(blob, &taille);
    // The subset's bytes are copied out before the blob and face are released.
    std::string fichier(octets, taille);
    hb_blob_destroy(blob);
    hb_face_destroy(sous);
    return fichier;
  }

  // Six capitals that differ with the glyph set, as a subset font's name requires.
  static std::string etiquette(Police police, const GlyphesUtilises& glyphes) {
    // Seeds a 32-bit hash with the font, feeds it each glyph id in character-id order, then reads
    // it as six base-26 letters, so different glyph sets from one font usually get different
    // names.
    std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(police);
    for (const std::uint32_t id : glyphes.glyphes()) h = (h ^ id) * 16777619u;
    std::string tag;
    for (int k = 0; k < 6; ++k, h /= 26) tag += static_cast<char>('A' + h % 26);
    return tag;
  }

  std::string carteUnicode(const GlyphesUtilises& glyphes) const {
    std::string carte =
        "/CIDInit/ProcSet findresource begin\n12 dict "
        "begin\nbegincmap\n/CIDSystemInfo<</Registry(Adobe)/Ordering("
        "UCS)/Supplement 0>>def\n/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n1 "
        "begincodespacerange\n<0000>"
        "<FFFF>\nendcodespacerange\n";
    std::vector<std::string> entrees;
    // Id 0 and ids with empty text (glyphs that only complete their cluster) get no entry, so they
    // extract as nothing.
    for (std::size_t cid = 1; cid < glyphes.textes().size(); ++cid) {
      const std::string& texte = glyphes.textes()[cid];
      if (!texte.empty())
        entrees.push_back("<" + hex4(static_cast<std::uint32_t>(cid)) + "><" + utf16Hex(texte) + ">\n");
    }
    // Entries go in blocks of at most 100, the limit of one beginbfchar block: 250 entries make
    // blocks of 100, 100 and 50.
    for (std::size_t debut = 0; debut < entrees.size(); debut += 100) {
      const std::size_t fin = std::min(entrees.size(), debut + 100);
      carte += std::to_string(fin - debut) + " beginbfchar\n";
      for (std::size_t k = debut; k < fin; ++k) carte += entrees[k];
      carte += "endbfchar\n";
    }
    return carte + "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
  }

  // Glyph id of each character id, two bytes each.
  static std::string carteGlyphes(const GlyphesUtilises& glyphes) {
    std::string carte;
    // Position in the stream is the character id, and each glyph id is written high byte first.
    for (const std::uint32_t id : glyphes.glyphes()) {
      carte += static_cast<char>(id >> 8 & 0xFF);
      carte += static_cast<char>(id & 0xFF);
    }
    return carte;
  }

  // The bounding box of all glyphs, from the font's header table.
  std::array<std::int16_t, 4> boiteEnglobante(Police police) const {
    hb_blob_t* tete = hb_face_reference_table(polices_.face(police), HB_TAG('h', 'e', 'a', 'd'));
    unsigned taille = 0;
    const auto* o = reinterpret_cast<const unsigned char*>(hb_blob_get_data(tete, &taille));
    std::array<std::int16_t, 4> boite{};
    // xMin, yMin, xMax and yMax are signed big-endian 16-bit fields at bytes 36 to 43 of head; a
    // table shorter than 44 bytes leaves the box at zero.
    for (std::size_t k = 0; k < 4 && taille >= 44; ++k) {
      boite[k] = static_cast<std::int16_t>(o[36 + 2 * k] << 8 | o[37 + 2 * k]);
    }
    hb_blob_destroy(tete);
    return boite;
  }

  int ecrireFonte(Police police) {
    const GlyphesUtilises& glyphes = glyphes_[static_cast<std::size_t>(police)];
    const double millieme = 1000.0 / polices_.unitesParEm(police);
    // An embedded subset is named by the tag, a plus sign and the font's name.
    const std::string nom = etiquette(police, glyphes) + "+" + Polices::nom(police);
    // Numbers are reserved first so the Type0, CIDFont and descriptor dictionaries can refer to
    // one another and to the three streams.
    const int type0 = pdf_.reserver();
    const int descendante = pdf_.reserver();
    const int descripteur = pdf_.reserver();
    const int fichier = pdf_.reserver();
    const int unicode = pdf_.reserver();
    const int cidVersGid = pdf_.reserver();

    pdf_.fluxComprime(fichier, "", sousEnsemble(police, glyphes));
    pdf_.fluxComprime(unicode, "", carteUnicode(glyphes));
    pdf_.fluxComprime(cidVersGid, "", carteGlyphes(glyphes));

    hb_font_t* fonte = polices_.fonte(police);
    hb_position_t ascendant = 0, descendant = 0, capitales = 0;
    hb_ot_metrics_get_position(fonte, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascendant);
    hb_ot_metrics_get_position(fonte, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descendant);
    hb_ot_metrics_get_position(fonte, HB_OT_METRICS_TAG_CAP_HEIGHT, &capitales);
    const std::array<std::int16_t, 4> boite = boiteEnglobante(police);
    const bool italique = Polices::italique(police);
    const auto milliemes = [&](hb_position_t v) { return std::to_string(std::lround(v * millieme)); };
    // Flags 32 marks a nonsymbolic font, and 96 adds the italic flag to it.
    pdf_.objet(descripteur, "<</Type/FontDescriptor/FontName/" + nom + "/Flags " + (italique ? "96" : "32") +
                                "/FontBBox[" + milliemes(boite[0]) + " " + milliemes(boite[1]) + " " +
                                milliemes(boite[2]) + " " + milliemes(boite[3]) + "]/ItalicAngle " +
                                (italique ? "-12" : "0") + "/Ascent " + milliemes(ascendant) + "/Descent " +
                                milliemes(descendant) + "/CapHeight " + milliemes(capitales) +
                                "/StemV 80/FontFile2 " + reference(fichier) + ">>");
    std::string largeurs;
    // W starts at character id 0 and lists each id's natural width in thousandths, the same width
    // texteFaconne corrects against.
    for (const std::uint32_t id : glyphes.glyphes())
      largeurs += std::to_string(std::lround(polices_.avanceNaturelle(police, id) * millieme)) + " ";
    pdf_.objet(descendante,
               "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + nom +
                   "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " +
                   reference(descripteur) + "/W[0[" + largeurs + "]]/CIDToGIDMap " + reference(cidVersGid) +
                   ">>");
    // Identity-H makes each two-byte code in the content the character id itself.
    pdf_.objet(type0, "<</Type/Font/Subtype/Type0/BaseFont/" + nom + "/Encoding/Identity-H/DescendantFonts[" +
                          reference(descendante) + "]/ToUnicode " + reference(unicode) + ">>");
    return type0;
  }

  int ecrireImage(const Image& image) {
    const int numero = pdf_.reserver();
    const std::string taille = "/Type/XObject/Subtype/Image/Width " + std::to_string(image.largeur) +
                               "/Height " + std::to_string(image.hauteur) + "/BitsPerComponent 8";
    // JPEG bytes go in unchanged for the viewer to decode; 1 component is gray, 4 is CMYK, any
    // other count RGB.
    if (image.jpeg) {
      const char* espace = image.composantes == 1   ? "/DeviceGray"
                           : image.composantes == 4 ? "/DeviceCMYK"
                                                    : "/DeviceRGB";
      pdf_.flux(numero, taille + "/ColorSpace" + espace + "/Filter/DCTDecode", image.donnees);
      return numero;
    }
    std::string masque;
    // Alpha, when present, becomes a separate gray image used as a soft mask over the RGB samples.
    if (!image.alpha.empty()) {
      const int numeroMasque = pdf_.reserver();
      pdf_.flux(numeroMasque, taille + "/ColorSpace/DeviceGray/Filter/FlateDecode",
                deflateeUneFois(image.alpha));
      masque = "/SMask " + reference(numeroMasque);
    }
    pdf_.flux(numero, taille + "/ColorSpace/DeviceRGB" + masque + "/Filter/FlateDecode",
              deflateeUneFois(image.donnees));
    return numero;
  }

  const DescriptionPages& d_;
  const Polices& polices_;
  const ImagesDocument& images_;
  EcrivainPdf pdf_;
  // One record of drawn glyphs per font, indexed by Police.
  std::array<GlyphesUtilises, kNombrePolices> glyphes_;
  std::u32string manquants_;
  // Indexed by RoleImage value and set while pages are built.
  std::array<bool, 3> imagesUtilisees_{};
};

}  // namespace

DocumentPdf rendrePdf(const DescriptionPages& description, const Polices& polices,
                      const ImagesDocument& images) {
  // Builds a fresh Rendu for each call, since glyph records, missing characters and image flags
  // belong to one document.
  return Rendu(description, polices, images).rendre();
}

}  // namespace velorin::documents
