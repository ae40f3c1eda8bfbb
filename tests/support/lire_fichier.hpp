#pragma once

#include <filesystem>
#include <string>

namespace velorin::tests {

// The whole file as bytes; empty when it cannot be read (the expectation that follows says so).
std::string lireFichier(const std::filesystem::path& chemin);

}  // namespace velorin::tests
