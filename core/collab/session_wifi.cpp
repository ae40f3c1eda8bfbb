/*
 * Creates, checks and presents collaborator sessions kept as JSON records. A session's `id` is the
 * SHA-256 fingerprint of its random token, so a presented token finds its record by hashing.
 * refusDeSession runs on each request. It may set `revoquee` or refresh the activity time on the
 * record it is given, so the caller must store that record again.
 */
#include "core/collab/session_wifi.hpp"

#include "core/common/aleatoire.hpp"
#include "core/common/empreinte.hpp"
#include "core/common/texte_de.hpp"
#include "core/securite/comptes.hpp"

namespace velorin::collab {
namespace {

std::int64_t entierDe(const nlohmann::json& objet, const char* cle, std::int64_t defaut) {
  const auto trouve = objet.find(cle);
  return trouve != objet.end() && trouve->is_number_integer() ? trouve->get<std::int64_t>() : defaut;
}

bool estRevoquee(const nlohmann::json& session) {
  const auto trouve = session.find("revoquee");
  return trouve != session.end() && trouve->is_boolean() && trouve->get<bool>();
}

}  // namespace

std::string nouveauJeton() { return hexAleatoire(32); }

std::string cleDeSession(std::string_view jeton) { return empreinteSha256(jeton); }

nlohmann::json nouvelleSession(const std::string& jeton, const nlohmann::json& compte,
                               const std::string& libelle, std::int64_t maintenantMs) {
  // An account with no role gets sessions of role "operateur".
  const std::string role = texteDe(compte, "role");
  return {{"id", cleDeSession(jeton)},
          {"token", jeton},
          {"compte_id", texteDe(compte, "id")},
          {"identifiant", texteDe(compte, "identifiant")},
          {"nom_complet", texteDe(compte, "nom_complet")},
          {"role", role.empty() ? "operateur" : role},
          {"device_label", libelle},
          {"cree_le_ms", maintenantMs},
          {"derniere_activite_ms", maintenantMs},
          {"expire_le_ms", maintenantMs + kDureeSessionMs},
          {"revoquee", false}};
}

// Counts characters, not bytes: bytes of the form 10xxxxxx continue a UTF-8 character and are
// skipped. The cut falls before the first character past the limit, so no character is split. With
// a limit of 2, "éab" gives "éa".
std::string libelleAppareil(const nlohmann::json& valeur) {
  if (!valeur.is_string()) return "Appareil collaborateur";
  const std::string& texte = valeur.get_ref<const std::string&>();
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    if ((static_cast<unsigned char>(texte[i]) & 0xc0) == 0x80) continue;
    if (caracteres++ == kLongueurLibelleAppareil) return texte.substr(0, i);
  }
  return texte;
}

// Checks in order: revocation, maximum life, inactivity, then the account. A missing account is
// refused without marking the session. Only a session that passes every check gets its activity
// time moved.
std::optional<std::string> refusDeSession(nlohmann::json& session, const nlohmann::json* compte,
                                          std::int64_t maintenantMs) {
  if (estRevoquee(session)) return "Session révoquée par le Propriétaire.";
  if (entierDe(session, "expire_le_ms", 0) < maintenantMs) {
    session["revoquee"] = true;
    return "Session expirée (durée maximale de 24 heures atteinte).";
  }
  const std::int64_t activite = entierDe(session, "derniere_activite_ms", 0);
  // An activity time later than now counts as no inactivity.
  const std::int64_t inactivite = activite > maintenantMs ? 0 : maintenantMs - activite;
  if (inactivite > kInactiviteSessionMs) {
    session["revoquee"] = true;
    return "Session expirée après 5 minutes d'inactivité.";
  }
  if (compte == nullptr) return "Compte collaborateur introuvable.";
  if (!securite::estActif(*compte)) {
    session["revoquee"] = true;
    return "Ce compte a été révoqué par le Propriétaire.";
  }
  session["derniere_activite_ms"] = maintenantMs;
  return std::nullopt;
}

// Read-only variant for listing: it never marks the session. A missing time reads as 0, so the
// session counts as expired or idle.
bool sessionActive(const nlohmann::json& session, std::int64_t maintenantMs) {
  return !estRevoquee(session) && entierDe(session, "expire_le_ms", 0) > maintenantMs &&
         maintenantMs - entierDe(session, "derniere_activite_ms", 0) <= kInactiviteSessionMs;
}

// Takes the session by value and returns it without `id`. The stored record is left as it is.
nlohmann::json vueSession(nlohmann::json session) {
  session.erase("id");
  return session;
}

}  // namespace velorin::collab
