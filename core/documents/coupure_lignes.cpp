#include "core/documents/coupure_lignes.hpp"

#include <algorithm>

namespace velorin::documents {
namespace {

std::string_view sansEspacesFinales(std::string_view texte) {
  while (!texte.empty() && texte.back() == ' ') texte.remove_suffix(1);
  return texte;
}

// Bytes of the UTF-8 sequence that starts at `debut`, so a cut never splits a character.
std::size_t longueurCaractere(std::string_view texte, std::size_t debut) {
  const auto octet = static_cast<unsigned char>(texte[debut]);
  std::size_t longueur = octet < 0xC0 ? 1 : octet < 0xE0 ? 2 : octet < 0xF0 ? 3 : 4;
  return std::min(longueur, texte.size() - debut);
}

// The pieces a line may end after: a run of non-spaces with the spaces that follow it, cut
// again after each hyphen.
std::vector<std::string_view> morceaux(std::string_view paragraphe) {
  std::vector<std::string_view> liste;
  std::size_t debut = 0;
  for (std::size_t i = 0; i < paragraphe.size(); ++i) {
    const bool finApresTiret = paragraphe[i] == '-' && i + 1 < paragraphe.size() && paragraphe[i + 1] != ' ';
    const bool finApresEspace = paragraphe[i] == ' ' && i + 1 < paragraphe.size() && paragraphe[i + 1] != ' ';
    if (finApresTiret || finApresEspace) {
      liste.push_back(paragraphe.substr(debut, i + 1 - debut));
      debut = i + 1;
    }
  }
  if (debut < paragraphe.size()) liste.push_back(paragraphe.substr(debut));
  return liste;
}

void couperParagraphe(std::string_view paragraphe, double largeurMax, const LargeurTexte& largeur,
                      std::vector<std::string>& lignes) {
  std::string courante;
  for (std::string_view morceau : morceaux(paragraphe)) {
    if (largeur(sansEspacesFinales(courante + std::string(morceau))) <= largeurMax) {
      courante += morceau;
      continue;
    }
    if (!courante.empty()) {
      lignes.emplace_back(sansEspacesFinales(courante));
      courante.clear();
    }
    // Alone on its line and still too wide: cut between characters, at least one per line.
    while (largeur(sansEspacesFinales(morceau)) > largeurMax) {
      std::size_t fin = longueurCaractere(morceau, 0);
      while (fin < morceau.size()) {
        const std::size_t suivant = fin + longueurCaractere(morceau, fin);
        if (largeur(morceau.substr(0, suivant)) > largeurMax) break;
        fin = suivant;
      }
      if (sansEspacesFinales(morceau.substr(fin)).empty()) break;
      lignes.emplace_back(morceau.substr(0, fin));
      morceau.remove_prefix(fin);
    }
    courante = morceau;
  }
  lignes.emplace_back(sansEspacesFinales(courante));
}

}  // namespace

std::vector<std::string> couperLignes(std::string_view texte, double largeurMax,
                                      const LargeurTexte& largeur) {
  std::vector<std::string> lignes;
  std::size_t debut = 0;
  while (true) {
    const std::size_t fin = texte.find('\n', debut);
    std::string_view paragraphe =
        texte.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut);
    if (!paragraphe.empty() && paragraphe.back() == '\r') paragraphe.remove_suffix(1);
    couperParagraphe(paragraphe, largeurMax, largeur, lignes);
    if (fin == std::string_view::npos) return lignes;
    debut = fin + 1;
  }
}

}  // namespace velorin::documents
