/*
 * Seeds every module with the example rows of its catalogue entry, and erases every row marked as
 * an example. Each row written, or each module emptied, gets its own transaction, so a failure
 * keeps the work already committed. One journal entry with the total count is written afterwards
 * in a separate transaction.
 */
#include "core/store/etat_magasin.hpp"
#include "core/store/magasin.hpp"

namespace velorin {

Resultat<std::int64_t> Magasin::genererExemples(const std::string& utilisateur) {
  // One timestamp for every row of this run, used for both cree_le and modifie_le.
  const std::string instant = instantIso(etat_->horloge().maintenantMs());
  std::int64_t crees = 0;
  // Row by row, as the rows of a first generation may already have been edited or deleted.
  for (const ModuleMagasin& module : etat_->catalogue().modules) {
    for (std::size_t rang = 0; rang < module.exemples.size(); ++rang) {
      // The id depends only on module and rank, for example module "velos" at rank 0 gives
      // "ex-velos-1". A later run therefore finds the same ids again.
      const std::string id = "ex-" + module.id + "-" + std::to_string(rang + 1);
      const auto ecrit = transaction<bool>([&](Ecriture& e) -> Resultat<bool> {
        const auto existante = e.lireFiche(module.table, id);
        if (!existante) return existante.echec();
        // A row already present under that id, edited or not, is left as it is and not counted.
        if (existante.valeur()) return false;
        const Json& ligne = module.exemples[rang];
        // Without evaluerCalcules the row is copied as given. With it, a row that is not an object
        // is evaluated as an empty object.
        Json fiche =
            etat_->catalogue().evaluerCalcules
                ? etat_->catalogue().evaluerCalcules(module, ligne.is_object() ? ligne : Json::object())
                : ligne;
        fiche["id"] = id;
        fiche["op_uuid"] = "op-" + id;
        fiche["version_enregistrement"] = 1;
        fiche["cree_le"] = instant;
        fiche["modifie_le"] = instant;
        fiche["est_exemple"] = true;
        fiche["est_formation"] = false;
        // ecrireFicheBrute adds no stamp and no journal entry, which is why the stamp fields are
        // set by hand just above.
        const auto mise = e.ecrireFicheBrute(module.table, fiche);
        if (!mise) return mise.echec();
        return true;
      });
      // The loop stops at the first failure, and example rows committed before it remain. Nothing
      // is journaled.
      if (!ecrit) return ecrit.echec();
      if (ecrit.valeur()) ++crees;
    }
  }
  // The entry is written even when the count is 0.
  const auto entree =
      journaliser(utilisateur, "GENERATION_EXEMPLES", "tous_modules", "nb=" + std::to_string(crees));
  if (!entree) return entree.echec();
  return crees;
}

Resultat<std::int64_t> Magasin::effacerExemples(const std::string& utilisateur) {
  std::int64_t effaces = 0;
  for (const ModuleMagasin& module : etat_->catalogue().modules) {
    // The DELETE goes straight to the base rather than through the Ecriture, but it still runs
    // inside the transaction that the lambda belongs to.
    const auto nombre = transaction<std::int64_t>([&](Ecriture&) -> Resultat<std::int64_t> {
      etat_->base()
          .preparer("DELETE FROM \"" + module.table + "\" WHERE json_type(donnees, '$.est_exemple') = 'true'")
          .executer();
      // The rows removed by the DELETE just run.
      return etat_->base().changements();
    });
    // Modules emptied before the failure stay emptied, and no journal entry is written.
    if (!nombre) return nombre;
    effaces += nombre.valeur();
  }
  const auto entree =
      journaliser(utilisateur, "EFFACEMENT_EXEMPLES", "tous_modules", "nb=" + std::to_string(effaces));
  if (!entree) return entree.echec();
  return effaces;
}

}  // namespace velorin
