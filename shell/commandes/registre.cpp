/*
 * Holds every command by name, either as a handler checked against a right or as one answered
 * before unlock. executer runs them: appeler resolves the actor when one is needed, and every
 * exception becomes a ResultatCommande.
 */
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

void Registre::ajouter(std::string nom, securite::Droit droit, Gestionnaire gestionnaire) {
  inscrire(std::move(nom), AvecDroit{droit, std::move(gestionnaire)});
}

void Registre::ajouter(std::string nom, AvantDeverrouillage, GestionnairePorte gestionnaire) {
  inscrire(std::move(nom), std::move(gestionnaire));
}

void Registre::inscrire(std::string nom, Commande commande) {
  // A duplicate is refused rather than replaced, so one registration cannot override another.
  if (commandes_.contains(nom)) throw std::logic_error("commande enregistrée deux fois : " + nom);
  commandes_.emplace(std::move(nom), std::move(commande));
}

// The std::less<> comparator lets a string_view be looked up without building a std::string.
bool Registre::existe(std::string_view nom) const { return commandes_.find(nom) != commandes_.end(); }

std::map<std::string, std::optional<securite::Droit>, std::less<>> Registre::droits() const {
  std::map<std::string, std::optional<securite::Droit>, std::less<>> droits;
  for (const auto& [nom, commande] : commandes_) {
    const auto* avecDroit = std::get_if<AvecDroit>(&commande);
    droits.emplace(nom, avecDroit ? std::optional(avecDroit->droit) : std::nullopt);
  }
  return droits;
}

ValeurCommande Registre::appeler(const Commande& commande, const nlohmann::json& args) const {
  // Commands registered with AVANT_DEVERROUILLAGE run with no account resolved. All others first
  // resolve one for their declared right, and a refusal becomes an ErreurCommande carrying its
  // message.
  if (const auto* porte = std::get_if<GestionnairePorte>(&commande)) return (*porte)(args);
  const auto& avecDroit = std::get<AvecDroit>(commande);
  const auto acteur = resoudreActeur_(avecDroit.droit);
  if (!acteur) throw ErreurCommande(acteur.message());
  return avecDroit.gestionnaire(acteur.valeur(), args);
}

ResultatCommande Registre::executer(std::string_view nom, const nlohmann::json& args) const {
  const auto trouve = commandes_.find(nom);
  if (trouve == commandes_.end()) return {ResultatCommande::Etat::Inconnue, nullptr, "Commande inconnue."};
  // Referenced, never copied: a copy of a JSON value recurses once per level of nesting.
  static const nlohmann::json aucunArgument = nlohmann::json::object();
  // Arguments that are not an object, such as null or an array, are replaced by the empty object.
  // ErreurCommande derives from std::runtime_error, so its handler must come before the
  // std::exception one.
  try {
    return {
        ResultatCommande::Etat::Reussi, appeler(trouve->second, args.is_object() ? args : aucunArgument), {}};
  } catch (const ErreurCommande& e) {
    return {ResultatCommande::Etat::Echoue, nullptr, e.what()};
  } catch (const nlohmann::json::exception&) {
    return {ResultatCommande::Etat::Echoue, nullptr, "Arguments de la commande invalides."};
  } catch (const std::exception& e) {
    return {ResultatCommande::Etat::Echoue, nullptr, std::string("Erreur interne : ") + e.what()};
  }
}

}  // namespace velorin::shell
