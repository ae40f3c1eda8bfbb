#pragma once

#include <array>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/http/reponse.hpp"
#include "server/http/requete.hpp"

namespace velorin::server {

using GestionnaireRequete = std::function<ReponseHttp(const RequeteHttp&)>;
// Sees the request before its body is read (corps empty); an answer ends the request there.
using ControleEntete = std::function<std::optional<ReponseHttp>(const RequeteHttp&)>;

// What a request's body may be: its size, and how long it may take.
struct LimiteCorps {
  // A larger announced length is answered 413 before any byte of the body is read, unless the
  // header control has answered first.
  std::size_t tailleMax = kTailleMaxCorps;
  // When not 0, the body gets a deadline of its own once the header is accepted: the request's
  // `delai` plus one second per this many announced bytes, so that a large upload over a slow
  // link is not cut off while a small one keeps its short wait. When 0, header and body share
  // the one deadline.
  std::size_t octetsParSeconde = 0;
};

// One accepted connection: read one request, answer it, close. Every step is asynchronous
// on the socket's strand, so a slow client only costs its own buffers, never a thread.
class Connexion : public std::enable_shared_from_this<Connexion> {
 public:
  // `suivi` lives as long as the connection: the listener counts the connections still
  // being served through it.
  Connexion(asio::ip::tcp::socket socket, const GestionnaireRequete& gestionnaire,
            const ControleEntete& controle, std::chrono::milliseconds delai, LimiteCorps limite,
            std::shared_ptr<void> suivi);
  void demarrer();
  // At a stop: a connection that has not received a byte yet carries no request to finish.
  void interrompreSiInactive();

 private:
  enum class Phase { entete, corps, ecriture, vidange };

  void lireEntete();
  void lireCorps();
  void repondre();
  void envoyer(const ReponseHttp& reponse);
  void ecrire();
  void vider();
  void fermer();
  // The request, header and body together, may take at most `delai_` from the connection's
  // start (unless the body has a deadline of its own, see LimiteCorps), and each send of the
  // answer as much: an expired wait ends the header read and the write (connection closed),
  // and ends the body read (answered with what came).
  void armerDelai(std::chrono::milliseconds duree);
  // Once the header is accepted: the body's own deadline, when its limit gives it one.
  void armerDelaiCorps();
  void arreterDelai();

  asio::ip::tcp::socket socket_;
  asio::steady_timer minuteur_;
  const GestionnaireRequete& gestionnaire_;
  const ControleEntete& controle_;
  std::chrono::milliseconds delai_;
  LimiteCorps limite_;
  std::shared_ptr<void> suivi_;

  Phase phase_ = Phase::entete;
  unsigned operation_ = 0;  // tells a stale time-out from the current one
  std::array<char, kTaillePiece> piece_{};
  std::string tampon_;
  RequeteHttp requete_;
  std::string sortie_;
  std::size_t envoyes_ = 0;
  bool corpsLaisse_ = false;  // answered before the body was read
};

}  // namespace velorin::server
