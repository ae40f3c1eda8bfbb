#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "server/http/connexion.hpp"

namespace velorin::server {

struct OptionsEcouteur {
  // Worker threads shared by every connection (reads and writes are asynchronous).
  std::size_t nombreFils = 4;
  // Whole time a client has to send its request, header and body together; then the longest
  // wait of one send of the answer; also how long a stop lets accepted connections finish.
  std::chrono::milliseconds delai{5000};
  // Connections served at once, in all and from one client address: what is over is closed as
  // soon as accepted, so strangers cannot hold the memory or the descriptors of the process.
  std::size_t connexionsMax = 512;
  std::size_t connexionsParAdresse = 64;
  // Asked once the header is read, before any byte of the body: an answer given here is sent
  // at once and the body is never read (a wrong jeton costs no upload).
  ControleEntete controleEntete;
  LimiteCorps limiteCorps;
};

// A TCP listener that answers one HTTP request per connection with `gestionnaire`, on a
// fixed pool of threads. A body announced over its `limiteCorps` is answered 413 without being
// read. Used by the host bridge (127.0.0.1) and the Wi-Fi server (0.0.0.0).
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
  // Stops accepting, closes the connections that have not sent a byte yet, lets the others
  // finish their request (waiting at most `delai`), frees the port. Must not be called from
  // inside the gestionnaire.
  void arreter();
  bool actif() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace velorin::server
