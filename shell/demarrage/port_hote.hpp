#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

namespace velorin::shell {

// The host bridge's port. The one asked on the command line when there is one; else the one
// this data folder kept from an earlier start, so that the Windows window's origin, and the
// page's storage that hangs on it (theme, unsaved entries), stays the same from start to
// start; else, or when that one is taken, any free port, kept for the next start.
// `demarrer` binds a port (0: any) and returns it, throwing std::system_error on failure.
std::uint16_t ouvrirPortHote(const std::filesystem::path& donnees, std::optional<std::uint16_t> demande,
                             const std::function<std::uint16_t(std::uint16_t)>& demarrer);

}  // namespace velorin::shell
