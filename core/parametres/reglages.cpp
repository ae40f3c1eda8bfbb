#include "core/parametres/reglages.hpp"

#include <string>

#include "core/common/texte_de.hpp"
#include "core/parametres/structure.hpp"
#include "core/store/magasin.hpp"

namespace velorin::parametres {

using JsonR = Resultat<nlohmann::json>;

JsonR lireStructure(Magasin& magasin) {
  auto stocke = magasin.lireValeur(TableCles::parametres, std::string(kCleStructure));
  if (!stocke) return stocke.echec();
  return avecDefauts(stocke.valeur().value_or(nullptr));
}

JsonR enregistrerStructure(Magasin& magasin, const securite::Acteur& acteur,
                           const nlohmann::json& structure) {
  if (!structure.is_object()) return JsonR::echec("Paramètres illisibles : un objet est attendu.");
  const std::string details = texteDe(structure, "nomOrganisme");
  auto ecrit = magasin.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    if (auto r = e.ecrireValeur(TableCles::parametres, std::string(kCleStructure), structure); !r) return r;
    auto entree = e.journaliser(acteur.identifiant, "MAJ_PARAMETRES", std::string(kCleStructure), details);
    if (!entree) return entree.echec();
    return Rien{};
  });
  if (!ecrit) return ecrit.echec();
  return avecDefauts(structure);
}

}  // namespace velorin::parametres
