#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace velorin::shell {

// Raised by a command handler to refuse with a French sentence shown to the user as is.
struct ErreurCommande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A result the core already holds as JSON text (a whole table of records): handed to the
// transports as is, since parsing and re-serialising thousands of records would cost more
// than reading them.
struct JsonTexte {
  std::string texte;
};

template <typename T>
concept VersJson = std::constructible_from<nlohmann::json, T>;

class ValeurCommande {
 public:
  template <VersJson T>
  ValeurCommande(T&& valeur) : json_(std::forward<T>(valeur)) {}       // NOLINT: implicit on purpose
  ValeurCommande(JsonTexte texte) : texte_(std::move(texte.texte)) {}  // NOLINT

  // The value as JSON; parses the text form when the command gave one.
  nlohmann::json json() const { return texte_ ? nlohmann::json::parse(*texte_) : json_; }
  const std::optional<std::string>& texte() const { return texte_; }

 private:
  nlohmann::json json_;
  std::optional<std::string> texte_;
};

using Gestionnaire = std::function<ValeurCommande(const nlohmann::json& args)>;

struct ResultatCommande {
  enum class Etat { Reussi, Echoue, Inconnue };
  Etat etat = Etat::Inconnue;
  ValeurCommande valeur = nullptr;  // when Reussi
  std::string erreur;               // when Echoue: the French message
};

// One registry, reached by the window bridge and the loopback host bridge alike, so both
// transports give the same results. Handlers may be called from several threads at once.
class Registre {
 public:
  void ajouter(std::string nom, Gestionnaire gestionnaire);
  bool existe(std::string_view nom) const;
  ResultatCommande executer(std::string_view nom, const nlohmann::json& args) const;

 private:
  std::map<std::string, Gestionnaire, std::less<>> gestionnaires_;
};

}  // namespace velorin::shell
