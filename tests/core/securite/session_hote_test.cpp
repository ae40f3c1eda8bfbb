/*
 * Tests the host session and team management against a real store in a temporary folder. Appareil
 * builds a store, a SessionHote holding the unlocked actor, and an Equipe that uses both; all
 * three share one adjustable clock. initialiserAppareil must run first: it creates the owner, the
 * default settings and the first journal entry, and leaves the owner unlocked. After that, exiger
 * checks the lock, the inactivity delay and the role's rights, and returns either the actor or a
 * refusal. Account changes and settings saves are journaled and read back through the store.
 */
#include "core/securite/session_hote.hpp"

#include <gtest/gtest.h>

#include "core/documents/images.hpp"
#include "core/parametres/reglages.hpp"
#include "core/securite/equipe.hpp"
#include "core/securite/hachage.hpp"
#include "core/store/magasin.hpp"
#include "tests/support/dossier_temporaire.hpp"
#include "tests/support/horloge_reglable.hpp"
#include "tests/support/images_reglages.hpp"
#include "tests/support/vecteurs.hpp"

namespace velorin::securite {
namespace {

// The refusal exiger gives whenever no account is unlocked.
constexpr const char* kVerrouillee = "Session verrouillée : déverrouillez l'application avec votre code PIN.";

class Appareil : public ::testing::Test {
 protected:
  // Throws instead of returning a Resultat, so it can be used in a member initializer.
  static std::unique_ptr<Magasin> ouvrir(const tests::DossierTemporaire& dossier,
                                         std::shared_ptr<const Horloge> horloge) {
    auto ouvert = Magasin::ouvrir(dossier.chemin(), std::move(horloge));
    if (!ouvert) throw std::runtime_error(ouvert.message());
    return std::move(ouvert).valeur();
  }

  void initialiser() {
    // The first two fields are the identifier and the PIN. The fourth field is what the
    // INITIALISATION entry records as details.
    auto proprietaire = equipe_.initialiserAppareil({" Patron ", "123456", "CD", "Élec Pro", "", "", ""});
    ASSERT_TRUE(proprietaire.ok()) << proprietaire.message();
  }

  // The owner, unlocked right after initialiser().
  Acteur proprietaire() { return session_.exiger(Droit::Lire).valeur(); }

  // The full name is built from the identifier, with a fixed password and an empty phone. The
  // account is created by the unlocked owner.
  nlohmann::json creer(const char* identifiant, const char* role, const char* pin) {
    auto compte = equipe_.creerCollaborateur(
        proprietaire(), {"Nom " + std::string(identifiant), identifiant, "secret", pin, role, ""});
    EXPECT_TRUE(compte.ok()) << compte.message();
    return compte.ok() ? compte.valeur() : nlohmann::json();
  }

  // Reads the raw stored record, secrets included, unlike Equipe's views.
  nlohmann::json stocke(const std::string& id) {
    return *magasin_->lireEnregistrement(TableSimple::comptes, id).valeur();
  }

  // The front entry is the newest. The total comes from the journal check and counts every entry.
  EntreeJournal derniereEntree() { return magasin_->entreesRecentes().valeur().front(); }
  std::int64_t nombreEntrees() { return magasin_->verifierJournal().valeur().total; }

