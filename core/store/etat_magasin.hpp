#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/common/horloge.hpp"
#include "core/store/catalogue_magasin.hpp"
#include "core/store/sqlite.hpp"

namespace velorin {

// What the store's operations share: the SQLite base, the clock and the module tables allowed for
// stamped writes and deletions.
class EtatMagasin {
 public:
  EtatMagasin(std::unique_ptr<BaseSqlite> base, std::shared_ptr<const Horloge> horloge,
              CatalogueMagasin catalogue);

  BaseSqlite& base() { return *base_; }
  const Horloge& horloge() const { return *horloge_; }
  const CatalogueMagasin& catalogue() const { return catalogue_; }
  // The module whose table has this name, or nullptr: the only way a caller's table name selects SQL.
  const ModuleMagasin* moduleDeTable(const std::string& table) const;
  // Raises ErreurMagasin with the refusal sentence when the table is not a module table.
  const ModuleMagasin& exigerModule(const std::string& table) const;
  // Size of the JSON text of the table's last whole read.
  std::size_t& tailleLue(const std::string& table) { return taillesLues_[table]; }

  // The page cache that keeps whole tables in memory for the lists, set at the opening and again
  // after every transaction that reduced it.
  void cacheDesLectures();
  // A whole-table replacement (a restore) writes more than memory should hold: for the rest of its
  // transaction the cache is small, and SQLite writes the pages beyond it to the log as it goes.
  // With the lists' cache, the process would hold every page written until the commit: as much
  // memory again as the records restored.
  void reduireCacheJusquALaFin();
  void finTransaction();

 private:
  std::unique_ptr<BaseSqlite> base_;
  std::shared_ptr<const Horloge> horloge_;
  CatalogueMagasin catalogue_;
  std::unordered_map<std::string, const ModuleMagasin*> modules_;
  std::unordered_map<std::string, std::size_t> taillesLues_;
  bool cacheReduit_ = false;
};

}  // namespace velorin
