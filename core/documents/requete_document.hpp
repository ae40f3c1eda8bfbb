#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin::documents {

enum class Orientation { portrait, paysage };
enum class AlignementH { gauche, centre, droite };
enum class AlignementV { haut, milieu, bas };
enum class Densite { compact, normal, confort };

// A cell's own setting from the table alignment memory; what it leaves unset comes from its
// column, then from the table.
struct AlignementCellule {
  std::optional<AlignementH> h;
  std::optional<AlignementV> v;
  std::optional<Densite> pad;
};

// The organisation settings a document prints; a missing setting degrades to nothing.
struct Identite {
  std::string nomOrganisme;
  std::vector<std::string> niveaux;
  std::string mentionsDroite;
  bool afficherLogo = false;
  std::string logoDataUrl;
  bool apposerSignature = false;
  std::string signatureDataUrl;
  bool apposerCachet = false;
  std::string cachetDataUrl;
  std::string villeSignature;
  std::string signataireTitre;
  std::string signataireNom;
  std::string signataireFonction;
};

using Ligne = std::vector<std::string>;

// What the page asks to print: every text already formatted, one cell per header in each row.
struct RequeteDocument {
  std::string titre;
  std::string reference;
  std::string dateDocument;
  Identite structure;
  std::vector<std::string> entetes;
  std::vector<Ligne> lignes;
  std::optional<Ligne> ligneTotaux;
  // Per column; a column beyond the list is left-aligned.
  std::vector<AlignementH> alignements;
  std::vector<AlignementCellule> alignementsEntetes;
  std::vector<std::vector<AlignementCellule>> alignementsCellules;
  Densite densiteTableau = Densite::normal;
  std::vector<double> largeursColonnes;
  bool signable = false;
  Orientation orientation = Orientation::portrait;
};

// The request as the page sends it. A missing required member or a member of the wrong shape
// gives a French sentence that names it; an absent or null optional member takes its default.
Resultat<RequeteDocument> lireRequete(const nlohmann::json& json);

}  // namespace velorin::documents
