/*
 * Serves the host's side of Wi-Fi collaboration: each public method is one route a phone calls,
 * run as one store transaction through enTransaction and answered with an Issue and a JSON body. A
 * phone asks sel for its account, may call rejoindre with an invitation code, then calls connecter
 * to get a session token. snapshot, muter, document and deconnecter then present that token, which
 * valider checks and writes back on each call. Failed codes and logins are counted in essais_wifi
 * per address, per address and identifier, and in one shared wrong-code budget, and a running wait
 * refuses an attempt first. sessionsActives, codesSuspendusJusqua and revoquer serve the host
 * itself.
 */
#include "core/collab/collaboration_wifi.hpp"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/catalogue/catalogue.hpp"
#include "core/champs/espaces.hpp"
#include "core/collab/essais_wifi.hpp"
#include "core/collab/session_wifi.hpp"
#include "core/common/caractere_nul.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "core/common/saisie.hpp"
#include "core/common/texte_de.hpp"
#include "core/documents/document_pdf.hpp"
#include "core/parametres/structure.hpp"
#include "core/securite/comptes.hpp"
#include "core/securite/hachage.hpp"
#include "core/store/magasin.hpp"
#include "core/store/version_fiche.hpp"

namespace velorin::collab {
namespace {

using nlohmann::json;
using securite::compteParId;
using securite::compteParIdentifiant;
using securite::estActif;
using securite::vuePublique;

ReponseWifi reussi(const json& corps) { return {Issue::reussi, corps.dump()}; }

// Every refusal has the same body: "ok" false and the message under "erreur".
ReponseWifi refus(Issue issue, std::string_view message) {
  return {issue, json{{"ok", false}, {"erreur", std::string(message)}}.dump()};
}

// A store failure inside a route: the transaction is rolled back, the client is told why. The
// store's refusals of what the phone sent are the phone's fault (4xx), which takes the operation
// out of its queue; any other failure is the host's (5xx), and the phone sends it again later.
ReponseWifi refusDuMagasin(const Echec& echec) {
  const std::string& m = echec.message;
  if (m == kRefusCaractereNul || m == kRefusVersion || m == kRefusVersionEpuisee)
    return refus(Issue::invalide, m);
  if (m == kRefusOperationDejaServie) return refus(Issue::conflit, m);
  return refus(Issue::panne, m);
}

// Inside a transaction, the first refusal of a nested store operation ends the route.
template <typename T>
T exiger(Resultat<T> resultat) {
  // The thrown message is caught by enTransaction, which turns it into a failed Resultat, so the
  // transaction is rolled back and refusDuMagasin classifies the message.
  if (!resultat) throw std::runtime_error(resultat.message());
  return std::move(resultat).valeur();
}

// True only for a real JSON true; the text "true" or the number 1 counts as false.
bool vrai(const json& objet, const char* cle) {
  const auto trouve = objet.find(cle);
  return trouve != objet.end() && trouve->is_boolean() && trouve->get<bool>();
}

// A missing or empty role reads as "operateur" here, while muter reads the same case as "lecteur".
std::string roleOuOperateur(const json& compte) {
  const std::string role = texteDe(compte, "role");
  return role.empty() ? "operateur" : role;
}

// An account has a password exactly when its stored hash text is non-empty.
bool aMotDePasse(const json& compte) { return !texteDe(compte, "mot_de_passe_hash_hex").empty(); }

// One route's work in one transaction. Refusals are answers, not failures: the session
// changes that a refused validation makes, and the failed attempts counted, are kept.
template <typename F>
ReponseWifi enTransaction(Magasin& magasin, F&& travail) {
  // Only a std::runtime_error, such as exiger throws, becomes a failure of the transaction. Any
  // answer the work returns, refusals included, is a successful Resultat.
  auto resultat = magasin.transaction<ReponseWifi>([&](Ecriture& e) -> Resultat<ReponseWifi> {
    try {
      return travail(e);
    } catch (const std::runtime_error& erreur) {
      return Resultat<ReponseWifi>::echec(erreur.what());
    }
  });
  return resultat ? std::move(resultat).valeur() : refusDuMagasin(resultat.echec());
}

std::vector<json> comptesDe(Ecriture& e) { return exiger(e.listerEnregistrements(TableSimple::comptes)); }

// A missing stored structure reads as null, which avecDefauts then fills in.
json structureDe(Ecriture& e) {
  const auto stockee = exiger(e.lireValeur(TableCles::parametres, std::string(parametres::kCleStructure)));
  return parametres::avecDefauts(stockee ? *stockee : json());
}

// The wait still running on either counter of an attempt, as its refusal.
std::optional<std::string> attenteEnCours(Ecriture& e, const std::vector<std::string>& cles,
                                          std::int64_t maintenant) {
  // Both counters are checked in the given order, and the first running wait found is returned.
  for (const std::string& cle : cles) {
    const auto stocke = exiger(e.lireEnregistrement(TableSimple::essais_wifi, cle));
    if (!stocke) continue;
    if (auto refus = refusDAttente(essaisDe(*stocke), maintenant)) return refus;
  }
  return std::nullopt;
}

// Each counter is read, advanced by apresEchec from a fresh Essais when absent, and written back
// within the route's transaction.
void compterEchec(Ecriture& e, const std::vector<std::string>& cles, std::int64_t maintenant) {
  for (const std::string& cle : cles) {
    const auto stocke = exiger(e.lireEnregistrement(TableSimple::essais_wifi, cle));
    const Essais essais = apresEchec(stocke ? essaisDe(*stocke) : Essais{}, maintenant);
    exiger(e.ecrireEnregistrement(TableSimple::essais_wifi, enJson(cle, essais)));
  }
}

// Reads the single counter of wrong invitation codes shared by every address.
Essais budgetDesCodes(Ecriture& e) {
  const auto stocke = exiger(e.lireEnregistrement(TableSimple::essais_wifi, kCleCodesFaux));
  return stocke ? essaisDe(*stocke) : Essais{};
}

// A success clears only this attempt's counters, never the shared code budget.
void effacerEchecs(Ecriture& e, const std::vector<std::string>& cles) {
  for (const std::string& cle : cles) exiger(e.effacerEnregistrement(TableSimple::essais_wifi, cle));
}

// The session of a token and its account as stored now, or the refusal of validation. The
// session is written back either way: its last activity, or its revocation.
struct SessionValidee {
  json session;
  json compte;
};

// A missing token or an unknown session is refused before anything is written. The stored token is
// then compared in constant time with the one sent. The session is written back before any refusal
// from refusDeSession is returned, so its update survives the refusal.
std::variant<SessionValidee, ReponseWifi> valider(Ecriture& e, const std::string& jeton,
                                                  std::int64_t maintenant) {
  if (jeton.empty()) return refus(Issue::nonAuthentifie, "Jeton de session manquant.");
  auto stockee = exiger(e.lireEnregistrement(TableSimple::sessions_wifi, cleDeSession(jeton)));
  if (!stockee || !securite::egauxEnTempsConstant(texteDe(*stockee, "token"), jeton))
    return refus(Issue::nonAuthentifie, "Session inconnue ou expirée.");
  json session = std::move(*stockee);
  const auto comptes = comptesDe(e);
  const json* compte = compteParId(comptes, texteDe(session, "compte_id"));
  const auto refusSession = refusDeSession(session, compte, maintenant);
  exiger(e.ecrireEnregistrement(TableSimple::sessions_wifi, session));
  if (refusSession) return refus(Issue::nonAuthentifie, *refusSession);
  return SessionValidee{std::move(session), *compte};
}

// Scans the store's catalogue, not the compiled-in one, and gives nullptr for any table outside
// it.
const ModuleMagasin* moduleDeTable(const Magasin& magasin, const std::string& table) {
  for (const ModuleMagasin& module : magasin.catalogue().modules)
    if (module.table == table) return &module;
  return nullptr;
}

// A record without a readable version counts as version 1.
std::int64_t versionCourante(const json& fiche) { return versionEnregistrement(fiche).value_or(1); }

// No `base_version` (or null) for a new record; one that is not a valid version is refused.
std::optional<std::optional<std::int64_t>> versionDeBase(const json& mutation) {
  // Has three outcomes. An absent or null field gives an engaged optional holding no version, and
  // a valid version gives that version. Anything else gives nullopt, which muter refuses with
  // kRefusVersion.
  const auto trouve = mutation.find("base_version");
  if (trouve == mutation.end() || trouve->is_null()) return std::optional<std::int64_t>();
  if (auto version = versionValide(*trouve)) return version;
  return std::nullopt;
}

}  // namespace

// Needs no token. The structure name falls back to "Mon Entreprise" when the stored name is
// missing or not text.
ReponseWifi CollaborationWifi::info() {
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    const json structure = structureDe(e);
    const auto nom = structure.find("nomOrganisme");
    return reussi(
        {{"ok", true},
         {"mode_principal", true},
         {"app_nom", produit().nom},
         {"app_version", produit().version},
         {"structure_nom", nom != structure.end() && nom->is_string() ? *nom : json("Mon Entreprise")},
         {"revision", exiger(e.revisionDonnees())}});
  });
}