  // Members are built in declaration order: the folder and clock exist before the store opens, and
  // the store exists before the session and team that reference it.
  tests::DossierTemporaire dossier_;
  std::shared_ptr<tests::HorlogeReglable> horloge_ = std::make_shared<tests::HorlogeReglable>();
  std::unique_ptr<Magasin> magasin_ = ouvrir(dossier_, horloge_);
  SessionHote session_{*magasin_, *horloge_};
  Equipe equipe_{*magasin_, session_, *horloge_};
};

TEST_F(Appareil, PremierLancementCreeProprietaireParametresEtEntree) {
  // Before initialisation exiger refuses and the lock-screen list is an empty array.
  EXPECT_FALSE(session_.initialise().valeur());
  EXPECT_EQ(session_.exiger(Droit::Lire).message(),
            "Appareil non initialisé : créez d'abord le compte Propriétaire.");
  EXPECT_EQ(equipe_.comptesVerrouillage().valeur(), nlohmann::json::array());

  auto proprietaire = equipe_.initialiserAppareil({" Patron ", "123456", "CD", "Élec Pro", "", "", ""});
  ASSERT_TRUE(proprietaire.ok()) << proprietaire.message();
  EXPECT_EQ(proprietaire.valeur()["identifiant"], "Patron");
  // The returned owner is the public view, with no salt and no hash.
  EXPECT_FALSE(proprietaire.valeur().contains("sel_hex"));
  EXPECT_FALSE(proprietaire.valeur().contains("pin_hash_hex"));

  // Initialisation leaves the owner unlocked, so every right is granted without calling
  // deverrouiller.
  auto acteur = session_.exiger(Droit::GererEquipe);
  ASSERT_TRUE(acteur.ok()) << acteur.message();
  EXPECT_EQ(acteur.valeur().identifiant, "Patron");

  // Default settings written at initialisation, checked with the values the same inputs produce.
  const auto structure = parametres::lireStructure(*magasin_).valeur();
  EXPECT_EQ(structure["devise"], "CDF");
  EXPECT_EQ(structure["mentionsDroite"], "République démocratique du Congo\nDevise : CDF (CDF)");
  EXPECT_EQ(structure["villeSignature"], "Brazzaville");
  EXPECT_EQ(structure["signataireFonction"], "Le Responsable");

  const EntreeJournal entree = derniereEntree();
  EXPECT_EQ(entree.utilisateur, "Patron");
  EXPECT_EQ(entree.action, "INITIALISATION");
  EXPECT_EQ(entree.cible, "appareil_maitre");
  EXPECT_EQ(entree.details, "Élec Pro");
}

// A refused initialisation writes nothing and leaves the device uninitialised. Once initialised, a
// second attempt is refused and the entry count stays at one.
TEST_F(Appareil, PremierLancementRefuseNEcritRien) {
  EXPECT_EQ(equipe_.initialiserAppareil({"patron", "12345", "", "", "", "", ""}).message(),
            "Le code PIN doit comporter exactement 6 chiffres.");
  EXPECT_EQ(equipe_.initialiserAppareil({"  ", "123456", "", "", "", "", ""}).message(),
            "L'identifiant Propriétaire est obligatoire.");
  EXPECT_FALSE(session_.initialise().valeur());
  EXPECT_EQ(nombreEntrees(), 0);

  initialiser();
  EXPECT_EQ(equipe_.initialiserAppareil({"autre", "654321", "", "", "", "", ""}).message(),
            "Cet appareil est déjà initialisé.");
  EXPECT_EQ(nombreEntrees(), 1);
}

TEST_F(Appareil, VerrouillageEtDeverrouillageSansEgardALaCasse) {
  initialiser();
  session_.verrouiller();
  EXPECT_EQ(session_.exiger(Droit::Lire).message(), kVerrouillee);

  // The lock screen's list: who can be chosen, nothing secret, nothing more.
  EXPECT_EQ(
      equipe_.comptesVerrouillage().valeur(),
      (nlohmann::json::array({{{"identifiant", "Patron"}, {"nom_complet", "Patron"}, {"actif", true}}})));

  // A wrong PIN leaves the session locked.
  EXPECT_EQ(session_.deverrouiller("patron", "000000").message(), "Code PIN incorrect. Veuillez réessayer.");
  EXPECT_EQ(session_.exiger(Droit::Lire).message(), kVerrouillee);
  // "patron" in lowercase unlocks the account stored as "Patron".
  auto compte = session_.deverrouiller("patron", "123456");
  ASSERT_TRUE(compte.ok()) << compte.message();
  EXPECT_FALSE(compte.valeur().contains("pin_hash_hex"));
  EXPECT_TRUE(session_.exiger(Droit::GererParametres).ok());
}

TEST_F(Appareil, LaListeDuVerrouillageCommenceParLeProprietaire) {
  initialiser();
  // A collaborator whose id sorts before any other: the store's order would list it first.
  nlohmann::json premier = creer("gerant", "gestionnaire", "111111");
  // A new id makes writing it a second record, hence three accounts. The owner still comes first
  // and the others follow in store order.
  premier["id"] = "00000000-0000-4000-8000-000000000000";
  premier["identifiant"] = "avant";
  ASSERT_TRUE(magasin_->ecrireEnregistrement(TableSimple::comptes, premier).ok());
  const auto liste = equipe_.comptesVerrouillage().valeur();
  ASSERT_EQ(liste.size(), 3u);
  EXPECT_EQ(liste[0]["identifiant"], "Patron");
  EXPECT_EQ(liste[1]["identifiant"], "avant");
}

TEST_F(Appareil, NouveauProcessusDemandeLePin) {
  initialiser();
  // A fresh SessionHote on the same store starts locked, because the unlocked actor lives only in
  // memory.
  SessionHote apresRedemarrage(*magasin_, *horloge_);
  EXPECT_FALSE(apresRedemarrage.acteurCourant().valeur().has_value());
  EXPECT_EQ(apresRedemarrage.exiger(Droit::Lire).message(), kVerrouillee);
}

TEST_F(Appareil, SessionVerrouilleeApresQuinzeMinutesSansCommande) {
  initialiser();
  constexpr std::int64_t minute = 60 * 1000;
  // Each granted command restarts the delay; reading who is unlocked does not.
  for (int i = 0; i < 3; ++i) {
    // Three spans of 14 minutes stay open, because each granted exiger restarts the delay.
    horloge_->avancer(14 * minute);
    ASSERT_TRUE(session_.exiger(Droit::Lire).ok()) << i;
  }
  // At 15 minutes minus 1 ms after the last command the account is still unlocked. At exactly 15
  // minutes it is locked, and acteurCourant did not restart the delay.
  horloge_->avancer(15 * minute - 1);
  EXPECT_TRUE(session_.acteurCourant().valeur().has_value());
  horloge_->avancer(1);
  EXPECT_FALSE(session_.acteurCourant().valeur().has_value());
  EXPECT_EQ(session_.exiger(Droit::Lire).message(), kVerrouillee);
  // Still locked when the clock goes back: only the PIN opens it again.
  horloge_->avancer(-20 * minute);
  EXPECT_EQ(session_.exiger(Droit::Lire).message(), kVerrouillee);
  ASSERT_TRUE(session_.deverrouiller("patron", "123456").ok());
  // The delay counts again from the unlock.
  horloge_->avancer(14 * minute);
  EXPECT_TRUE(session_.exiger(Droit::Lire).ok());
}

TEST_F(Appareil, DroitsDeChaqueRoleDeverrouilleSurLHote) {
  initialiser();
  creer("gerant", "gestionnaire", "111111");
  creer("saisie", "operateur", "222222");
  creer("lecture", "lecteur", "333333");
  struct Cas {
    const char* identifiant;
    const char* pin;
    std::vector<std::pair<Droit, std::string>> refus;
  };
  // The refusals the page and the phones show too.
  const nlohmann::json refus = tests::vecteurs("roles.json").at("refus");
  // The refusal texts per permission come from the shared roles vectors.
  const std::string ecrire = refus.at("peutEcrire"), supprimer = refus.at("peutSupprimer"),
                    equipe = refus.at("peutGererEquipe"), parametres = refus.at("peutGererParametres"),
                    audit = refus.at("peutVoirAudit");
  for (const Cas& cas : {
           Cas{"Patron", "123456", {}},
           Cas{"GERANT", "111111", {{Droit::GererEquipe, equipe}, {Droit::GererParametres, parametres}}},
           Cas{"saisie",
               "222222",
               {{Droit::Supprimer, supprimer},
                {Droit::GererEquipe, equipe},
                {Droit::GererParametres, parametres},
                {Droit::VoirAudit, audit}}},
           Cas{"lecture",
               "333333",
               {{Droit::Ecrire, ecrire},
                {Droit::Supprimer, supprimer},
                {Droit::GererEquipe, equipe},
                {Droit::GererParametres, parametres},
                {Droit::VoirAudit, audit}}},
       }) {
    // Each unlock switches straight to the next account without locking first. "GERANT" shows the
    // match ignores case.
    ASSERT_TRUE(session_.deverrouiller(cas.identifiant, cas.pin).ok()) << cas.identifiant;
    for (Droit droit : {Droit::Lire, Droit::Ecrire, Droit::Supprimer, Droit::GererEquipe,
                        Droit::GererParametres, Droit::VoirAudit}) {
      // Looks up the expected refusal for this right; nullptr means the right is granted. Lire is
      // never refused.
      const std::string* attendu = nullptr;
      for (const auto& [refuse, message] : cas.refus)
        if (refuse == droit) attendu = &message;
      const auto resultat = session_.exiger(droit);
      if (attendu)
        EXPECT_EQ(resultat.ok() ? "" : resultat.message(), *attendu) << cas.identifiant;
      else
        EXPECT_TRUE(resultat.ok()) << cas.identifiant << " : " << resultat.message();
    }
  }
}

TEST_F(Appareil, CreationDeCollaborateurJournaliseeParLActeur) {
  initialiser();
  const auto marie = creer("Marie", "operateur", "654321");
  // The identifier is lowercased. The returned view hides the password hash but keeps
  // premier_acces.
  EXPECT_EQ(marie["identifiant"], "marie");
  EXPECT_EQ(marie["premier_acces"], true);
  EXPECT_FALSE(marie.contains("mot_de_passe_hash_hex"));
  const EntreeJournal entree = derniereEntree();
  EXPECT_EQ(entree.utilisateur, "Patron");
  EXPECT_EQ(entree.action, "AJOUT_COLLABORATEUR");
  EXPECT_EQ(entree.cible, "marie");
  EXPECT_EQ(entree.details, "operateur");

  const auto total = nombreEntrees();
  // Duplicate checks ignore case and include the owner. These refusals journal nothing.
  for (const char* pris : {"MARIE", "patron"})
    EXPECT_EQ(equipe_.creerCollaborateur(proprietaire(), {"Autre", pris, "secret", "654321", "lecteur", ""})
                  .message(),
              "Cet identifiant existe déjà sur cet appareil.");
  EXPECT_EQ(nombreEntrees(), total);

  // The list is ordered by id and shows no salt.
  const auto comptes = equipe_.lireComptes().valeur();
  ASSERT_EQ(comptes.size(), 2u);
  EXPECT_LT(comptes[0]["id"].get<std::string>(), comptes[1]["id"].get<std::string>());
  for (const auto& compte : comptes) {
    EXPECT_FALSE(compte.contains("sel_hex"));
    EXPECT_TRUE(compte.contains("cree_le"));
  }
}

TEST_F(Appareil, RevocationEtReactivationRepeteesNeChangentRienDePlus) {
  initialiser();
  const Acteur patron = proprietaire();
  const std::string patronId = patron.compte["id"];
  const auto marie = creer("marie", "gestionnaire", "654321");
  const std::string id = marie["id"];
  const nlohmann::json avant = stocke(id);

  // A revocation is journaled with the identifier as target and the role as details.
  auto revoque = equipe_.changerCompteActif(patron, id, false);
  ASSERT_TRUE(revoque.ok()) << revoque.message();
  EXPECT_EQ(revoque.valeur()["actif"], false);
  EXPECT_EQ(derniereEntree().action, "REVOCATION_COLLAB");
  EXPECT_EQ(derniereEntree().cible, "marie");
  EXPECT_EQ(derniereEntree().details, "gestionnaire");
  // Refused before the PIN is even looked at.
  EXPECT_EQ(session_.deverrouiller("marie", "654321").message(),
            "Ce compte a été révoqué par le Propriétaire.");

  // A double click: the second revocation finds the account revoked and leaves it so, unjournaled.
  const auto total = nombreEntrees();
  // Revoking again is accepted, but nothing changes and nothing is journaled.
  EXPECT_EQ(equipe_.changerCompteActif(patron, id, false).valeur()["actif"], false);
  EXPECT_EQ(nombreEntrees(), total);

  EXPECT_EQ(equipe_.changerCompteActif(patron, id, true).valeur()["actif"], true);
  EXPECT_EQ(derniereEntree().action, "REACTIVATION_COLLAB");
  // After revocation and reactivation the record equals its original, so only actif was changed.
  EXPECT_EQ(stocke(id), avant);
  EXPECT_EQ(equipe_.changerCompteActif(patron, id, true).valeur()["actif"], true);
  EXPECT_EQ(nombreEntrees(), total + 1);

  // The owner cannot be revoked: nothing changes, nothing is journaled.
  EXPECT_EQ(equipe_.changerCompteActif(patron, patronId, false).valeur()["actif"], true);
  EXPECT_EQ(nombreEntrees(), total + 1);
  // An unknown id is refused.
  EXPECT_EQ(equipe_.changerCompteActif(patron, "inconnu", false).message(),
            "Compte introuvable sur cet appareil.");
}

TEST_F(Appareil, CompteRevoqueAlorsQuIlEstDeverrouilleNeLitPlusRien) {
  initialiser();
  const auto lecteur = creer("lina", "lecteur", "777777");
  ASSERT_TRUE(session_.deverrouiller("lina", "777777").ok());
  // As the Wi-Fi server's hand-back of an account record would do it.
  nlohmann::json revoque = stocke(lecteur["id"]);
  revoque["actif"] = false;
  ASSERT_TRUE(magasin_->ecrireEnregistrement(TableSimple::comptes, revoque).ok());
  EXPECT_EQ(session_.exiger(Droit::Lire).message(), kVerrouillee);
}

TEST_F(Appareil, EnregistrementDesParametres) {
  initialiser();
  // Only two keys are sent. devise comes back in the result although it was not sent.
  auto enregistre = parametres::enregistrerStructure(*magasin_, proprietaire(),
                                                     {{"nomOrganisme", ""}, {"afficherLogo", true}});
  ASSERT_TRUE(enregistre.ok()) << enregistre.message();
  EXPECT_EQ(enregistre.valeur()["nomOrganisme"], "");
  EXPECT_EQ(enregistre.valeur()["afficherLogo"], true);
  EXPECT_EQ(enregistre.valeur()["devise"], "FCFA");
  EXPECT_EQ(parametres::lireStructure(*magasin_).valeur(), enregistre.valeur());
  EXPECT_EQ(derniereEntree().action, "MAJ_PARAMETRES");
  EXPECT_EQ(derniereEntree().cible, "structure");
  EXPECT_EQ(derniereEntree().utilisateur, "Patron");
  // A JSON array is refused; the settings must be an object.
  EXPECT_EQ(parametres::enregistrerStructure(*magasin_, proprietaire(), nlohmann::json::array()).message(),
            "Paramètres illisibles : un objet est attendu.");

  // Images are made ready when saved: reduced to what documents print, an unreadable one refused
  // with nothing stored.
  auto logo = parametres::enregistrerStructure(
      *magasin_, proprietaire(),
      {{"logoDataUrl", tests::dataUrlPng(2000, 1000, false)}, {"cachetDataUrl", ""}});
  ASSERT_TRUE(logo.ok()) << logo.message();
  const auto image =
      documents::lireImage(parametres::lireStructure(*magasin_).valeur()["logoDataUrl"].get<std::string>());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->largeur, 400);
  EXPECT_EQ(image->hauteur, 200);
  // A small valid PNG, truncated to 70% of its length below so that it cannot be read.
  const std::string png = tests::dataUrlPng(10, 10, false);
  const struct {
    const char* cle;
    const char* refus;
  } refus[] = {
      {"logoDataUrl", "Le logo est illisible ou incomplet : choisissez une image JPEG, PNG ou WebP entière."},
      {"signatureDataUrl",
       "La signature est illisible ou incomplète : choisissez une image JPEG, PNG ou WebP entière."},
      {"cachetDataUrl",
       "Le cachet est illisible ou incomplet : choisissez une image JPEG, PNG ou WebP entière."}};
  // Each refused save also carries a nomOrganisme change, and the structure stays as it was, so
  // the whole save is refused, not just the image.
  const nlohmann::json avant = parametres::lireStructure(*magasin_).valeur();
  for (const auto& [cle, phrase] : refus) {
    const auto refusee = parametres::enregistrerStructure(
        *magasin_, proprietaire(), {{"nomOrganisme", "Autre"}, {cle, tests::tronquee(png, 0.7)}});
    EXPECT_EQ(refusee.message(), phrase);
  }
  EXPECT_EQ(parametres::lireStructure(*magasin_).valeur(), avant);
}

}  // namespace
}  // namespace velorin::securite
