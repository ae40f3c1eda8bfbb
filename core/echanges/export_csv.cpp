/*
 * Reads every record of the module's table in one transaction, indexes them by string id, then
 * walks the requested ids in their order, appending a CR LF and one line for each id found after
 * the labels' line.
 */
#include "core/echanges/export_csv.hpp"

#include <unordered_map>

#include "core/echanges/csv.hpp"

namespace velorin::echanges {

Resultat<ExportCsv> exporterCsv(Magasin& magasin, const Module& module, const std::vector<std::string>& ids) {
  return magasin.transaction<ExportCsv>([&](Ecriture& ecriture) -> Resultat<ExportCsv> {
    auto fiches = ecriture.listerFiches(module.table);
    if (!fiches) return fiches.echec();
    // These are pointers into the listed records, which live for the whole lambda. A record
    // without a string id can't be exported, and an id asked for twice gives two lines.
    std::unordered_map<std::string, const nlohmann::json*> parId;
    parId.reserve(fiches.valeur().size());
    for (const nlohmann::json& fiche : fiches.valeur()) {
      const auto id = fiche.find("id");
      if (id != fiche.end() && id->is_string()) parId.emplace(id->get<std::string>(), &fiche);
    }
    ExportCsv csv{debutCsv(module), 0};
    for (const std::string& id : ids) {
      const auto trouvee = parId.find(id);
      if (trouvee == parId.end()) continue;
      csv.texte += "\r\n";
      csv.texte += ligneCsv(module, *trouvee->second);
      ++csv.lignes;
    }
    return csv;
  });
}

}  // namespace velorin::echanges
