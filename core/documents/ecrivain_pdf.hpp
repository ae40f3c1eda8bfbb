#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velorin::documents {

// The file format and nothing else: numbered objects written in any order, streams compressed
// with zlib, then the cross-reference table and the trailer.
class EcrivainPdf {
 public:
  EcrivainPdf();

  // A number for an object written later, so objects can point at each other.
  int reserver();
  // `corps` is what goes between "n 0 obj" and "endobj".
  void objet(int numero, std::string_view corps);
  // A stream written as given; `dictionnaire` holds the entries other than /Length.
  void flux(int numero, std::string_view dictionnaire, std::string_view donnees);
  // The same, deflated.
  void fluxComprime(int numero, std::string_view dictionnaire, std::string_view donnees);
  // The whole file; every reserved object must have been written.
  std::string terminer(int catalogue, int info);

 private:
  void ouvrir(int numero);
  std::string sortie_;
  std::vector<std::size_t> positions_;  // by object number - 1
};

// Bytes deflated with zlib, as a FlateDecode stream holds them.
std::string deflater(std::string_view donnees);

// A number as PDF writes it: no exponent, at most three decimals, no trailing zeros.
std::string nombrePdf(double valeur);

// Text as a PDF string in UTF-16BE with its byte order mark, in hexadecimal: any character, no
// escaping.
std::string textePdf(std::string_view utf8);

// UTF-8 as UTF-16BE code units in hexadecimal, as a ToUnicode map writes them.
std::string utf16Hex(std::string_view utf8);

}  // namespace velorin::documents
