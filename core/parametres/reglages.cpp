#include "core/parametres/reglages.hpp"

#include <string>

#include "core/common/texte_de.hpp"
#include "core/parametres/structure.hpp"
#include "core/store/magasin.hpp"

namespace velorin::parametres {

using JsonR = Resultat<nlohmann::json>;

JsonR lireStructure(Magasin& magasin, securite::SessionHote& session) {
  auto acteur = session.exiger(securite::Droit::Lire);
  if (!acteur) return JsonR::echec(acteur.message());
  auto stocke = magasin.lireValeur(TableCles::parametres, std::string(kCleStructure));
  if (!stocke) return JsonR::echec(stocke.message());
  return avecDefauts(stocke.valeur().value_or(nullptr));
}

JsonR enregistrerStructure(Magasin& magasin, securite::SessionHote& session,
                           const nlohmann::json& structure) {
  auto acteur = session.exiger(securite::Droit::GererParametres);
  if (!acteur) return JsonR::echec(acteur.message());
  if (!structure.is_object()) return JsonR::echec("Paramètres illisibles : un objet est attendu.");
  const std::string details = texteDe(structure, "nomOrganisme");
  auto ecrit = magasin.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    if (auto r = e.ecrireValeur(TableCles::parametres, std::string(kCleStructure), structure); !r) return r;
    auto entree =
        e.journaliser(acteur.valeur().identifiant, "MAJ_PARAMETRES", std::string(kCleStructure), details);
    if (!entree) return Resultat<Rien>::echec(entree.message());
    return Rien{};
  });
  if (!ecrit) return JsonR::echec(ecrit.message());
  return avecDefauts(structure);
}

}  // namespace velorin::parametres
