#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velorin::shell {

// Raised by a command handler to refuse with a French sentence shown to the user as is.
struct ErreurCommande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Gestionnaire = std::function<nlohmann::json(const nlohmann::json& args)>;

struct ResultatCommande {
  enum class Etat { Reussi, Echoue, Inconnue };
  Etat etat = Etat::Inconnue;
  nlohmann::json valeur;  // when Reussi
  std::string erreur;     // when Echoue: the French message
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
