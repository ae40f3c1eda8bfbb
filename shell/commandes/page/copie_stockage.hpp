#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace velorin::shell {

// The page's storage as the host keeps it: an object of the page's own keys ("tavrix-…") to
// their texts, at most kTailleCopieStockageMax bytes of JSON.
inline constexpr std::size_t kTailleCopieStockageMax = 3 * 1024 * 1024;

// The copy kept in `dossierDonnees`; an empty object when there is none, or when it was damaged
// (a lost copy only costs the page its preferences).
nlohmann::json lireCopieStockage(const std::filesystem::path& dossierDonnees);

// Replaces the copy, whole or not at all. Refuses (ErreurCommande) anything but an object of
// "tavrix-…" keys to texts, or a copy over the size.
void enregistrerCopieStockage(const std::filesystem::path& dossierDonnees, const nlohmann::json& valeurs);

}  // namespace velorin::shell
