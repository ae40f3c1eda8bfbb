#include "shell/commandes/donnees/commandes_donnees.hpp"

#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

using securite::Droit;

// The account the command acts as, or the refusal of the locked device or of its role.
securite::Acteur acteur(securite::PosteHote& poste, Droit droit) {
  return valeurOuRefus(poste.session().exiger(droit));
}

nlohmann::json lireTable(securite::PosteHote& poste, const nlohmann::json& args) {
  acteur(poste, Droit::Lire);
  return nlohmann::json::parse(valeurOuRefus(poste.magasin().lireTableJson(texteRequis(args, "table"))));
}

nlohmann::json lireFiche(securite::PosteHote& poste, const nlohmann::json& args) {
  acteur(poste, Droit::Lire);
  auto fiche = valeurOuRefus(poste.magasin().lireFiche(texteRequis(args, "table"), texteRequis(args, "id")));
  return fiche ? *std::move(fiche) : nlohmann::json(nullptr);
}

nlohmann::json enregistrerFiche(securite::PosteHote& poste, const nlohmann::json& args) {
  const std::string table = texteRequis(args, "table");
  const nlohmann::json& valeurs = objetRequis(args, "valeurs");
  const bool formation = booleenOptionnel(args, "formation", false);
  const auto qui = acteur(poste, Droit::Ecrire);
  return valeurOuRefus(poste.magasin().enregistrerFiche(table, valeurs, qui.identifiant, formation));
}

nlohmann::json supprimerFiches(securite::PosteHote& poste, const nlohmann::json& args) {
  const std::string table = texteRequis(args, "table");
  const auto ids = textesRequis(args, "ids");
  const auto qui = acteur(poste, Droit::Supprimer);
  return valeurOuRefus(poste.magasin().supprimerFiches(table, ids, qui.identifiant));
}

nlohmann::json compterFiches(securite::PosteHote& poste) {
  acteur(poste, Droit::Lire);
  return valeurOuRefus(poste.magasin().compterFiches());
}

}  // namespace

void enregistrerCommandesDonnees(Registre& registre, securite::PosteHote& poste) {
  registre.ajouter("lire_table", [&poste](const nlohmann::json& args) { return lireTable(poste, args); });
  registre.ajouter("lire_fiche", [&poste](const nlohmann::json& args) { return lireFiche(poste, args); });
  registre.ajouter("enregistrer_fiche",
                   [&poste](const nlohmann::json& args) { return enregistrerFiche(poste, args); });
  registre.ajouter("supprimer_fiches",
                   [&poste](const nlohmann::json& args) { return supprimerFiches(poste, args); });
  registre.ajouter("compter_fiches", [&poste](const nlohmann::json&) { return compterFiches(poste); });
  registre.ajouter("generer_exemples", [&poste](const nlohmann::json&) {
    return valeurOuRefus(poste.magasin().genererExemples(acteur(poste, Droit::Ecrire).identifiant));
  });
  registre.ajouter("effacer_exemples", [&poste](const nlohmann::json&) {
    return valeurOuRefus(poste.magasin().effacerExemples(acteur(poste, Droit::Supprimer).identifiant));
  });
  registre.ajouter("lire_journal", [&poste](const nlohmann::json&) {
    acteur(poste, Droit::VoirAudit);
    return nlohmann::json(valeurOuRefus(poste.magasin().entreesRecentes()));
  });
  registre.ajouter("verifier_journal", [&poste](const nlohmann::json&) {
    acteur(poste, Droit::VoirAudit);
    return nlohmann::json(valeurOuRefus(poste.magasin().verifierJournal()));
  });
}

}  // namespace velorin::shell
