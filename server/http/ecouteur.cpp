#include "server/http/ecouteur.hpp"

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/address.hpp>
#include <asio/post.hpp>
#include <asio/strand.hpp>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "server/http/connexion.hpp"

namespace velorin::server {

namespace {

using asio::ip::tcp;

// The connections still being served, in all and by client address: a stop waits for them
// and closes the idle ones; the caps are counted here.
struct Suivi {
  std::mutex verrou;
  std::condition_variable vide;
  std::uint64_t prochain = 0;
  std::map<std::uint64_t, std::weak_ptr<Connexion>> connexions;
  std::map<asio::ip::address, std::size_t> parAdresse;
};

// No connection when a cap is reached: the socket is closed at once.
std::shared_ptr<Connexion> nouvelleConnexion(const std::shared_ptr<Suivi>& suivi, tcp::socket socket,
                                             const GestionnaireRequete& gestionnaire,
                                             const OptionsEcouteur& options, TravauxLongs& travaux) {
  std::error_code erreur;
  const asio::ip::address adresse = socket.remote_endpoint(erreur).address();
  if (erreur) return nullptr;  // already gone
  std::uint64_t id = 0;
  {
    std::lock_guard verrou(suivi->verrou);
    std::size_t& memeAdresse = suivi->parAdresse[adresse];
    const bool parAdresse = options.connexionsParAdresse != 0 && memeAdresse >= options.connexionsParAdresse;
    if (suivi->connexions.size() >= options.connexionsMax || parAdresse) {
      if (memeAdresse == 0) suivi->parAdresse.erase(adresse);
      socket.close(erreur);
      return nullptr;
    }
    ++memeAdresse;
    id = suivi->prochain++;
    suivi->connexions.emplace(id, std::weak_ptr<Connexion>());
  }
  // Released with the connection, whichever thread lets it go last; never under the lock.
  std::shared_ptr<void> fin(nullptr, [suivi, id, adresse](void*) {
    std::lock_guard verrou(suivi->verrou);
    suivi->connexions.erase(id);
    if (const auto trouve = suivi->parAdresse.find(adresse);
        trouve != suivi->parAdresse.end() && --trouve->second == 0)
      suivi->parAdresse.erase(trouve);
    if (suivi->connexions.empty()) suivi->vide.notify_all();
  });
  auto connexion =
      std::make_shared<Connexion>(std::move(socket), gestionnaire, options, travaux, std::move(fin));
  std::lock_guard verrou(suivi->verrou);
  if (const auto trouve = suivi->connexions.find(id); trouve != suivi->connexions.end())
    trouve->second = connexion;
  return connexion;
}

}  // namespace

struct EcouteurHttp::Impl {
  Impl(GestionnaireRequete g, OptionsEcouteur o)
      : gestionnaire(std::move(g)), options(std::move(o)), travaux(options.travauxLongsMax) {}

  void accepter() {
    acceptor->async_accept(asio::make_strand(*io), [this](const std::error_code& erreur, tcp::socket socket) {
      if (erreur == asio::error::operation_aborted || !acceptor->is_open()) return;
      if (erreur) {
        // Out of descriptors and the like: try again a little later rather than spin.
        reprise->expires_after(std::chrono::milliseconds(60));
        reprise->async_wait([this](const std::error_code& e) {
          if (!e && acceptor->is_open()) accepter();
        });
        return;
      }
      if (auto connexion = nouvelleConnexion(suivi, std::move(socket), gestionnaire, options, travaux))
        connexion->demarrer();
      accepter();
    });
  }

  void executer() {
    for (;;) {
      try {
        io->run();
        return;
      } catch (...) {
        // A handler's exception must not end the pool; the connection it served is lost.
      }
    }
  }

  GestionnaireRequete gestionnaire;
  OptionsEcouteur options;
  TravauxLongs travaux;
  std::shared_ptr<Suivi> suivi = std::make_shared<Suivi>();
  std::unique_ptr<asio::io_context> io;
  std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> garde;
  std::unique_ptr<asio::strand<asio::io_context::executor_type>> brinAccepteur;
  std::unique_ptr<tcp::acceptor> acceptor;
  std::unique_ptr<asio::steady_timer> reprise;
  std::vector<std::thread> fils;
  std::uint16_t port = 0;
  mutable std::mutex verrou;  // demarrer / arreter / actif
};

EcouteurHttp::EcouteurHttp(GestionnaireRequete gestionnaire, OptionsEcouteur options)
    : impl_(std::make_unique<Impl>(std::move(gestionnaire), options)) {}

EcouteurHttp::~EcouteurHttp() { arreter(); }

std::uint16_t EcouteurHttp::demarrer(const std::string& adresse, std::uint16_t port) {
  Impl& e = *impl_;
  std::lock_guard verrou(e.verrou);
  if (e.io) return e.port;

  auto io = std::make_unique<asio::io_context>();
  auto brin = std::make_unique<asio::strand<asio::io_context::executor_type>>(asio::make_strand(*io));
  auto acceptor = std::make_unique<tcp::acceptor>(*brin);
  const tcp::endpoint point(asio::ip::make_address(adresse), port);
  acceptor->open(point.protocol());
#ifndef _WIN32
  // Lets a restart take the port again while old connections linger in TIME_WAIT. On
  // Windows the same option would let two listeners share a port, so it stays off there.
  acceptor->set_option(tcp::acceptor::reuse_address(true));
#endif
  acceptor->bind(point);
  acceptor->listen(asio::socket_base::max_listen_connections);

  e.port = acceptor->local_endpoint().port();
  e.reprise = std::make_unique<asio::steady_timer>(*brin);
  e.garde = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(io->get_executor());
  e.io = std::move(io);
  e.brinAccepteur = std::move(brin);
  e.acceptor = std::move(acceptor);
  e.travaux.demarrer();
  e.accepter();
  const std::size_t nombre = e.options.nombreFils == 0 ? 1 : e.options.nombreFils;
  for (std::size_t i = 0; i < nombre; ++i) e.fils.emplace_back([&e] { e.executer(); });
  return e.port;
}

void EcouteurHttp::arreter() {
  Impl& e = *impl_;
  std::lock_guard verrou(e.verrou);
  if (!e.io) return;

  asio::post(*e.brinAccepteur, [&e] {
    std::error_code ignore;
    e.acceptor->close(ignore);
    e.reprise->cancel();
  });
  e.garde.reset();
  std::vector<std::shared_ptr<Connexion>> ouvertes;
  {
    std::lock_guard verrou(e.suivi->verrou);
    for (const auto& [id, faible] : e.suivi->connexions) {
      if (auto connexion = faible.lock()) ouvertes.push_back(std::move(connexion));
    }
  }
  for (const auto& connexion : ouvertes) connexion->interrompreSiInactive();
  ouvertes.clear();  // the last owner may be us, and the release takes the lock
  {
    std::unique_lock attente(e.suivi->verrou);
    e.suivi->vide.wait_for(attente, e.options.delaiArret, [&e] { return e.suivi->connexions.empty(); });
  }
  // Before the worker threads end: a job finishing hands its answer to them.
  e.travaux.arreter();
  e.io->stop();
  for (auto& fil : e.fils) fil.join();
  e.fils.clear();
  e.reprise.reset();
  e.acceptor.reset();
  e.brinAccepteur.reset();
  e.io.reset();
  e.port = 0;
}

bool EcouteurHttp::actif() const {
  std::lock_guard verrou(impl_->verrou);
  return impl_->io != nullptr;
}

}  // namespace velorin::server
