/*
 * Builds, looks up and checks account records held as JSON objects. Both builders trim and check
 * the typed input, draw one fresh salt for the account and hash its secrets with it before
 * returning the record, which the caller then writes. Lookups by identifiant ignore case, and both
 * the duplicate check at creation and the unlock check rely on that. vuePublique strips the salt
 * and hashes before an account is handed out.
 */
#include "core/securite/comptes.hpp"

#include "core/champs/espaces.hpp"
#include "core/common/aleatoire.hpp"
#include "core/common/saisie.hpp"
#include "core/securite/hachage.hpp"
#include "core/securite/roles.hpp"

namespace velorin::securite {
namespace {

// Applies only to a collaborator's initial password; PINs are checked by estPinValide instead.
constexpr std::size_t kLongueurMinMotDePasse = 6;

// Counts characters as the page's `length` counts UTF-16 units closely enough for a minimum:
// every UTF-8 sequence start is one character.
std::size_t nombreCaracteres(std::string_view texte) {
  std::size_t nombre = 0;
  // Only bytes whose top two bits are 10 (UTF-8 continuation bytes) are skipped, so "é" (0xC3
  // 0xA9) counts once and "abcdé" gives 5, one short of the minimum.
  for (char c : texte)
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++nombre;
  return nombre;
}

}  // namespace

bool estActif(const nlohmann::json& compte) {
  const auto trouve = compte.find("actif");
  // A record whose "actif" is missing or not a boolean counts as inactive, so
  // verifierDeverrouillage refuses it as revoked.
  return trouve != compte.end() && trouve->is_boolean() && trouve->get<bool>();
}

bool estProprietaire(const nlohmann::json& compte) { return texteDe(compte, "role") == "proprietaire"; }

Resultat<nlohmann::json> construireProprietaire(std::string_view identifiant, std::string_view pin,
                                                std::string_view signataireNom, const std::string& creeLe) {
  // The owner's identifiant keeps its typed case, unlike a collaborator's, which is lowered;
  // lookups match either way because they compare in lower case.
  const std::string nom(rogner(identifiant));
  if (nom.empty()) return Resultat<nlohmann::json>::echec("L'identifiant Propriétaire est obligatoire.");
  if (!estPinValide(pin))
    return Resultat<nlohmann::json>::echec("Le code PIN doit comporter exactement 6 chiffres.");
  const std::string sel = nouveauSelHex();
  auto hash = hacherSecret(pin, sel);
  if (!hash) return hash.echec();
  const std::string signataire(rogner(signataireNom));
  // "nom_complet" falls back on the identifiant when the signatory name is empty after trimming.
  return nlohmann::json{{"id", uuidV4()},
                        {"identifiant", nom},
                        {"nom_affiche", nom},
                        {"nom_complet", signataire.empty() ? nom : signataire},
                        {"role", "proprietaire"},
                        {"sel_hex", sel},
                        {"pin_hash_hex", std::move(hash).valeur()},
                        {"actif", true},
                        {"cree_le", creeLe}};
}

Resultat<nlohmann::json> construireCollaborateur(const NouveauCollaborateur& saisie,
                                                 const std::vector<nlohmann::json>& comptesExistants,
                                                 const std::string& creeLe) {
  const std::string nomComplet(rogner(saisie.nomComplet));
  // Lowered before the duplicate check, so "Ana" is refused when "ana" already exists.
  const std::string identifiant = enMinuscules(rogner(saisie.identifiant));
  if (nomComplet.empty() || identifiant.empty() ||
      nombreCaracteres(saisie.motDePasse) < kLongueurMinMotDePasse || !estPinValide(saisie.pin))
    return Resultat<nlohmann::json>::echec(
        "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN "
        "initial à 6 chiffres.");
  if (!roleDeCollaborateur(saisie.role))
    return Resultat<nlohmann::json>::echec("Choisissez le rôle Gestionnaire, Opérateur ou Lecteur.");
  // Checked against the list the caller read; Equipe::creerCollaborateur repeats the check inside
  // its write transaction.
  if (compteParIdentifiant(comptesExistants, identifiant))
    return Resultat<nlohmann::json>::echec("Cet identifiant existe déjà sur cet appareil.");
  // One salt serves both this account's PIN hash and its password hash.
  const std::string sel = nouveauSelHex();
  auto hashPin = hacherSecret(saisie.pin, sel);
  auto hashMotDePasse = hacherSecret(saisie.motDePasse, sel);
  // Returns the failure of whichever hash failed, the PIN's when both did.
  if (!hashPin || !hashMotDePasse) return (hashPin ? hashMotDePasse : hashPin).echec();
  return nlohmann::json{{"id", uuidV4()},
                        {"identifiant", identifiant},
                        {"nom_affiche", identifiant},
                        {"nom_complet", nomComplet},
                        {"role", saisie.role},
                        {"sel_hex", sel},
                        {"pin_hash_hex", std::move(hashPin).valeur()},
                        {"mot_de_passe_hash_hex", std::move(hashMotDePasse).valeur()},
                        {"actif", true},
                        {"premier_acces", true},
                        {"telephone_whatsapp", std::string(rogner(saisie.telephoneWhatsapp))},
                        {"cree_le", creeLe}};
}

const nlohmann::json* compteParIdentifiant(const std::vector<nlohmann::json>& comptes,
                                           std::string_view identifiant) {
  // The first account in the vector's order whose lowered identifiant matches is returned, so of
  // two records differing only in case the earlier one wins.
  const std::string cherche = enMinuscules(identifiant);
  for (const auto& compte : comptes)
    if (enMinuscules(texteDe(compte, "identifiant")) == cherche) return &compte;
  return nullptr;
}

const nlohmann::json* compteParId(const std::vector<nlohmann::json>& comptes, std::string_view id) {
  for (const auto& compte : comptes)
    if (texteDe(compte, "id") == id) return &compte;
  return nullptr;
}

Resultat<nlohmann::json> verifierDeverrouillage(const std::vector<nlohmann::json>& comptes,
                                                std::string_view identifiant, std::string_view pin) {
  // Trimmed and lowered before the emptiness check, so an identifiant of spaces only is refused as
  // missing.
  const std::string cherche = enMinuscules(rogner(identifiant));
  if (cherche.empty()) return Resultat<nlohmann::json>::echec("Sélectionnez ou saisissez votre identifiant.");
  if (!estPinValide(pin))
    return Resultat<nlohmann::json>::echec("Saisissez votre code PIN personnel à 6 chiffres.");
  const nlohmann::json* compte = compteParIdentifiant(comptes, cherche);
  if (!compte) return Resultat<nlohmann::json>::echec("Identifiant introuvable sur cet appareil.");
  if (!estActif(*compte))
    return Resultat<nlohmann::json>::echec("Ce compte a été révoqué par le Propriétaire.");
  // A stored salt that is not even-length hexadecimal makes verifierSecret false, so the user sees
  // the wrong-PIN message.
  if (!verifierSecret(pin, texteDe(*compte, "sel_hex"), texteDe(*compte, "pin_hash_hex")))
    return Resultat<nlohmann::json>::echec("Code PIN incorrect. Veuillez réessayer.");
  return *compte;
}

nlohmann::json vuePublique(nlohmann::json compte) {
  // Works on the by-value parameter; a key the record lacks is simply not erased.
  for (const char* secret : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"}) compte.erase(secret);
  return compte;
}

}  // namespace velorin::securite
