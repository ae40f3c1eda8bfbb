/*
 * Runs the device's account operations against the store. Each write happens inside one
 * magasin_.transaction together with its journal entry, so the account and its entry are stored
 * together or not at all. Secrets are hashed before the transaction opens, and checks that depend
 * on the store's contents are repeated inside it. Listings sort accounts by id and hand out
 * reduced views only: vuePublique for the team screen, vueVerrouillage for the lock screen.
 */
#include "core/securite/equipe.hpp"

#include <algorithm>

#include "core/common/horloge.hpp"
#include "core/parametres/structure.hpp"
#include "core/store/magasin.hpp"

namespace velorin::securite {
namespace {

using JsonR = Resultat<nlohmann::json>;

// A stable sort by the "id" text: records with equal ids keep the order the store listed them in.
std::vector<nlohmann::json> parOrdreDId(std::vector<nlohmann::json> comptes) {
  std::stable_sort(comptes.begin(), comptes.end(),
                   [](const auto& a, const auto& b) { return texteDe(a, "id") < texteDe(b, "id"); });
  return comptes;
}

// Only these three fields leave, since this list is shown before any account is unlocked.
nlohmann::json vueVerrouillage(const nlohmann::json& compte) {
  return {{"identifiant", texteDe(compte, "identifiant")},
          {"nom_complet", texteDe(compte, "nom_complet")},
          {"actif", estActif(compte)}};
}

}  // namespace

JsonR Equipe::initialiserAppareil(const Initialisation& saisie) {
  // Hashing takes a noticeable time: done before the store is held.
  auto proprietaire = construireProprietaire(saisie.identifiant, saisie.pin, saisie.signataireNom,
                                             instantIso(horloge_.maintenantMs()));
  // A refused identifiant or PIN returns here, before the store is touched.
  if (!proprietaire) return proprietaire;
  const nlohmann::json structure =
      parametres::structureInitiale({saisie.nomOrganisme, saisie.paysCode, saisie.villeSignature,
                                     saisie.signataireNom, saisie.signataireFonction});
  const nlohmann::json compte = std::move(proprietaire).valeur();
  auto ecrit = magasin_.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    auto existants = e.listerEnregistrements(TableSimple::comptes);
    if (!existants) return existants.echec();
    // Checked inside the writing transaction, so the emptiness seen is the state the owner is
    // written over.
    if (!existants.valeur().empty()) return Resultat<Rien>::echec("Cet appareil est déjà initialisé.");
    if (auto r = e.ecrireEnregistrement(TableSimple::comptes, compte); !r) return r;
    if (auto r = e.ecrireValeur(TableCles::parametres, std::string(parametres::kCleStructure), structure); !r)
      return r;
    auto entree = e.journaliser(texteDe(compte, "identifiant"), "INITIALISATION", "appareil_maitre",
                                structure["nomOrganisme"].get<std::string>());
    if (!entree) return entree.echec();
    return Rien{};
  });
  if (!ecrit) return ecrit.echec();
  // The session opens only once the transaction succeeded, so a failed initialisation leaves
  // nobody unlocked.
  session_.ouvrir(texteDe(compte, "id"));
  return vuePublique(compte);
}

JsonR Equipe::lireComptes() {
  auto comptes = magasin_.listerEnregistrements(TableSimple::comptes);
  if (!comptes) return comptes.echec();
  nlohmann::json liste = nlohmann::json::array();
  for (const auto& compte : parOrdreDId(std::move(comptes).valeur())) liste.push_back(vuePublique(compte));
  return liste;
}

JsonR Equipe::comptesVerrouillage() {
  auto comptes = magasin_.listerEnregistrements(TableSimple::comptes);
  if (!comptes) return comptes.echec();
  // The owner heads the list: ids are random, so the store's order alone could bury it.
  auto ordonnes = parOrdreDId(std::move(comptes).valeur());
  // Every owner record moves to the front; both groups keep the id order from the sort above.
  std::stable_partition(ordonnes.begin(), ordonnes.end(), estProprietaire);
  nlohmann::json liste = nlohmann::json::array();
  for (const auto& compte : ordonnes) liste.push_back(vueVerrouillage(compte));
  return liste;
}

JsonR Equipe::creerCollaborateur(const Acteur& acteur, const NouveauCollaborateur& saisie) {
  auto existants = magasin_.listerEnregistrements(TableSimple::comptes);
  if (!existants) return existants.echec();
  // Form errors and a duplicate already stored are answered here, before any transaction is
  // opened.
  auto construit = construireCollaborateur(saisie, existants.valeur(), instantIso(horloge_.maintenantMs()));
  if (!construit) return construit;
  const nlohmann::json compte = std::move(construit).valeur();
  auto ecrit = magasin_.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    // Another creation may have taken the identifiant while the secrets were hashed.
    auto actuels = e.listerEnregistrements(TableSimple::comptes);
    if (!actuels) return actuels.echec();
    // Case-insensitive, the same test construireCollaborateur made on the earlier list.
    if (compteParIdentifiant(actuels.valeur(), texteDe(compte, "identifiant")))
      return Resultat<Rien>::echec("Cet identifiant existe déjà sur cet appareil.");
    if (auto r = e.ecrireEnregistrement(TableSimple::comptes, compte); !r) return r;
    auto entree = e.journaliser(acteur.identifiant, "AJOUT_COLLABORATEUR", texteDe(compte, "identifiant"),
                                texteDe(compte, "role"));
    if (!entree) return entree.echec();
    return Rien{};
  });
  if (!ecrit) return ecrit.echec();
  return vuePublique(compte);
}

JsonR Equipe::changerCompteActif(const Acteur& acteur, const std::string& id, bool actif) {
  return magasin_.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    auto stocke = e.lireEnregistrement(TableSimple::comptes, id);
    if (!stocke) return stocke.echec();
    // An id with no record is a refusal, while a failing read returns the store's own failure
    // above.
    if (!stocke.valeur()) return JsonR::echec("Compte introuvable sur cet appareil.");
    nlohmann::json compte = *std::move(stocke).valeur();
    // The owner and an account already in the requested state come back unchanged, with nothing
    // written or journalled.
    if (estProprietaire(compte) || estActif(compte) == actif) return vuePublique(std::move(compte));
    compte["actif"] = actif;
    // Revoking also ends the account's Wi-Fi sessions (the store does it with the write).
    if (auto r = e.ecrireEnregistrement(TableSimple::comptes, compte); !r) return r.echec();
    // The journal action names the direction of the change, with the account's identifiant and
    // role as details.
    auto entree = e.journaliser(acteur.identifiant, actif ? "REACTIVATION_COLLAB" : "REVOCATION_COLLAB",
                                texteDe(compte, "identifiant"), texteDe(compte, "role"));
    if (!entree) return entree.echec();
    return vuePublique(std::move(compte));
  });
}

}  // namespace velorin::securite
