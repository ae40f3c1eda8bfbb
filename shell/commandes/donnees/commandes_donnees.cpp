#include "shell/commandes/donnees/commandes_donnees.hpp"

#include <limits>

#include "core/securite/poste_hote.hpp"
#include "core/store/version_fiche.hpp"
#include "core/sync/conflit.hpp"
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

// `en_colonnes`: the record list's form, half the bytes of the records (TableEnColonnes).
// `depuis`: the revision of the copy the page holds (-1 for none), answered with the revision
// and, only when the data changed since, the table.
ValeurCommande lireTable(Magasin& magasin, const json& args) {
  const FormeTable forme =
      booleenOptionnel(args, "en_colonnes", false) ? FormeTable::colonnes : FormeTable::fiches;
  const std::string table = texteRequis(args, "table");
  if (!args.contains("depuis")) return JsonTexte{valeurOuRefus(magasin.lireTableJson(table, forme))};
  const auto lue = valeurOuRefus(magasin.lireTableSiChangee(
      table, entierOptionnel(args, "depuis", -1, -1, std::numeric_limits<std::int64_t>::max()), forme));
  const std::string revision = std::to_string(lue.revision);
  if (!lue.json) return JsonTexte{R"({"revision":)" + revision + R"(,"inchange":true})"};
  return JsonTexte{R"({"revision":)" + revision + R"(,"table":)" + *lue.json + "}"};
}

json lireFiche(Magasin& magasin, const json& args) {
  auto fiche = valeurOuRefus(magasin.lireFiche(texteRequis(args, "table"), texteRequis(args, "id")));
  return fiche ? *std::move(fiche) : json(nullptr);
}

// The process's training mode decides where a save goes, whatever the page believes.
json enregistrerFiche(Magasin& magasin, bool formation, const Acteur& acteur, const json& args) {
  const std::string table = texteRequis(args, "table");
  const json& valeurs = objetRequis(args, "valeurs");
  // A form sends the version it was opened at: a newer stored one was saved by someone else.
  if (args.contains("version_base") && !args["version_base"].is_null() && !formation)
    return valeurOuRefus(
        sync::enregistrerSurVersion(magasin, table, valeurs, acteur.identifiant,
                                    entierOptionnel(args, "version_base", 0, 0, kVersionMax)));
  return valeurOuRefus(magasin.enregistrerFiche(table, valeurs, acteur.identifiant, formation));
}

json supprimerFiches(Magasin& magasin, bool formation, const Acteur& acteur, const json& args) {
  const std::string table = texteRequis(args, "table");
  const auto ids = textesRequis(args, "ids");
  if (formation) return valeurOuRefus(magasin.supprimerFichesFormation(table, ids));
  return valeurOuRefus(magasin.supprimerFiches(table, ids, acteur.identifiant));
}

}  // namespace

void enregistrerCommandesDonnees(Registre& registre, securite::PosteHote& poste) {
  // Captured by reference, a reference names the store itself, which outlives the registry.
  Magasin& magasin = poste.magasin();
  registre.ajouter("lire_table", Droit::Lire,
                   [&magasin](const Acteur&, const json& args) { return lireTable(magasin, args); });
  registre.ajouter("lire_fiche", Droit::Lire,
                   [&magasin](const Acteur&, const json& args) { return lireFiche(magasin, args); });
  registre.ajouter("enregistrer_fiche", Droit::Ecrire, [&poste](const Acteur& acteur, const json& args) {
    return enregistrerFiche(poste.magasin(), poste.formation(), acteur, args);
  });
  registre.ajouter("supprimer_fiches", Droit::Supprimer, [&poste](const Acteur& acteur, const json& args) {
    return supprimerFiches(poste.magasin(), poste.formation(), acteur, args);
  });
  registre.ajouter("compter_fiches", Droit::Lire,
                   [&magasin](const Acteur&, const json&) { return valeurOuRefus(magasin.compterFiches()); });
  registre.ajouter("generer_exemples", Droit::Ecrire, [&magasin](const Acteur& acteur, const json&) {
    return valeurOuRefus(magasin.genererExemples(acteur.identifiant));
  });
  registre.ajouter("effacer_exemples", Droit::GererParametres, [&magasin](const Acteur& acteur, const json&) {
    return valeurOuRefus(magasin.effacerExemples(acteur.identifiant));
  });
  registre.ajouter("lire_journal", Droit::VoirAudit, [&magasin](const Acteur&, const json&) {
    return json(valeurOuRefus(magasin.entreesRecentes()));
  });
  registre.ajouter("verifier_journal", Droit::VoirAudit, [&magasin](const Acteur&, const json&) {
    return json(valeurOuRefus(magasin.verifierJournal()));
  });
}

}  // namespace velorin::shell
