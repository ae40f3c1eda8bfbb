#pragma once
// The host a harness acts on: a real store in a folder of its own, removed when the run ends.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/common/horloge.hpp"
#include "core/securite/poste_hote.hpp"

namespace velorin::fuzz {

struct PosteFuzz {
  std::filesystem::path dossier;
  std::unique_ptr<securite::PosteHote> poste;

  PosteFuzz() {
    std::string modele = (std::filesystem::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
    if (mkdtemp(modele.data()) == nullptr) std::abort();
    dossier = modele;
    auto ouvert = securite::PosteHote::ouvrir(dossier / "donnees", std::make_shared<HorlogeSysteme>());
    if (!ouvert) std::abort();
    poste = std::move(ouvert).valeur();
  }
  ~PosteFuzz() {
    poste.reset();
    std::error_code ignoree;
    std::filesystem::remove_all(dossier, ignoree);
  }
  PosteFuzz(const PosteFuzz&) = delete;
  PosteFuzz& operator=(const PosteFuzz&) = delete;
};

}  // namespace velorin::fuzz
