#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "core/catalogue/catalogue.hpp"
#include "core/echanges/import_csv.hpp"

namespace velorin::securite {
class PosteHote;
}

namespace velorin::shell {

// The CSV imports of this process. A file reaches the core in pieces (the bridge takes at most
// 4 MiB a call), then runs on a thread of its own while the page asks how far it is: a file of
// 50,000 lines never waits on one call, and each question keeps the host session alive.
class ImportsCsv {
 public:
  static constexpr std::size_t kTailleMax = 64u << 20;
  static constexpr std::size_t kImportsGardes = 8;

  explicit ImportsCsv(securite::PosteHote& poste) : poste_(poste) {}
  // Running imports stop after their current group; what they saved stays.
  ~ImportsCsv();
  ImportsCsv(const ImportsCsv&) = delete;
  ImportsCsv& operator=(const ImportsCsv&) = delete;

  // Appends a piece of the file to import `id`, or to a new one of `module` when `id` is empty;
  // answers the import's id. Refuses with a French sentence (ErreurCommande).
  std::string recevoir(const std::string& id, const Module& module, std::string morceau);
  // Runs the whole file as `utilisateur`, in the training mode of the moment.
  void lancer(const std::string& id, const std::string& utilisateur);
  // {lignes, traitees, importees, termine, message}; once told finished, the import is forgotten.
  nlohmann::json avancement(const std::string& id);

 private:
  struct Import {
    const Module* module = nullptr;
    std::string texte;
    bool lance = false;
    bool termine = false;
    echanges::AvancementImport avancement;
    std::string message;
    std::thread fil;
  };
  Import& trouver(const std::string& id);
  void faireDeLaPlace();

  securite::PosteHote& poste_;
  std::mutex verrou_;
  std::map<std::string, Import> imports_;
  std::uint64_t compteur_ = 0;
  std::atomic<bool> arret_{false};
};

}  // namespace velorin::shell
