#include "server/http/erreur_port.hpp"

#include <asio/error.hpp>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <cerrno>
#endif

namespace velorin::server {

namespace {

// Asio names no such error, so each system's own code.
#ifdef _WIN32
constexpr int ADRESSE_ABSENTE = WSAEADDRNOTAVAIL;
#else
constexpr int ADRESSE_ABSENTE = EADDRNOTAVAIL;
#endif

}  // namespace

std::string causeErreurPort(const std::error_code& code, std::uint16_t port) {
  const std::string numero = std::to_string(port);
  if (code == asio::error::address_in_use)
    return "le port " + numero + " est déjà utilisé par un autre programme de ce poste.";
  // Windows reserves whole port ranges for its own services; Linux keeps those under 1024.
  if (code == asio::error::access_denied)
    return "le système réserve le port " + numero + " et refuse de l'ouvrir : choisissez-en un autre.";
  if (code == std::error_code(ADRESSE_ABSENTE, asio::error::get_system_category()))
    return "l'adresse demandée n'existe pas sur ce poste.";
  return "le port " + numero + " n'a pas pu être ouvert (erreur système " + std::to_string(code.value()) +
         ").";
}

}  // namespace velorin::server