// The identifier is trimmed and lower-cased before the lookup, so " Caisse1 " and "caisse1" find
// the same account. Unknown and revoked accounts get different issues.
ReponseWifi CollaborationWifi::sel(const std::string& identifiant) {
  const std::string cherche = enMinuscules(rogner(identifiant));
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    const auto comptes = comptesDe(e);
    const json* compte = compteParIdentifiant(comptes, cherche);
    if (!compte)
      return refus(Issue::introuvable, "Identifiant collaborateur introuvable sur l'appareil maître.");
    if (!estActif(*compte)) return refus(Issue::interdit, "Ce compte a été révoqué par le Propriétaire.");
    return reussi({{"ok", true},
                   {"sel_hex", texteDe(*compte, "sel_hex")},
                   {"a_mot_de_passe", aMotDePasse(*compte)},
                   {"premier_acces", vrai(*compte, "premier_acces")}});
  });
}

ReponseWifi CollaborationWifi::rejoindre(const json& corps, const std::string& adresse) {
  const std::string code(rogner(texteDe(corps, "code")));
  const std::int64_t maintenant = horloge_.maintenantMs();
  // Only the address counter applies here, because no account is known yet.
  const std::vector<std::string> cles = {cleEssaisAdresse(adresse)};
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    // A wait on this address, then the shared wrong-code budget, is checked before the code is
    // even looked up.
    if (auto attente = attenteEnCours(e, cles, maintenant)) return refus(Issue::introuvable, *attente);
    if (auto attente = refusDAttente(budgetDesCodes(e), maintenant))
      return refus(Issue::introuvable, *attente);
    // Every refusal below counts against both this address and the shared budget, and the count is
    // committed with the answer.
    const auto echec = [&](Issue issue, std::string_view message) {
      compterEchec(e, cles, maintenant);
      exiger(e.ecrireEnregistrement(TableSimple::essais_wifi,
                                    enJson(kCleCodesFaux, apresCodeFaux(budgetDesCodes(e), maintenant))));
      return refus(issue, message);
    };
    const std::vector<json> invitations = exiger(e.listerInvitations());
    const auto trouvee = std::find_if(invitations.begin(), invitations.end(), [&](const json& invitation) {
      // An exact text comparison with the trimmed code; a code stored as a JSON number does not
      // match.
      return invitation.is_object() && invitation.value("code", json()) == json(code);
    });
    if (trouvee == invitations.end())
      return echec(Issue::introuvable, "Code d'invitation introuvable sur l'appareil maître.");
    const json& invitation = *trouvee;
    const std::string statut = texteDe(invitation, "statut");
    if (statut == "consommee") return echec(Issue::invalide, "Cette invitation a déjà été utilisée.");
    if (statut == "annulee") return echec(Issue::invalide, "Cette invitation a été annulée.");
    const auto expire = invitation.find("expire_le_ms");
    // An expiry of 0 or a non-integer expiry means the invitation has none. An expired invitation
    // is marked "expiree" and the attempt counts as a failure.
    if (expire != invitation.end() && expire->is_number_integer() && expire->get<std::int64_t>() != 0 &&
        expire->get<std::int64_t>() < maintenant) {
      exiger(e.changerStatutInvitations(code, "expiree"));
      return echec(Issue::invalide,
                   "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
    }
    const auto comptes = comptesDe(e);
    const json* compte = compteParId(comptes, texteDe(invitation, "collaborateur_id"));
    // Falls back from the account id to the identifier stored on the invitation.
    if (!compte) compte = compteParIdentifiant(comptes, texteDe(invitation, "identifiant"));
    if (!compte) return echec(Issue::introuvable, "Compte collaborateur associé introuvable.");
    if (!estActif(*compte)) return echec(Issue::interdit, "Ce compte collaborateur a été révoqué.");
    // The invitation is only reserved here; connecter marks the code sent with a login as
    // consumed.
    exiger(e.changerStatutInvitations(code, "reservee"));
    effacerEchecs(e, cles);
    return reussi({{"ok", true},
                   {"identifiant", texteDe(*compte, "identifiant")},
                   {"nom_complet", texteDe(*compte, "nom_complet")},
                   {"role", roleOuOperateur(*compte)},
                   {"premier_acces", vrai(*compte, "premier_acces")},
                   {"a_mot_de_passe", aMotDePasse(*compte)},
                   {"sel_hex", texteDe(*compte, "sel_hex")}});
  });
}

