#include "shell/commandes/registre.hpp"

namespace velorin::shell {

void Registre::ajouter(std::string nom, Gestionnaire gestionnaire) {
  gestionnaires_.insert_or_assign(std::move(nom), std::move(gestionnaire));
}

bool Registre::existe(std::string_view nom) const { return gestionnaires_.find(nom) != gestionnaires_.end(); }

ResultatCommande Registre::executer(std::string_view nom, const nlohmann::json& args) const {
  const auto trouve = gestionnaires_.find(nom);
  if (trouve == gestionnaires_.end())
    return {ResultatCommande::Etat::Inconnue, nullptr, "Commande inconnue."};
  const nlohmann::json arguments = args.is_object() ? args : nlohmann::json::object();
  try {
    return {ResultatCommande::Etat::Reussi, trouve->second(arguments), {}};
  } catch (const ErreurCommande& e) {
    return {ResultatCommande::Etat::Echoue, nullptr, e.what()};
  } catch (const nlohmann::json::exception&) {
    return {ResultatCommande::Etat::Echoue, nullptr, "Arguments de la commande invalides."};
  } catch (const std::exception& e) {
    return {ResultatCommande::Etat::Echoue, nullptr, std::string("Erreur interne : ") + e.what()};
  }
}

}  // namespace velorin::shell
