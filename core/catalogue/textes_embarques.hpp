#pragma once

#include <string_view>

namespace velorin {

// The shared data files of catalogue/ as they were at build time (generated sources), so the
// executable finds no file at run time and reads the very bytes the page was built with.
std::string_view catalogueTexte();        // catalogue.json
std::string_view paysTexte();             // pays.json
std::string_view structureDefautTexte();  // structure_defaut.json

}  // namespace velorin
