/*
 * Issues and checks six-digit invitation codes for collaborator accounts. creer draws a code for
 * an active, non-owner account, stamps it with an expiry kDureeInvitationMs ahead and stores it
 * with the status "active". refusInvitation is the shared check of status, expiry and code:
 * invitationValablePourCompte adds that the code must belong to the given account, and
 * validerAMain marks a matching invitation "consommee" and journals it. Each lookup and status
 * change runs inside one store transaction.
 */
#include "core/securite/invitations.hpp"

#include <algorithm>
#include <cstdio>

#include "core/champs/espaces.hpp"
#include "core/common/aleatoire.hpp"
#include "core/common/texte_de.hpp"
#include "core/securite/comptes.hpp"
#include "core/store/magasin.hpp"

namespace velorin::securite {
namespace {

using JsonR = Resultat<nlohmann::json>;

std::int64_t entierDe(const nlohmann::json& objet, std::string_view cle) {
  const auto trouve = objet.find(cle);
  // A missing or non-integer value reads as 0, so such an invitation is treated as expired by
  // refusInvitation.
  return trouve != objet.end() && trouve->is_number_integer() ? trouve->get<std::int64_t>() : 0;
}

bool sixChiffres(std::string_view texte) {
  return texte.size() == 6 &&
         std::all_of(texte.begin(), texte.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::uint32_t nombreAleatoire() {
  // Four random bytes assembled most significant first: 00 0F 42 40 gives 1 000 000.
  const auto octets = octetsAleatoires(4);
  return (std::uint32_t{octets[0]} << 24) | (std::uint32_t{octets[1]} << 16) |
         (std::uint32_t{octets[2]} << 8) | std::uint32_t{octets[3]};
}

}  // namespace

std::string codeInvitation(std::uint32_t aleatoire) {
  char code[7];
  // Keeps the last six decimal digits, zero-padded: 1 234 567 gives "234567" and 42 gives
  // "000042"; the buffer holds six digits and the terminator.
  std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(aleatoire % 1'000'000));
  return code;
}

std::string lienInvitation(std::string_view adresseBase, std::string_view code) {
  while (!adresseBase.empty() && adresseBase.back() == '/') adresseBase.remove_suffix(1);
  return std::string(adresseBase) + "/rejoindre-equipe?invite=" + std::string(code);
}

nlohmann::json nouvelleInvitation(const nlohmann::json& compte, std::string_view adresseBase,
                                  std::int64_t maintenantMs, const std::string& code) {
  const std::int64_t expire = maintenantMs + kDureeInvitationMs;
  return {{"code", code},
          {"collaborateur_id", texteDe(compte, "id")},
          {"identifiant", texteDe(compte, "identifiant")},
          {"nom_complet", texteDe(compte, "nom_complet")},
          {"telephone_whatsapp", texteDe(compte, "telephone_whatsapp")},
          {"lien_local", lienInvitation(adresseBase, code)},
          {"cree_le", instantIso(maintenantMs)},
          {"expire_le", instantIso(expire)},
          {"expire_le_ms", expire},
          {"statut", "active"}};
}

std::optional<std::string> refusInvitation(const nlohmann::json& invitation, std::string_view codeSaisi,
                                           std::int64_t maintenantMs) {
  const std::string statut = texteDe(invitation, "statut");
  if (statut == "annulee") return "Cette invitation a été annulée.";
  if (statut == "consommee") return "Cette invitation a déjà été utilisée.";
  // Status is checked before expiry, so a cancelled code reports its cancellation even once
  // expired; the test is strict, so at exactly expire_le_ms the invitation still passes.
  if (maintenantMs > entierDe(invitation, "expire_le_ms"))
    return "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.";
  // The typed code is trimmed before comparing, so " 042517 " matches "042517".
  if (texteDe(invitation, "code") != rogner(codeSaisi)) return "Code d'invitation incorrect.";
  return std::nullopt;
}

JsonR invitationValablePourCompte(Ecriture& e, std::string_view code, std::string_view compteId,
                                  std::int64_t maintenantMs) {
  auto invitations = e.listerInvitations();
  if (!invitations) return invitations.echec();
  const std::string_view saisi = rogner(code);
  for (const nlohmann::json& invitation : invitations.valeur()) {
    if (texteDe(invitation, "code") != saisi) continue;
    // The first invitation carrying the code decides: if it belongs to another account the search
    // stops with a wrong-code refusal.
    if (texteDe(invitation, "collaborateur_id") != compteId)
      return JsonR::echec("Code d'invitation incorrect.");
    if (auto refus = refusInvitation(invitation, saisi, maintenantMs)) return JsonR::echec(*refus);
    return invitation;
  }
  return JsonR::echec("Code d'invitation introuvable sur l'appareil maître.");
}

JsonR Invitations::creer(const std::string& compteId, std::string_view adresseBase) {
  return magasin_.transaction<nlohmann::json>([&](Ecriture& e) -> JsonR {
    auto compte = e.lireEnregistrement(TableSimple::comptes, compteId);
    if (!compte) return compte.echec();
    // The owner is answered as not found, so no invitation is ever issued for it.
    if (!compte.valeur() || estProprietaire(*compte.valeur()))
      return JsonR::echec("Collaborateur introuvable sur cet appareil.");
    if (!estActif(*compte.valeur())) return JsonR::echec("Ce compte a été révoqué par le Propriétaire.");
    nlohmann::json invitation = nouvelleInvitation(*compte.valeur(), adresseBase, horloge_.maintenantMs(),
                                                   codeInvitation(nombreAleatoire()));
    // Stored in the same transaction that read the account, so a revocation cannot slip between
    // the check and the write.
    if (auto r = e.ajouterInvitation(invitation); !r) return r.echec();
    return invitation;
  });
}

JsonR Invitations::lire() {
  auto invitations = magasin_.listerInvitations();
  if (!invitations) return invitations.echec();
  return nlohmann::json(std::move(invitations).valeur());
}

Resultat<std::string> Invitations::validerAMain(std::string_view saisie) {
  using TexteR = Resultat<std::string>;
  const std::string code(rogner(saisie));
  // The format is checked before any transaction is opened.
  if (!sixChiffres(code)) return TexteR::echec("Saisissez le code d'invitation à 6 chiffres.");
  return magasin_.transaction<std::string>([&](Ecriture& e) -> TexteR {
    auto invitations = e.listerInvitations();
    if (!invitations) return invitations.echec();
    const auto& liste = invitations.valeur();
    const auto trouvee = std::find_if(liste.begin(), liste.end(),
                                      [&](const nlohmann::json& i) { return texteDe(i, "code") == code; });
    if (trouvee == liste.end())
      return TexteR::echec("Aucun code d'invitation correspondant trouvé sur cet appareil maître.");
    if (auto refus = refusInvitation(*trouvee, code, horloge_.maintenantMs())) return TexteR::echec(*refus);
    // The status change shares the transaction with the check, so two validations of one code
    // cannot both see it active.
    if (auto r = e.changerStatutInvitations(code, "consommee"); !r) return r.echec();
    const std::string identifiant = texteDe(*trouvee, "identifiant");
    // The entry names the invited identifiant as the actor, with "15min_ok" as its detail.
    if (auto r = e.journaliser(identifiant, "INVITATION_VALIDEE", code, "15min_ok"); !r) return r.echec();
    return "Invitation " + code + " vérifiée et validée pour " + texteDe(*trouvee, "nom_complet") + " (" +
           identifiant + "). Ce collaborateur peut se connecter.";
  });
}

}  // namespace velorin::securite
