#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;

namespace velorin {

class BaseSqlite;

// Copies the write-ahead log back into the base on a thread of its own, through a connection of
// its own, after a commit that alone filled the log. SQLite would otherwise do it inside that
// commit: a tenth of a second added to a restore of 50 000 records.
class PointDeControle {
 public:
  // `principale`: the connection whose commits fill the log; this takes over its automatic
  // checkpoint.
  // Raises ErreurMagasin when the second connection cannot be opened.
  PointDeControle(BaseSqlite& principale, const std::filesystem::path& fichier, const char* vfs,
                  bool synchronisationComplete);
  ~PointDeControle();  // lets a checkpoint under way finish
  PointDeControle(const PointDeControle&) = delete;
  PointDeControle& operator=(const PointDeControle&) = delete;

 private:
  static int apresCommit(void* moi, sqlite3*, const char*, int pages);
  void boucle();

  BaseSqlite& principale_;
  std::unique_ptr<BaseSqlite> base_;
  std::mutex verrou_;
  std::condition_variable reveil_;
  bool demande_ = false;
  bool arret_ = false;
  std::thread fil_;
};

}  // namespace velorin
