// A backup file as anyone may hand it to the restore: its envelope and its decrypted content are
// each read by a one-pass reader written for speed, which must answer exactly as the full JSON
// reader does, or step aside for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/sauvegarde/chiffrement.hpp"
#include "core/sauvegarde/lecture_directe.hpp"
#include "tests/support/contenu_par_deux_lectures.hpp"

namespace {

void exiger(bool condition) {
  if (!condition) std::abort();
}

const std::vector<std::string> kTables = {"table_1", "table_2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  using namespace velorin;
  const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);

  const auto directe = sauvegarde::lireEnveloppeDirecte(texte);
  const auto complete = sauvegarde::lireEnveloppe(texte);
  if (directe) {
    exiger(complete.ok());
    const auto& e = complete.valeur();
    exiger(directe->iterations == e.iterations && directe->sel == e.sel && directe->iv == e.iv &&
           directe->donnees == e.donnees);
  }
  (void)sauvegarde::lireEnteteEnveloppe(texte);

  exiger(tests::contenuParLaLecture(texte, kTables) == tests::contenuParLeParseur(texte, kTables));
  return 0;
}
