/*
 * Keeps a copy of the page's storage as one JSON file in the data folder. Reading is lenient: a
 * missing, oversized, unparsable or invalid file gives an empty object. Writing is strict and
 * throws ErreurCommande. Both apply the same copieValide rule and the same size limit.
 */
#include "shell/commandes/page/copie_stockage.hpp"

#include <fstream>
#include <iterator>
#include <string>

#include "core/common/ecriture_atomique.hpp"
#include "core/common/lire_json.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

namespace {

constexpr const char* kNomFichier = "stockage-page.json";
constexpr std::string_view kPrefixeCle = "tavrix-";

// Every key must start with "tavrix-" and every value must be a string; an empty object passes.
bool copieValide(const nlohmann::json& valeurs) {
  if (!valeurs.is_object()) return false;
  for (const auto& [cle, valeur] : valeurs.items())
    if (!cle.starts_with(kPrefixeCle) || !valeur.is_string()) return false;
  return true;
}

}  // namespace

nlohmann::json lireCopieStockage(const std::filesystem::path& dossierDonnees) {
  std::ifstream fichier(dossierDonnees / kNomFichier, std::ios::binary);
  std::string texte;
  if (fichier) texte.assign(std::istreambuf_iterator<char>(fichier), {});
  if (texte.size() > kTailleCopieStockageMax) return nlohmann::json::object();
  auto lu = lireJson(texte);
  return lu && copieValide(lu.valeur()) ? std::move(lu).valeur() : nlohmann::json::object();
}

void enregistrerCopieStockage(const std::filesystem::path& dossierDonnees, const nlohmann::json& valeurs) {
  if (!copieValide(valeurs)) throw ErreurCommande("Argument manquant ou invalide : valeurs.");
  // The limit applies to the serialised text, 3 × 1024 × 1024 = 3 145 728 bytes.
  // ecrireFichierAtomique then replaces the file whole.
  const std::string texte = valeurs.dump();
  if (texte.size() > kTailleCopieStockageMax)
    throw ErreurCommande("Préférences de la page trop volumineuses : 3 Mio au plus.");
  if (auto ecrit = ecrireFichierAtomique(dossierDonnees / kNomFichier, texte); !ecrit)
    throw ErreurCommande(ecrit.message());
}

}  // namespace velorin::shell
