#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/common/resultat.hpp"
#include "core/documents/description_pages.hpp"
#include "core/documents/document_pdf.hpp"
#include "core/documents/mise_en_page.hpp"
#include "core/formation/organisme.hpp"

namespace velorin::formation {

enum class GenreTitre { certificat, diplome };

// A certificate of one module passed, or the diploma of the whole course, as the page asks for
// it: {genre, apprenant, module, note, date_reussite, date_delivrance, reference}.
struct Titre {
  GenreTitre genre = GenreTitre::certificat;
  std::string apprenant;
  std::string module;  // the module's name; certificates only
  int note = 0;        // out of 20; certificates only
  std::string dateReussite;
  std::string dateDelivrance;
  std::string reference;
};

Resultat<Titre> lireTitre(const nlohmann::json& json);

// "Certificat-TAVRIX-<reference>.pdf" or "Diplome-TAVRIX-<reference>.pdf".
std::string nomFichierTitre(const Titre& titre);

// One A4 portrait page: band, header, title, statement, summary table, signature block, footer.
// Pure, like the other documents' layout.
documents::DescriptionPages mettreEnPageTitre(const Titre& titre, const Organisme& organisme,
                                              const documents::Mesure& mesure,
                                              const documents::TaillesImages& images);

// The title's PDF, through the documents' writer and fonts.
Resultat<documents::DocumentPdf> genererTitrePdf(const Titre& titre);

}  // namespace velorin::formation
