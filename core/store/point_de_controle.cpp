#include "core/store/point_de_controle.hpp"

#include <sqlite3.h>

#include "core/store/sqlite.hpp"

namespace velorin {
namespace {

// SQLite's own threshold for its automatic checkpoint, in pages of the log.
constexpr int kPagesAvantPointDeControle = 1000;

}  // namespace

PointDeControle::PointDeControle(BaseSqlite& principale, const std::filesystem::path& fichier,
                                 const char* vfs, bool synchronisationComplete)
    : principale_(principale), base_(BaseSqlite::ouvrir(fichier, vfs)) {
  // The base file is synced after each checkpoint as the main connection would have done it.
  base_->executer(synchronisationComplete ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
  fil_ = std::thread([this] { boucle(); });
  principale_.apresCommit(&PointDeControle::apresCommit, this);
}

PointDeControle::~PointDeControle() {
  principale_.apresCommit(nullptr, nullptr);
  {
    std::lock_guard<std::mutex> garde(verrou_);
    arret_ = true;
  }
  reveil_.notify_one();
  fil_.join();
}

int PointDeControle::apresCommit(void* moi, sqlite3*, const char*, int pages) {
  auto& point = *static_cast<PointDeControle*>(moi);
  // Counted afresh at each commit, the transaction's own pages: the log's length cannot tell,
  // since the log may have started over at the transaction's first write.
  const int ecrites = point.principale_.pagesEcritesDepuisDernierAppel();
  if (pages < kPagesAvantPointDeControle) return SQLITE_OK;
  // Among a stream of small saves, the checkpoint stays where SQLite puts it, between two of
  // them: run beside them, it would rarely find the log fully copied at the start of the next
  // save, the only moment the log can start over, and the log would keep growing.
  if (ecrites < kPagesAvantPointDeControle) {
    point.principale_.pointDeControlePassif();
    return SQLITE_OK;
  }
  {
    std::lock_guard<std::mutex> garde(point.verrou_);
    point.demande_ = true;
  }
  point.reveil_.notify_one();
  return SQLITE_OK;
}

void PointDeControle::boucle() {
  std::unique_lock<std::mutex> garde(verrou_);
  for (;;) {
    reveil_.wait(garde, [this] { return demande_ || arret_; });
    if (arret_) return;
    demande_ = false;
    garde.unlock();
    // Passive: it copies what no reader still needs and never waits; a large commit while it runs
    // asks for the next one.
    base_->pointDeControlePassif();
    garde.lock();
  }
}

}  // namespace velorin
