/*
 * Turns text into a QR symbol, then into SVG or an SVG data URI. encoderQr picks the smallest of
 * eight versions that holds the text, then builds data codewords and appends Reed–Solomon bytes
 * per block, interleaving the blocks. It then fills a Matrice in a set order: fixed patterns and
 * reserved format cells first, masked data in each cell left free, format bits last.
 */
#include "core/qr/code_qr.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace velorin::qr {
namespace {

// One row per version at level L. octetsDonnees counts data codewords over all blocks, and
// alignements lists alignment centre coordinates, paired on both axes.
struct Version {
  int taille;
  int octetsDonnees;
  int octetsCorrection;  // per block
  int blocs;
  std::vector<int> alignements;
};

const std::array<Version, 8> kVersions = {{
    {21, 19, 7, 1, {}},
    {25, 34, 10, 1, {6, 18}},
    {29, 55, 15, 1, {6, 22}},
    {33, 80, 20, 1, {6, 26}},
    {37, 108, 26, 1, {6, 30}},
    {41, 136, 18, 2, {6, 34}},
    {45, 156, 20, 2, {6, 22, 38}},
    {49, 194, 24, 2, {6, 24, 42}},
}};

// Bit words written from the least significant bit. A single format word suffices because the
// level and the mask never vary.
constexpr std::uint16_t kFormatLMasque0 = 0x77C4;
constexpr std::uint32_t kInformationVersion7 = 0x07C94;
constexpr std::uint32_t kInformationVersion8 = 0x085BC;

// GF(256) with the field polynomial x^8 + x^4 + x^3 + x^2 + 1.
std::uint8_t multiplier(std::uint8_t a, std::uint8_t b) {
  // Shift-and-add over the bits of b from the highest, reducing whenever the product reaches bit
  // 8. For example, 2 × 128 reaches 256 on the last shift and reduces to 256 ^ 0x11D = 29.
  int produit = 0;
  for (int bit = 7; bit >= 0; --bit) {
    produit = (produit << 1) ^ ((produit >> 7) * 0x11D);
    produit ^= ((b >> bit) & 1) * a;
  }
  return static_cast<std::uint8_t>(produit);
}

// Coefficients of the product of (x - α^i), i < degre, highest degree first, leading 1 left out.
std::vector<std::uint8_t> generateur(int degre) {
  // Multiplies in one root per pass, with racine doubling from α^0 = 1. For degree 2 the result is
  // {3, 2}, that is x² + 3x + 2 = (x + 1)(x + 2).
  std::vector<std::uint8_t> resultat(degre, 0);
  resultat.back() = 1;
  std::uint8_t racine = 1;
  for (int i = 0; i < degre; ++i) {
    for (std::size_t j = 0; j < resultat.size(); ++j) {
      resultat[j] = multiplier(resultat[j], racine);
      if (j + 1 < resultat.size()) resultat[j] ^= resultat[j + 1];
    }
    racine = multiplier(racine, 2);
  }
  return resultat;
}

// Long division of the data by the generator, kept as a shift register of degre bytes. Each data
// byte XORed with the leading remainder byte gives the factor by which the generator is
// subtracted.
std::vector<std::uint8_t> resteReedSolomon(const std::vector<std::uint8_t>& donnees, int degre) {
  const std::vector<std::uint8_t> diviseur = generateur(degre);
  std::vector<std::uint8_t> reste(degre, 0);
  for (std::uint8_t octet : donnees) {
    const std::uint8_t facteur = octet ^ reste.front();
    reste.erase(reste.begin());
    reste.push_back(0);
    for (int i = 0; i < degre; ++i) reste[i] ^= multiplier(diviseur[i], facteur);
  }
  return reste;
}

// Builds the byte-mode header, the bytes, up to four terminator zero bits, and zero bits to a byte
// boundary, then alternating padding. For "abc" in version 1: 36 bits plus 4 make 40, so 5
// codewords, then 14 padding bytes reach 19.
std::vector<std::uint8_t> motsDeDonnees(std::string_view octets, const Version& version) {
  const std::size_t capaciteBits = static_cast<std::size_t>(version.octetsDonnees) * 8;
  std::vector<bool> bits;
  auto ajouter = [&bits](std::uint32_t valeur, int nombre) {
    for (int i = nombre - 1; i >= 0; --i) bits.push_back(((valeur >> i) & 1) != 0);
  };
  ajouter(0b0100, 4);
  ajouter(static_cast<std::uint32_t>(octets.size()), 8);
  for (char c : octets) ajouter(static_cast<unsigned char>(c), 8);
  for (int i = 0; i < 4 && bits.size() < capaciteBits; ++i) bits.push_back(false);
  while (bits.size() % 8 != 0) bits.push_back(false);
  std::vector<std::uint8_t> mots;
  for (std::size_t i = 0; i < bits.size(); i += 8) {
    std::uint8_t mot = 0;
    for (std::size_t j = 0; j < 8; ++j) mot = static_cast<std::uint8_t>((mot << 1) | bits[i + j]);
    mots.push_back(mot);
  }
  for (bool alterne = true; mots.size() < static_cast<std::size_t>(version.octetsDonnees); alterne = !alterne)
    mots.push_back(alterne ? 0xEC : 0x11);
  return mots;
}

// Splits the data into equal blocks, each with its own correction bytes, then interleaves them:
// byte i of every block in turn, then correction byte i of every block.
std::vector<std::uint8_t> sequenceFinale(const std::vector<std::uint8_t>& donnees, const Version& version) {
  const std::size_t longueurBloc = donnees.size() / version.blocs;
  std::vector<std::vector<std::uint8_t>> blocs, corrections;
  for (int b = 0; b < version.blocs; ++b) {
    blocs.emplace_back(donnees.begin() + b * longueurBloc, donnees.begin() + (b + 1) * longueurBloc);
    corrections.push_back(resteReedSolomon(blocs.back(), version.octetsCorrection));
  }
  std::vector<std::uint8_t> sequence;
  for (std::size_t i = 0; i < longueurBloc; ++i)
    for (const auto& bloc : blocs) sequence.push_back(bloc[i]);
  for (int i = 0; i < version.octetsCorrection; ++i)
    for (const auto& correction : corrections) sequence.push_back(correction[i]);
  return sequence;
}

// fixer writes a cell and reserves it; placer writes without reserving. placerDonnees skips only
// reserved cells, so the patterns must be fixed before the data goes in.
class Matrice {
 public:
  explicit Matrice(int taille)
      : taille_(taille), sombres_(taille * taille, 0), reserves_(taille * taille, 0) {}

