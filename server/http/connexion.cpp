#include "server/http/connexion.hpp"

#include <asio/buffer.hpp>
#include <asio/post.hpp>
#include <utility>

namespace velorin::server {

namespace {

constexpr std::string_view kIncomplet = "Requête incomplète : le corps annoncé n'est pas arrivé en entier.";
constexpr std::string_view kDecoupe =
    "Requête refusée : le corps doit être envoyé d'un seul tenant, annoncé par sa longueur.";
constexpr std::string_view kOccupe = "Le poste maître est occupé : réessayez dans un instant.";

}  // namespace

Connexion::Connexion(asio::ip::tcp::socket socket, const GestionnaireRequete& gestionnaire,
                     const OptionsEcouteur& options, TravauxLongs& travaux, std::shared_ptr<void> suivi)
    : socket_(std::move(socket)),
      minuteur_(socket_.get_executor()),
      gestionnaire_(gestionnaire),
      options_(options),
      travaux_(travaux),
      suivi_(std::move(suivi)) {}

void Connexion::demarrer() {
  // One deadline for the whole request: a client sending a byte now and then cannot keep
  // the connection open past it.
  armerDelai(options_.delai);
  lireEntete();
}

void Connexion::interrompreSiInactive() {
  asio::post(socket_.get_executor(), [soi = shared_from_this()] {
    if ((soi->phase_ == Phase::entete && soi->tampon_.empty()) || soi->phase_ == Phase::vidange)
      soi->fermer();
  });
}

void Connexion::armerDelai(std::chrono::milliseconds duree) {
  const unsigned operation = ++operation_;
  minuteur_.expires_after(duree);
  minuteur_.async_wait([soi = shared_from_this(), operation](const std::error_code& erreur) {
    if (erreur || operation != soi->operation_) return;
    if (soi->phase_ == Phase::corps) {
      soi->delaiEcoule_ = true;
      std::error_code ignore;
      soi->socket_.cancel(ignore);
    } else {
      soi->fermer();
    }
  });
}

void Connexion::armerDelaiCorps() {
  const LimiteCorps& limite = options_.limiteCorps;
  if (limite.octetsParSeconde == 0) return;
  armerDelai(options_.delai +
             std::chrono::milliseconds(requete_.longueurContenu * 1000 / limite.octetsParSeconde));
}

void Connexion::arreterDelai() {
  ++operation_;
  minuteur_.cancel();
}

void Connexion::lireEntete() {
  socket_.async_read_some(
      asio::buffer(piece_), [soi = shared_from_this()](const std::error_code& erreur, std::size_t lus) {
        if (erreur || lus == 0) return soi->fermer();
        const std::size_t avant = soi->tampon_.size();
        soi->tampon_.append(soi->piece_.data(), lus);
        const auto fin = finEntete(soi->tampon_, avant >= 3 ? avant - 3 : 0);
        if (!fin) {
          if (soi->tampon_.size() > kTailleMaxEntete) return soi->fermer();
          return soi->lireEntete();
        }
        if (*fin > kTailleMaxEntete) return soi->fermer();
        auto requete = analyserEntete(std::string_view(soi->tampon_).substr(0, *fin));
        if (!requete) return soi->fermer();
        soi->requete_ = std::move(*requete);
        std::error_code sansAdresse;
        const auto distant = soi->socket_.remote_endpoint(sansAdresse);
        if (!sansAdresse) soi->requete_.adresseClient = distant.address().to_string();
        // Decided on the header alone, so that what is refused is never received. A body in
        // chunks has no length to bound it by before it is read, and reading it as empty would
        // run the request without its arguments. The control comes before the listener's cap:
        // it may hold a route to a smaller body.
        std::optional<ReponseHttp> refus;
        if (soi->requete_.corpsDecoupe) refus = reponseErreurJson(411, kDecoupe);
        if (!refus && soi->options_.controleEntete) {
          try {
            refus = soi->options_.controleEntete(soi->requete_);
          } catch (...) {
            refus = reponseTexte(500, "Internal Server Error");
          }
        }
        const std::size_t tailleMax = soi->options_.limiteCorps.tailleMax;
        if (!refus && soi->requete_.longueurContenu > tailleMax) refus = reponseTropVolumineuse(tailleMax);
        soi->requete_.corps = soi->tampon_.substr(*fin);
        soi->tampon_ = std::string();
        if (refus) {
          soi->corpsLaisse_ =
              soi->requete_.corpsDecoupe || soi->requete_.corps.size() < soi->requete_.longueurContenu;
          soi->arreterDelai();
          return soi->envoyer(*refus);
        }
        soi->phase_ = Phase::corps;
        soi->armerDelaiCorps();
        soi->lireCorps();
      });
}

void Connexion::lireCorps() {
  if (requete_.corps.size() >= requete_.longueurContenu) return repondre();
  // The deadline may have passed while the last piece was being received.
  if (delaiEcoule_) return refuserIncomplet(true);
  socket_.async_read_some(asio::buffer(piece_),
                          [soi = shared_from_this()](const std::error_code& erreur, std::size_t lus) {
                            if (erreur || lus == 0) return soi->refuserIncomplet(soi->delaiEcoule_);
                            soi->requete_.corps.append(soi->piece_.data(), lus);
                            soi->lireCorps();
                          });
}

void Connexion::repondre() {
  arreterDelai();
  if (requete_.corps.size() > requete_.longueurContenu) requete_.corps.resize(requete_.longueurContenu);
  ReponseHttp reponse;
  try {
    reponse = gestionnaire_(requete_);
  } catch (...) {
    // A failing route must not take the worker thread down with it.
    reponse = reponseTexte(500, "Internal Server Error");
  }
  if (reponse.differee) return differer(std::move(reponse.differee));
  envoyer(reponse);
}

void Connexion::refuserIncomplet(bool delaiEcoule) {
  arreterDelai();
  // After the deadline the client may still be sending: what comes is thrown away, so that it
  // gets the answer rather than a reset. After its end of sending nothing more comes.
  corpsLaisse_ = delaiEcoule;
  envoyer(reponseErreurJson(delaiEcoule ? 408 : 400, kIncomplet));
}

void Connexion::differer(std::function<ReponseHttp(const RequeteHttp&)> calcul) {
  phase_ = Phase::calcul;
  auto travail = [soi = shared_from_this(), calcul = std::move(calcul), requete = std::move(requete_)] {
    ReponseHttp reponse;
    try {
      reponse = calcul(requete);
    } catch (...) {
      reponse = reponseTexte(500, "Internal Server Error");
    }
    asio::post(soi->socket_.get_executor(), [soi, reponse = std::move(reponse)] { soi->envoyer(reponse); });
  };
  requete_ = RequeteHttp();
  if (!travaux_.confier(std::move(travail))) envoyer(reponseErreurJson(503, kOccupe));
}

void Connexion::envoyer(const ReponseHttp& reponse) {
  requete_ = RequeteHttp();
  sortie_ = serialiser(reponse, options_.entetes);
  phase_ = Phase::ecriture;
  ecrire();
}

void Connexion::ecrire() {
  if (envoyes_ >= sortie_.size()) return corpsLaisse_ ? vider() : fermer();
  armerDelai(options_.delai);
  socket_.async_write_some(asio::buffer(sortie_.data() + envoyes_, sortie_.size() - envoyes_),
                           [soi = shared_from_this()](const std::error_code& erreur, std::size_t ecrits) {
                             soi->arreterDelai();
                             if (erreur) return soi->fermer();
                             soi->envoyes_ += ecrits;
                             soi->ecrire();
                           });
}

// Answered before its body came: closing now, with the body still arriving, would reset the
// connection and could destroy the answer before the client reads it. The rest is received
// into the same small piece and thrown away, within one more deadline.
void Connexion::vider() {
  if (phase_ != Phase::vidange) {
    phase_ = Phase::vidange;
    std::error_code ignore;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignore);
    armerDelai(options_.delai);
  }
  socket_.async_read_some(asio::buffer(piece_),
                          [soi = shared_from_this()](const std::error_code& erreur, std::size_t lus) {
                            if (erreur || lus == 0) return soi->fermer();
                            soi->vider();
                          });
}

void Connexion::fermer() {
  arreterDelai();
  std::error_code ignore;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignore);
  socket_.close(ignore);
}

}  // namespace velorin::server
