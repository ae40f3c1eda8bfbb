/*
 * Registers the team screen's invitation commands and a general QR-image command on the registry.
 * Each invitation handler captures the host by reference, so the host must outlive the registry.
 * Invitation results pass through valeurOuRefus before being returned.
 */
#include "shell/commandes/equipe/commandes_equipe.hpp"

#include "core/qr/code_qr.hpp"
#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

// The size the team screen draws the invitation's symbol for.
constexpr int kTailleQrInvitation = 200;

json creerInvitation(securite::PosteHote& poste, const json& args) {
  json invitation = valeurOuRefus(
      poste.invitations().creer(texteRequis(args, "compte_id"), texteOptionnel(args, "adresse_base")));
  // The symbol encodes the invitation's lien_local, so that field must be a string; a missing or
  // non-string value makes nlohmann's get throw.
  invitation["qr"] = qr::imageQr(invitation["lien_local"].get<std::string>(), kTailleQrInvitation);
  return invitation;
}

json codeQr(const json& args) {
  // 220 is the default, and 16 and 4096 are the bounds handed to entierOptionnel.
  const auto taille = entierOptionnel(args, "taille", 220, 16, 4096);
  return qr::imageQr(texteRequis(args, "texte"), static_cast<int>(taille));
}

}  // namespace

void enregistrerCommandesEquipe(Registre& registre, securite::PosteHote& poste) {
  registre.ajouter("creer_invitation", Droit::GererEquipe,
                   [&poste](const Acteur&, const json& args) { return creerInvitation(poste, args); });
  registre.ajouter("lire_invitations", Droit::GererEquipe, [&poste](const Acteur&, const json&) {
    return valeurOuRefus(poste.invitations().lire());
  });
  registre.ajouter("valider_invitation", Droit::GererEquipe, [&poste](const Acteur&, const json& args) {
    return json(valeurOuRefus(poste.invitations().validerAMain(texteRequis(args, "code"))));
  });
  // code_qr needs only Droit::Lire and never touches the host, unlike the three GererEquipe
  // commands above.
  registre.ajouter("code_qr", Droit::Lire, [](const Acteur&, const json& args) { return codeQr(args); });
}

}  // namespace velorin::shell
