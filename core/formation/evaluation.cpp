/*
 * Marks quiz attempts and keeps one result record per learner and module, keyed
 * "apprenant::module". An attempt is checked first. Then the earlier record is read, merged with
 * it and written back in one transaction. A learner's results are found by scanning the whole
 * table.
 */
#include "core/formation/evaluation.hpp"

#include <algorithm>
#include <cstdio>

#include "core/catalogue/catalogue.hpp"
#include "core/champs/dates.hpp"
#include "core/common/casse_ascii.hpp"
#include "core/common/texte_de.hpp"
#include "core/store/magasin.hpp"

namespace velorin::formation {
namespace {

using nlohmann::json;

// The four digits that tell apart references drawn on different attempts.
std::string quatreDerniersChiffres(std::int64_t maintenantMs) {
  // Eight bytes hold four digits and the terminator. For example, a time of 1700000000421 gives
  // 421, padded to "0421".
  char chiffres[8];
  std::snprintf(chiffres, sizeof chiffres, "%04lld", static_cast<long long>(maintenantMs % 10000));
  return chiffres;
}

int noteDe(const json& resultat) {
  const auto note = resultat.find("note");
  // A missing or non-numeric mark counts as 0, so a first attempt keeps its own mark.
  return note != resultat.end() && note->is_number() ? note->get<int>() : 0;
}

}  // namespace

std::string referenceCertificat(std::string_view moduleId, std::int64_t maintenantMs) {
  return "CERT-" + enMajusculesAscii(produit().codeProduit) + "-" + enMajusculesAscii(moduleId) + "-" +
         quatreDerniersChiffres(maintenantMs);
}

json resultatApres(const std::optional<json>& precedent, const Tentative& t) {
  const json avant = precedent && precedent->is_object() ? *precedent : json::object();
  // The best mark is kept. A stored 16 and a new attempt with 3 right answers (12) leave 16, and
  // the state stays "reussi" since 16 ≥ 14.
  const int note = std::max(noteDe(avant), t.bonnes * kPointsParQuestion);
  json resultat = {{"id", t.apprenant + "::" + t.moduleId},
                   {"apprenant_id", t.apprenant},
                   {"module_id", t.moduleId},
                   {"etat", note >= kSeuilReussite ? "reussi" : "en_cours"},
                   {"note", note}};
  // The reference is drawn on the first attempt, even a failed one, and copied from the stored
  // record afterwards.
  const std::string reference = texteDe(avant, "reference");
  resultat["reference"] = reference.empty() ? referenceCertificat(t.moduleId, t.maintenantMs) : reference;
  // Each date keeps its stored value. An empty date is set to the attempt's day only once the mark
  // reaches the threshold, so both dates freeze at the first pass.
  for (const char* cle : {"date_reussite", "date_delivrance"}) {
    const std::string date = texteDe(avant, cle);
    if (!date.empty())
      resultat[cle] = date;
    else if (note >= kSeuilReussite)
      resultat[cle] = t.date;
  }
  return resultat;
}

Resultat<Evaluation> enregistrerEvaluation(Magasin& magasin, const Tentative& t) {
  // All checks run before any transaction opens, so a refused attempt touches nothing.
  if (!moduleParId(t.moduleId)) return Echec{"Module de formation inconnu : " + t.moduleId + "."};
  if (t.bonnes < 0 || t.bonnes > kQuestions)
    return Echec{std::string("Le nombre de bonnes réponses doit aller de 0 à 5.")};
  if (!validerDate(t.date)) return Echec{std::string("La date de l'évaluation doit s'écrire JJ/MM/AAAA.")};
  if (t.apprenant.empty()) return Echec{std::string("L'évaluation demande le nom de l'apprenant.")};
  return magasin.transaction<Evaluation>([&](Ecriture& e) -> Resultat<Evaluation> {
    auto precedent = e.lireEnregistrement(TableSimple::formation, t.apprenant + "::" + t.moduleId);
    if (!precedent) return precedent.echec();
    // The score is this attempt's own mark, while the stored note may be a higher earlier one.
    Evaluation evaluation{resultatApres(precedent.valeur(), t), t.bonnes * kPointsParQuestion};
    if (auto ecrit = e.ecrireEnregistrement(TableSimple::formation, evaluation.resultat); !ecrit)
      return ecrit.echec();
    return evaluation;
  });
}

Resultat<std::vector<json>> resultatsDe(Magasin& magasin, const std::string& apprenant) {
  auto tous = magasin.listerEnregistrements(TableSimple::formation);
  if (!tous) return tous.echec();
  std::vector<json> siens;
  // Entries that aren't objects are skipped. The learner is matched on the exact apprenant_id
  // text.
  for (json& resultat : std::move(tous).valeur())
    if (resultat.is_object() && texteDe(resultat, "apprenant_id") == apprenant)
      siens.push_back(std::move(resultat));
  return siens;
}

}  // namespace velorin::formation
