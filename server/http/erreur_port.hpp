#pragma once

#include <cstdint>
#include <string>
#include <system_error>

namespace velorin::server {

// Why the listener could not open a port (EcouteurHttp::demarrer throws the system's code), in
// French, to follow "… : " in a refusal: the system's own text is English on Windows, or a bare
// category name ("bind: asio.system error").
std::string causeErreurPort(const std::error_code& code, std::uint16_t port);

}  // namespace velorin::server
