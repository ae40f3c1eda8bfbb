/*
 * Reads typed command arguments from a JSON object and turns a missing required value, or any
 * value of the wrong type, into an ErreurCommande naming the key. Every reader goes through
 * trouver, so an absent key and a key set to null count as the same case: optional readers return
 * their default for both, and required ones refuse.
 */
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

// Never returns, so after each refusal check the value can be used as present and of the checked
// type.
[[noreturn]] void refuser(const char* cle) {
  throw ErreurCommande(std::string("Argument manquant ou invalide : ") + cle + ".");
}

const nlohmann::json* trouver(const nlohmann::json& args, const char* cle) {
  const auto trouve = args.find(cle);
  return trouve == args.end() || trouve->is_null() ? nullptr : &*trouve;
}

}  // namespace

std::string texteRequis(const nlohmann::json& args, const char* cle) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur || !valeur->is_string()) refuser(cle);
  return valeur->get<std::string>();
}

std::string texteOptionnel(const nlohmann::json& args, const char* cle, const std::string& defaut) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur) return defaut;
  if (!valeur->is_string()) refuser(cle);
  return valeur->get<std::string>();
}

bool booleenRequis(const nlohmann::json& args, const char* cle) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur || !valeur->is_boolean()) refuser(cle);
  return valeur->get<bool>();
}

bool booleenOptionnel(const nlohmann::json& args, const char* cle, bool defaut) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur) return defaut;
  if (!valeur->is_boolean()) refuser(cle);
  return valeur->get<bool>();
}

std::int64_t entierOptionnel(const nlohmann::json& args, const char* cle, std::int64_t defaut,
                             std::int64_t minimum, std::int64_t maximum) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur) return defaut;
  // A JSON float such as 3.0 is refused here rather than truncated. The bounds are inclusive: with
  // minimum -1 and maximum 10, both -1 and 10 pass and 11 refuses.
  if (!valeur->is_number_integer()) refuser(cle);
  const std::int64_t entier = valeur->get<std::int64_t>();
  if (entier < minimum || entier > maximum) refuser(cle);
  return entier;
}

const nlohmann::json& objetRequis(const nlohmann::json& args, const char* cle) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur || !valeur->is_object()) refuser(cle);
  return *valeur;
}

std::vector<std::string> textesRequis(const nlohmann::json& args, const char* cle) {
  const nlohmann::json* valeur = trouver(args, cle);
  if (!valeur || !valeur->is_array()) refuser(cle);
  std::vector<std::string> textes;
  for (const auto& element : *valeur) {
    // One element of the wrong type, even the last one, refuses the whole array; an empty array
    // gives an empty vector.
    if (!element.is_string()) refuser(cle);
    textes.push_back(element.get<std::string>());
  }
  return textes;
}

}  // namespace velorin::shell
