#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/securite/comptes.hpp"
#include "core/securite/session_hote.hpp"

namespace velorin::securite {

// The first-launch form.
struct Initialisation {
  std::string identifiant;
  std::string pin;
  std::string paysCode;
  std::string nomOrganisme;
  std::string villeSignature;
  std::string signataireNom;
  std::string signataireFonction;
};

// Accounts of the device: first launch, the team screen's operations, the lock screen's list.
class Equipe {
 public:
  Equipe(Magasin& magasin, SessionHote& session, const Horloge& horloge)
      : magasin_(magasin), session_(session), horloge_(horloge) {}

  // Owner account, settings object and "INITIALISATION" entry in one transaction; the owner is
  // then unlocked. Refused once any account exists. Returns the owner's public view.
  Resultat<nlohmann::json> initialiserAppareil(const Initialisation& saisie);

  // Every account (public views) in the store's order of `id`.
  Resultat<nlohmann::json> lireComptes();
  // What the lock screen lists before anyone is unlocked: identifiant, nom_complet and actif of
  // each account, the owner first, then the others in the same order.
  Resultat<nlohmann::json> comptesVerrouillage();

  // The journal entries of these two name the acting account.
  Resultat<nlohmann::json> creerCollaborateur(const Acteur& acteur, const NouveauCollaborateur& saisie);
  // Revokes (`actif` false) or reactivates a collaborator. An account already in that state is
  // left as is, without a journal entry, so a repeated click changes nothing; so is the owner's.
  Resultat<nlohmann::json> changerCompteActif(const Acteur& acteur, const std::string& id, bool actif);

 private:
  Magasin& magasin_;
  SessionHote& session_;
  const Horloge& horloge_;
};

}  // namespace velorin::securite
