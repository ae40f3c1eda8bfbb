#pragma once

#include <optional>
#include <string_view>

#include "core/sauvegarde/chiffrement.hpp"

namespace velorin::sauvegarde {

// The envelope read in one pass without a JSON parser, for the layouts that writers actually
// produce (ours, two-space, compact): a top object whose keys and other text values are plain
// printable ASCII without escapes, whose byte lists hold plain decimal integers and whose other
// numbers are plain integers. Nothing when the text leaves that form or is not a complete,
// valid envelope: lireEnveloppe's full reader then decides, so a file is never read otherwise
// than a JSON parser reads it. A generic parser takes seconds over the millions of numbers of
// a large backup; this takes a fraction of that.
std::optional<Enveloppe> lireEnveloppeDirecte(std::string_view texte);

// What the same reading finds before the key `donnees` (`sel` and `iterations` in every writer's
// layout), so the key can be derived while the rest is read: a guess, which the envelope read
// in full confirms or not. Nothing when no 16-byte `sel` comes first.
std::optional<Enveloppe> lireEnteteEnveloppe(std::string_view texte);

}  // namespace velorin::sauvegarde
