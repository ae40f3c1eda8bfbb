#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <memory>
#include <string>

#include "server/http/options_ecouteur.hpp"
#include "server/http/travaux_longs.hpp"

namespace velorin::server {

// One accepted connection: read one request, answer it, close. Every step is asynchronous
// on the socket's strand, so a slow client only costs its own buffers, never a thread.
class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  // `gestionnaire`, `options` and `travaux` belong to the listener and outlive the connection.
  // `suivi` lives as long as the connection: the listener counts the connections still being
  // served through it.
  Connexion(asio::ip::tcp::socket socket, const GestionnaireRequete& gestionnaire,
            const OptionsEcouteur& options, TravauxLongs& travaux, std::shared_ptr<void> suivi);
  void demarrer();
  // At a stop: a connection that has not received a byte yet carries no request to finish, and
  // one throwing away a refused body owes nothing more.
  void interrompreSiInactive();

 private:
  enum class Phase { entete, corps, calcul, ecriture, vidange };

  void lireEntete();
  void lireCorps();
  void repondre();
  // A body cut short, by the client's end of sending or by the deadline: never executed.
  void refuserIncomplet(bool delaiEcoule);
  void differer(std::function<ReponseHttp(const RequeteHttp&)> calcul);
  void envoyer(const ReponseHttp& reponse);
  void ecrire();
  void vider();
  void fermer();
  // The request, header and body together, may take at most `delai` from the connection's
  // start (unless the body has a deadline of its own, see LimiteCorps), and each send of the
  // answer as much: an expired wait ends the header read and the write (connection closed),
  // and ends the body read (refused, unexecuted).
  void armerDelai(std::chrono::milliseconds duree);
  // Once the header is accepted: the body's own deadline, when its limit gives it one.
  void armerDelaiCorps();
  void arreterDelai();

  asio::ip::tcp::socket socket_;
  asio::steady_timer minuteur_;
  const GestionnaireRequete& gestionnaire_;
  const OptionsEcouteur& options_;
  TravauxLongs& travaux_;
  std::shared_ptr<void> suivi_;

  Phase phase_ = Phase::entete;
  unsigned operation_ = 0;  // tells a stale time-out from the current one
  bool delaiEcoule_ = false;
  std::array<char, kTaillePiece> piece_{};
  std::string tampon_;
  RequeteHttp requete_;
  std::string sortie_;
  std::size_t envoyes_ = 0;
  bool corpsLaisse_ = false;  // answered before the body was read
};

}  // namespace velorin::server
