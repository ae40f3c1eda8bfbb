#include "core/formation/organisme.hpp"

#include "core/common/base64.hpp"

namespace velorin::documents {
// Generated at build time from core/formation/images/.
std::string_view imageLogoTavrix();
std::string_view imageSignatureTavrix();
std::string_view imageCachetTavrix();
}  // namespace velorin::documents

namespace velorin::formation {

const Organisme& organisme() {
  // The support number is the one WhatsApp links fall back to when no number is given.
  static const Organisme valeur{"TAVRIX",
                                "Logiciels métier hors ligne pour les artisans",
                                "+242 06 600 00 00",
                                "Brazzaville",
                                "Responsable pédagogique",
                                "Direction de la formation TAVRIX",
                                documents::imageLogoTavrix(),
                                documents::imageSignatureTavrix(),
                                documents::imageCachetTavrix()};
  return valeur;
}

std::string dataUrlPng(std::string_view png) { return "data:image/png;base64," + encoderBase64(png); }

}  // namespace velorin::formation
