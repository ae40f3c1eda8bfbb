/*
 * Builds the JSON document request for a list report of a module's records. lireDemandeEtat checks
 * the page's demand. requeteEtatDepuisMagasin loads the module's table and the structure settings
 * from the Magasin, picks the records in the order asked, and hands them to requeteEtat.
 * requeteEtat chooses the columns and formats every cell, with amounts in the currency. It also
 * resolves each cell's alignment and padding from the alignment settings. It adds a reference for
 * a single record, or a totals row for several records with an amount column.
 */
#include "core/documents/etat_liste.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <unordered_map>

#include "core/champs/nombres.hpp"
#include "core/parametres/reglages.hpp"
#include "core/store/magasin.hpp"

namespace velorin::documents {
namespace {

using nlohmann::json;

// Row id under which header cells are styled, so a header cell's own setting is keyed
// "__header__::cle".
constexpr const char* kEntete = "__header__";

std::size_t maxColonnes(const std::string& orientation) { return orientation == "landscape" ? 9 : 6; }

std::vector<Champ> colonnes(const Module& module, const std::string& orientation) {
  // The module's own columns come first. In landscape, the remaining slots are filled with its
  // other non-textarea fields in field order, without repeats. Either way the list is then cut to
  // the limit, so eight declared columns in portrait keep the first six.
  std::vector<std::string> cles = module.colonnes;
  if (orientation == "landscape") {
    for (const Champ& champ : module.champs) {
      if (cles.size() >= maxColonnes(orientation)) break;
      if (champ.type != TypeChamp::textarea && std::find(cles.begin(), cles.end(), champ.cle) == cles.end())
        cles.push_back(champ.cle);
    }
  }
  if (cles.size() > maxColonnes(orientation)) cles.resize(maxColonnes(orientation));
  std::vector<Champ> champs;
  for (const std::string& cle : cles) {
    const Champ* champ = module.champ(cle);
    // A key with no field of that name becomes a text column labelled with the key itself.
    champs.push_back(champ ? *champ : Champ{cle, cle, TypeChamp::texte});
  }
  return champs;
}

// A value as the page writes it with String(v): nothing for an absent value.
std::string texteValeur(const json& valeur) {
  if (valeur.is_null()) return "";
  if (valeur.is_string()) return valeur.get<std::string>();
  if (valeur.is_number_float()) {
    const double d = valeur.get<double>();
    // Whole floats below 1e15 print without decimals, so 3.0 gives "3" while 2.5 falls through to
    // dump as "2.5". Strings come out without quotes.
    if (d == std::floor(d) && std::abs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  }
  return valeur.dump();
}

const json& valeurDe(const json& fiche, const std::string& cle) {
  // A static null, so the reference returned for a missing key stays valid after the call.
  static const json absente;
  const auto trouve = fiche.find(cle);
  return trouve == fiche.end() ? absente : *trouve;
}

std::string horizontalParDefaut(const Champ& champ) {
  static const std::regex calculDroite(
      "total|reste|valeur|montant|cout|recette|solde|net|brut|prix|part|ecart|arriere|avance|moyenne|note|"
      "taux|qte|"
      "quantite|nb|nombre");
  static const std::regex texteDroite(
      "montant|prix|total|reste|solde|tarif|cout|recette|salaire|frais|ecolage|acompte|versement|qte|"
      "quantite|"
      "moyenne");
  static const std::regex code(
      "^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant)");
  // Matches "id" alone or with an underscore after it ("id_client"), but not "idee".
  static const std::regex identifiant("^id(_|$)");
  static const std::regex dateOuStatut("date|statut|etat");
  std::string cle = champ.cle;
  // Keys are lowercased, and the unanchored patterns match anywhere in them.
  std::transform(cle.begin(), cle.end(), cle.begin(), [](unsigned char c) { return std::tolower(c); });
  // The first rule that matches wins. A calculated "total_ht" is right-aligned, a text field
  // "reference_client" is centred by the code pattern, and a text field "nom" is left-aligned.
  if (champ.type == TypeChamp::montant || champ.type == TypeChamp::entier) return "right";
  if (champ.type == TypeChamp::calcule && std::regex_search(cle, calculDroite)) return "right";
  if (champ.type == TypeChamp::texte && std::regex_search(cle, texteDroite)) return "right";
  if (champ.type == TypeChamp::date || champ.type == TypeChamp::statut) return "center";
  if (std::regex_search(cle, code) || std::regex_search(cle, identifiant)) return "center";
  if (std::regex_search(cle, dateOuStatut)) return "center";
  return "left";
}

// One setting read as the page reads it: a value outside its list is no setting.
std::optional<std::string> reglage(const json& reglages, const std::string& cle, const char* membre,
                                   std::initializer_list<const char*> valeurs) {
  // A missing group, a non-object, a non-string or an unlisted value gives no setting, so the
  // caller falls back to the next level.
  if (!reglages.is_object()) return std::nullopt;
  const auto trouve = reglages.find(cle);
  if (trouve == reglages.end() || !trouve->is_object()) return std::nullopt;
  const auto valeur = trouve->find(membre);
  if (valeur == trouve->end() || !valeur->is_string()) return std::nullopt;
  for (const char* permise : valeurs)
    if (*valeur == permise) return valeur->get<std::string>();
  return std::nullopt;
}

// The table's spacing, normal unless one of the other two is set.
std::string densiteGlobale(const json& entree) {
  if (entree.is_object()) {
    const auto d = entree.find("densiteGlobale");
    if (d != entree.end() && (*d == "compact" || *d == "normal" || *d == "confort"))
      return d->get<std::string>();
  }
  return "normal";
}

// The cell's own setting, else its column's, else the default for its field.
json styleCellule(const json& entree, const Champ& champ, const std::string& idLigne) {
  const json vide = json::object();
  // An absent group is replaced by an empty object, which reglage reads as holding no setting.
  const json& cellules = entree.is_object() && entree.contains("cellules") ? entree["cellules"] : vide;
  const json& cols = entree.is_object() && entree.contains("colonnes") ? entree["colonnes"] : vide;
  // A cell's setting is keyed by row id, "::" and field key, for example "abc::montant".
  const std::string cleCellule = idLigne + "::" + champ.cle;
  const auto resolu = [&](const char* membre, std::initializer_list<const char*> valeurs,
                          std::string defaut) {
    if (auto propre = reglage(cellules, cleCellule, membre, valeurs)) return *propre;
    if (auto colonne = reglage(cols, champ.cle, membre, valeurs)) return *colonne;
    return defaut;
  };
  // Without settings, h comes from the field, v is "middle" and pad follows the table's density.
  return {{"h", resolu("h", {"left", "center", "right"}, horizontalParDefaut(champ))},
          {"v", resolu("v", {"top", "middle", "bottom"}, "middle")},
          {"pad", resolu("pad", {"compact", "normal", "confort"}, densiteGlobale(entree))}};
}

}  // namespace

json requeteEtat(const Module& module, const std::vector<json>& fiches, const std::string& titre,
                 const json& alignement, const json& structure, const std::string& orientation,
                 const std::string& dateDocument) {
  const std::vector<Champ> champs = colonnes(module, orientation);
  // The currency is "FCFA" unless the structure holds a non-empty string under devise.
  const auto devise = structure.is_object() && structure.contains("devise") &&
                              structure["devise"].is_string() &&
                              !structure["devise"].get<std::string>().empty()
                          ? structure["devise"].get<std::string>()
                          : std::string("FCFA");
  json entetes = json::array(), alignementsEntetes = json::array(), alignements = json::array();
  for (const Champ& champ : champs) {
    entetes.push_back(champ.libelle);
    alignementsEntetes.push_back(styleCellule(alignement, champ, kEntete));
    // alignements keeps only the header's horizontal value for each column.
    alignements.push_back(alignementsEntetes.back()["h"]);
  }
  json lignes = json::array(), alignementsCellules = json::array();
  for (const json& fiche : fiches) {
    json ligne = json::array(), styles = json::array();
    // A record without an id reads as "", and its cells are then keyed "::cle".
    const std::string id = texteValeur(valeurDe(fiche, "id"));
    for (const Champ& champ : champs) {
      const json& v = valeurDe(fiche, champ.cle);
      ligne.push_back(estChampMontant(champ) ? formaterMontant(v, devise) : texteValeur(v));
      styles.push_back(styleCellule(alignement, champ, id));
    }
    lignes.push_back(std::move(ligne));
    alignementsCellules.push_back(std::move(styles));
  }
  json requete = {{"titre", titre},
                  {"dateDocument", dateDocument},
                  {"structure", structure},
                  {"entetes", entetes},
                  {"lignes", lignes},
                  {"alignements", alignements},
                  {"alignementsEntetes", alignementsEntetes},
                  {"alignementsCellules", alignementsCellules},
                  {"densiteTableau", densiteGlobale(alignement)},
                  {"signable", true},
                  {"orientation", orientation}};
  // For a single record, the reference is its value in the module's first column, or the first
  // eight characters of its id when that value is null; an empty result adds no reference.
  if (fiches.size() == 1) {
    const json& premiere = valeurDe(fiches[0], module.colonnes.at(0));
    const std::string reference =
        premiere.is_null() ? texteValeur(valeurDe(fiches[0], "id")).substr(0, 8) : texteValeur(premiere);
    if (!reference.empty()) requete["reference"] = reference;
  }
  // Totals appear only for two or more records and at least one amount column. The first cell
  // always holds the label, for example "TOTAL (3)", even when that column is an amount, and other
  // non-amount columns stay empty.
  if (fiches.size() >= 2 && std::any_of(champs.begin(), champs.end(), estChampMontant)) {
    json totaux = json::array();
    for (std::size_t i = 0; i < champs.size(); ++i) {
      if (i == 0) {
        totaux.push_back("TOTAL (" + std::to_string(fiches.size()) + ")");
      } else if (!estChampMontant(champs[i])) {
        totaux.push_back("");
      } else {
        double somme = 0;
        // Each value is read as a number by lireNombre, and the sum is formatted like any amount.
        for (const json& fiche : fiches) somme += lireNombre(valeurDe(fiche, champs[i].cle));
        totaux.push_back(formaterMontant(nombreJson(somme), devise));
      }
    }
    requete["ligneTotaux"] = totaux;
  }
  return requete;
}

Resultat<DemandeEtat> lireDemandeEtat(const json& j) {
  const auto refus = [](const std::string& membre) {
    return Echec{"Demande d'état mal formée : le membre « " + membre + " » manque ou est invalide."};
  };
  // Each refusal names the member at fault in the sentence shown to the user.
  if (!j.is_object()) return refus("etat");
  DemandeEtat demande;
  const auto texte = [&](const char* membre) -> std::optional<std::string> {
    const auto v = j.find(membre);
    if (v == j.end() || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
  };
  const auto module = texte("module");
  // An unknown module id is refused as the module member.
  demande.module = module ? moduleParId(*module) : nullptr;
  if (!demande.module) return refus("module");
  const auto ids = j.find("ids");
  if (ids == j.end() || !ids->is_array()) return refus("ids");
  // One non-string id refuses the whole demand; an empty list is accepted.
  for (const json& id : *ids) {
    if (!id.is_string()) return refus("ids");
    demande.ids.push_back(id.get<std::string>());
  }
  const auto titre = texte("titre");
  const auto date = texte("dateDocument");
  const auto orientation = texte("orientation");
  if (!titre) return refus("titre");
  if (!date) return refus("dateDocument");
  if (!orientation || (*orientation != "portrait" && *orientation != "landscape"))
    return refus("orientation");
  demande.titre = *titre;
  demande.dateDocument = *date;
  demande.orientation = *orientation;
  const auto alignement = j.find("alignement");
  // An absent alignment becomes an empty object. A present one is kept whatever its type, since
  // every reader checks is_object.
  demande.alignement = alignement == j.end() ? json::object() : *alignement;
  return demande;
}

Resultat<json> requeteEtatDepuisMagasin(Magasin& magasin, const DemandeEtat& demande) {
  auto texte = magasin.lireTableJson(demande.module->table);
  if (!texte) return texte.echec();
  json stockees = json::parse(texte.valeur());
  std::unordered_map<std::string, json*> parId;
  for (json& fiche : stockees) {
    // Records without a string id cannot be asked for. Among records sharing an id, the last one
    // wins.
    if (fiche.contains("id") && fiche["id"].is_string()) parId[fiche["id"].get<std::string>()] = &fiche;
  }
  std::vector<json> fiches;
  fiches.reserve(demande.ids.size());
  // Records follow the order of the ids asked for, and repeats are kept. One id no longer stored
  // fails the whole report.
  for (const std::string& id : demande.ids) {
    const auto trouve = parId.find(id);
    if (trouve == parId.end())
      return Echec{"Une fiche de cet état n'existe plus : actualisez la liste puis recommencez."};
    fiches.push_back(*trouve->second);
  }
  auto structure = parametres::lireStructure(magasin);
  if (!structure) return structure.echec();
  return requeteEtat(*demande.module, fiches, demande.titre, demande.alignement, structure.valeur(),
                     demande.orientation, demande.dateDocument);
}

}  // namespace velorin::documents
