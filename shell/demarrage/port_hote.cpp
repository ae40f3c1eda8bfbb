#include "shell/demarrage/port_hote.hpp"

#include <fstream>
#include <system_error>

namespace velorin::shell {

namespace {

constexpr const char* NOM_FICHIER = "port-hote";

// A missing, damaged or hand-edited file only costs a new port.
std::optional<std::uint16_t> portRetenu(const std::filesystem::path& donnees) {
  std::ifstream fichier(donnees / NOM_FICHIER);
  unsigned port = 0;
  if (!(fichier >> port) || port == 0 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

}  // namespace

std::uint16_t ouvrirPortHote(const std::filesystem::path& donnees, std::optional<std::uint16_t> demande,
                             const std::function<std::uint16_t(std::uint16_t)>& demarrer) {
  if (demande) return demarrer(*demande);
  const auto retenu = portRetenu(donnees);
  if (retenu) try {
      return demarrer(*retenu);
    } catch (const std::system_error&) {
      // Taken by another program since: a new origin is better than no start.
    }
  const std::uint16_t port = demarrer(0);
  std::ofstream(donnees / NOM_FICHIER, std::ios::trunc) << port << '\n';
  return port;
}

}  // namespace velorin::shell
