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

// French sentence for an SQLite result code, as the user will read it.
std::string messageSqlite(int code);

class Connexion;

// A prepared statement borrowed from the connection's cache; reset when it goes out of scope.
// Every failure raises ErreurMagasin.
class Requete {
 public:
  Requete(Connexion& connexion, sqlite3_stmt* stmt) : connexion_(connexion), stmt_(stmt) {}
  ~Requete();
  Requete(const Requete&) = delete;
  Requete& operator=(const Requete&) = delete;

  Requete& lier(int position, std::string_view texte);
  Requete& lier(int position, std::int64_t entier);
  // true while a row is available, false when done.
  bool pas();
  void executer();  // runs to completion

  bool estNul(int colonne) const;
  std::string_view texte(int colonne) const;
  std::int64_t entier(int colonne) const;

 private:
  Connexion& connexion_;
  sqlite3_stmt* stmt_;
};

class Connexion {
 public:
  // Raises ErreurMagasin. `vfs`: the name of the SQLite file layer to use, the default one when null.
  static std::unique_ptr<Connexion> ouvrir(const std::filesystem::path& fichier, const char* vfs = nullptr);
  ~Connexion();
  Connexion(const Connexion&) = delete;
  Connexion& operator=(const Connexion&) = delete;

  void executer(const std::string& sql);  // one or more statements without parameters
  Requete preparer(const std::string& sql);
  std::int64_t changements() const;
  bool enTransaction() const;
  [[noreturn]] void echouer(int code) const;

 private:
  explicit Connexion(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace velorin
