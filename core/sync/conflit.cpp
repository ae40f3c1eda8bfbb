/*
 * Writes a record only when its stored version has not moved past the one the form was opened on,
 * and writes the chosen side of a conflict under a version above both sides. Each function does
 * its reads and writes inside one store transaction. A missing or invalid version counts as 1
 * throughout.
 */
#include "core/sync/conflit.hpp"

#include <algorithm>

#include "core/common/aleatoire.hpp"
#include "core/common/texte_de.hpp"
#include "core/store/magasin.hpp"
#include "core/store/version_fiche.hpp"

namespace velorin::sync {
namespace {

using JsonR = Resultat<nlohmann::json>;

// A record's version; 1 when missing, as the conflict dialog shows it.
std::int64_t versionOuUn(const nlohmann::json& fiche) { return versionEnregistrement(fiche).value_or(1); }

}  // namespace

JsonR enregistrerSurVersion(Magasin& magasin, const std::string& table, const nlohmann::json& valeurs,
                            const std::string& utilisateur, std::int64_t versionBase) {
  return magasin.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    const std::string id = valeurs.is_object() ? texteDe(valeurs, "id") : std::string();
    if (!id.empty()) {
      auto stockee = e.lireFiche(table, id);
      if (!stockee) return stockee.echec();
      // A record without an id, or with no stored copy, skips the check and is written. Otherwise
      // base 3 against stored 3 writes, and base 3 against stored 4 refuses.
      if (stockee.valeur() && versionOuUn(*stockee.valeur()) > versionBase)
        return JsonR::echec(kConflitVersion);
    }
    return e.enregistrerFiche(table, valeurs, utilisateur);
  });
}

JsonR resoudreConflit(Magasin& magasin, const std::string& table, const nlohmann::json& local,
                      const nlohmann::json& distant, Choix choix, const std::string& utilisateur) {
  // Only the chosen side needs an id; the other side is used only for its version.
  const nlohmann::json& choisie = choix == Choix::local ? local : distant;
  if (!choisie.is_object() || texteDe(choisie, "id").empty())
    return JsonR::echec("Conflit illisible : la fiche choisie n'a pas d'identifiant.");
  // Local 4 and distant 6 give 7, and two missing versions give 2. When either side is already at
  // kVersionMax, nothing is written.
  const auto suivante = versionSuivante(std::max(versionOuUn(local), versionOuUn(distant)));
  if (!suivante) return JsonR::echec(kRefusVersionEpuisee);
  const std::int64_t version = *suivante;
  nlohmann::json fiche = choisie;
  fiche["version_enregistrement"] = version;
  fiche["op_uuid"] = uuidV4();
  return magasin.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    // The write instant is taken inside the transaction, while the version and op_uuid are fixed
    // before it.
    fiche["modifie_le"] = instantIso(magasin.horloge().maintenantMs());
    if (auto r = e.ecrireFicheBrute(table, fiche); !r) return r.echec();
    auto entree =
        e.journaliser(utilisateur, choix == Choix::local ? "CONFLIT_RESOLU_LOCAL" : "CONFLIT_RESOLU_DISTANT",
                      table + ":" + texteDe(fiche, "id"), "version=" + std::to_string(version));
    if (!entree) return entree.echec();
    return fiche;
  });
}

}  // namespace velorin::sync
