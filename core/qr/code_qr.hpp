#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::qr {

// One QR symbol: byte mode, error correction level L, mask 0, version 1 to 8.
struct SymboleQr {
  int version = 1;
  int taille = 21;                    // modules per side
  std::vector<std::uint8_t> modules;  // taille × taille, row by row; 1 = dark
  bool sombre(int ligne, int colonne) const { return modules[ligne * taille + colonne] != 0; }
};

// The smallest version holding the UTF-8 bytes of `texte`; beyond version 8's 192 bytes the
// text is cut, since invitation links are far shorter.
SymboleQr encoderQr(std::string_view texte);

// The symbol as SVG text: a quiet zone of 4 modules, one path of unit squares.
std::string svgQr(const SymboleQr& symbole, int taillePixels);

// "data:image/svg+xml;charset=utf-8," and the SVG percent-encoded as a URI component.
std::string imageQr(std::string_view texte, int taillePixels = 220);

}  // namespace velorin::qr
