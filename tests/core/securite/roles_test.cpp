/*
 * Tests the role table: each role's label, its permission set, and which roles a collaborator may
 * be given. Labels and permissions are checked against a JSON vector file shared with the page.
 * enJson turns a permission set into named booleans.
 */
#include "core/securite/roles.hpp"

#include <gtest/gtest.h>

#include "tests/support/vecteurs.hpp"

namespace velorin::securite {
namespace {

// The page shows the same labels: both sides run these vectors.
TEST(Roles, LibellesEtPermissionsDesVecteurs) {
  const nlohmann::json v = tests::vecteurs("roles.json");
  for (const nlohmann::json& cas : v.at("roles")) {
    const std::string role = cas.at("role");
    EXPECT_EQ(libelleRole(role), cas.at("libelle").get<std::string>()) << role;
    EXPECT_EQ(enJson(permissionsDuRole(role)), cas.at("permissions")) << role;
  }
}

TEST(Roles, SeulsLesRolesDeCollaborateurSontAttribuables) {
  EXPECT_TRUE(roleDeCollaborateur("gestionnaire"));
  EXPECT_TRUE(roleDeCollaborateur("operateur"));
  EXPECT_TRUE(roleDeCollaborateur("lecteur"));
  // The owner role exists but cannot be given to a collaborator. An unknown name is also refused.
  EXPECT_FALSE(roleDeCollaborateur("proprietaire"));
  EXPECT_FALSE(roleDeCollaborateur("inconnu"));
}

TEST(Roles, PermissionsEnJsonNommees) {
  // A gestionnaire may write, delete and see the audit, but cannot manage the team or the
  // settings.
  EXPECT_EQ(enJson(permissionsDuRole("gestionnaire")), (nlohmann::json{{"peutEcrire", true},
                                                                       {"peutSupprimer", true},
                                                                       {"peutGererEquipe", false},
                                                                       {"peutGererParametres", false},
                                                                       {"peutVoirAudit", true}}));
}

}  // namespace
}  // namespace velorin::securite
