#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "core/collab/collaboration_wifi.hpp"
#include "core/common/resultat.hpp"
#include "server/fichiers/source_fichiers.hpp"

namespace velorin::server {

inline constexpr std::uint16_t kPortWifiParDefaut = 47820;

struct EcouteWifi {
  bool actif = false;
  std::string ip = "127.0.0.1";  // the LAN address shown to the owner
  std::uint16_t port = kPortWifiParDefaut;
};

// The Wi-Fi listener: the same front end as the window, marked as a collaborator's copy, and the
// collaborator routes, on all interfaces. Started and stopped from the team screen.
class ServeurWifi {
 public:
  // `fichiers` and `collaboration` must outlive the server.
  ServeurWifi(const SourceFichiers& fichiers, collab::CollaborationWifi& collaboration,
              bool secoursDist = false);
  ~ServeurWifi();
  ServeurWifi(const ServeurWifi&) = delete;
  ServeurWifi& operator=(const ServeurWifi&) = delete;

  // Binds 0.0.0.0 on the first free port of `port` (0: 47820) and the nine after it, then finds
  // the LAN address. While running, binds nothing and reports the current state. Failure:
  // "Impossible d'ouvrir le port Wi-Fi local : <erreur>".
  Resultat<EcouteWifi> demarrer(std::uint16_t port);
  // Frees the port; the requests already read are answered first. Never fails.
  void arreter();
  EcouteWifi etat() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The address of the interface that routes to the first reachable of the usual gateways (then a
// public address): IPv4, not loopback, not 0.0.0.0, not link-local; "127.0.0.1" when none.
// A UDP connect sends nothing: it only makes the system choose the outgoing interface.
std::string adresseReseauLocal();

}  // namespace velorin::server
