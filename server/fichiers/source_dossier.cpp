#include "server/fichiers/source_dossier.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

namespace velorin::server {

SourceDossier::SourceDossier(std::filesystem::path racine) : racine_(std::move(racine)) {}

std::optional<std::string> SourceDossier::lire(std::string_view chemin) const {
  while (chemin.starts_with('/')) chemin.remove_prefix(1);
  if (chemin.empty() || chemin.find("..") != std::string_view::npos) return std::nullopt;
  // The system cuts a path at its first NUL: "a.html\0.png" would read a.html and serve it as
  // a picture.
  if (chemin.find('\0') != std::string_view::npos) return std::nullopt;
  // A drive letter or a root would make the joined path leave the folder (on Windows
  // "C:/x" replaces the left side of the join).
  const std::filesystem::path relatif(std::u8string(chemin.begin(), chemin.end()));
  if (relatif.has_root_name() || relatif.has_root_directory()) return std::nullopt;

  const std::filesystem::path complet = racine_ / relatif;
  std::error_code erreur;
  if (!std::filesystem::is_regular_file(complet, erreur)) return std::nullopt;
  std::ifstream flux(complet, std::ios::binary);
  if (!flux) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(flux), std::istreambuf_iterator<char>());
}

}  // namespace velorin::server
