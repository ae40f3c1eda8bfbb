#pragma once

#include <string>
#include <string_view>

namespace velorin::formation {

// The organisation that issues the training titles, as printed on them and shown on screen.
// Its images are our own drawings, compiled into the program like the fonts.
struct Organisme {
  std::string nom;
  std::string slogan;
  std::string support;  // the distributor's WhatsApp support line
  std::string ville;
  std::string signataireTitre;
  std::string signataireNom;
  std::string_view logoPng;
  std::string_view signaturePng;
  std::string_view cachetPng;
};

const Organisme& organisme();

// "data:image/png;base64,…", as the page and the document images take them.
std::string dataUrlPng(std::string_view png);

}  // namespace velorin::formation
