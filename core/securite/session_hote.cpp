/*
 * Tracks which account is unlocked on the host and checks each command's right against that
 * account's stored role. The current id and last activity time share one mutex. idEnCours expires
 * an idle session first, then acteurDe reloads the account from the store, so a deactivation takes
 * effect on the very next call.
 */
#include "core/securite/session_hote.hpp"

#include "core/securite/comptes.hpp"
#include "core/store/magasin.hpp"

namespace velorin::securite {
namespace {

// One French refusal per right; Lire has none because autorise grants it in every case.
const char* refus(Droit droit) {
  switch (droit) {
    case Droit::Ecrire:
      return "Rôle Lecteur : enregistrement refusé (lecture seule).";
    case Droit::Supprimer:
      return "Votre rôle ne permet pas la suppression d'enregistrements.";
    case Droit::GererEquipe:
      return "Votre rôle ne permet pas de gérer l'équipe.";
    case Droit::GererParametres:
      return "Votre rôle ne permet pas de modifier les paramètres.";
    case Droit::VoirAudit:
      return "Votre rôle ne permet pas de consulter le journal d'audit.";
    case Droit::Lire:
      break;
  }
  return nullptr;
}

bool autorise(const Permissions& p, Droit droit) {
  switch (droit) {
    case Droit::Lire:
      return true;
    case Droit::Ecrire:
      return p.peutEcrire;
    case Droit::Supprimer:
      return p.peutSupprimer;
    case Droit::GererEquipe:
      return p.peutGererEquipe;
    case Droit::GererParametres:
      return p.peutGererParametres;
    case Droit::VoirAudit:
      return p.peutVoirAudit;
  }
  return false;
}

}  // namespace

Resultat<bool> SessionHote::initialise() {
  // Answers true as soon as the accounts table holds any record, whatever its role or state.
  auto comptes = magasin_.listerEnregistrements(TableSimple::comptes);
  if (!comptes) return comptes.echec();
  return !comptes.valeur().empty();
}

Resultat<nlohmann::json> SessionHote::deverrouiller(const std::string& identifiant, const std::string& pin) {
  auto comptes = magasin_.listerEnregistrements(TableSimple::comptes);
  if (!comptes) return comptes.echec();
  auto compte = verifierDeverrouillage(comptes.valeur(), identifiant, pin);
  if (!compte) return compte;
  // Reached only once the PIN check has returned an account; opening it stamps the current time as
  // its last activity.
  ouvrir(texteDe(compte.valeur(), "id"));
  return vuePublique(std::move(compte).valeur());
}

void SessionHote::verrouiller() {
  std::lock_guard garde(verrou_);
  idCourant_.reset();
}

void SessionHote::ouvrir(const std::string& idCompte) {
  std::lock_guard garde(verrou_);
  idCourant_ = idCompte;
  derniereActiviteMs_ = horloge_.maintenantMs();
}

std::optional<std::string> SessionHote::idEnCours(bool activite) {
  const std::int64_t maintenant = horloge_.maintenantMs();
  std::lock_guard garde(verrou_);
  // Expiry is inclusive: after exactly kInactiviteMaxMs (900 000 ms) of idleness the session is
  // locked before activity could refresh it.
  if (idCourant_ && maintenant - derniereActiviteMs_ >= kInactiviteMaxMs) idCourant_.reset();
  if (idCourant_ && activite) derniereActiviteMs_ = maintenant;
  return idCourant_;
}

Resultat<std::optional<Acteur>> SessionHote::acteurCourant() { return acteurDe(idEnCours(false)); }

Resultat<std::optional<Acteur>> SessionHote::acteurDe(const std::optional<std::string>& id) {
  if (!id) return std::optional<Acteur>{};
  auto compte = magasin_.lireEnregistrement(TableSimple::comptes, *id);
  if (!compte) return compte.echec();
  // A missing or inactive account gives an empty actor, the same as a locked session, not a
  // failure.
  if (!compte.valeur() || !estActif(*compte.valeur())) return std::optional<Acteur>{};
  const nlohmann::json& stocke = *compte.valeur();
  const std::string role = texteDe(stocke, "role");
  return std::optional<Acteur>{
      Acteur{texteDe(stocke, "identifiant"), role, permissionsDuRole(role), vuePublique(stocke)}};
}

Resultat<Acteur> SessionHote::exiger(Droit droit) {
  // Passing true refreshes the activity time before the right is checked, so a refused command
  // from an unlocked account still restarts the idle delay.
  auto acteur = acteurDe(idEnCours(true));
  if (!acteur) return acteur.echec();
  if (!acteur.valeur()) {
    // If reading the accounts fails, the locked message is returned instead of the uninitialised
    // one.
    auto pret = initialise();
    if (pret.ok() && !pret.valeur())
      return Resultat<Acteur>::echec("Appareil non initialisé : créez d'abord le compte Propriétaire.");
    return Resultat<Acteur>::echec("Session verrouillée : déverrouillez l'application avec votre code PIN.");
  }
  if (!autorise(acteur.valeur()->permissions, droit)) return Resultat<Acteur>::echec(refus(droit));
  return *std::move(acteur).valeur();
}

}  // namespace velorin::securite