ReponseWifi CollaborationWifi::connecter(const json& corps, const std::string& adresse) {
  const std::string identifiant = enMinuscules(rogner(texteDe(corps, "identifiant")));
  const std::string codeInvite(rogner(texteDe(corps, "code_invite")));
  const std::string libelle = libelleAppareil(corps.value("device_label", json()));
  const std::int64_t maintenant = horloge_.maintenantMs();
  // Two counters apply: this address with this identifier, and this address alone, so failures
  // across many identifiers from one address also add up.
  const std::vector<std::string> cles = {cleEssaisAdresseCompte(adresse, identifiant),
                                         cleEssaisAdresse(adresse)};
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    if (auto attente = attenteEnCours(e, cles, maintenant)) return refus(Issue::nonAuthentifie, *attente);
    const auto echec = [&](std::string_view message) {
      compterEchec(e, cles, maintenant);
      return refus(Issue::nonAuthentifie, message);
    };
    const auto comptes = comptesDe(e);
    const json* trouve = compteParIdentifiant(comptes, identifiant);
    if (!trouve) return echec("Identifiant introuvable sur l'appareil maître.");
    json compte = *trouve;
    // A revoked account is refused without counting a failure.
    if (!estActif(compte))
      return refus(Issue::interdit, "Ce compte collaborateur a été révoqué par le Propriétaire.");
    const std::string pin = texteDe(corps, "pin_hash_hex");
    // An empty PIN is refused before any comparison, and comparisons run in constant time. A
    // password is required only when the account has one.
    if (pin.empty() || !securite::egauxEnTempsConstant(pin, texteDe(compte, "pin_hash_hex")))
      return echec("Code PIN incorrect.");
    if (aMotDePasse(compte) && !securite::egauxEnTempsConstant(texteDe(corps, "mot_de_passe_hash_hex"),
                                                               texteDe(compte, "mot_de_passe_hash_hex")))
      return echec("Mot de passe incorrect.");
    // On first access the new salt and hashes replace the old ones. All three must be present, or
    // the login is refused as invalid without counting a failure. The account change and its
    // journal entry are written before the session is created.
    if (vrai(compte, "premier_acces")) {
      const std::string sel = texteDe(corps, "nouveau_sel_hex");
      const std::string nouveauPin = texteDe(corps, "nouveau_pin_hash_hex");
      const std::string nouveauMdp = texteDe(corps, "nouveau_mdp_hash_hex");
      if (sel.empty() || nouveauPin.empty() || nouveauMdp.empty())
        return refus(
            Issue::invalide,
            "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et "
            "votre nouveau PIN à 6 chiffres.");
      compte["sel_hex"] = sel;
      compte["pin_hash_hex"] = nouveauPin;
      compte["mot_de_passe_hash_hex"] = nouveauMdp;
      compte["premier_acces"] = false;
      exiger(e.ecrireEnregistrement(TableSimple::comptes, compte));
      // An account change like any other, under the collaborator who made it; the hashes stay out.
      exiger(e.journaliser(texteDe(compte, "identifiant"), kActionPersonnalisationAcces,
                           texteDe(compte, "identifiant"), "pin+mot_de_passe"));
    }
    // The invitation code sent with the login is marked consumed only after the credentials have
    // passed.
    if (!codeInvite.empty()) exiger(e.changerStatutInvitations(codeInvite, "consommee"));
    // The session is stored under the new token, and the token is returned in the answer.
    const std::string jeton = nouveauJeton();
    exiger(e.ecrireEnregistrement(TableSimple::sessions_wifi,
                                  nouvelleSession(jeton, compte, libelle, maintenant)));
    effacerEchecs(e, cles);
    return reussi({{"ok", true},
                   {"token", jeton},
                   {"compte", vuePublique(compte)},
                   {"structure", structureDe(e)},
                   {"revision", exiger(e.revisionDonnees())}});
  });
}

