#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/securite/acteur.hpp"

namespace velorin {
class Ecriture;
class Magasin;
}  // namespace velorin

namespace velorin::securite {

// Invitation records (code, collaborateur_id, identifiant, nom_complet, telephone_whatsapp,
// lien_local, cree_le, expire_le, expire_le_ms, statut) as the store keeps them.

inline constexpr std::int64_t kDureeInvitationMs = 900'000;

// Six decimal digits, leading zeros kept: 1 234 gives "001234".
std::string codeInvitation(std::uint32_t aleatoire);

// The join link: the base address without its trailing "/", then the code.
std::string lienInvitation(std::string_view adresseBase, std::string_view code);

// An "active" invitation for this account, valid 15 minutes from `maintenantMs`.
nlohmann::json nouvelleInvitation(const nlohmann::json& compte, std::string_view adresseBase,
                                  std::int64_t maintenantMs, const std::string& code);

// The reason why `codeSaisi` does not open this invitation at `maintenantMs`, or nullopt when it
// does: status first, then expiry (still valid at the very millisecond), then the code.
std::optional<std::string> refusInvitation(const nlohmann::json& invitation, std::string_view codeSaisi,
                                           std::int64_t maintenantMs);

// Whether `code` lets the account `compteId` in now: the newest invitation with that code must
// be that account's and pass the rule above. Returns that invitation, or the refusal. For the
// Wi-Fi routes, inside their own transaction.
Resultat<nlohmann::json> invitationValablePourCompte(Ecriture& e, std::string_view code,
                                                     std::string_view compteId, std::int64_t maintenantMs);

// The team screen's invitations, on the store.
class Invitations {
 public:
  Invitations(Magasin& magasin, const Horloge& horloge) : magasin_(magasin), horloge_(horloge) {}

  // A new invitation for an active collaborator, stored in front of the list.
  Resultat<nlohmann::json> creer(const std::string& compteId, std::string_view adresseBase);
  // Newest first, at most 30.
  Resultat<nlohmann::json> lire();
  // The hand check of the team screen: every invitation with this code becomes "consommee" and
  // the collaborator's "INVITATION_VALIDEE" entry is written, or nothing changes. Returns the
  // screen's message.
  Resultat<std::string> validerAMain(std::string_view saisie);

 private:
  Magasin& magasin_;
  const Horloge& horloge_;
};

}  // namespace velorin::securite
