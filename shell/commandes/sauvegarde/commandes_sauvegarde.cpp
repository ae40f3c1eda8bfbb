/*
 * Registers the owner's backup commands, all requiring Droit::GererParametres: an export, and a
 * restore fed either whole or through a depot that is opened, filled piece by piece and then
 * consumed. One DepotsSauvegarde is built at registration, which empties its folder. Each depot
 * handler holds a copy of it, and every copy points at the same folder. The export and restore
 * handlers keep a reference to the ContexteCommandes, which must outlive the registry.
 */
#include "shell/commandes/sauvegarde/commandes_sauvegarde.hpp"

#include "core/catalogue/catalogue.hpp"
#include "core/common/base64.hpp"
#include "core/common/horloge.hpp"
#include "core/sauvegarde/sauvegarde.hpp"
#include "core/securite/poste_hote.hpp"
#include "shell/commandes/arguments.hpp"
#include "shell/commandes/fichiers/enregistrement_local.hpp"
#include "shell/commandes/sauvegarde/depot_sauvegarde.hpp"

namespace velorin::shell {

namespace {

// The name recorded as the restore's author; an empty identifier is recorded as "proprietaire".
std::string auteur(const securite::Acteur& acteur) {
  return acteur.identifiant.empty() ? "proprietaire" : acteur.identifiant;
}

// A failure before the file exists is the command's failure (the dialog stays open); once the
// file is being written, the outcome is the message either way, as for any saved file.
nlohmann::json exporterSauvegarde(const ContexteCommandes& contexte, const nlohmann::json& args) {
  // One instant serves both the export and the file name, so the two agree.
  const std::int64_t instant = HorlogeSysteme().maintenantMs();
  auto pret = sauvegarde::preparerExport(contexte.poste->magasin(), texteOptionnel(args, "phrase"), instant);
  if (!pret) throw ErreurCommande(pret.message());
  const EmplacementDocument emplacement =
      emplacementDocument(produit().nom, sauvegarde::nomFichierSauvegarde(instant), false);
  try {
    const std::string chemin = enregistrerDocument(
        contexte, emplacement, [&pret](const EcrireOctets& ecrire) { return pret.valeur().ecrire(ecrire); });
    return {{"chemin", chemin},
            {"message", "Sauvegarde chiffrée AES-256-GCM créée. Fichier enregistré dans : " + chemin}};
  } catch (const ErreurCommande& erreur) {
    // A write failure still counts as a successful command: chemin is null and the message
    // explains the failure.
    return {{"chemin", nullptr},
            {"message", std::string("Échec d'enregistrement Windows : ") + erreur.what()}};
  }
}

// From a depot the page filled piece by piece, or from the file's text sent whole (small files,
// older pages). A depot survives a wrong phrase, so another try sends nothing again.
nlohmann::json restaurerSauvegarde(const ContexteCommandes& contexte, const DepotsSauvegarde& depots,
                                   const securite::Acteur& acteur, const nlohmann::json& args) {
  const std::string phrase = texteOptionnel(args, "phrase");
  const std::string depot = texteOptionnel(args, "depot");
  // Without a depot, the text in "contenu" is restored directly. With one, fichierComplet refuses
  // a depot whose bytes have not all arrived.
  auto bilan = depot.empty() ? sauvegarde::restaurer(contexte.poste->magasin(), auteur(acteur),
                                                     texteOptionnel(args, "contenu"), phrase)
                             : sauvegarde::restaurerFichier(contexte.poste->magasin(), auteur(acteur),
                                                            depots.fichierComplet(depot), phrase);
  if (!bilan) throw ErreurCommande(bilan.message());
  if (!depot.empty()) depots.retirer(depot);
  return {{"tables", bilan.valeur().tables},
          {"fiches", bilan.valeur().fiches},
          {"structure", bilan.valeur().structure}};
}

}  // namespace

void enregistrerCommandesSauvegarde(Registre& registre, const ContexteCommandes& contexte) {
  const DepotsSauvegarde depots(contexte.dossierDonnees);
  // What a page left behind when it was closed during a transfer.
  depots.retirerTous();
  registre.ajouter("exporter_sauvegarde", securite::Droit::GererParametres,
                   [&contexte](const securite::Acteur&, const nlohmann::json& args) {
                     return exporterSauvegarde(contexte, args);
                   });
  registre.ajouter(
      "ouvrir_depot_sauvegarde", securite::Droit::GererParametres,
      [depots](const securite::Acteur&, const nlohmann::json& args) -> nlohmann::json {
        // The bound given here is 1024 times kTailleDepotMax, while ouvrir itself refuses anything
        // above kTailleDepotMax.
        return {{"depot", depots.ouvrir(entierOptionnel(args, "taille", 0, 0, kTailleDepotMax * 1024))}};
      });
  registre.ajouter("ajouter_depot_sauvegarde", securite::Droit::GererParametres,
                   [depots](const securite::Acteur&, const nlohmann::json& args) -> nlohmann::json {
                     const std::string depot = texteOptionnel(args, "depot");
                     // The position must equal the number of bytes already received. ajouter
                     // checks this against the file and answers the new length, where the next
                     // piece starts.
                     const std::int64_t position = entierOptionnel(args, "position", 0, 0, kTailleDepotMax);
                     // Each piece arrives as base64 text, and a decoding error refuses the piece
                     // before anything is written.
                     auto octets = decoderBase64(texteOptionnel(args, "contenuBase64"));
                     if (!octets) throw ErreurCommande(octets.message());
                     return {{"recu", depots.ajouter(depot, position, octets.valeur())}};
                   });
  registre.ajouter("restaurer_sauvegarde", securite::Droit::GererParametres,
                   [&contexte, depots](const securite::Acteur& acteur, const nlohmann::json& args) {
                     return restaurerSauvegarde(contexte, depots, acteur, args);
                   });
}

}  // namespace velorin::shell
