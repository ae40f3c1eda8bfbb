#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::tests {

// This test program started again as a child that runs one test only (disabled ones included,
// so the child's test is never run on its own), with one extra environment variable, its
// standard output piped back. Fault-injection tests kill it in the middle of its work.
class ProcessusEnfant {
 public:
  ProcessusEnfant(std::string_view test, std::string_view variable, std::string_view valeur);
  ~ProcessusEnfant();
  ProcessusEnfant(const ProcessusEnfant&) = delete;
  ProcessusEnfant& operator=(const ProcessusEnfant&) = delete;

  // What the child wrote since the last call; nothing once its output is closed.
  std::optional<std::string> lire();
  // Kills it at once (SIGKILL, TerminateProcess) and waits for its end; false when it had
  // already ended by itself, with its exit code in codeSortie.
  bool tuer();
  int codeSortie() const { return codeSortie_; }

 private:
  struct Systeme;
  std::unique_ptr<Systeme> systeme_;
  int codeSortie_ = 0;
};

}  // namespace velorin::tests