ReponseWifi CollaborationWifi::snapshot(const std::string& jeton, std::optional<std::int64_t> depuis) {
  const std::int64_t maintenant = horloge_.maintenantMs();
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    auto validee = valider(e, jeton, maintenant);
    if (auto* refusee = std::get_if<ReponseWifi>(&validee)) return std::move(*refusee);
    const json& compte = std::get<SessionValidee>(validee).compte;
    const std::int64_t revision = exiger(e.revisionDonnees());
    // When the phone's revision equals the current one, only "inchange" is sent back and no table
    // is read.
    if (depuis && *depuis == revision)
      return reussi({{"ok", true}, {"inchange", true}, {"revision", revision}});
    // Records are joined as stored: a host of thousands of records is not parsed at every read.
    std::string corps = R"({"ok":true,"revision":)" + std::to_string(revision) + R"(,"structure":)" +
                        structureDe(e).dump() + R"(,"compte":)" + vuePublique(compte).dump() +
                        R"(,"tables":{)";
    // Tables are keyed by their name, each as the JSON text lireTableJson returns, joined with
    // commas in catalogue order. The body is assembled as text, so each table text must itself be
    // valid JSON.
    bool premiere = true;
    for (const ModuleMagasin& module : magasin_.catalogue().modules) {
      if (!premiere) corps += ',';
      premiere = false;
      corps += json(module.table).dump() + ':' + exiger(e.lireTableJson(module.table, true));
    }
    // Tombstones close every full snapshot.
    corps += R"(},"tombstones":)" + exiger(e.lireTombstones()).dump() + '}';
    return {Issue::reussi, std::move(corps)};
  });
}

