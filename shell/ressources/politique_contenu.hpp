#pragma once

#include <string_view>

namespace velorin::shell {

// Sent with every document served to the window's web view. Inline code and evaluation stay
// allowed (the UI and its PDF layout need them); the page may only connect to itself and to
// the local machine. The window's command bridge is a script message channel, not an origin.
inline constexpr std::string_view POLITIQUE_CONTENU =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' http://127.0.0.1:* http://localhost:*";

}  // namespace velorin::shell
