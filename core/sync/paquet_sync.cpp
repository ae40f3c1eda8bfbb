/*
 * Builds and applies sync packets. Exporting gathers every catalogue table's records, minus
 * training ones, together with the tombstone list into one indented JSON text. Importing applies
 * the packet's tombstones first, then merges each catalogue table through fusionnerTable. Records
 * are matched by id: unknown ones are added, higher versions replace the local copy, and equal
 * versions with other content become conflicts for the caller. Lower versions are ignored.
 */
#include "core/sync/paquet_sync.hpp"

#include <algorithm>
#include <cctype>

#include "core/common/lire_json.hpp"
#include "core/common/texte_de.hpp"
#include "core/store/magasin.hpp"
#include "core/store/version_fiche.hpp"

namespace velorin::sync {
namespace {

using JsonR = Resultat<nlohmann::json>;

// Missing or invalid versions count as 0, so an incoming version of 1 or more replaces a local
// record without one.
std::int64_t versionDe(const nlohmann::json& fiche) { return versionEnregistrement(fiche).value_or(0); }

// The content two sides compare: stamps of the last write do not make a difference. Objects are
// compared by their members, not by the order in which a writer happened to list them.
nlohmann::json contenu(nlohmann::json fiche) {
  // Blanking the stamps rather than erasing them makes a record that lacks them equal to one that
  // has them, as long as everything else matches.
  fiche["modifie_le"] = "";
  fiche["op_uuid"] = "";
  return fiche;
}

bool estFormation(const nlohmann::json& fiche) {
  const auto trouve = fiche.find("est_formation");
  // Only a true boolean marks a training record; a string such as "true" does not, so that record
  // is exported.
  return trouve != fiche.end() && trouve->is_boolean() && trouve->get<bool>();
}

}  // namespace

FusionTable fusionnerTable(const std::string& table, const std::vector<nlohmann::json>& locales,
                           const nlohmann::json& entrantes) {
  FusionTable fusion;
  if (!entrantes.is_array()) return fusion;
  for (const nlohmann::json& entrante : entrantes) {
    const std::string id = entrante.is_object() ? texteDe(entrante, "id") : std::string();
    // Incoming entries that are not objects, or that have no id, are skipped without a report.
    if (id.empty()) continue;
    // The local search is linear, so one merge makes up to locals × incoming id comparisons.
    const auto locale = std::find_if(locales.begin(), locales.end(),
                                     [&](const nlohmann::json& f) { return texteDe(f, "id") == id; });
    if (locale == locales.end())
      fusion.ajoutes.push_back(entrante);
    else if (versionDe(entrante) > versionDe(*locale))
      fusion.remplaces.push_back(entrante);
    else if (versionDe(entrante) == versionDe(*locale) && contenu(entrante) != contenu(*locale))
      fusion.conflits.push_back(
          {{"table", table}, {"id", id}, {"local", *locale}, {"distant", entrante}, {"source", "paquet"}});
  }
  return fusion;
}

JsonR exporterPaquet(Magasin& magasin, std::string_view codeProduit) {
  const std::int64_t maintenant = magasin.horloge().maintenantMs();
  return magasin.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    nlohmann::json tables = nlohmann::json::object();
    for (const ModuleMagasin& module : magasin.catalogue().modules) {
      auto fiches = e.listerFiches(module.table);
      if (!fiches) return fiches.echec();
      nlohmann::json liste = nlohmann::json::array();
      for (auto& fiche : fiches.valeur())
        if (!estFormation(fiche)) liste.push_back(std::move(fiche));
      tables[module.table] = std::move(liste);
    }
    auto tombstones = e.lireTombstones();
    if (!tombstones) return tombstones.echec();
    // The count is taken before the list is moved into the packet.
    const std::size_t suppressions = tombstones.valeur().size();
    const nlohmann::json paquet = {{"version_format", 1},
                                   {"genere_le", instantIso(maintenant)},
                                   {"tables", std::move(tables)},
                                   {"tombstones", std::move(tombstones).valeur()}};
    std::string code(codeProduit);
    // Each byte goes through unsigned char, as tolower requires. Code "ABC" at instant 42 gives
    // "sync-abc-42.json".
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return nlohmann::json{{"nom_fichier", "sync-" + code + "-" + std::to_string(maintenant) + ".json"},
                          {"contenu", paquet.dump(2)},
                          {"suppressions", suppressions}};
  });
}

JsonR importerPaquet(Magasin& magasin, std::string_view contenuPaquet, const std::string& utilisateur) {
  auto lu = lireJson(contenuPaquet);
  // Text that does not parse, or whose top level is not an object, is refused before any
  // transaction opens.
  if (!lu || !lu.valeur().is_object()) return JsonR::echec(kPaquetInvalide);
  const nlohmann::json paquet = std::move(lu).valeur();
  return magasin.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    std::int64_t supprimes = 0;
    const auto tombstones = paquet.find("tombstones");
    // Tombstones go first, so the listerFiches call below reads each table after they have been
    // applied.
    if (tombstones != paquet.end() && tombstones->is_array() && !tombstones->empty()) {
      auto applique = e.appliquerTombstones(*tombstones, utilisateur);
      if (!applique) return applique.echec();
      supprimes = applique.valeur();
    }
    std::size_t ajoutes = 0, remplaces = 0;
    nlohmann::json conflits = nlohmann::json::array();
    const auto tables = paquet.find("tables");
    if (tables != paquet.end() && tables->is_object())
      for (const ModuleMagasin& module : magasin.catalogue().modules) {
        const auto entrantes = tables->find(module.table);
        if (entrantes == tables->end() || !entrantes->is_array()) continue;
        auto locales = e.listerFiches(module.table);
        if (!locales) return locales.echec();
        FusionTable fusion = fusionnerTable(module.table, locales.valeur(), *entrantes);
        // Additions are written before replacements. Conflicts are never written; they are
        // returned for a decision, such as through resoudreConflit.
        for (const auto* liste : {&fusion.ajoutes, &fusion.remplaces})
          for (const nlohmann::json& fiche : *liste)
            if (auto r = e.ecrireFicheBrute(module.table, fiche); !r) return r.echec();
        ajoutes += fusion.ajoutes.size();
        remplaces += fusion.remplaces.size();
        for (auto& conflit : fusion.conflits) conflits.push_back(std::move(conflit));
      }
    return nlohmann::json{{"ajoutes", ajoutes},
                          {"remplaces", remplaces},
                          {"supprimes", supprimes},
                          {"conflits", std::move(conflits)}};
  });
}

}  // namespace velorin::sync
