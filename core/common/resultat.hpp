#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velorin {

// A refusal on its own, without the type of the value it replaces: it converts to any
// Resultat, so a failure passes up through operations of different value types unchanged.
struct Echec {
  std::string message;
};

// A core operation's outcome: a value, or the French sentence that explains the refusal.
// Status values, not exceptions, cross the layers.
template <typename T>
class Resultat {
 public:
  Resultat(T valeur) : etat_(std::move(valeur)) {}    // NOLINT: implicit on purpose
  Resultat(Echec echec) : etat_(std::move(echec)) {}  // NOLINT: implicit on purpose
  static Echec echec(std::string message) { return Echec{std::move(message)}; }

  bool ok() const { return std::holds_alternative<T>(etat_); }
  explicit operator bool() const { return ok(); }
  const T& valeur() const& { return std::get<T>(etat_); }
  T&& valeur() && { return std::get<T>(std::move(etat_)); }
  const std::string& message() const { return std::get<Echec>(etat_).message; }
  // The refusal, to hand on as the failure of an operation of another value type.
  const Echec& echec() const { return std::get<Echec>(etat_); }

 private:
  std::variant<T, Echec> etat_;
};

struct Rien {};

}  // namespace velorin
