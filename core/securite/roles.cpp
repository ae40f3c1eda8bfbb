/*
 * Maps role names to labels and rights, with every unknown name falling back to the reader, whose
 * rights are all off.
 */
#include "core/securite/roles.hpp"

namespace velorin::securite {

std::string_view roleNormalise(std::string_view role) {
  // A known role comes back as a view of the caller's own text, so it is valid only as long as
  // that text is.
  if (role == "proprietaire" || role == "gestionnaire" || role == "operateur") return role;
  return "lecteur";
}

std::string_view libelleRole(std::string_view role) {
  const std::string_view cle = roleNormalise(role);
  if (cle == "proprietaire") return "Propriétaire";
  if (cle == "gestionnaire") return "Gestionnaire";
  if (cle == "operateur") return "Opérateur";
  return "Lecteur";
}

Permissions permissionsDuRole(std::string_view role) {
  const std::string_view cle = roleNormalise(role);
  if (cle == "proprietaire") return {true, true, true, true, true};
  if (cle == "gestionnaire") return {true, true, false, false, true};
  if (cle == "operateur") return {true, false, false, false, false};
  return {};
}

nlohmann::json enJson(const Permissions& p) {
  return {{"peutEcrire", p.peutEcrire},
          {"peutSupprimer", p.peutSupprimer},
          {"peutGererEquipe", p.peutGererEquipe},
          {"peutGererParametres", p.peutGererParametres},
          {"peutVoirAudit", p.peutVoirAudit}};
}

// Compares the raw text, not its normalised form, so an unknown role is refused here rather than
// read as a reader.
bool roleDeCollaborateur(std::string_view role) {
  return role == "gestionnaire" || role == "operateur" || role == "lecteur";
}

}  // namespace velorin::securite
