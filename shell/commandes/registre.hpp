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
#include <variant>

#include "core/common/resultat.hpp"
#include "core/securite/acteur.hpp"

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

// A command performed as an account: the registry hands it the account, already checked.
using Gestionnaire =
    std::function<ValeurCommande(const securite::Acteur& acteur, const nlohmann::json& args)>;
// A command of the first-launch and lock screens, which answers with nobody unlocked.
using GestionnairePorte = std::function<ValeurCommande(const nlohmann::json& args)>;

// Marks the commands the page needs before anyone is unlocked; every other one declares a right.
struct AvantDeverrouillage {};
inline constexpr AvantDeverrouillage AVANT_DEVERROUILLAGE{};

// The account a command acts as when its role allows `droit`, else the French refusal of the
// locked device or of the role.
using ResoudreActeur = std::function<Resultat<securite::Acteur>(securite::Droit droit)>;

struct ResultatCommande {
  // Echoue: the command refused or failed, a sentence for the person. Illisible: the call
  // itself could not be read (arguments that are not a JSON object), a fault of the caller.
  enum class Etat { Reussi, Echoue, Illisible, Inconnue };
  Etat etat = Etat::Inconnue;
  ValeurCommande valeur = nullptr;  // when Reussi
  std::string erreur;               // otherwise: the French message
};

// One registry, reached by the window bridge and the loopback host bridge alike, so both
// transports give the same results, and the one place that checks rights: each command is
// registered with the right it needs, resolved once per call before the handler runs.
// Handlers may be called from several threads at once.
class Registre {
 public:
  explicit Registre(ResoudreActeur resoudreActeur) : resoudreActeur_(std::move(resoudreActeur)) {}

  // A name registered twice throws std::logic_error naming it: the start stops there.
  void ajouter(std::string nom, securite::Droit droit, Gestionnaire gestionnaire);
  void ajouter(std::string nom, AvantDeverrouillage, GestionnairePorte gestionnaire);

  bool existe(std::string_view nom) const;
  // Every command with the right it declared; none for those answered before unlock.
  std::map<std::string, std::optional<securite::Droit>, std::less<>> droits() const;
  ResultatCommande executer(std::string_view nom, const nlohmann::json& args) const;

 private:
  struct AvecDroit {
    securite::Droit droit;
    Gestionnaire gestionnaire;
  };
  using Commande = std::variant<GestionnairePorte, AvecDroit>;

  void inscrire(std::string nom, Commande commande);
  ValeurCommande appeler(const Commande& commande, const nlohmann::json& args) const;

  ResoudreActeur resoudreActeur_;
  std::map<std::string, Commande, std::less<>> commandes_;
};

}  // namespace velorin::shell
