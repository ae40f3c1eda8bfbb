#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/http/options_ecouteur.hpp"

namespace velorin::server {

// A TCP listener that answers one HTTP request per connection with `gestionnaire`, on a
// fixed pool of threads (and one more for the answers it is told to compute apart). A body
// announced over its `limiteCorps` is answered 413 without being read; a body that does not
// fully arrive, or comes in chunks, is refused and its request never executed. Used by the
// host bridge (127.0.0.1) and the Wi-Fi server (0.0.0.0).
class EcouteurHttp {
 public:
  explicit EcouteurHttp(GestionnaireRequete gestionnaire, OptionsEcouteur options = {});
  ~EcouteurHttp();
  EcouteurHttp(const EcouteurHttp&) = delete;
  EcouteurHttp& operator=(const EcouteurHttp&) = delete;

  // Binds `adresse`:`port` (0 = any free port) and starts serving; returns the bound port.
  // Throws std::system_error when the address cannot be bound (the listener stays stopped
  // and may be started again). While running, binds nothing and returns the current port.
  std::uint16_t demarrer(const std::string& adresse, std::uint16_t port);
  // Stops accepting, closes the connections that owe nothing (no byte received yet, or a refused
  // body being thrown away), lets the others finish their request (waiting at most
  // `delaiArret`), frees the port. Must not be called from inside the gestionnaire.
  void arreter();
  bool actif() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorin::server
