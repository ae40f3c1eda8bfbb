#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin::shell {

struct Options {
  bool sansFenetre = false;
  // 0: any free port; absent: the one this data folder kept (ouvrirPortHote).
  std::optional<std::uint16_t> portHote;
  std::optional<std::filesystem::path> donnees;
  // Test switch, left out of the usage text: once the window shows the page, ask the page
  // to call the window bridge, print its answer, save a picture of the window there, quit.
  std::optional<std::filesystem::path> essaiFenetre;
};

// Reads the arguments after the program name; a refusal is one French sentence.
Resultat<Options> lireOptions(const std::vector<std::string>& arguments);

inline constexpr const char* USAGE = "Usage : velorin [--sans-fenetre] [--port-hote N] [--donnees DOSSIER]";

}  // namespace velorin::shell
