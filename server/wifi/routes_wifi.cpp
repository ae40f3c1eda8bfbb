/*
 * Maps the Wi-Fi collaborator API onto HTTP: controleWifi judges the header alone (host, content
 * type, session, size), routesWifi then matches exact method and path and calls the collaboration,
 * and enHttp turns each outcome into a status with a JSON or PDF answer. The document route
 * returns only deferred work, which documentWifi runs later with the full request.
 */
#include "server/wifi/routes_wifi.hpp"

#include <charconv>
#include <variant>

#include "core/common/lire_json.hpp"
#include "server/http/hote_admis.hpp"
#include "server/http/texte.hpp"

namespace velorin::server {
namespace {

using collab::Issue;
using collab::ReponseWifi;

// A body that is not a JSON object, or is empty, counts as an empty object.
nlohmann::json corpsObjet(const std::string& corps) {
  // Malformed JSON, an empty body, an array or a scalar all become {}, so the collaboration always
  // receives an object.
  auto lu = lireJson(corps);
  return lu && lu.valeur().is_object() ? std::move(lu).valeur() : nlohmann::json::object();
}

constexpr std::string_view kCheminDocument = "/api/wifi/document";
constexpr std::string_view kCheminMutation = "/api/wifi/mutate";

// 2000 → "2 000", as the messages write numbers.
std::string enMilliers(std::size_t nombre) {
  std::string texte = std::to_string(nombre);
  // Inserts from right to left so the earlier positions stay valid: "1234567" gets a space at 4,
  // then at 1, giving "1 234 567".
  for (std::size_t i = texte.size(); i > 3; i -= 3) texte.insert(i - 3, " ");
  return texte;
}

ReponseHttp enHttp(ReponseWifi reponse) {
  return reponseJson(statutHttp(reponse.issue), std::move(reponse.corpsJson));
}

ReponseHttp enHttp(std::variant<collab::DocumentWifi, ReponseWifi> issue) {
  if (auto* refus = std::get_if<ReponseWifi>(&issue)) return enHttp(std::move(*refus));
  auto& document = std::get<collab::DocumentWifi>(issue);
  // A drawn document goes out as a PDF attachment under its own file name.
  return ReponseHttp{200, std::string(kTypePdf), std::move(document.octets),
                     dispositionPieceJointe(document.nomFichier)};
}

// On the listener's queue of long work: the body of a document request is large and its drawing
// takes time in proportion to its rows.
ReponseHttp documentWifi(collab::CollaborationWifi& collaboration, const RequeteHttp& requete) {
  const nlohmann::json corps = corpsObjet(requete.corps);
  const auto demande = corps.find("requete");
  // Rows are counted only when requete is an object holding a lignes array; any other shape goes
  // to the collaboration unchanged. 2 001 rows give 400 before any drawing.
  if (demande != corps.end() && demande->is_object()) {
    const auto lignes = demande->find("lignes");
    if (lignes != demande->end() && lignes->is_array() && lignes->size() > kLignesMaxDocumentWifi)
      return reponseErreurJson(400,
                               "Document trop long pour le Wi-Fi : " + enMilliers(kLignesMaxDocumentWifi) +
                                   " lignes au plus ; réduisez la sélection ou imprimez-le sur l'appareil "
                                   "maître.");
  }
  return enHttp(collaboration.document(requete.jeton, corps));
}

}  // namespace

int statutHttp(Issue issue) {
  switch (issue) {
    case Issue::reussi:
      return 200;
    case Issue::invalide:
      return 400;
    case Issue::nonAuthentifie:
      return 401;
    case Issue::interdit:
      return 403;
    case Issue::introuvable:
      return 404;
    case Issue::conflit:
      return 409;
    case Issue::panne:
      // panne, and any value outside the listed cases, falls through to 500.
      break;
  }
  return 500;
}

std::string parametreRequete(std::string_view query, std::string_view nom) {
  while (true) {
    // For "a=1&identifiant=x%20y" and nom "identifiant": "a=1" is skipped with its "&", then the
    // next pair matches and "x y" is returned. A matching pair without "=" gives an empty string.
    const std::size_t fin = query.find('&');
    const std::string_view paire = query.substr(0, fin);
    const std::size_t egal = paire.find('=');
    if (paire.substr(0, egal) == nom)
      return egal == std::string_view::npos ? "" : decoderChemin(paire.substr(egal + 1));
    if (fin == std::string_view::npos) return "";
    query.remove_prefix(fin + 1);
  }
}

std::optional<std::int64_t> revisionDepuis(std::string_view query) {
  const std::string texte = parametreRequete(query, "depuis");
  std::int64_t revision = 0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), revision);
  // from_chars rejects a leading '+', so "+5" fails; "12a" stops before the end; "-3" parses but
  // is negative; a value past 64 bits is an error: each gives no revision.
  if (texte.empty() || erreur != std::errc() || fin != texte.data() + texte.size() || revision < 0)
    return std::nullopt;
  return revision;
}

