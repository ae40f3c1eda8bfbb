/*
 * Wraps one SQLite connection. BaseSqlite opens it, runs plain SQL, keeps one prepared statement
 * per distinct SQL text, and turns each failing result code into an ErreurMagasin carrying a
 * French message. Instruction borrows a cached statement for binding, stepping and reading, and
 * resets it when destroyed so the same text can be used again.
 */
#include "core/store/sqlite.hpp"

#include <sqlite3.h>

#include "core/common/chemin_utf8.hpp"
#include "core/store/erreur_magasin.hpp"

namespace velorin {

std::string messageSqlite(int code) {
  // Extended codes are switched on in ouvrir, so the low byte holds the primary code:
  // SQLITE_IOERR_WRITE, 778, maps to SQLITE_IOERR, 10.
  switch (code & 0xff) {
    case SQLITE_FULL:
      return kDisquePleinMagasin;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "La base de données locale est occupée : réessayez dans un instant.";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return "La base de données locale n'est pas accessible en écriture.";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return "La base de données locale est endommagée.";
    case SQLITE_IOERR:
      return "Erreur de lecture ou d'écriture du disque : l'opération n'a pas été enregistrée.";
    case SQLITE_CONSTRAINT:
      return "L'opération a été refusée par une règle de la base de données locale.";
    default:
      return "La base de données locale a refusé l'opération (code " + std::to_string(code) + ").";
  }
}

Instruction::~Instruction() {
  // Clearing the bindings also drops any pointer given through lierSansCopie, so the next user of
  // this cached statement starts from nulls.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Instruction& Instruction::lier(int position, std::string_view texte) {
  // SQLITE_TRANSIENT makes SQLite copy the text now, so the caller's view may end right after the
  // call.
  const int rc =
      sqlite3_bind_text(stmt_, position, texte.data(), static_cast<int>(texte.size()), SQLITE_TRANSIENT);
  if (rc != SQLITE_OK) base_.echouer(rc);
  return *this;
}

Instruction& Instruction::lierSansCopie(int position, std::string_view texte) {
  const int rc =
      sqlite3_bind_text(stmt_, position, texte.data(), static_cast<int>(texte.size()), SQLITE_STATIC);
  if (rc != SQLITE_OK) base_.echouer(rc);
  return *this;
}

void Instruction::reinitialiser() { sqlite3_reset(stmt_); }

Instruction& Instruction::lier(int position, std::int64_t entier) {
  const int rc = sqlite3_bind_int64(stmt_, position, entier);
  if (rc != SQLITE_OK) base_.echouer(rc);
  return *this;
}

bool Instruction::pas() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  base_.echouer(rc);
}

void Instruction::executer() {
  while (pas()) {
  }
}

bool Instruction::estNul(int colonne) const { return sqlite3_column_type(stmt_, colonne) == SQLITE_NULL; }

std::string_view Instruction::texte(int colonne) const {
  // The text pointer is taken before the byte count, the order SQLite requires. The view lasts
  // only until the next step or reset. A NULL column gives an empty view, just like empty text;
  // estNul tells the two apart.
  const auto* octets = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, colonne));
  if (octets == nullptr) return {};
  return {octets, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, colonne))};
}

std::int64_t Instruction::entier(int colonne) const { return sqlite3_column_int64(stmt_, colonne); }

void configurerSqlite() {
  // Its allocation statistics, which nothing here reads, take a process-wide lock at each of the
  // millions of allocations of a restore: 15 % of the time spent writing its records.
  static const int memoire = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  (void)memoire;
}

std::unique_ptr<BaseSqlite> BaseSqlite::ouvrir(const std::filesystem::path& fichier, const char* vfs) {
  configurerSqlite();
  sqlite3* db = nullptr;
  // The store serialises every call itself; SQLite's own mutexes would only add cost.
  const int rc = sqlite3_open_v2(texteUtf8(fichier).c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, vfs);
  if (rc != SQLITE_OK) {
    // A failed open may still hand back a handle, which must be closed; closing a null handle does
    // nothing.
    sqlite3_close_v2(db);
    throw ErreurMagasin("Impossible d'ouvrir la base de données locale : " + messageSqlite(rc), rc);
  }
  sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<BaseSqlite>(new BaseSqlite(db));
}

BaseSqlite::~BaseSqlite() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

void BaseSqlite::executer(const std::string& sql) {
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) echouer(rc);
}

Instruction BaseSqlite::preparer(const std::string& sql) {
  // The cache is keyed by the exact SQL text, so each text is prepared once per connection. Two
  // Instructions of the same text alive at once share one statement.
  auto trouve = cache_.find(sql);
  if (trouve == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                      SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    // echouer throws before the insert, so a failed preparation never enters the cache.
    if (rc != SQLITE_OK) echouer(rc);
    trouve = cache_.emplace(sql, stmt).first;
  }
  return Instruction(*this, trouve->second);
}

std::int64_t BaseSqlite::changements() const { return sqlite3_changes64(db_); }

// SQLite leaves autocommit mode while a transaction is open, so 0 means one is under way.
bool BaseSqlite::enTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

void BaseSqlite::apresCommit(int (*rappel)(void*, sqlite3*, const char*, int), void* contexte) {
  sqlite3_wal_hook(db_, rappel, contexte);
}

void BaseSqlite::pointDeControlePassif() {
  // The result is ignored: whatever is not copied now stays in the log for a later checkpoint.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int BaseSqlite::pagesEcritesDepuisDernierAppel() {
  int ecrites = 0;
  int plusHaut = 0;
  // The last argument resets the counter, which is what makes each call count only since the
  // previous one. The high-water value is unused.
  sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_WRITE, &ecrites, &plusHaut, 1);
  return ecrites;
}

void BaseSqlite::echouer(int code) const { throw ErreurMagasin(messageSqlite(code), code); }

}  // namespace velorin