  void fixer(int ligne, int colonne, bool sombre) {
    sombres_[ligne * taille_ + colonne] = sombre ? 1 : 0;
    reserves_[ligne * taille_ + colonne] = 1;
  }
  bool reserve(int ligne, int colonne) const { return reserves_[ligne * taille_ + colonne] != 0; }
  void placer(int ligne, int colonne, bool sombre) { sombres_[ligne * taille_ + colonne] = sombre ? 1 : 0; }
  int taille() const { return taille_; }
  // Callable only on an rvalue, since it moves the modules out.
  std::vector<std::uint8_t> modules() && { return std::move(sombres_); }

 private:
  int taille_;
  std::vector<std::uint8_t> sombres_;
  std::vector<std::uint8_t> reserves_;
};

// Draws a 7×7 finder cornered at (haut, gauche) with its light separator, clipped to the matrix.
// Rings at distance 2 and 4 from centre (3, 3) are light; for example, dl = -1 gives distance 4,
// the separator.
void motifDeRepere(Matrice& m, int haut, int gauche) {
  for (int dl = -1; dl <= 7; ++dl)
    for (int dc = -1; dc <= 7; ++dc) {
      const int l = haut + dl, c = gauche + dc;
      if (l < 0 || c < 0 || l >= m.taille() || c >= m.taille()) continue;
      const int distance = std::max(std::abs(dl - 3), std::abs(dc - 3));
      m.fixer(l, c, distance != 2 && distance != 4);
    }
}

void motifsFixes(Matrice& m, const Version& version, int numero) {
  const int n = m.taille();
  motifDeRepere(m, 0, 0);
  motifDeRepere(m, 0, n - 7);
  motifDeRepere(m, n - 7, 0);
  // Timing patterns on row and column 6 between the finders, dark on even indices.
  for (int i = 8; i <= n - 9; ++i) {
    m.fixer(6, i, i % 2 == 0);
    m.fixer(i, 6, i % 2 == 0);
  }
  for (int l : version.alignements)
    for (int c : version.alignements) {
      // Skips alignment centres that would land on a finder.
      if ((l == 6 && c == 6) || (l == 6 && c == n - 7) || (l == n - 7 && c == 6)) continue;
      for (int dl = -2; dl <= 2; ++dl)
        for (int dc = -2; dc <= 2; ++dc) m.fixer(l + dl, c + dc, std::max(std::abs(dl), std::abs(dc)) != 1);
    }
  m.fixer(n - 8, 8, true);
  // Format areas are reserved now and written after the mask.
  for (int i = 0; i <= 8; ++i) {
    if (i == 6) continue;
    m.fixer(8, i, false);
    m.fixer(i, 8, false);
  }
  for (int i = 0; i < 8; ++i) {
    m.fixer(8, n - 1 - i, false);
    m.fixer(n - 1 - i, 8, false);
  }
  // From version 7 on, the 18 version bits go in two mirrored 6×3 blocks, beside the top-right and
  // the bottom-left finders.
  if (numero >= 7) {
    const std::uint32_t bitsVersion = numero == 7 ? kInformationVersion7 : kInformationVersion8;
    for (int i = 0; i < 18; ++i) {
      const bool bit = ((bitsVersion >> i) & 1) != 0;
      m.fixer(i / 3, n - 11 + i % 3, bit);
      m.fixer(n - 11 + i % 3, i / 3, bit);
    }
  }
}

// Walks two-column strips from the right edge, alternating upward and downward, right column
// first. Column 6, the timing column, is stepped over by shifting the strip one to the left.
void placerDonnees(Matrice& m, const std::vector<std::uint8_t>& sequence) {
  const int n = m.taille();
  std::size_t indiceBit = 0;
  const std::size_t totalBits = sequence.size() * 8;
  bool montant = true;
  for (int droite = n - 1; droite >= 1; droite -= 2) {
    if (droite == 6) droite = 5;
    for (int pas = 0; pas < n; ++pas) {
      const int ligne = montant ? n - 1 - pas : pas;
      for (int c : {droite, droite - 1}) {
        if (m.reserve(ligne, c)) continue;
        bool bit = false;
        // Bits are taken from the most significant bit of each byte; cells beyond the sequence
        // take zero bits.
        if (indiceBit < totalBits) bit = ((sequence[indiceBit / 8] >> (7 - indiceBit % 8)) & 1) != 0;
        ++indiceBit;
        // Mask 0: the bit is inverted wherever row plus column is even.
        m.placer(ligne, c, bit != ((ligne + c) % 2 == 0));
      }
    }
    montant = !montant;
  }
}

// Writes the 15 format bits twice, skipping the timing row and column. One copy runs down column
// 8, beside the top-left finder and then the bottom-left one. The other runs along row 8, from the
// right edge and then beside the top-left finder.
void ecrireFormat(Matrice& m) {
  const int n = m.taille();
  for (int i = 0; i < 15; ++i) {
    const bool bit = ((kFormatLMasque0 >> i) & 1) != 0;
    if (i < 6)
      m.fixer(i, 8, bit);
    else if (i < 8)
      m.fixer(i + 1, 8, bit);
    else
      m.fixer(n - 15 + i, 8, bit);
    if (i < 8)
      m.fixer(8, n - 1 - i, bit);
    else if (i == 8)
      m.fixer(8, 7, bit);
    else
      m.fixer(8, 14 - i, bit);
  }
}

// The characters left unescaped in a URI component; every other byte, including the '#' of the
// colours, is percent-encoded.
bool nonReserveUri(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("-_.!~*'()").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

SymboleQr encoderQr(std::string_view texte) {
  int numero = 8;
  for (int v = 1; v <= 8; ++v)
    if (static_cast<std::size_t>(kVersions[v - 1].octetsDonnees) >= texte.size() + 2) {
      numero = v;
      break;
    }
  const Version& version = kVersions[numero - 1];
  const std::string_view octets = texte.substr(0, static_cast<std::size_t>(version.octetsDonnees - 2));
  Matrice matrice(version.taille);
  motifsFixes(matrice, version, numero);
  placerDonnees(matrice, sequenceFinale(motsDeDonnees(octets, version), version));
  ecrireFormat(matrice);
  return SymboleQr{numero, version.taille, std::move(matrice).modules()};
}

std::string svgQr(const SymboleQr& symbole, int taillePixels) {
  // Four modules of quiet zone per side, so version 1 spans 29 units; width and height only scale
  // the view box.
  const std::string cote = std::to_string(symbole.taille + 8);
  const std::string pixels = std::to_string(taillePixels);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + pixels + "\" height=\"" + pixels +
                    "\" viewBox=\"0 0 " + cote + " " + cote +
                    "\"><rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/><path fill=\"#111318\" d=\"";
  for (int l = 0; l < symbole.taille; ++l)
    for (int c = 0; c < symbole.taille; ++c)
      if (symbole.sombre(l, c)) svg += "M" + std::to_string(c + 4) + "," + std::to_string(l + 4) + "h1v1h-1z";
  svg += "\"/></svg>";
  return svg;
}

std::string imageQr(std::string_view texte, int taillePixels) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "data:image/svg+xml;charset=utf-8,";
  for (unsigned char c : svgQr(encoderQr(texte), taillePixels)) {
    // Other bytes become % and two upper-case hex digits; for example, '<' becomes %3C.
    if (nonReserveUri(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri;
}

}  // namespace velorin::qr
