#include "server/pont_hote/pont_hote.hpp"

#include "server/http/ecouteur.hpp"
#include "server/http/routeur.hpp"
#include "server/pont_hote/routes_hote.hpp"

namespace velorin::server {

struct PontHote::Impl {
  Impl(const SourceFichiers& fichiers, ExecuteurCommande executeur, std::string jeton, bool secoursDist)
      : routeur(
            ServeurFichiers(fichiers, OptionsFichiers{.marquerEntree = false, .secoursDist = secoursDist}),
            routesHote(std::move(executeur), jeton)),
        // Every client of the loopback shares one address: a cap per address would let a few
        // slow connections of any local program lock the page out. The total cap stays, and a
        // call without the jeton is refused on its header, so that it costs no body.
        ecouteur([this](const RequeteHttp& requete) { return routeur.traiter(requete); },
                 OptionsEcouteur{.connexionsParAdresse = 0, .controleEntete = controleHote(jeton)}) {}

  Routeur routeur;
  EcouteurHttp ecouteur;
};

PontHote::PontHote(const SourceFichiers& fichiers, ExecuteurCommande executeur, std::string jeton,
                   bool secoursDist)
    : impl_(std::make_unique<Impl>(fichiers, std::move(executeur), std::move(jeton), secoursDist)) {}

PontHote::~PontHote() = default;

std::uint16_t PontHote::demarrer(std::uint16_t port) { return impl_->ecouteur.demarrer("127.0.0.1", port); }

void PontHote::arreter() { impl_->ecouteur.arreter(); }

}  // namespace velorin::server
