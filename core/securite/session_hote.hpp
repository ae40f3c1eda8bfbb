#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/common/resultat.hpp"
#include "core/securite/acteur.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::securite {

// Who is unlocked on the host device. Held by the process only: a reload of the page finds
// the same account unlocked, a new start of the process finds the device locked.
class SessionHote {
 public:
  explicit SessionHote(Magasin& magasin) : magasin_(magasin) {}

  // True once the owner account exists.
  Resultat<bool> initialise();

  // The lock screen: identifiant (any case) and PIN; the account becomes the current user.
  Resultat<nlohmann::json> deverrouiller(const std::string& identifiant, const std::string& pin);
  void verrouiller();
  // Makes this account the current user without a PIN (right after first launch).
  void ouvrir(const std::string& idCompte);

  // The unlocked account as stored now; a revoked or vanished account reads as locked.
  Resultat<std::optional<Acteur>> acteurCourant();

  // The acting account when it is unlocked and its role allows `droit`, else the French refusal.
  Resultat<Acteur> exiger(Droit droit);

 private:
  Magasin& magasin_;
  std::mutex verrou_;
  std::optional<std::string> idCourant_;
};

}  // namespace velorin::securite
