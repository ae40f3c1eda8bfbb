#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace velorin::server {

// One thread of its own for the answers that take long to compute, so that they never occupy
// the listener's worker threads: a few long documents then wait for each other, not every
// phone's quick requests. What waits is bounded: beyond `attenteMax` jobs a new one is refused.
class TravauxLongs {
 public:
  explicit TravauxLongs(std::size_t attenteMax) : attenteMax_(attenteMax) {}
  ~TravauxLongs();
  TravauxLongs(const TravauxLongs&) = delete;
  TravauxLongs& operator=(const TravauxLongs&) = delete;

  void demarrer();
  // False when `attenteMax` jobs already wait, or when stopped: the job is not kept.
  bool confier(std::function<void()> travail);
  // Lets the job under way finish, drops those still waiting, ends the thread.
  void arreter();

 private:
  void executer();

  const std::size_t attenteMax_;
  std::mutex verrou_;
  std::condition_variable reveil_;
  std::deque<std::function<void()>> file_;
  bool actif_ = false;
  std::thread fil_;
};

}  // namespace velorin::server
