#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace velorin {

// A write that met a full disk: callers that otherwise hide the cause of a failure pass this one on.
inline constexpr const char* kDisquePleinMagasin =
    "Espace disque insuffisant : l'opération n'a pas été enregistrée.";
// French sentence for an SQLite result code, as the user will read it.
std::string messageSqlite(int code);

class BaseSqlite;

// Process-wide settings, which SQLite takes only before its first use: every function that may be
// that first use calls this.
void configurerSqlite();

// A prepared statement borrowed from the base's cache; reset when it goes out of scope.
// Every failure raises ErreurMagasin.
class Instruction {
 public:
  Instruction(BaseSqlite& base, sqlite3_stmt* stmt) : base_(base), stmt_(stmt) {}
  ~Instruction();
  Instruction(const Instruction&) = delete;
  Instruction& operator=(const Instruction&) = delete;

  Instruction& lier(int position, std::string_view texte);
  Instruction& lier(int position, std::int64_t entier);
  // The text must stay as it is until the statement is reset or bound again.
  Instruction& lierSansCopie(int position, std::string_view texte);
  // Ready to be bound and run again.
  void reinitialiser();
  // true while a row is available, false when done.
  bool pas();
  void executer();  // runs to completion

  bool estNul(int colonne) const;
  std::string_view texte(int colonne) const;
  std::int64_t entier(int colonne) const;

 private:
  BaseSqlite& base_;
  sqlite3_stmt* stmt_;
};

class BaseSqlite {
 public:
  // Raises ErreurMagasin. `vfs`: the name of the SQLite file layer to use, the default one when null.
  static std::unique_ptr<BaseSqlite> ouvrir(const std::filesystem::path& fichier, const char* vfs = nullptr);
  ~BaseSqlite();
  BaseSqlite(const BaseSqlite&) = delete;
  BaseSqlite& operator=(const BaseSqlite&) = delete;

  void executer(const std::string& sql);  // one or more statements without parameters
  Instruction preparer(const std::string& sql);
  std::int64_t changements() const;
  bool enTransaction() const;
  [[noreturn]] void echouer(int code) const;
  // `rappel` runs after each commit with the log's length in pages, instead of SQLite's automatic
  // checkpoint; null: neither.
  void apresCommit(int (*rappel)(void*, sqlite3*, const char*, int), void* contexte);
  // Copies the committed log into the base as far as no reader needs it, without waiting.
  void pointDeControlePassif();
  // Pages written to the log since the last call: a transaction's own, when called at each commit.
  int pagesEcritesDepuisDernierAppel();

 private:
  explicit BaseSqlite(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace velorin
