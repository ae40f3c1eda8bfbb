#include "core/store/migrations.hpp"

#include <algorithm>
#include <string>

#include "core/store/erreur_magasin.hpp"

namespace velorin {
namespace {

// Wi-Fi collaboration: its sessions, the operation ids it applied (every one, so a resend is never
// applied twice), refused login attempts, and the data revision a phone or the host page compares
// to know whether anything changed. Triggers count every change of what a snapshot shows, whoever
// writes it, in the writer's own transaction; sessions and attempts change at every request and are
// left out, as are the journal and training records.
std::string sqlCollaborationWifi(const std::vector<DescriptionTable>& tables) {
  std::string sql =
      "CREATE TABLE sessions_wifi (id TEXT PRIMARY KEY NOT NULL, donnees TEXT NOT NULL);\n"
      "CREATE TABLE operations_wifi (id TEXT PRIMARY KEY NOT NULL, donnees TEXT NOT NULL);\n"
      "CREATE TABLE essais_wifi (id TEXT PRIMARY KEY NOT NULL, donnees TEXT NOT NULL);\n"
      "CREATE TABLE revision_donnees (id INTEGER PRIMARY KEY CHECK (id = 1), valeur INTEGER NOT NULL);\n"
      "INSERT INTO revision_donnees (id, valeur) VALUES (1, 0);\n";
  for (const DescriptionTable& table : tables) {
    if (table.nom == "journal" || table.nom == "formation") continue;
    for (const char* operation : {"INSERT", "UPDATE", "DELETE"})
      sql += "CREATE TRIGGER \"" + table.nom + "_revision_" + operation + "\" AFTER " + operation + " ON \"" +
             table.nom + "\" BEGIN UPDATE revision_donnees SET valeur = valeur + 1 WHERE id = 1; END;\n";
  }
  return sql;
}

std::int64_t versionDuFichier(BaseSqlite& base) {
  auto lecture = base.preparer("PRAGMA user_version");
  return lecture.pas() ? lecture.entier(0) : 0;
}

}  // namespace

const std::vector<Migration>& migrationsDuSchema() {
  static const std::vector<Migration> migrations = {
      {1, [](BaseSqlite& base,
             const std::vector<DescriptionTable>& tables) { base.executer(sqlSchemaVersion1(tables)); }},
      {2, [](BaseSqlite& base,
             const std::vector<DescriptionTable>& tables) { base.executer(sqlCollaborationWifi(tables)); }},
      // Team invitations, newest last in `seq`; a code may repeat, since codes are drawn at random.
      {3,
       [](BaseSqlite& base, const std::vector<DescriptionTable>&) {
         base.executer(
             "CREATE TABLE invitations (seq INTEGER PRIMARY KEY, code TEXT NOT NULL, donnees TEXT NOT "
             "NULL);\n"
             "CREATE INDEX invitations_code ON invitations (code);\n");
       }},
  };
  return migrations;
}

void migrer(BaseSqlite& base, const std::vector<DescriptionTable>& tables,
            const std::vector<Migration>& migrations) {
  const std::int64_t derniere = migrations.empty() ? 0 : migrations.back().version;
  for (;;) {
    // The version is read inside the step's transaction: two processes opening the same file at once
    // must not both apply it.
    base.executer("BEGIN IMMEDIATE");
    try {
      const std::int64_t version = versionDuFichier(base);
      if (version > derniere)
        throw ErreurMagasin("La base de données locale vient d'une version plus récente de l'application.");
      if (version == derniere) {
        base.executer("COMMIT");
        return;
      }
      const auto suivante = std::find_if(migrations.begin(), migrations.end(),
                                         [version](const Migration& m) { return m.version == version + 1; });
      if (suivante == migrations.end())
        throw ErreurMagasin(
            "La base de données locale a un schéma que cette version ne sait pas mettre à jour.");
      suivante->appliquer(base, tables);
      base.executer("PRAGMA user_version = " + std::to_string(suivante->version));
      base.executer("COMMIT");
    } catch (...) {
      if (base.enTransaction()) base.executer("ROLLBACK");
      throw;
    }
  }
}

}  // namespace velorin
