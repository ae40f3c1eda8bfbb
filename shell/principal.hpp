#pragma once

#include <string>
#include <vector>

namespace velorin::shell {

// The whole program, given its arguments (after the program name) as UTF-8 text: each
// system's entry point converts them first, so no option ever sees a code page.
int principal(const std::vector<std::string>& arguments);

}  // namespace velorin::shell
