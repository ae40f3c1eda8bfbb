/*
 * Turns the catalogue into the store's table descriptions and renders them as the CREATE text of
 * schema version 1. Each catalogue name is checked before it is kept, because the SQL text embeds
 * names between double quotes and inside JSON paths without escaping them.
 */
#include "core/store/schema.hpp"

#include <algorithm>

#include "core/store/erreur_magasin.hpp"

namespace velorin {
namespace {

// Names reach SQL text only after this check; they come from the catalogue, never from a caller.
bool identifiantSimple(const std::string& nom) {
  // Accepted: 1 to 64 characters, a lowercase ASCII letter or underscore first, then only
  // lowercase letters, digits or underscores. "statut_2" passes; "Statut", "2e" and "a-b" fail.
  if (nom.empty() || nom.size() > 64 || !(std::islower(static_cast<unsigned char>(nom[0])) || nom[0] == '_'))
    return false;
  return std::all_of(nom.begin(), nom.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

const std::string& verifie(const std::string& nom) {
  if (!identifiantSimple(nom))
    throw ErreurMagasin("Le catalogue contient un nom de table ou de champ invalide.");
  return nom;
}

}  // namespace

std::vector<DescriptionTable> tablesDuMagasin(const CatalogueMagasin& catalogue) {
  std::vector<DescriptionTable> tables = {
      {"comptes", "id", {"identifiant", "role", "actif"}},        {"parametres", "cle", {}},
      {"journal", "id", {"horodatage", "action", "cible"}},       {"meta", "cle", {}},
      {"formation", "id", {"apprenant_id", "module_id", "etat"}},
  };
  for (const ModuleMagasin& module : catalogue.modules) {
    const std::string& nom = verifie(module.table);
    // The check also covers the fixed tables, so a module table named "journal" is refused as
    // well.
    if (std::any_of(tables.begin(), tables.end(), [&nom](const DescriptionTable& t) { return t.nom == nom; }))
      throw ErreurMagasin("Le catalogue déclare deux fois la table « " + nom + " ».");
    DescriptionTable table{nom, "id", {"cree_le", "est_exemple", "est_formation"}};
    // Only the first four catalogue columns are looked at, counting skipped ones: from {"cree_le",
    // "statut", "id", "client", "montant"}, "statut" and "client" are added and "montant" is never
    // reached.
    for (std::size_t i = 0; i < module.colonnes.size() && i < 4; ++i) {
      const std::string& colonne = verifie(module.colonnes[i]);
      const bool repete = colonne == "id" || colonne == "donnees" || colonne == "seq" ||
                          std::find(table.index.begin(), table.index.end(), colonne) != table.index.end();
      if (!repete) table.index.push_back(colonne);
    }
    tables.push_back(std::move(table));
  }
  return tables;
}

std::string sqlSchemaVersion1(const std::vector<DescriptionTable>& tables) {
  std::string sql;
  for (const DescriptionTable& table : tables) {
    const std::string& t = table.nom;
    sql += "CREATE TABLE \"" + t + "\" (";
    // The journal chains in write order: `seq` (the last one + 1; entries are never deleted) grows with
    // every entry, whatever the clock says.
    if (t == "journal")
      sql += "seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, ";
    else
      sql += table.cle + " TEXT PRIMARY KEY NOT NULL, ";
    sql += "donnees TEXT NOT NULL";
    for (const std::string& champ : table.index)
      sql += ", \"" + champ + "\" GENERATED ALWAYS AS (json_extract(donnees, '$." + champ + "')) VIRTUAL";
    sql += ");\n";
    for (const std::string& champ : table.index)
      sql += "CREATE INDEX \"" + t + "_" + champ + "\" ON \"" + t + "\" (\"" + champ + "\");\n";
  }
  // lower() folds ASCII case, so "Alice" and "alice" cannot both be account identifiers.
  sql += "CREATE UNIQUE INDEX comptes_identifiant_unique ON comptes (lower(identifiant));\n";
  return sql;
}

}  // namespace velorin
