/*
 * Checks how a learner's module result is recomputed after an attempt. resultatApres takes the
 * stored record, if any, plus the attempt, and returns a JSON record keyed by learner and module.
 * The cases show the note as four points per correct answer, so five correct give 20, and a pass
 * from four correct. The best note is kept, and the first pass keeps its dates and reference
 * through later attempts.
 */
#include "core/formation/evaluation.hpp"

#include <gtest/gtest.h>

namespace velorin::formation {
namespace {

using nlohmann::json;

// One attempt: the stored record before it, the count of correct answers, and the members the new
// record must hold.
struct Cas {
  const char* nom;
  std::optional<json> avant;
  int bonnes;
  json attendu;  // members checked; null means absent
};

TEST(ResultatApres, LaMeilleureNoteEtLesDatesDeLaPremiereReussite) {
  const json enCours = {{"note", 12}, {"etat", "en_cours"}, {"reference", "CERT-VLN-MODULE3-0007"}};
  const json reussi = {{"note", 16},
                       {"etat", "reussi"},
                       {"reference", "CERT-VLN-MODULE3-0007"},
                       {"date_reussite", "02/12/2026"},
                       {"date_delivrance", "02/12/2026"}};
  const Cas cas[] = {
      {"premiere tentative sous le seuil",
       std::nullopt,
       3,
       {{"note", 12},
        {"etat", "en_cours"},
        {"reference", "CERT-VLN-MODULE3-0421"},
        {"date_reussite", nullptr}}},
      {"premiere tentative parfaite",
       std::nullopt,
       5,
       {{"note", 20},
        {"etat", "reussi"},
        {"date_reussite", "09/12/2026"},
        {"date_delivrance", "09/12/2026"}}},
      {"reussite apres un echec",
       enCours,
       4,
       {{"note", 16},
        {"etat", "reussi"},
        {"reference", "CERT-VLN-MODULE3-0007"},
        {"date_reussite", "09/12/2026"}}},
      {"seuil exact", enCours, 4, {{"etat", "reussi"}}},
      {"moins bien apres une reussite",
       reussi,
       2,
       {{"note", 16},
        {"etat", "reussi"},
        {"date_reussite", "02/12/2026"},
        {"date_delivrance", "02/12/2026"}}},
      {"mieux apres une reussite",
       reussi,
       5,
       {{"note", 20}, {"date_reussite", "02/12/2026"}, {"reference", "CERT-VLN-MODULE3-0007"}}},
      {"encore sous le seuil",
       enCours,
       1,
       {{"note", 12}, {"etat", "en_cours"}, {"date_delivrance", nullptr}}},
  };
  for (const Cas& c : cas) {
    // The attempt carries the learner, the module, the correct answers, a date and an instant.
    // With no earlier record, the reference comes from the instant, here ending in 0421; an
    // earlier record keeps its own, 0007.
    const json r = resultatApres(c.avant, {"Awa Nkounkou", "module3", c.bonnes, "09/12/2026", 1765270000421});
    EXPECT_EQ(r["id"], "Awa Nkounkou::module3") << c.nom;
    EXPECT_EQ(r["apprenant_id"], "Awa Nkounkou") << c.nom;
    EXPECT_EQ(r["module_id"], "module3") << c.nom;
    for (const auto& [cle, valeur] : c.attendu.items()) {
      // A null expectation demands that the member be missing, such as a delivery date while the
      // note is still under the threshold.
      if (valeur.is_null())
        EXPECT_FALSE(r.contains(cle)) << c.nom << " : " << cle;
      else
        EXPECT_EQ(r.value(cle, json()), valeur) << c.nom << " : " << cle;
    }
  }
}

// Only the last four digits of the instant are kept, zero-padded: 1765270000421 gives 0421 and 7
// gives 0007.
TEST(ReferenceCertificat, QuatreChiffresMemeQuandLHeureEnAMoins) {
  EXPECT_EQ(referenceCertificat("module1", 1765270000421), "CERT-VLN-MODULE1-0421");
  EXPECT_EQ(referenceCertificat("module5", 7), "CERT-VLN-MODULE5-0007");
}

}  // namespace
}  // namespace velorin::formation
