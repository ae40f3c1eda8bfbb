/*
 * Checks the QR encoder. encoderQr picks a version and fills a square module matrix, svgQr draws
 * the dark modules as unit squares in an SVG path with a quiet zone, and imageQr wraps that SVG in
 * a percent-encoded data URI. When the zbarimg command is installed, the SVG is turned into a grey
 * image and read back. The decoding tests therefore go through what is drawn, not through the
 * matrix.
 */
#include "core/qr/code_qr.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include "core/common/chemin_utf8.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/lire_fichier.hpp"

namespace velorin::qr {
namespace {

// The dark squares of the SVG path, drawn back into a grey map at 4 pixels per unit: what a
// scanner sees is the SVG, not the encoder's matrix.
std::string pgmDepuisSvg(const std::string& svg, int unites) {
  // Each SVG unit becomes a 4 by 4 pixel block. A version 1 symbol has 21 modules, and 8 more for
  // the quiet zone give 29 units, so 116 pixels a side.
  constexpr int kEchelle = 4;
  const int cote = unites * kEchelle;
  std::string pixels(static_cast<std::size_t>(cote * cote), static_cast<char>(255));
  // Only squares written exactly in this form are drawn; anything else in the path leaves the
  // image white.
  const std::regex carre(R"(M(\d+),(\d+)h1v1h-1z)");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), carre); it != std::sregex_iterator(); ++it) {
    const int x = std::stoi((*it)[1]), y = std::stoi((*it)[2]);
    for (int dy = 0; dy < kEchelle; ++dy)
      for (int dx = 0; dx < kEchelle; ++dx) pixels[(y * kEchelle + dy) * cote + x * kEchelle + dx] = 0;
  }
  // Binary PGM: magic, width and height, maximum grey, then one byte per pixel, row by row.
  return "P5\n" + std::to_string(cote) + " " + std::to_string(cote) + "\n255\n" + pixels;
}

// std::system returns 0 only when the command is found and succeeds.
bool lecteurPresent() { return std::system("zbarimg --version > /dev/null 2>&1") == 0; }

// What zbarimg reads from the symbol of `texte`, without its final line feed.
std::string lireAvecZbar(const std::string& texte) {
  tests::DossierTemporaire dossier;
  const SymboleQr symbole = encoderQr(texte);
  const auto image = dossier.chemin() / "symbole.pgm";
  const auto sortie = dossier.chemin() / "lu.txt";
  // The 8 extra units cover the quiet zone of 4 modules on each side, the same offset the last
  // test finds in the path.
  std::ofstream(image, std::ios::binary) << pgmDepuisSvg(svgQr(symbole, 220), symbole.taille + 8);
  // Disables every symbology, then enables QR alone. --raw prints the bare data, -q silences
  // status lines, and errors go to a file.
  const std::string commande = "zbarimg --raw -q -Sdisable -Sqrcode.enable \"" + texteUtf8(image) +
                               "\" > \"" + texteUtf8(sortie) + "\" 2> \"" +
                               texteUtf8(dossier.chemin() / "erreurs.txt") + "\"";
  EXPECT_EQ(std::system(commande.c_str()), 0) << "zbarimg n'a rien lu pour « " << texte << " »";
  std::string texteLu = tests::lireFichier(sortie);
  if (!texteLu.empty() && texteLu.back() == '\n') texteLu.pop_back();
  return texteLu;
}

TEST(CodeQr, LaVersionEstLaPlusPetiteQuiContientLesOctetsEtLeurEnTete) {
  struct Cas {
    std::size_t octets;
    int version;
    int taille;
  };
  // The side is 4 × version + 17. 17 bytes fit version 1 and 18 need version 2, while 300 bytes
  // stay at version 8, the largest reached.
  for (const Cas& cas : {Cas{0, 1, 21}, Cas{17, 1, 21}, Cas{18, 2, 25}, Cas{53, 3, 29}, Cas{54, 4, 33},
                         Cas{134, 6, 41}, Cas{154, 7, 45}, Cas{192, 8, 49}, Cas{300, 8, 49}}) {
    const SymboleQr symbole = encoderQr(std::string(cas.octets, 'a'));
    EXPECT_EQ(symbole.version, cas.version) << cas.octets << " octets";
    EXPECT_EQ(symbole.taille, cas.taille) << cas.octets << " octets";
    EXPECT_EQ(symbole.modules.size(), static_cast<std::size_t>(cas.taille * cas.taille));
  }
}

TEST(CodeQr, UnLecteurStandardRetrouveLeTexteDeChaqueVersion) {
  if (!lecteurPresent()) GTEST_SKIP() << "zbarimg (paquet zbar-tools) absent";
  const std::string lien = "http://192.168.1.20:47820/rejoindre-equipe?invite=004217";
  for (const std::string& texte :
       {std::string(), std::string(17, 'q'), std::string(18, 'r'), lien, std::string(100, '7'),
        std::string(150, 'x'), std::string(192, 'z'), std::string("Équipe électricité à Brazzaville")})
    EXPECT_EQ(lireAvecZbar(texte), texte);
}

TEST(CodeQr, AuDelaDe192OctetsSeulsLes192PremiersSontCodes) {
  if (!lecteurPresent()) GTEST_SKIP() << "zbarimg (paquet zbar-tools) absent";
  std::string long_;
  for (int i = 0; i < 300; ++i) long_ += static_cast<char>('a' + i % 26);
  // Past what version 8 holds, the text is cut, so a 300-byte input reads back as its first 192
  // bytes.
  EXPECT_EQ(lireAvecZbar(long_), long_.substr(0, 192));
}

TEST(CodeQr, LImageEstUneUriDeDonneesSvgEncodeeCommeUnComposantDUri) {
  const std::string uri = imageQr("http://h/?a=1&b=2", 200);
  const std::string prefixe = "data:image/svg+xml;charset=utf-8,";
  ASSERT_EQ(uri.rfind(prefixe, 0), 0u);
  const std::string corps = uri.substr(prefixe.size());
  // The body must hold none of these characters, which would otherwise end or split the URI.
  EXPECT_EQ(corps.find_first_of("<>\" #,/&=?"), std::string::npos);
  std::string svg;
  // Decodes each %XX hex pair by hand to recover the SVG, then compares it with svgQr's output.
  for (std::size_t i = 0; i < corps.size(); ++i)
    if (corps[i] == '%') {
      svg += static_cast<char>(std::stoi(corps.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      svg += corps[i];
    }
  EXPECT_EQ(svg, svgQr(encoderQr("http://h/?a=1&b=2"), 200));
  // The 17-byte text fits version 1, so its 21 modules plus the quiet zone give a 29-unit view
  // box, scaled to 200.
  EXPECT_NE(svg.find("width=\"200\" height=\"200\" viewBox=\"0 0 29 29\""), std::string::npos);
  EXPECT_NE(svg.find("<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>"), std::string::npos);
  // The top-left finder's corner module, shifted by the quiet zone.
  EXPECT_NE(svg.find("<path fill=\"#111318\" d=\"M4,4h1v1h-1z"), std::string::npos);
}

}  // namespace
}  // namespace velorin::qr
