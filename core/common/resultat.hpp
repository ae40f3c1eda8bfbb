#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velorin {

// A core operation's outcome: a value, or the French sentence that explains the refusal.
// Status values, not exceptions, cross the layers.
template <typename T>
class Resultat {
 public:
  Resultat(T valeur) : etat_(std::move(valeur)) {}  // NOLINT: implicit on purpose
  static Resultat echec(std::string message) { return Resultat(Echec{std::move(message)}); }

  bool ok() const { return std::holds_alternative<T>(etat_); }
  explicit operator bool() const { return ok(); }
  const T& valeur() const& { return std::get<T>(etat_); }
  T&& valeur() && { return std::get<T>(std::move(etat_)); }
  const std::string& message() const { return std::get<Echec>(etat_).message; }

 private:
  struct Echec {
    std::string message;
  };
  explicit Resultat(Echec e) : etat_(std::move(e)) {}
  std::variant<T, Echec> etat_;
};

struct Rien {};

}  // namespace velorin
