#include "server/http/travaux_longs.hpp"

#include <utility>

namespace velorin::server {

TravauxLongs::~TravauxLongs() { arreter(); }

void TravauxLongs::demarrer() {
  std::lock_guard verrou(verrou_);
  if (actif_) return;
  actif_ = true;
  fil_ = std::thread([this] { executer(); });
}

bool TravauxLongs::confier(std::function<void()> travail) {
  {
    std::lock_guard verrou(verrou_);
    if (!actif_ || file_.size() >= attenteMax_) return false;
    file_.push_back(std::move(travail));
  }
  reveil_.notify_one();
  return true;
}

void TravauxLongs::arreter() {
  std::deque<std::function<void()>> abandonnes;
  {
    std::lock_guard verrou(verrou_);
    if (!actif_) return;
    actif_ = false;
    abandonnes.swap(file_);
  }
  reveil_.notify_all();
  fil_.join();
  // Destroyed outside the lock: a job may own what takes the lock elsewhere to release.
  abandonnes.clear();
}

void TravauxLongs::executer() {
  for (;;) {
    std::function<void()> travail;
    {
      std::unique_lock verrou(verrou_);
      reveil_.wait(verrou, [this] { return !actif_ || !file_.empty(); });
      if (!actif_) return;
      travail = std::move(file_.front());
      file_.pop_front();
    }
    try {
      travail();
    } catch (...) {
      // A job reports its own failures; one that throws must not end the thread.
    }
  }
}

}  // namespace velorin::server
