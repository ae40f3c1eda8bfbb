#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::collab {

// Journal action of a collaborator's first access, when its own PIN and password replace the
// initial ones.
inline constexpr const char* kActionPersonnalisationAcces = "PERSONNALISATION_ACCES";

// How a route ended; the server turns it into its HTTP status (200, 400, 401, 403, 404, 409, 500).
enum class Issue { reussi, invalide, nonAuthentifie, interdit, introuvable, conflit, panne };

struct ReponseWifi {
  Issue issue = Issue::reussi;
  std::string corpsJson;  // compact JSON object; a refusal is {"ok":false,"erreur":…}
};

// A PDF made for a phone, and the cleaned name it is to be saved under.
struct DocumentWifi {
  std::string octets;
  std::string nomFichier;
};

// The collaborators' side of the host, acting on the store itself: each route is one store
// transaction, so a session, an applied operation and the change it carries are written
// together or not at all, before the answer leaves.
class CollaborationWifi {
 public:
  CollaborationWifi(Magasin& magasin, const Horloge& horloge) : magasin_(magasin), horloge_(horloge) {}

  ReponseWifi info();
  // `identifiant` as read from the query (decoded, not yet trimmed).
  ReponseWifi sel(const std::string& identifiant);
  // `adresse`: the client's address, for the count of refused attempts.
  ReponseWifi rejoindre(const nlohmann::json& corps, const std::string& adresse);
  ReponseWifi connecter(const nlohmann::json& corps, const std::string& adresse);
  // `depuis`: the revision the client holds; unchanged data is answered without the tables.
  ReponseWifi snapshot(const std::string& jeton, std::optional<std::int64_t> depuis);
  ReponseWifi muter(const std::string& jeton, const nlohmann::json& mutation);
  ReponseWifi deconnecter(const std::string& jeton);
  // Any role may print. `corps`: {`requete`: the document request as the host's own PDF writer
  // takes it, `nom_fichier`}. A malformed request is refused with the writer's sentence.
  std::variant<DocumentWifi, ReponseWifi> document(const std::string& jeton, const nlohmann::json& corps);
  // The session checks alone, with their refusal; nothing when the session is valid.
  std::optional<ReponseWifi> verifierSession(const std::string& jeton);

  // The host's side: sessions not revoked, not expired, used in the last 5 minutes, of active
  // accounts; revoking one journals it under `acteur`; an unknown token changes nothing.
  Resultat<nlohmann::json> sessionsActives();
  // While too many wrong invitation codes make every address wait: the instant the wait ends.
  Resultat<std::optional<std::int64_t>> codesSuspendusJusqua();
  Resultat<Rien> revoquer(const std::string& jeton, const std::string& acteur);

 private:
  Magasin& magasin_;
  const Horloge& horloge_;
};

}  // namespace velorin::collab
