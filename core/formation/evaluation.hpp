#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin {
class Magasin;
}

namespace velorin::formation {

inline constexpr int kQuestions = 5;
inline constexpr int kPointsParQuestion = 4;
inline constexpr int kSeuilReussite = 14;

// One attempt at a module's quiz: how many of the five answers were right, marked on the
// learner's day ("JJ/MM/AAAA") at `maintenantMs` (whose last four digits make a new reference).
struct Tentative {
  std::string apprenant;
  std::string moduleId;
  int bonnes = 0;
  std::string date;
  std::int64_t maintenantMs = 0;
};

// "CERT-VLN-MODULE1-0421": the product code, the module id in upper case, the last four digits
// of the time.
std::string referenceCertificat(std::string_view moduleId, std::int64_t maintenantMs);

// The learner's result record after this attempt: the best mark kept, the pass and issue dates
// set on the first pass and never moved, the reference drawn at the first attempt and kept.
nlohmann::json resultatApres(const std::optional<nlohmann::json>& precedent, const Tentative& tentative);

struct Evaluation {
  nlohmann::json resultat;  // as stored
  int score = 0;            // of this attempt, out of 20
};

// Marks the attempt and replaces the learner's record for the module, in one transaction. A
// module id that is not in the catalogue, a count outside 0 … 5 or a malformed date is refused.
Resultat<Evaluation> enregistrerEvaluation(Magasin& magasin, const Tentative& tentative);

// The learner's result records, one per module attempted.
Resultat<std::vector<nlohmann::json>> resultatsDe(Magasin& magasin, const std::string& apprenant);

}  // namespace velorin::formation
