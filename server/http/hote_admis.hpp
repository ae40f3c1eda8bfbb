#pragma once

#include <string_view>

namespace velorin::server {

// Whether a request's Host names this machine as its own clients reach it: an IP address
// (IPv4, or IPv6 in brackets), "localhost", or the machine's name (alone or with ".local"),
// with any port, in any case; absent (a client older than HTTP/1.1) too. A browser always sends
// the name it resolved, so a page of another site whose name was made to resolve here (DNS
// rebinding) is told apart: it could otherwise read this listener's answers as its own.
bool hoteAdmis(std::string_view hote, std::string_view nomMachine);

}  // namespace velorin::server
