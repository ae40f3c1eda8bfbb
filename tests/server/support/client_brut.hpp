#pragma once

#include <asio/buffer.hpp>
#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace velorin::server::tests {

// A bare TCP client (to 127.0.0.1 unless told) that writes exactly the bytes a test gives, so
// that malformed, slow or oversized requests can be sent. `source`: the loopback address it
// connects from, so that a test can play several client machines.
class ClientBrut {
 public:
  explicit ClientBrut(std::uint16_t port, const char* adresse = "127.0.0.1", const char* source = nullptr)
      : socket_(io_) {
    if (source) {
      socket_.open(asio::ip::tcp::v4());
      socket_.bind(asio::ip::tcp::endpoint(asio::ip::make_address(source), 0));
    }
    socket_.connect(asio::ip::tcp::endpoint(asio::ip::make_address(adresse), port));
  }

  // Write errors are ignored: the server may already have answered and closed.
  void envoyer(std::string_view octets) {
    std::error_code ignore;
    asio::write(socket_, asio::buffer(octets.data(), octets.size()), ignore);
  }

  void fermerEnvoi() {
    std::error_code ignore;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignore);
  }

  // What the server sends until it closes the connection, or until `attente` has passed
  // (then `ferme` is false).
  std::string lire(std::chrono::milliseconds attente = std::chrono::seconds(5), bool* ferme = nullptr) {
    std::string recu;
    bool fin = false;
    lireSuite(recu, fin);
    io_.restart();
    io_.run_for(attente);
    if (!fin) {
      std::error_code ignore;
      socket_.cancel(ignore);
      io_.restart();
      io_.run();
    }
    if (ferme) *ferme = fin;
    return recu;
  }

 private:
  void lireSuite(std::string& recu, bool& fin) {
    socket_.async_read_some(asio::buffer(piece_),
                            [this, &recu, &fin](const std::error_code& erreur, std::size_t n) {
                              if (erreur == asio::error::operation_aborted) return;
                              if (erreur) {
                                fin = true;
                                return;
                              }
                              recu.append(piece_, n);
                              lireSuite(recu, fin);
                            });
  }

  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  char piece_[4096];
};

// One whole exchange: connect, send, read the answer until the server closes.
inline std::string echanger(std::uint16_t port, std::string_view requete) {
  ClientBrut client(port);
  client.envoyer(requete);
  return client.lire();
}

inline std::string ligneStatut(std::string_view reponse) {
  return std::string(reponse.substr(0, reponse.find("\r\n")));
}

inline std::string corpsDe(std::string_view reponse) {
  const auto fin = reponse.find("\r\n\r\n");
  return fin == std::string_view::npos ? std::string() : std::string(reponse.substr(fin + 4));
}

}  // namespace velorin::server::tests
