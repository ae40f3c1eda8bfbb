#include "server/http/hote_admis.hpp"

#include <algorithm>
#include <asio/ip/address.hpp>
#include <string>

#include "core/common/casse_ascii.hpp"

namespace velorin::server {
namespace {

bool adresseIp(std::string_view texte) {
  std::error_code erreur;
  asio::ip::make_address(std::string(texte), erreur);
  return !erreur;
}

// An IPv4 address as a Host carries it: four decimal parts. Windows' reader also takes shorter
// forms ("192.168.1"), which are names to a browser.
bool adresseIpv4(std::string_view texte) {
  return std::count(texte.begin(), texte.end(), '.') == 3 &&
         std::all_of(texte.begin(), texte.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); }) &&
         adresseIp(texte);
}

}  // namespace

bool hoteAdmis(std::string_view hote, std::string_view nomMachine) {
  if (hote.empty()) return true;
  if (hote.front() == '[') {
    const std::size_t fin = hote.find(']');
    if (fin == std::string_view::npos) return false;
    const std::string_view reste = hote.substr(fin + 1);
    return (reste.empty() || reste.front() == ':') && adresseIp(hote.substr(1, fin - 1));
  }
  std::string_view nom = hote.substr(0, hote.find(':'));
  if (nom.ends_with('.')) nom.remove_suffix(1);  // the root of the name space, written out
  if (nom.empty()) return false;
  if (adresseIpv4(nom)) return true;
  const std::string demande = enMinusculesAscii(nom);
  const std::string propre = enMinusculesAscii(nomMachine);
  return demande == "localhost" || (!propre.empty() && (demande == propre || demande == propre + ".local"));
}

}  // namespace velorin::server
