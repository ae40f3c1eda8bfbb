#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin {

// No document this product reads nests deeper; a deeper one is hostile, and copying or comparing
// it would recurse far enough to overflow the stack.
inline constexpr int kProfondeurJsonMax = 64;

inline constexpr const char* kJsonIllisible = "Document JSON illisible.";
inline constexpr const char* kJsonTropProfond = "Document JSON trop imbriqué : 64 niveaux au plus.";

// Text from outside the process (a request body, a file, a stored row) parsed with its nesting
// capped before any value exists, in time linear in its length whatever its shape. Fails with
// kJsonIllisible when the text is not exactly one JSON document (a NUL byte or anything but white
// space after it included), kJsonTropProfond when it nests deeper than kProfondeurJsonMax
// containers.
Resultat<nlohmann::json> lireJson(std::string_view texte);

}  // namespace velorin
