#pragma once

#include <stdexcept>

namespace velorin {

// Raised inside the store's code only, with a French sentence; every public operation turns it into
// a failed Resultat after rolling its transaction back.
class ErreurMagasin : public std::runtime_error {
 public:
  explicit ErreurMagasin(const std::string& message, int codeSqlite = 0)
      : std::runtime_error(message), codeSqlite_(codeSqlite) {}
  int codeSqlite() const { return codeSqlite_; }

 private:
  int codeSqlite_;
};

}  // namespace velorin
