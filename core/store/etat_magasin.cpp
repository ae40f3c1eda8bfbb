/*
 * Holds what every store operation shares: the SQLite base, the clock, the catalogue, an index
 * from table name to module, the size of each table's last whole read, and the page-cache setting.
 * That setting is reduced for at most one transaction and restored when the transaction ends.
 */
#include "core/store/etat_magasin.hpp"

#include "core/store/erreur_magasin.hpp"

namespace velorin {

EtatMagasin::EtatMagasin(std::unique_ptr<BaseSqlite> base, std::shared_ptr<const Horloge> horloge,
                         CatalogueMagasin catalogue)
    : base_(std::move(base)), horloge_(std::move(horloge)), catalogue_(std::move(catalogue)) {
  // The index points into the member catalogue_ after the move, so it stays valid only while
  // catalogue_.modules is not changed. When two modules share a table name, emplace keeps the
  // first one.
  for (const ModuleMagasin& module : catalogue_.modules) modules_.emplace(module.table, &module);
}

const ModuleMagasin* EtatMagasin::moduleDeTable(const std::string& table) const {
  const auto trouve = modules_.find(table);
  return trouve == modules_.end() ? nullptr : trouve->second;
}

const ModuleMagasin& EtatMagasin::exigerModule(const std::string& table) const {
  const ModuleMagasin* module = moduleDeTable(table);
  if (module == nullptr) throw ErreurMagasin("La table « " + table + " » n'est pas une table de module.");
  return *module;
}

// A negative cache_size counts KiB: -65536 is 64 MiB, and -8192 below is 8 MiB.
void EtatMagasin::cacheDesLectures() { base_->executer("PRAGMA cache_size = -65536"); }

void EtatMagasin::reduireCacheJusquALaFin() {
  // The flag makes a second call in the same transaction a no-op, and it tells finTransaction
  // whether there is anything to restore.
  if (cacheReduit_) return;
  base_->executer("PRAGMA cache_size = -8192");
  cacheReduit_ = true;
}

void EtatMagasin::finTransaction() {
  if (!cacheReduit_) return;
  cacheReduit_ = false;
  cacheDesLectures();
}

}  // namespace velorin