ReponseWifi CollaborationWifi::muter(const std::string& jeton, const json& mutation) {
  const std::int64_t maintenant = horloge_.maintenantMs();
  const std::string type = texteDe(mutation, "type");
  const std::string table = texteDe(mutation, "table");
  const std::string opUuid = texteDe(mutation, "op_uuid");
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    // Checks run in order: session, role, parameters, table, then replay of op_uuid. A reader, or
    // an operator's delete, is therefore refused even for an operation already applied.
    auto validee = valider(e, jeton, maintenant);
    if (auto* refusee = std::get_if<ReponseWifi>(&validee)) return std::move(*refusee);
    const json& compte = std::get<SessionValidee>(validee).compte;
    // A missing role means reader here, so an account without a role cannot write.
    const std::string role = texteDe(compte, "role").empty() ? "lecteur" : texteDe(compte, "role");
    const std::string auteur =
        texteDe(compte, "identifiant").empty() ? "collab" : texteDe(compte, "identifiant");
    if (role == "lecteur")
      return refus(Issue::interdit, "Rôle Lecteur : accès strictement en lecture seule.");
    if (type == "delete" && role == "operateur")
      return refus(Issue::interdit,
                   "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire.");
    if (table.empty() || opUuid.empty())
      return refus(Issue::invalide, "Paramètres de mutation incomplets (table/op_uuid).");
    // Only the five module tables: accounts, settings and the journal are never a phone's to write.
    if (!moduleDeTable(magasin_, table)) return refus(Issue::invalide, "Table inconnue.");
    // An op_uuid already recorded is answered as success without being applied again, so a resent
    // operation does not repeat its change.
    if (exiger(e.lireEnregistrement(TableSimple::operations_wifi, opUuid)))
      return reussi({{"ok", true}, {"idempotent", true}, {"revision", exiger(e.revisionDonnees())}});

    json reponse = {{"ok", true}};
    if (type == "upsert") {
      const auto record = mutation.find("record");
      if (record == mutation.end() || !record->is_object())
        return refus(Issue::invalide, "Enregistrement manquant.");
      const std::string id = texteDe(*record, "id");
      if (id.empty()) return refus(Issue::invalide, "Identifiant d'enregistrement manquant.");
      const auto donnee = versionDeBase(mutation);
      if (!donnee) return refus(Issue::invalide, kRefusVersion);
      const std::optional<std::int64_t> base = *donnee;
      const auto existante = exiger(e.lireFiche(table, id));
      // A conflict needs four things: an existing record, a sent base version, no "force", and a
      // base older than the stored version. Base 3 against stored 4 returns the stored record
      // under "current". A new record, or one sent with "force", is written over.
      if (existante && base && !vrai(mutation, "force") && *base < versionCourante(*existante))
        return {Issue::conflit, json{{"ok", false},
                                     {"conflit", true},
                                     {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                     {"current", *existante},
                                     {"revision", exiger(e.revisionDonnees())}}
                                    .dump()};
      json valeurs = *record;
      // The op_uuid is stored inside the record's values.
      valeurs["op_uuid"] = opUuid;
      // A value of the wrong type for its field is the sender's fault, refused as the host refuses it;
      // any later failure is the store's and rolls the whole route back.
      const CatalogueMagasin& catalogue = magasin_.catalogue();
      // The type check runs only when the store's catalogue supplies one.
      if (catalogue.refusDeType)
        if (auto refusType = catalogue.refusDeType(*moduleDeTable(magasin_, table), valeurs))
          return refus(Issue::invalide, *refusType);
      // A record with no base version is passed base 0.
      reponse["record"] = exiger(e.enregistrerFicheDepuis(table, valeurs, auteur, base.value_or(0)));
    } else if (type == "delete") {
      const std::string id = texteDe(mutation, "id");
      if (id.empty()) return refus(Issue::invalide, "Identifiant à supprimer manquant.");
      exiger(e.supprimerFiches(table, {id}, auteur));
    } else {
      return refus(Issue::invalide, "Type de mutation inconnu.");
    }
    // The operation is recorded after it is applied, in the same transaction, which is what the
    // replay check above reads.
    exiger(e.ecrireEnregistrement(TableSimple::operations_wifi, {{"id", opUuid},
                                                                 {"type", type},
                                                                 {"table", table},
                                                                 {"utilisateur", auteur},
                                                                 {"applique_le_ms", maintenant}}));
    reponse["revision"] = exiger(e.revisionDonnees());
    return reussi(reponse);
  });
}

