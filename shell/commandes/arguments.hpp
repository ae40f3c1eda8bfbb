#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/common/resultat.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// Reading a command's arguments: a required one that is missing, or any of the wrong type,
// refuses the command with "Argument manquant ou invalide : <clé>.".
std::string texteRequis(const nlohmann::json& args, const char* cle);
std::string texteOptionnel(const nlohmann::json& args, const char* cle, const std::string& defaut = {});
bool booleenRequis(const nlohmann::json& args, const char* cle);
bool booleenOptionnel(const nlohmann::json& args, const char* cle, bool defaut);
// A whole number from `minimum` to `maximum`.
std::int64_t entierOptionnel(const nlohmann::json& args, const char* cle, std::int64_t defaut,
                             std::int64_t minimum, std::int64_t maximum);
const nlohmann::json& objetRequis(const nlohmann::json& args, const char* cle);
std::vector<std::string> textesRequis(const nlohmann::json& args, const char* cle);

// The value of a core operation, or its French refusal raised for the registry.
template <typename T>
T valeurOuRefus(Resultat<T> resultat) {
  if (!resultat) throw ErreurCommande(resultat.message());
  return std::move(resultat).valeur();
}

}  // namespace velorin::shell
