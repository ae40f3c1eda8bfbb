#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace velorin::parametres {

// The organisation settings stored in `parametres` under this key.
inline constexpr std::string_view kCleStructure = "structure";

// catalogue/structure_defaut.json, the defaults the page starts from too, with the currency and
// the mentions of its country.
nlohmann::json structureParDefaut();
std::string_view codePaysParDefaut();

// The stored object laid over the defaults key by key: a missing key takes its default, a
// stored key the defaults do not know is kept. Anything but an object reads as the defaults.
nlohmann::json avecDefauts(const nlohmann::json& stocke);

// What the first-launch form gives; empty texts take the first-launch defaults.
struct Identite {
  std::string_view nomOrganisme;
  std::string_view paysCode;
  std::string_view villeSignature;
  std::string_view signataireNom;
  std::string_view signataireFonction;
};

// The first settings object of the device, built from the first-launch form.
nlohmann::json structureInitiale(const Identite& identite);

}  // namespace velorin::parametres