// Always answers ok, even for an empty or unknown token. The session is revoked only when its
// stored token matches in constant time.
ReponseWifi CollaborationWifi::deconnecter(const std::string& jeton) {
  return enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    if (!jeton.empty()) {
      auto session = exiger(e.lireEnregistrement(TableSimple::sessions_wifi, cleDeSession(jeton)));
      if (session && securite::egauxEnTempsConstant(texteDe(*session, "token"), jeton)) {
        (*session)["revoquee"] = true;
        exiger(e.ecrireEnregistrement(TableSimple::sessions_wifi, *session));
      }
    }
    return reussi({{"ok", true}});
  });
}

// Runs a full validation in its own transaction, committing the session's update. Returns nullopt
// on success and the refusal otherwise.
std::optional<ReponseWifi> CollaborationWifi::verifierSession(const std::string& jeton) {
  const std::int64_t maintenant = horloge_.maintenantMs();
  ReponseWifi reponse = enTransaction(magasin_, [&](Ecriture& e) -> ReponseWifi {
    auto validee = valider(e, jeton, maintenant);
    if (auto* refusee = std::get_if<ReponseWifi>(&validee)) return std::move(*refusee);
    return reussi({{"ok", true}});
  });
  if (reponse.issue == Issue::reussi) return std::nullopt;
  return reponse;
}

