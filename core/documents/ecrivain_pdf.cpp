/*
 * Builds a PDF file in one growing string. reserver hands out object numbers 1, 2, and so on.
 * objet, flux and fluxComprime write an object and record its byte offset. terminer writes the
 * cross-reference table from those offsets, adds the trailer and moves the string out, so one
 * writer serves one file. The free functions format numbers and text for the objects' contents.
 */
#include "core/documents/ecrivain_pdf.hpp"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/documents/utf8.hpp"

namespace velorin::documents {
std::string deflater(std::string_view donnees) {
  // compressBound is the worst case, so one compress2 call suffices; taille then holds the real
  // length.
  uLongf taille = compressBound(static_cast<uLong>(donnees.size()));
  std::string sortie(taille, '\0');
  if (compress2(reinterpret_cast<Bytef*>(sortie.data()), &taille,
                reinterpret_cast<const Bytef*>(donnees.data()), static_cast<uLong>(donnees.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    throw std::runtime_error("compression zlib impossible");
  }
  sortie.resize(taille);
  return sortie;
}

std::string nombrePdf(double valeur) {
  // The value is rounded to thousandths, and a result equal to zero (−0 included) is written as 0.
  // For example, 12.5 becomes "12.500" and then "12.5"; 3.0001 becomes "3.000" and then "3".
  const double arrondi = std::round(valeur * 1000) / 1000;
  char tampon[32];
  const auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, arrondi == 0 ? 0.0 : arrondi,
                                           std::chars_format::fixed, 3);
  std::string texte(tampon, fin);
  while (texte.back() == '0') texte.pop_back();
  if (texte.back() == '.') texte.pop_back();
  return texte;
}

std::string utf16Hex(std::string_view utf8) {
  std::string hex;
  char tampon[8];
  for (char32_t c : pointsDeCode(utf8)) {
    // A character above the Basic Multilingual Plane becomes a surrogate pair: U+1F600 gives
    // 0xF600, then D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      std::snprintf(tampon, sizeof tampon, "%04X", static_cast<unsigned>(0xD800 + (c >> 10)));
      hex += tampon;
      c = 0xDC00 + (c & 0x3FF);
    }
    std::snprintf(tampon, sizeof tampon, "%04X", static_cast<unsigned>(c));
    hex += tampon;
  }
  return hex;
}

// FEFF is the byte order mark that marks the string as UTF-16BE.
std::string textePdf(std::string_view utf8) { return "<FEFF" + utf16Hex(utf8) + ">"; }

EcrivainPdf::EcrivainPdf() {
  // The binary comment line tells transfer tools the file is not text.
  sortie_ = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
}

int EcrivainPdf::reserver() {
  // The new slot's index plus one is the object's number; its offset stays 0 until the object is
  // written.
  positions_.push_back(0);
  return static_cast<int>(positions_.size());
}

void EcrivainPdf::ouvrir(int numero) {
  // Stores the offset of the "n 0 obj" line, which terminer puts in the cross-reference table.
  positions_[static_cast<std::size_t>(numero - 1)] = sortie_.size();
  sortie_ += std::to_string(numero) + " 0 obj\n";
}

void EcrivainPdf::objet(int numero, std::string_view corps) {
  ouvrir(numero);
  sortie_ += corps;
  sortie_ += "\nendobj\n";
}

void EcrivainPdf::flux(int numero, std::string_view dictionnaire, std::string_view donnees) {
  ouvrir(numero);
  sortie_ += "<<";
  sortie_ += dictionnaire;
  // /Length is the byte count of the data as written, which for fluxComprime is the deflated size.
  sortie_ += "/Length " + std::to_string(donnees.size()) + ">>\nstream\n";
  sortie_ += donnees;
  sortie_ += "\nendstream\nendobj\n";
}

void EcrivainPdf::fluxComprime(int numero, std::string_view dictionnaire, std::string_view donnees) {
  flux(numero, std::string(dictionnaire) + "/Filter/FlateDecode", deflater(donnees));
}

std::string EcrivainPdf::terminer(int catalogue, int info) {
  const std::size_t xref = sortie_.size();
  // Entry 0 is the head of the free list, so the table and /Size count one more than the objects.
  sortie_ += "xref\n0 " + std::to_string(positions_.size() + 1) + "\n0000000000 65535 f \n";
  char ligne[24];
  for (const std::size_t position : positions_) {
    // Each entry must be exactly 20 bytes: ten digits, a space, five digits, " n " and a newline.
    std::snprintf(ligne, sizeof ligne, "%010zu 00000 n \n", position);
    sortie_ += ligne;
  }
  sortie_ += "trailer\n<</Size " + std::to_string(positions_.size() + 1) + "/Root " +
             std::to_string(catalogue) + " 0 R/Info " + std::to_string(info) + " 0 R>>\nstartxref\n" +
             std::to_string(xref) + "\n%%EOF\n";
  // Moves the buffer out, so the writer holds no file afterwards.
  return std::move(sortie_);
}

}  // namespace velorin::documents
