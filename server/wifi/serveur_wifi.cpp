/*
 * Runs the Wi-Fi listener on all interfaces: Impl builds the router, header check and listener
 * options once, demarrer tries up to ten consecutive ports and keeps the first listener that
 * binds, and arreter takes it away. One mutex guards the listener and the reported state that etat
 * copies; the address shown to phones is computed by adresseReseauLocal when listening starts.
 */
#include "server/wifi/serveur_wifi.hpp"

#include <asio/io_context.hpp>
#include <asio/ip/host_name.hpp>
#include <asio/ip/udp.hpp>
#include <system_error>

#include "server/http/compression.hpp"
#include "server/http/ecouteur.hpp"
#include "server/http/erreur_port.hpp"
#include "server/http/routeur.hpp"
#include "server/wifi/routes_wifi.hpp"

namespace velorin::server {

struct ServeurWifi::Impl {
  Impl(const SourceFichiers& fichiers, collab::CollaborationWifi& collaboration, bool secoursDist)
      : routeur(ServeurFichiers(fichiers, OptionsFichiers{.marquerEntree = true, .secoursDist = secoursDist}),
                routesWifi(collaboration)),
        options{.controleEntete = controleWifi(collaboration, nomMachine()),
                .limiteCorps = {.tailleMax = kTailleMaxDocument, .octetsParSeconde = kDebitMinimalWifi},
                .entetes = entetesWifi()} {}

  static std::string nomMachine() {
    std::error_code erreur;
    std::string nom = asio::ip::host_name(erreur);
    // When the name cannot be read, an empty name is handed to controleWifi.
    return erreur ? std::string() : nom;
  }

  Routeur routeur;
  OptionsEcouteur options;
  mutable std::mutex verrou;
  std::unique_ptr<EcouteurHttp> ecouteur;
  EcouteWifi ecoute;
};

ServeurWifi::ServeurWifi(const SourceFichiers& fichiers, collab::CollaborationWifi& collaboration,
                         bool secoursDist)
    : impl_(std::make_unique<Impl>(fichiers, collaboration, secoursDist)) {}

ServeurWifi::~ServeurWifi() { arreter(); }

Resultat<EcouteWifi> ServeurWifi::demarrer(std::uint16_t port) {
  std::lock_guard verrou(impl_->verrou);
  // A second start while listening returns the current state without binding again.
  if (impl_->ecoute.actif) return impl_->ecoute;
  const std::uint32_t premier = port == 0 ? kPortWifiParDefaut : port;
  // Port 8080 tries 8080 to 8089; 65530 plus 10 exceeds 65535, so the range stops at 65534.
  const std::uint32_t dernier = premier + 10 > 65535 ? 65534 : premier + 9;
  std::string derniereErreur;
  for (std::uint32_t candidat = premier; candidat <= dernier; ++candidat) {
    auto ecouteur = std::make_unique<EcouteurHttp>(
        [this](const RequeteHttp& requete) {
          ReponseHttp reponse = impl_->routeur.traiter(requete);
          // Over the air the bytes cost more than compressing them; on the loopback it is the
          // other way round, so the host bridge sends its answers as they are. An answer computed
          // apart is a PDF, compressed already, or a short refusal.
          compresserSiUtile(reponse, requete);
          return reponse;
        },
        impl_->options);
    try {
      const std::uint16_t lie = ecouteur->demarrer("0.0.0.0", static_cast<std::uint16_t>(candidat));
      impl_->ecouteur = std::move(ecouteur);
      impl_->ecoute = {true, adresseReseauLocal(), lie};
      return impl_->ecoute;
    } catch (const std::system_error& erreur) {
      // Only the last port's cause reaches the message; the listener that failed to bind is
      // destroyed at the end of the iteration.
      derniereErreur = causeErreurPort(erreur.code(), static_cast<std::uint16_t>(candidat));
    }
  }
  return Resultat<EcouteWifi>::echec("Impossible d'ouvrir le port Wi-Fi local : " + derniereErreur);
}

void ServeurWifi::arreter() {
  std::unique_ptr<EcouteurHttp> ecouteur;
  {
    std::lock_guard verrou(impl_->verrou);
    // The listener is taken out under the lock and stopped outside it, so etat and demarrer do not
    // wait while requests finish; a second call finds nothing to stop.
    ecouteur = std::move(impl_->ecouteur);
    impl_->ecoute = EcouteWifi{};
  }
  if (ecouteur) ecouteur->arreter();
}

EcouteWifi ServeurWifi::etat() const {
  std::lock_guard verrou(impl_->verrou);
  return impl_->ecoute;
}

std::string adresseReseauLocal() {
  using asio::ip::udp;
  asio::io_context contexte;
  for (const char* cible :
       {"192.168.1.1", "192.168.0.1", "192.168.137.1", "192.168.43.1", "10.0.0.1", "172.16.0.1", "8.8.8.8"}) {
    std::error_code erreur;
    udp::socket socket(contexte);
    socket.open(udp::v4(), erreur);
    if (!erreur) socket.bind(udp::endpoint(udp::v4(), 0), erreur);
    // Connecting a UDP socket sends no packet; it only makes the system choose the route, and
    // hence the local address, it would use toward that target.
    if (!erreur) socket.connect(udp::endpoint(asio::ip::make_address(cible), 80), erreur);
    if (erreur) continue;
    const auto local = socket.local_endpoint(erreur).address();
    if (erreur || !local.is_v4()) continue;
    const auto octets = local.to_v4().to_bytes();
    const bool lienLocal = octets[0] == 169 && octets[1] == 254;
    // Loopback, unspecified and 169.254 link-local addresses are passed over; when no target
    // yields another, loopback text is returned.
    if (octets[0] != 127 && !local.is_unspecified() && !lienLocal) return local.to_string();
  }
  return "127.0.0.1";
}

}  // namespace velorin::server
