/*
 * Tests for the merge of one incoming table against local records. Each case pits a single
 * incoming record against four local ones and counts how many are added, replaced or flagged as
 * conflicts. A final check fixes the exact shape of a conflict entry.
 */
#include <gtest/gtest.h>

#include "core/sync/paquet_sync.hpp"

namespace velorin::sync {
namespace {

// Builds a record with a fixed default timestamp and op_uuid, so cases that differ only in version
// or quantity compare equal on those stamps.
nlohmann::json fiche(const char* id, int version, int quantite,
                     const char* modifieLe = "2026-12-10T08:00:00.000Z", const char* opUuid = "op-a") {
  return {{"id", id},
          {"version_enregistrement", version},
          {"quantite", quantite},
          {"modifie_le", modifieLe},
          {"op_uuid", opUuid}};
}

TEST(FusionPaquet, ChaqueFicheEntranteSelonSaVersion) {
  // Every local record is at version 2 with quantity 1, so each case's outcome depends only on its
  // incoming version and content.
  const std::vector<nlohmann::json> locales = {fiche("a", 2, 1), fiche("b", 2, 1), fiche("c", 2, 1),
                                               fiche("d", 2, 1)};
  struct Cas {
    nlohmann::json entrante;
    int ajoutes, remplaces, conflits;
  };
  const std::vector<Cas> cas = {
      {fiche("n", 1, 5), 1, 0, 0},                                      // unknown here: added
      {fiche("a", 3, 9), 0, 1, 0},                                      // newer: replaces
      {fiche("b", 1, 9), 0, 0, 0},                                      // older: nothing
      {fiche("c", 2, 1, "2026-12-11T09:00:00.000Z", "op-z"), 0, 0, 0},  // same content, other stamps
      {fiche("d", 2, 7), 0, 0, 1},                                      // same version, other content
      {nlohmann::json{{"quantite", 1}}, 0, 0, 0},                       // no id: skipped
      {nlohmann::json("texte"), 0, 0, 0},
  };
  for (const Cas& c : cas) {
    const FusionTable f = fusionnerTable("table_1", locales, nlohmann::json::array({c.entrante}));
    EXPECT_EQ(f.ajoutes.size(), static_cast<std::size_t>(c.ajoutes)) << c.entrante.dump();
    EXPECT_EQ(f.remplaces.size(), static_cast<std::size_t>(c.remplaces)) << c.entrante.dump();
    EXPECT_EQ(f.conflits.size(), static_cast<std::size_t>(c.conflits)) << c.entrante.dump();
  }
  // A conflict keeps both sides whole, with the table name and "paquet" as its source.
  const FusionTable conflit = fusionnerTable("table_1", locales, nlohmann::json::array({fiche("d", 2, 7)}));
  EXPECT_EQ(conflit.conflits[0], nlohmann::json({{"table", "table_1"},
                                                 {"id", "d"},
                                                 {"local", fiche("d", 2, 1)},
                                                 {"distant", fiche("d", 2, 7)},
                                                 {"source", "paquet"}}));
}

}  // namespace
}  // namespace velorin::sync