RoutesApi routesWifi(collab::CollaborationWifi& collaboration) {
  return [&collaboration](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    const std::string& chemin = requete.chemin;
    // Both method and path must match; a known path under another method gives no value and falls
    // through to the files.
    if (!chemin.starts_with("/api/wifi/")) return std::nullopt;
    const bool get = requete.methode == "GET";
    const bool post = requete.methode == "POST";
    if (get && chemin == "/api/wifi/info") return enHttp(collaboration.info());
    if (get && chemin == "/api/wifi/salt")
      return enHttp(collaboration.sel(parametreRequete(requete.query, "identifiant")));
    if (post && chemin == "/api/wifi/rejoindre")
      return enHttp(collaboration.rejoindre(corpsObjet(requete.corps), requete.adresseClient));
    if (post && chemin == "/api/wifi/login")
      return enHttp(collaboration.connecter(corpsObjet(requete.corps), requete.adresseClient));
    if (get && chemin == "/api/wifi/snapshot")
      return enHttp(collaboration.snapshot(requete.jeton, revisionDepuis(requete.query)));
    if (post && chemin == kCheminMutation)
      return enHttp(collaboration.muter(requete.jeton, corpsObjet(requete.corps)));
    if (post && chemin == "/api/wifi/logout") return enHttp(collaboration.deconnecter(requete.jeton));
    if (post && chemin == kCheminDocument) {
      ReponseHttp differee;
      // No body is made here: differee holds the work, run on the listener's queue of long work
      // with the request, whose body documentWifi reads.
      differee.differee = [&collaboration](const RequeteHttp& r) { return documentWifi(collaboration, r); };
      return differee;
    }
    return std::nullopt;
  };
}

ControleEntete controleWifi(collab::CollaborationWifi& collaboration, std::string nomMachine) {
  return [&collaboration,
          nomMachine = std::move(nomMachine)](const RequeteHttp& requete) -> std::optional<ReponseHttp> {
    // The Host check comes first and applies to every method, GET included.
    if (!hoteAdmis(requete.hote, nomMachine))
      return reponseErreurJson(421,
                               "Adresse non reconnue : ouvrez l'adresse affichée sur l'appareil maître.");
    const bool post = requete.methode == "POST";
    // A POST without a body (a logout) has nothing to mistype.
    const bool sansCorps = requete.longueurContenu == 0 && requete.typeContenu.empty();
    if (post && !sansCorps && !typeJson(requete.typeContenu))
      return reponseErreurJson(415,
                               "Requête refusée : le corps doit être envoyé en JSON (application/json).");
    std::size_t tailleMax = kTailleMaxSansSession;
    if (post && (requete.chemin == kCheminDocument || requete.chemin == kCheminMutation)) {
      // The session is checked before the size, so an upload without a valid session is refused
      // with the session outcome, never 413, and its body is not read.
      if (auto refus = collaboration.verifierSession(requete.jeton)) return enHttp(std::move(*refus));
      // Caps: 16 384 bytes without a session, 4 194 304 for a mutation, 33 554 432 for a document;
      // a mutation announcing 5 000 000 bytes gets 413 built from 4 194 304.
      tailleMax = requete.chemin == kCheminDocument ? kTailleMaxDocument : kTailleMaxCorps;
    }
    if (requete.longueurContenu > tailleMax) return reponseTropVolumineuse(tailleMax);
    return std::nullopt;
  };
}

EntetesHttp entetesWifi() {
  return {
      {"Content-Security-Policy",
       "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; img-src 'self' data: blob:; "
       "font-src 'self' data:; connect-src 'self'; frame-ancestors 'none'; base-uri 'self'; form-action "
       "'self'"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "no-referrer"},
  };
}

}  // namespace velorin::server
