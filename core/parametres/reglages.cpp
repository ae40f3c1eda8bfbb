/*
 * Reads and saves the organisation settings object kept in the parametres table. Reading lays the
 * stored value over the defaults. Saving first reduces the three images, then writes the object
 * and its journal entry in one store transaction, and returns the saved object laid over the
 * defaults.
 */
#include "core/parametres/reglages.hpp"

#include <optional>
#include <string>

#include "core/common/texte_de.hpp"
#include "core/documents/images_reglages.hpp"
#include "core/parametres/structure.hpp"
#include "core/store/magasin.hpp"

namespace velorin::parametres {

using JsonR = Resultat<nlohmann::json>;

JsonR lireStructure(Magasin& magasin) {
  auto stocke = magasin.lireValeur(TableCles::parametres, std::string(kCleStructure));
  // A read failure is passed on. An absent value becomes null, which avecDefauts reads as the
  // plain defaults.
  if (!stocke) return stocke.echec();
  return avecDefauts(stocke.valeur().value_or(nullptr));
}

namespace {

struct ImageReglages {
  const char* cle;
  documents::CadreImage cadre;
  const char* refus;
};

// Images are read and reduced here, once: every document then embeds them as they are.
const ImageReglages kImages[] = {
    {"logoDataUrl", documents::kCadreLogo,
     "Le logo est illisible ou incomplet : choisissez une image JPEG, PNG ou WebP entière."},
    {"signatureDataUrl", documents::kCadreSignature,
     "La signature est illisible ou incomplète : choisissez une image JPEG, PNG ou WebP entière."},
    {"cachetDataUrl", documents::kCadreCachet,
     "Le cachet est illisible ou incomplet : choisissez une image JPEG, PNG ou WebP entière."},
};

}  // namespace

JsonR enregistrerStructure(Magasin& magasin, const securite::Acteur& acteur, const nlohmann::json& recue) {
  if (!recue.is_object()) return JsonR::echec("Paramètres illisibles : un objet est attendu.");
  nlohmann::json structure = recue;
  for (const ImageReglages& image : kImages) {
    const auto valeur = structure.find(image.cle);
    // A missing, non-string or empty image is left as it is, so an empty string still reaches the
    // store.
    if (valeur == structure.end() || !valeur->is_string() || valeur->get_ref<const std::string&>().empty())
      continue;
    std::optional<std::string> prete =
        documents::preparerImageReglages(valeur->get_ref<const std::string&>(), image.cadre);
    // The first image that cannot be prepared refuses the whole save before anything is written.
    if (!prete) return JsonR::echec(image.refus);
    *valeur = std::move(*prete);
  }
  const std::string details = texteDe(structure, "nomOrganisme");
  auto ecrit = magasin.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    // The first write failure is returned from the transaction callback, so no journal entry
    // follows a failed value write.
    if (auto r = e.ecrireValeur(TableCles::parametres, std::string(kCleStructure), structure); !r) return r;
    auto entree = e.journaliser(acteur.identifiant, "MAJ_PARAMETRES", std::string(kCleStructure), details);
    if (!entree) return entree.echec();
    return Rien{};
  });
  if (!ecrit) return ecrit.echec();
  return avecDefauts(structure);
}

}  // namespace velorin::parametres
