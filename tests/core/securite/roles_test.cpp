#include "core/securite/roles.hpp"

#include <gtest/gtest.h>

namespace velorin::securite {
namespace {

TEST(Roles, MatriceDesPermissionsEtLibelles) {
  struct Cas {
    const char* role;
    const char* libelle;
    Permissions attendues;
  };
  for (const Cas& cas : {
           Cas{"proprietaire", "Propriétaire", {true, true, true, true, true}},
           Cas{"gestionnaire", "Gestionnaire", {true, true, false, false, true}},
           Cas{"operateur", "Opérateur", {true, false, false, false, false}},
           Cas{"lecteur", "Lecteur", {false, false, false, false, false}},
           Cas{"administrateur", "Lecteur", {false, false, false, false, false}},
           Cas{"", "Lecteur", {false, false, false, false, false}},
           Cas{"Proprietaire", "Lecteur", {false, false, false, false, false}},
       }) {
    const Permissions p = permissionsDuRole(cas.role);
    EXPECT_EQ(libelleRole(cas.role), cas.libelle) << cas.role;
    EXPECT_EQ(enJson(p), enJson(cas.attendues)) << cas.role;
  }
}

TEST(Roles, SeulsLesRolesDeCollaborateurSontAttribuables) {
  EXPECT_TRUE(roleDeCollaborateur("gestionnaire"));
  EXPECT_TRUE(roleDeCollaborateur("operateur"));
  EXPECT_TRUE(roleDeCollaborateur("lecteur"));
  EXPECT_FALSE(roleDeCollaborateur("proprietaire"));
  EXPECT_FALSE(roleDeCollaborateur("inconnu"));
}

TEST(Roles, PermissionsEnJsonNommees) {
  EXPECT_EQ(enJson(permissionsDuRole("gestionnaire")), (nlohmann::json{{"peutEcrire", true},
                                                                       {"peutSupprimer", true},
                                                                       {"peutGererEquipe", false},
                                                                       {"peutGererParametres", false},
                                                                       {"peutVoirAudit", true}}));
}

}  // namespace
}  // namespace velorin::securite
