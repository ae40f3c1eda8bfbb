/*
 * Registers the commands for first launch, unlocking, locking, the lock screen's account list and
 * the team's accounts. Each command is a lambda that holds a reference to the PosteHote, so the
 * post must outlive the registry. Setup and unlock do not return their own results: they re-read
 * the session and answer with the same state that etat_application gives, so the page can choose
 * its screen from any of the three replies. Team commands need Droit::GererEquipe and receive the
 * acting account from the registry.
 */
#include "shell/commandes/securite/commandes_securite.hpp"

#include "shell/commandes/arguments.hpp"

namespace velorin::shell {
namespace {

// What the page needs to choose its first screen: the first-launch form, the lock screen or
// the frame with the rights of the unlocked account.
nlohmann::json etatApplication(securite::PosteHote& poste) {
  const bool initialise = valeurOuRefus(poste.session().initialise());
  auto acteur = valeurOuRefus(poste.session().acteurCourant());
  // With no current actor the session is locked: compte and permissions go out as null, and
  // initialise still tells the page whether the first-launch form or the lock screen comes first.
  if (!acteur) return {{"initialise", initialise}, {"compte", nullptr}, {"permissions", nullptr}};
  return {{"initialise", initialise},
          {"compte", acteur->compte},
          {"permissions", securite::enJson(acteur->permissions)}};
}

nlohmann::json initialiserAppareil(securite::PosteHote& poste, const nlohmann::json& args) {
  // Every field is read as optional here, so no required-field check is made at this layer; the
  // seven fields go to the team component in this fixed order.
  valeurOuRefus(poste.equipe().initialiserAppareil(
      {texteOptionnel(args, "identifiant"), texteOptionnel(args, "pin"), texteOptionnel(args, "paysCode"),
       texteOptionnel(args, "nomOrganisme"), texteOptionnel(args, "villeSignature"),
       texteOptionnel(args, "signataireNom"), texteOptionnel(args, "signataireFonction")}));
  // The reply is the re-read application state, not the result of the setup call, so the page
  // receives the same shape it gets from etat_application.
  return etatApplication(poste);
}

nlohmann::json deverrouiller(securite::PosteHote& poste, const nlohmann::json& args) {
  valeurOuRefus(
      poste.session().deverrouiller(texteOptionnel(args, "identifiant"), texteOptionnel(args, "pin")));
  // As after setup, the answer is the fresh state, which carries the unlocked account and its
  // permissions when the unlock succeeds.
  return etatApplication(poste);
}

nlohmann::json creerCollaborateur(securite::PosteHote& poste, const securite::Acteur& acteur,
                                  const nlohmann::json& args) {
  // A missing role becomes "operateur". The acting account is passed to the team component along
  // with the new account's fields.
  return valeurOuRefus(poste.equipe().creerCollaborateur(
      acteur, {texteOptionnel(args, "nom_complet"), texteOptionnel(args, "identifiant"),
               texteOptionnel(args, "mot_de_passe"), texteOptionnel(args, "pin"),
               texteOptionnel(args, "role", "operateur"), texteOptionnel(args, "telephone_whatsapp")}));
}

}  // namespace

void enregistrerCommandesSecurite(Registre& registre, securite::PosteHote& poste) {
  using securite::Acteur;
  using securite::Droit;
  // AVANT_DEVERROUILLAGE commands take only the arguments, with no Acteur, because no account may
  // be unlocked when they run.
  registre.ajouter("etat_application", AVANT_DEVERROUILLAGE,
                   [&poste](const nlohmann::json&) { return etatApplication(poste); });
  registre.ajouter("initialiser_appareil", AVANT_DEVERROUILLAGE,
                   [&poste](const nlohmann::json& args) { return initialiserAppareil(poste, args); });
  registre.ajouter("deverrouiller", AVANT_DEVERROUILLAGE,
                   [&poste](const nlohmann::json& args) { return deverrouiller(poste, args); });
  // Locking answers null whatever the session held, so a second lock gives the same reply.
  registre.ajouter("verrouiller", AVANT_DEVERROUILLAGE, [&poste](const nlohmann::json&) {
    poste.session().verrouiller();
    return nlohmann::json(nullptr);
  });
  // Open before unlock because the lock screen lists these accounts before anyone is signed in.
  registre.ajouter("comptes_verrouillage", AVANT_DEVERROUILLAGE, [&poste](const nlohmann::json&) {
    return valeurOuRefus(poste.equipe().comptesVerrouillage());
  });
  registre.ajouter("lire_comptes", Droit::GererEquipe, [&poste](const Acteur&, const nlohmann::json&) {
    return valeurOuRefus(poste.equipe().lireComptes());
  });
  registre.ajouter("creer_collaborateur", Droit::GererEquipe,
                   [&poste](const Acteur& acteur, const nlohmann::json& args) {
                     return creerCollaborateur(poste, acteur, args);
                   });
  registre.ajouter("changer_compte_actif", Droit::GererEquipe,
                   [&poste](const Acteur& acteur, const nlohmann::json& args) {
                     // Read in order, so that the first argument missing is the one named.
                     const std::string id = texteRequis(args, "id");
                     // Anything but a boolean is refused here, before the team component is
                     // reached.
                     const bool actif = booleenRequis(args, "actif");
                     return valeurOuRefus(poste.equipe().changerCompteActif(acteur, id, actif));
                   });
}

}  // namespace velorin::shell
