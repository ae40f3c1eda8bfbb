#pragma once

#include <string>
#include <string_view>

#include "server/http/reponse.hpp"
#include "server/http/requete.hpp"

namespace velorin::server {

// Below this, the bytes saved do not pay for compressing and inflating them.
inline constexpr std::size_t kTailleMinGzip = 16'384;

// `octets` as a gzip member (RFC 1952), at zlib's fastest level: the phone waits for the
// host's compressing as much as for the bytes.
std::string gzip(std::string_view octets);

// A long JSON or text answer goes gzip-compressed to a client that accepts it, so a snapshot
// of ten thousand records crosses the Wi-Fi in a third of its bytes. PDFs and other binaries are left as
// they are: they are compressed already.
void compresserSiUtile(ReponseHttp& reponse, const RequeteHttp& requete);

}  // namespace velorin::server
