#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"
#include "core/common/texte_de.hpp"

namespace velorin::securite {

// Account records are JSON objects as stored in `comptes` (id, identifiant, nom_affiche,
// nom_complet, role, sel_hex, pin_hash_hex, [mot_de_passe_hash_hex], actif, [premier_acces],
// [telephone_whatsapp], cree_le). These functions check and build them; writing is the
// caller's.

struct NouveauCollaborateur {
  std::string nomComplet;
  std::string identifiant;
  std::string motDePasse;
  std::string pin;
  std::string role;
  std::string telephoneWhatsapp;
};

// The owner of a new device: identifiant trimmed with its case kept, PIN hashed with a new salt.
Resultat<nlohmann::json> construireProprietaire(std::string_view identifiant, std::string_view pin,
                                                std::string_view signataireNom, const std::string& creeLe);

// A collaborator account at first access, or the French refusal of its checks.
Resultat<nlohmann::json> construireCollaborateur(const NouveauCollaborateur& saisie,
                                                 const std::vector<nlohmann::json>& comptesExistants,
                                                 const std::string& creeLe);

// The first account whose identifiant equals this one without regard to case, or null.
const nlohmann::json* compteParIdentifiant(const std::vector<nlohmann::json>& comptes,
                                           std::string_view identifiant);
const nlohmann::json* compteParId(const std::vector<nlohmann::json>& comptes, std::string_view id);

// The lock screen's checks in their order; the revoked account is refused before any hashing.
Resultat<nlohmann::json> verifierDeverrouillage(const std::vector<nlohmann::json>& comptes,
                                                std::string_view identifiant, std::string_view pin);

// The account without its salt and hashes: what may leave the core.
nlohmann::json vuePublique(nlohmann::json compte);

bool estActif(const nlohmann::json& compte);
bool estProprietaire(const nlohmann::json& compte);

}  // namespace velorin::securite