std::variant<DocumentWifi, ReponseWifi> CollaborationWifi::document(const std::string& jeton,
                                                                    const json& corps) {
  if (auto refusee = verifierSession(jeton)) return std::move(*refusee);
  // Drawn outside any transaction: a long document does not keep the other phones waiting.
  const auto requete = corps.find("requete");
  // A missing "requete" passes null to genererPdf, and its failure becomes an invalid-request
  // refusal. The file name goes through nomDocumentPdf.
  auto pdf = documents::genererPdf(requete != corps.end() ? *requete : json());
  if (!pdf) return refus(Issue::invalide, pdf.message());
  return DocumentWifi{std::move(pdf).valeur().octets, nomDocumentPdf(texteDe(corps, "nom_fichier"))};
}

// Unlike the routes, store failures come back as the Resultat's failure rather than as an answer.
// Only sessions whose account exists and is active, and which sessionActive accepts now, are
// listed.
Resultat<json> CollaborationWifi::sessionsActives() {
  const std::int64_t maintenant = horloge_.maintenantMs();
  return magasin_.transaction<json>([&](Ecriture& e) -> Resultat<json> {
    auto sessions = e.listerEnregistrements(TableSimple::sessions_wifi);
    if (!sessions) return sessions.echec();
    auto comptes = e.listerEnregistrements(TableSimple::comptes);
    if (!comptes) return comptes.echec();
    json actives = json::array();
    for (json& session : std::move(sessions).valeur()) {
      const json* compte = compteParId(comptes.valeur(), texteDe(session, "compte_id"));
      if (compte && estActif(*compte) && sessionActive(session, maintenant))
        actives.push_back(vueSession(std::move(session)));
    }
    return actives;
  });
}

// Reads outside any transaction. Reports the end of the shared wrong-code wait only while it is
// still in the future.
Resultat<std::optional<std::int64_t>> CollaborationWifi::codesSuspendusJusqua() {
  auto stocke = magasin_.lireEnregistrement(TableSimple::essais_wifi, kCleCodesFaux);
  if (!stocke) return stocke.echec();
  const std::int64_t fin = stocke.valeur() ? essaisDe(*stocke.valeur()).bloqueJusquMs : 0;
  return fin > horloge_.maintenantMs() ? std::optional(fin) : std::nullopt;
}

// An empty token, or a token with no matching session, returns Rien with no journal entry. The
// journal gets the session's identifier and device label, and only the first ten characters of the
// token.
Resultat<Rien> CollaborationWifi::revoquer(const std::string& jeton, const std::string& acteur) {
  if (jeton.empty()) return Rien{};
  return magasin_.transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
    auto stockee = e.lireEnregistrement(TableSimple::sessions_wifi, cleDeSession(jeton));
    if (!stockee) return stockee.echec();
    if (!stockee.valeur() || !securite::egauxEnTempsConstant(texteDe(*stockee.valeur(), "token"), jeton))
      return Rien{};
    json session = *stockee.valeur();
    session["revoquee"] = true;
    if (auto ecrit = e.ecrireEnregistrement(TableSimple::sessions_wifi, session); !ecrit) return ecrit;
    auto entree = e.journaliser(
        acteur, "REVOCATION_APPAREIL_WIFI",
        texteDe(session, "identifiant") + " (" + texteDe(session, "device_label") + ")", jeton.substr(0, 10));
    if (!entree) return entree.echec();
    return Rien{};
  });
}

}  // namespace velorin::collab
