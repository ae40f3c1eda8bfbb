#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>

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

struct OptionsEcouteur {
  // Worker threads shared by every connection (reads and writes are asynchronous).
  std::size_t nombreFils = 4;
  // Whole time a client has to send its request, header and body together; then the longest
  // wait of one send of the answer.
  std::chrono::milliseconds delai{5000};
  // How long a stop lets the requests already begun arrive and be answered; a request still
  // arriving then is dropped unexecuted.
  std::chrono::milliseconds delaiArret{500};
  // Connections served at once, in all and from one client address: what is over is closed as
  // soon as accepted, so strangers cannot hold the memory or the descriptors of the process.
  // No cap per address when 0 (a loopback listener, whose clients all share one address).
  std::size_t connexionsMax = 512;
  std::size_t connexionsParAdresse = 64;
  // Answers computed away from the worker threads (ReponseHttp::differee) waiting their turn at
  // most; beyond, 503.
  std::size_t travauxLongsMax = 8;
  // Asked once the header is read, before any byte of the body: an answer given here is sent
  // at once and the body is never read (a wrong jeton costs no upload).
  ControleEntete controleEntete;
  LimiteCorps limiteCorps;
  // Added to every answer, refusals of the listener itself included.
  EntetesHttp entetes;
};

}  // namespace velorin::server
