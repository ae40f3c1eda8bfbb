#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/securite/acteur.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::securite {

// Who is unlocked on the host device. Held by the process only: a reload of the page finds
// the same account unlocked, a new start of the process finds the device locked. The session
// locks itself after kInactiviteMaxMs without a command that acts as the account, so a closed
// page does not leave the device open for the life of the process.
class SessionHote {
 public:
  static constexpr std::int64_t kInactiviteMaxMs = 15 * 60 * 1000;

  SessionHote(Magasin& magasin, const Horloge& horloge) : magasin_(magasin), horloge_(horloge) {}

  // True once the owner account exists.
  Resultat<bool> initialise();

  // The lock screen: identifiant (any case) and PIN; the account becomes the current user.
  Resultat<nlohmann::json> deverrouiller(const std::string& identifiant, const std::string& pin);
  void verrouiller();
  // Makes this account the current user without a PIN (right after first launch).
  void ouvrir(const std::string& idCompte);

  // The unlocked account as stored now; a revoked or vanished account reads as locked. Reading
  // it does not count as activity.
  Resultat<std::optional<Acteur>> acteurCourant();

  // The acting account when it is unlocked and its role allows `droit`, else the French refusal.
  // A granted call restarts the inactivity delay.
  Resultat<Acteur> exiger(Droit droit);

 private:
  // The unlocked account's id, after locking a session idle for too long.
  std::optional<std::string> idEnCours(bool activite);
  Resultat<std::optional<Acteur>> acteurDe(const std::optional<std::string>& id);

  Magasin& magasin_;
  const Horloge& horloge_;
  std::mutex verrou_;
  std::optional<std::string> idCourant_;
  std::int64_t derniereActiviteMs_ = 0;
};

}  // namespace velorin::securite
