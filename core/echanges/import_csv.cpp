/*
 * Imports a CSV file as new records. The whole file is parsed first and refused before any save.
 * Lines are then saved kLignesParGroupe per transaction. When a group's transaction fails, each of
 * its lines is retried in its own transaction, so only the failing lines are lost. The optional
 * callback hears progress before the first group and after each one.
 */
#include "core/echanges/import_csv.hpp"

#include <algorithm>
#include <span>

#include "core/echanges/csv.hpp"

namespace velorin::echanges {

namespace {

using nlohmann::json;

// Each line takes the instant of its own save, as a form opened then would.
Resultat<json> enregistrerLigne(Ecriture& ecriture, const Module& module, const json& valeurs,
                                const Horloge& horloge, const std::string& utilisateur, bool formation) {
  // The instant is read from the store's clock at each call, so lines of one group can get
  // different instants.
  return ecriture.enregistrerFiche(module.table,
                                   completerFiche(module, valeurs, instantLocal(horloge.maintenantMs())),
                                   utilisateur, formation);
}

}  // namespace

Resultat<std::int64_t> importerCsv(Magasin& magasin, const Module& module, std::string_view texte,
                                   const std::string& utilisateur, bool formation,
                                   const std::function<bool(const AvancementImport&)>& avancer) {
  auto lecture = lireCsv(module, texte);
  if (!lecture) return lecture.echec();
  const std::vector<json> lignes = std::move(lecture).valeur();
  AvancementImport avancement{static_cast<std::int64_t>(lignes.size()), 0, 0};
  // A stop before the first group answers 0 lines saved, not a failure.
  if (avancer && !avancer(avancement)) return avancement.importees;
  const Horloge& horloge = magasin.horloge();
  // For example, 1 200 lines make groups starting at 0, 500 and 1 000, and the last one holds 200
  // lines.
  for (std::size_t debut = 0; debut < lignes.size(); debut += kLignesParGroupe) {
    const std::span<const json> groupe(lignes.data() + debut,
                                       std::min(kLignesParGroupe, lignes.size() - debut));
    const auto ensemble =
        magasin.transaction<std::int64_t>([&](Ecriture& ecriture) -> Resultat<std::int64_t> {
          for (const json& valeurs : groupe) {
            auto fiche = enregistrerLigne(ecriture, module, valeurs, horloge, utilisateur, formation);
            if (!fiche) return fiche.echec();
          }
          return static_cast<std::int64_t>(groupe.size());
        });
    if (ensemble) {
      avancement.importees += ensemble.valeur();
    } else {
      for (const json& valeurs : groupe) {
        const auto seule = magasin.transaction<json>([&](Ecriture& ecriture) {
          return enregistrerLigne(ecriture, module, valeurs, horloge, utilisateur, formation);
        });
        if (seule) ++avancement.importees;
      }
    }
    avancement.traitees += static_cast<std::int64_t>(groupe.size());
    if (avancer && !avancer(avancement)) break;
  }
  return avancement.importees;
}

}  // namespace velorin::echanges
