#include "core/common/nettoyage_nom.hpp"

#include <array>

#include "core/common/casse_ascii.hpp"

namespace velorin {

namespace {

bool caractereAutorise(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
         c == '-' || c == '.';
}

bool suiteUtf8(unsigned char c) { return (c & 0xC0) == 0x80; }

// Windows drops trailing spaces and dots from a name, so "a. " would be saved as "a" and a
// name cleaned to end with one could collide with another: none is left at either end.
void rognerEspacesEtPoints(std::string& nom) {
  const auto debut = nom.find_first_not_of(" .");
  if (debut == std::string::npos) return nom.clear();
  nom = nom.substr(debut, nom.find_last_not_of(" .") - debut + 1);
}

// Windows opens the device instead of a file for these names, whatever the case and the
// extension ("nul.pdf" is the null device): saving under them reports success and writes
// nothing.
bool nomDePeripherique(std::string_view nom) {
  std::string base = enMinusculesAscii(nom.substr(0, nom.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static constexpr std::array<std::string_view, 4> FIXES = {"con", "prn", "aux", "nul"};
  for (const auto fixe : FIXES)
    if (base == fixe) return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '0' &&
         base[3] <= '9';
}

}  // namespace

std::string nettoyerNom(std::string_view nom, std::string_view defaut) {
  std::string propre;
  bool dansCaractereMultioctet = false;
  for (const unsigned char c : nom) {
    if (suiteUtf8(c) && dansCaractereMultioctet) continue;  // already replaced with its first byte
    dansCaractereMultioctet = c >= 0xC0;
    propre += caractereAutorise(c) ? static_cast<char>(c) : '_';
  }
  rognerEspacesEtPoints(propre);
  if (propre.empty() || propre.find("..") != std::string::npos) return std::string(defaut);
  if (nomDePeripherique(propre)) return "_" + propre;
  return propre;
}

std::string nomDocumentPdf(std::string_view nom) {
  std::string avecExtension(nom);
  const bool finitParPdf = avecExtension.size() >= 4 &&
                           enMinusculesAscii(avecExtension.substr(avecExtension.size() - 4)) == ".pdf";
  if (!avecExtension.empty() && !finitParPdf) avecExtension += ".pdf";
  return nettoyerNom(avecExtension, kFichierParDefaut);
}

}  // namespace velorin
