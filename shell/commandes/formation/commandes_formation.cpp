/*
 * Registers the training commands, each needing only Droit::Lire, as lambdas that forward to the
 * helpers here. Results are keyed by apprenantDe, so reading them and scoring a quiz both use the
 * account's full name, or its identifier when that name is empty. The handlers hold references to
 * the host device and to the ContexteCommandes, which must therefore outlive the registry.
 */
#include "shell/commandes/formation/commandes_formation.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/common/texte_de.hpp"
#include "core/formation/evaluation.hpp"
#include "core/formation/organisme.hpp"
#include "core/formation/titre.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"

namespace velorin::shell {
namespace {

using nlohmann::json;
using securite::Acteur;
using securite::Droit;

// Results belong to the learner's full name, so two accounts of one person share them.
std::string apprenantDe(const Acteur& acteur) {
  const std::string nom = texteDe(acteur.compte, "nom_complet");
  return nom.empty() ? acteur.identifiant : nom;
}

// Answers the learner key together with that learner's results and the store's compterFiches(true)
// count.
json lireFormation(securite::PosteHote& poste, const Acteur& acteur) {
  const std::string apprenant = apprenantDe(acteur);
  return {{"apprenant", apprenant},
          {"resultats", valeurOuRefus(formation::resultatsDe(poste.magasin(), apprenant))},
          {"fiches_entrainement", valeurOuRefus(poste.magasin().compterFiches(true))}};
}

json noterEvaluation(securite::PosteHote& poste, const Acteur& acteur, const json& args) {
  // The learner and the timestamp come from the host, not from the page. "bonnes" goes through
  // entierOptionnel with 0 and the bounds 0 and formation::kQuestions, and module_id and date are
  // required.
  const formation::Tentative tentative{
      apprenantDe(acteur), texteRequis(args, "module_id"),
      static_cast<int>(entierOptionnel(args, "bonnes", 0, 0, formation::kQuestions)),
      texteRequis(args, "date"), poste.magasin().horloge().maintenantMs()};
  const formation::Evaluation evaluation =
      valeurOuRefus(formation::enregistrerEvaluation(poste.magasin(), tentative));
  return {{"resultat", evaluation.resultat}, {"score", evaluation.score}};
}

// Fixed organisation details for the certificates. The logo, signature and stamp images are
// converted with dataUrlPng before being sent.
json organismeTitres() {
  const formation::Organisme& o = formation::organisme();
  return {{"nom", o.nom},
          {"slogan", o.slogan},
          {"support", o.support},
          {"ville", o.ville},
          {"signataireTitre", o.signataireTitre},
          {"signataireNom", o.signataireNom},
          {"logo", formation::dataUrlPng(o.logoPng)},
          {"signature", formation::dataUrlPng(o.signaturePng)},
          {"cachet", formation::dataUrlPng(o.cachetPng)}};
}

// Saved without opening, like the other documents, straight from the core to the documents folder.
json exporterTitre(const ContexteCommandes& contexte, const json& args) {
  // The certificate is rebuilt from the page's "titre" object and its PDF is generated in memory.
  // It is then written under the name nomFichierTitre gives, and a failure at any step refuses the
  // command.
  const formation::Titre titre = valeurOuRefus(formation::lireTitre(objetRequis(args, "titre")));
  const EmplacementDocument emplacement =
      emplacementDocument(produit().nom, formation::nomFichierTitre(titre), false);
  const documents::DocumentPdf pdf = valeurOuRefus(formation::genererTitrePdf(titre));
  const std::string chemin = enregistrerDocument(contexte, emplacement, pdf.octets);
  return {{"chemin", chemin}, {"message", "Fichier enregistré dans : " + chemin}};
}

}  // namespace

void enregistrerCommandesFormation(Registre& registre, const ContexteCommandes& contexte) {
  securite::PosteHote& poste = *contexte.poste;
  registre.ajouter("mode_formation", Droit::Lire,
                   [&poste](const Acteur&, const json&) { return poste.formation(); });
  // Switching the mode needs no more than the right to read. A missing "actif" turns the mode off,
  // and the answer is the state read back after the change.
  registre.ajouter("changer_mode_formation", Droit::Lire, [&poste](const Acteur&, const json& args) {
    poste.changerFormation(booleenOptionnel(args, "actif", false));
    return poste.formation();
  });
  registre.ajouter("lire_formation", Droit::Lire,
                   [&poste](const Acteur& acteur, const json&) { return lireFormation(poste, acteur); });
  registre.ajouter("noter_evaluation", Droit::Lire, [&poste](const Acteur& acteur, const json& args) {
    return noterEvaluation(poste, acteur, args);
  });
  registre.ajouter("organisme_titres", Droit::Lire,
                   [](const Acteur&, const json&) { return organismeTitres(); });
  registre.ajouter("exporter_titre_pdf", Droit::Lire,
                   [&contexte](const Acteur&, const json& args) { return exporterTitre(contexte, args); });
}

}  // namespace velorin::shell
