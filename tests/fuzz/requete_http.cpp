// What a stranger on the network sends, from its first byte to the last before it stops sending,
// through what the listener does with it (server/http/connexion.cpp), in the same order: the end
// of the header, the header read, the refusals decided on the header alone, the body, then the
// router over the front end's files as the Wi-Fi listener serves them, compression and the bytes
// sent back. No API route and no header control: routes_wifi drives those. Besides crashes: a
// parsed request written back reads as the same request, no answer is a 5xx, a file is served
// only from its own path, and the bytes sent are one well-formed answer whose gzip body inflates
// to the answer itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/casse_ascii.hpp"
#include "core/common/espace_ascii.hpp"
#include "server/fichiers/serveur_fichiers.hpp"
#include "server/fichiers/source_fichiers.hpp"
#include "server/http/compression.hpp"
#include "server/http/hote_admis.hpp"
#include "server/http/options_ecouteur.hpp"
#include "server/http/reponse.hpp"
#include "server/http/requete.hpp"
#include "server/http/routeur.hpp"
#include "server/http/texte.hpp"
#include "server/wifi/routes_wifi.hpp"
#include "tests/support/degonfler.hpp"

namespace {

using namespace velorin::server;

void exiger(bool condition) {
  if (!condition) std::abort();
}

std::string repeter(std::string_view motif, std::size_t fois) {
  std::string texte;
  for (std::size_t i = 0; i < fois; ++i) texte += motif;
  return texte;
}

// A built front end in memory: an entry document and a script long enough to be compressed,
// small files of every type the server names, and every path it asks for, kept.
struct SiteEnMemoire final : SourceFichiers {
  std::map<std::string, std::string, std::less<>> fichiers = {
      {"/index.html",
       "<!doctype html><html lang=\"fr\"><head><meta charset=\"utf-8\" /><title>Velorin</title>"
       "</head><body><div id=\"app\"></div>" +
           repeter("<p>Chantier \xC3\xA9lectrique \xE2\x80\x94 devis, factures.</p>\n", 400) +
           "</body></html>"},
      {"/assets/index-4f2a.js", repeter("export const lignes = [\"Disjoncteur 20 A\", \"C\xC3\xA2"
                                        "ble 2,5\"];\n",
                                        500)},
      {"/assets/index-4f2a.css", "body{margin:0;font-family:system-ui}"},
      {"/assets/noto.woff2", std::string("wOF2\0\1\0\0", 8)},
      {"/assets/donn\xC3\xA9"
       "es.json",
       "{\"pays\":[\"CG\",\"FR\"]}"},
      {"/icone-192.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
      {"/logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"},
      {"/favicon.ico", std::string("\0\0\1\0", 4)},
      {"/manifest.json", "{\"name\":\"Velorin\"}"},
  };
  mutable std::vector<std::string> demandes;

  std::optional<std::string> lire(std::string_view chemin) const override {
    demandes.emplace_back(chemin);
    const auto trouve = fichiers.find(chemin);
    if (trouve == fichiers.end()) return std::nullopt;
    return trouve->second;
  }
};

struct Ecouteur {
  SiteEnMemoire site;
  Routeur routeur{ServeurFichiers(site, OptionsFichiers{.marquerEntree = true}), RoutesApi()};
  OptionsEcouteur options{.entetes = entetesWifi()};
  // The entry document as the Wi-Fi listener serves it, marked.
  std::string entree = marquerDocument(site.fichiers.at("/index.html"));
};

// Every byte but the unreserved ones escaped, so that decoding gives the path back exactly.
std::string encoderChemin(std::string_view chemin) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encode;
  for (const char c : chemin) {
    const auto octet = static_cast<unsigned char>(c);
    const bool tel = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     std::string_view("/._~-").find(c) != std::string_view::npos;
    if (tel) {
      encode += c;
    } else {
      encode += '%';
      encode += kHex[octet >> 4];
      encode += kHex[octet & 0x0F];
    }
  }
  return encode;
}

// The request as a well-behaved client would write what was understood of it.
std::string reecrire(const RequeteHttp& requete) {
  std::string cible = encoderChemin(requete.chemin);
  if (cible.empty() || !requete.query.empty()) cible += '?' + requete.query;
  std::string entete = requete.methode + ' ' + cible + " HTTP/1.1\r\n";
  if (!requete.jeton.empty()) entete += "Authorization: Bearer " + requete.jeton + "\r\n";
  if (requete.longueurContenu != 0)
    entete += "Content-Length: " + std::to_string(requete.longueurContenu) + "\r\n";
  if (requete.accepteGzip) entete += "Accept-Encoding: deflate, gzip;q=0.8\r\n";
  if (!requete.typeContenu.empty()) entete += "Content-Type: " + requete.typeContenu + "\r\n";
  if (!requete.hote.empty()) entete += "Host: " + requete.hote + "\r\n";
  if (requete.corpsDecoupe) entete += "Transfer-Encoding: chunked\r\n";
  return entete + "\r\n";
}

void exigerMemeRequete(const RequeteHttp& a, const RequeteHttp& b) {
  exiger(a.methode == b.methode && a.chemin == b.chemin && a.query == b.query && a.jeton == b.jeton);
  exiger(a.longueurContenu == b.longueurContenu && a.accepteGzip == b.accepteGzip);
  exiger(a.typeContenu == b.typeContenu && a.hote == b.hote && a.corpsDecoupe == b.corpsDecoupe);
}

// The Host check reads a port and letter case as a browser writes them: neither changes whether
// a name is this machine's.
void exigerHoteStable(const std::string& hote) {
  if (hote.empty()) return;
  const bool admis = hoteAdmis(hote, "poste");
  exiger(hoteAdmis(hote + ":47820", "poste") == admis);
  exiger(hoteAdmis(velorin::enMajusculesAscii(hote), "poste") == admis);
  exiger(hoteAdmis(hote, "POSTE") == admis);
}

// A file is only ever served from its own path; any other success is the entry document.
void exigerFichierDeSonChemin(const Ecouteur& ecouteur, std::string_view chemin, const ReponseHttp& reponse) {
  exiger(chemin.find("..") == std::string_view::npos);
  if (reponse.typeContenu == kTypeHtml && reponse.corps == ecouteur.entree) return;
  while (chemin.starts_with('/')) chemin.remove_prefix(1);
  const auto fichier = ecouteur.site.fichiers.find("/" + std::string(chemin));
  exiger(fichier != ecouteur.site.fichiers.end() && fichier->second == reponse.corps);
  exiger(reponse.typeContenu == typeContenu(chemin));
}

// The bytes sent: one answer whose header announces exactly its body.
void exigerReponseBienFormee(const ReponseHttp& reponse, const std::string& sortie) {
  exiger(sortie.starts_with("HTTP/1.1 " + std::to_string(reponse.statut) + ' '));
  const auto fin = finEntete(sortie);
  exiger(fin.has_value() && sortie.substr(*fin) == reponse.corps);
  // The status line reads as two words and the header lines as the request's do.
  const auto lue = analyserEntete(std::string_view(sortie).substr(0, *fin));
  exiger(lue && lue->longueurContenu == reponse.corps.size() && !lue->corpsDecoupe);
  exiger(lue->typeContenu == reponse.typeContenu);
  exiger((sortie.substr(0, *fin).find("\r\nContent-Encoding: gzip\r\n") != std::string::npos) ==
         (reponse.encodage == "gzip"));
  if (reponse.statut >= 400 && reponse.typeContenu == kTypeJson) {
    const auto corps = nlohmann::json::parse(reponse.corps, nullptr, false);
    exiger(corps.is_object() && corps.value("ok", true) == false && corps.at("erreur").is_string());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  static Ecouteur ecouteur;
  const std::string_view recu(reinterpret_cast<const char*>(donnees), taille);

  // The listener searches again from where the previous piece ended: the end found must be the
  // first blank line whatever the starting point.
  const auto fin = finEntete(recu);
  const auto finReprise = finEntete(recu, taille / 2 >= 3 ? taille / 2 - 3 : 0);
  if (fin) {
    exiger(*fin >= 4 && *fin <= taille && recu.substr(*fin - 4, 4) == "\r\n\r\n");
    exiger(recu.find("\r\n\r\n") + 4 == *fin);
  }
  if (finReprise && fin) exiger(*finReprise >= *fin);

  const auto lue = analyserEntete(fin ? recu.substr(0, *fin) : recu);
  if (!lue) return 0;
  RequeteHttp requete = *lue;
  for (const char c : requete.methode) exiger(!(c >= 'a' && c <= 'z'));
  exiger(!requete.methode.empty());
  exiger(utf8Repare(requete.chemin) == requete.chemin);
  if (!requete.jeton.empty()) {
    exiger(!velorin::estEspaceAscii(requete.jeton.front()) && !velorin::estEspaceAscii(requete.jeton.back()));
  }
  exiger(requete.corps.empty());
  const std::string reecrit = reecrire(requete);
  exiger(finEntete(reecrit) == reecrit.size());
  const auto relue = analyserEntete(reecrit);
  exiger(relue.has_value());
  exigerMemeRequete(*relue, requete);
  exigerHoteStable(requete.hote);

  // Without a blank line, or with a header over the cap, the listener closes without a word.
  if (!fin || *fin > kTailleMaxEntete) return 0;
  requete.adresseClient = "192.168.1.20";
  std::optional<ReponseHttp> refus;
  if (requete.corpsDecoupe) refus = reponseErreurJson(411, "Corps découpé refusé.");
  const std::size_t tailleMax = ecouteur.options.limiteCorps.tailleMax;
  if (!refus && requete.longueurContenu > tailleMax) refus = reponseTropVolumineuse(tailleMax);
  requete.corps = std::string(recu.substr(*fin));
  // The client has stopped sending: a body shorter than announced never completes.
  if (!refus && requete.corps.size() < requete.longueurContenu)
    refus = reponseErreurJson(400, "Requête incomplète.");

  ReponseHttp reponse;
  if (refus) {
    reponse = std::move(*refus);
  } else {
    requete.corps.resize(requete.longueurContenu);
    ecouteur.site.demandes.clear();
    reponse = ecouteur.routeur.traiter(requete);
    exiger(!reponse.differee);
    for (const std::string& demande : ecouteur.site.demandes) {
      exiger(demande.starts_with('/') && demande.find("..") == std::string::npos);
    }
    const bool lecture = requete.methode == "GET" || requete.methode == "HEAD";
    if (lecture && requete.chemin.find("..") != std::string::npos) exiger(reponse.statut == 404);
    if (lecture && reponse.statut == 200) exigerFichierDeSonChemin(ecouteur, requete.chemin, reponse);
    const std::string avant = reponse.corps;
    compresserSiUtile(reponse, requete);
    if (reponse.encodage == "gzip") {
      exiger(requete.accepteGzip && reponse.corps.size() < avant.size());
      exiger(velorin::tests::degonfler(reponse.corps, avant.size()) == avant);
    } else {
      exiger(reponse.encodage.empty() && reponse.corps == avant);
    }
  }
  exiger(reponse.statut >= 200 && reponse.statut < 500);
  exigerReponseBienFormee(reponse, serialiser(reponse, ecouteur.options.entetes));
  return 0;
}
