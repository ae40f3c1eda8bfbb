#include <gtest/gtest.h>

#include "core/catalogue/catalogue.hpp"
#include "core/champs/formules.hpp"

namespace velorin {
namespace {

using nlohmann::json;

// The stored example values of the work-site module, as the store must compute them.
TEST(Exemples, ChampsCalculesDesChantiers) {
  const Module& m = *moduleParId("module1");
  const std::pair<int, int> attendus[] = {{480000, 200000}, {145000, 45000}, {195000, 0}};
  for (std::size_t i = 0; i < 3; ++i) {
    const json fiche = appliquerCalcules(m, m.exemples[i]);
    EXPECT_EQ(fiche.at("montant_total"), attendus[i].first);
    EXPECT_EQ(fiche.at("reste_a_payer"), attendus[i].second);
  }
}

}  // namespace
}  // namespace velorin
