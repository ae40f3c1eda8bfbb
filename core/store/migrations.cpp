#include "core/store/migrations.hpp"

#include <algorithm>
#include <string>

#include "core/store/erreur_magasin.hpp"

namespace velorin {
namespace {

std::int64_t versionDuFichier(BaseSqlite& base) {
  auto lecture = base.preparer("PRAGMA user_version");
  return lecture.pas() ? lecture.entier(0) : 0;
}

}  // namespace

const std::vector<Migration>& migrationsDuSchema() {
  static const std::vector<Migration> migrations = {
      {1, [](BaseSqlite& base,
             const std::vector<DescriptionTable>& tables) { base.executer(sqlSchemaVersion1(tables)); }},
      // Team invitations, newest last in `seq`; a code may repeat, since codes are drawn at random.
      {2,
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
