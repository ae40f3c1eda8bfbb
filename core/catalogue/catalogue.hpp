#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

enum class TypeChamp { texte, date, select, entier, montant, calcule, statut, textarea };

// Automatic initial value of a new record: a code "<prefixe>-<year>-<4 digits>" or today's date.
struct ValeurAuto {
  enum class Sorte { code, dateDuJour };
  Sorte sorte;
  std::string prefixe;  // code only
};

struct Champ {
  std::string cle;
  std::string libelle;
  TypeChamp type;
  bool obligatoire = false;
  bool court = false;
  std::vector<std::string> options;
  std::optional<ValeurAuto> valeurAuto;
  // Expression tree of a computed field (null otherwise); evaluated by core/champs/formules.
  nlohmann::json calcule;
};

struct FormuleIndicateur {
  enum class Sorte { somme, statut, total };
  Sorte sorte;
  std::string champ;   // somme: the summed field
  std::string statut;  // statut: the counted status
};

struct Indicateur {
  std::string libelle;
  bool estMontant = false;
  FormuleIndicateur formule;
};

struct DocumentModule {
  std::string id;
  std::string nom;
  std::string format;
  bool signable = false;
};

struct TriDefaut {
  std::string colonne;
  std::string sens;  // "asc" or "desc"
};

struct Module {
  std::string id;
  std::string nom;
  std::string nomCourt;
  std::string icone;
  std::string table;
  std::string objetCentral;
  std::vector<Champ> champs;  // form order
  std::vector<std::string> colonnes;
  TriDefaut triDefaut;
  std::vector<Indicateur> indicateurs;
  std::vector<DocumentModule> documents;
  nlohmann::json parametres;
  // Example rows: every non-computed field; computed fields are evaluated when stored.
  std::vector<nlohmann::json> exemples;

  const Champ* champ(std::string_view cle) const;
};

struct Produit {
  std::string nom;
  std::string finalite;
  std::string identifiantPaquet;
  std::string version;
  std::string codeProduit;
};

// The catalogue as compiled in, parsed once on first use.
const nlohmann::json& catalogueJson();
const Produit& produit();
const std::vector<Module>& modules();  // module1 … module5, in navigation order

const Module* moduleParId(std::string_view id);
const Module* moduleParTable(std::string_view table);
// The module to show for a requested id: the first module when the id matches none.
const Module& moduleAffiche(std::string_view id);

}  // namespace velorin
