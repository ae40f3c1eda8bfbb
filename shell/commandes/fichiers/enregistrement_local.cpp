/*
 * Saves a document in two steps. emplacementDocument cleans the names and checks open-after before
 * any bytes exist. enregistrerDocument then builds the path, writes through the atomic writer and
 * may open the file. The byte-string overload wraps its bytes in a one-shot producer.
 */
#include "shell/commandes/fichiers/enregistrement_local.hpp"

#include "core/common/casse_ascii.hpp"
#include "core/common/chemin_utf8.hpp"
#include "core/common/ecriture_atomique.hpp"
#include "core/common/nettoyage_nom.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

namespace {

// Open-after is for the documents this product writes; anything else could be a program or
// a script the system would run.
bool ouvrableApres(const std::string& nomFichier) {
  // The last dot counts: "a.pdf.exe" yields ".exe" and is refused, "rapport.PDF" becomes ".pdf"
  // and passes, and a name without a dot is refused.
  const auto point = nomFichier.rfind('.');
  if (point == std::string::npos) return false;
  const std::string extension = enMinusculesAscii(nomFichier.substr(point));
  return extension == ".pdf" || extension == ".csv" || extension == ".json";
}

}  // namespace

EmplacementDocument emplacementDocument(std::string_view dossierApp, std::string_view nomFichier,
                                        bool ouvrirApres) {
  EmplacementDocument emplacement{nettoyerNom(dossierApp, kDossierParDefaut),
                                  nettoyerNom(nomFichier, kFichierParDefaut), ouvrirApres};
  // The check runs on the cleaned name, which is the name that will actually be written.
  if (ouvrirApres && !ouvrableApres(emplacement.nomFichier))
    throw ErreurCommande("Ouverture après enregistrement réservée aux fichiers PDF, CSV et JSON.");
  return emplacement;
}

std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                std::string_view octets) {
  // Only the view is captured, so the caller's buffer must stay valid while the writer runs this
  // producer.
  return enregistrerDocument(contexte, emplacement, [octets](const EcrireOctets& ecrire) {
    ecrire(octets);
    return true;
  });
}

std::string enregistrerDocument(const ContexteCommandes& contexte, const EmplacementDocument& emplacement,
                                const ProduireOctets& produire) {
  // The names are used as given, so they should come from emplacementDocument.
  const std::filesystem::path chemin =
      contexte.dossierDocuments / cheminUtf8(emplacement.dossierApp) / cheminUtf8(emplacement.nomFichier);
  if (auto ecrit = ecrireFichierAtomique(chemin, produire); !ecrit) throw ErreurCommande(ecrit.message());
  // Opening happens only after a successful write, and its result is discarded.
  if (emplacement.ouvrirApres) (void)contexte.ouvrirParDefaut(texteUtf8(chemin));
  return texteUtf8(chemin);
}

}  // namespace velorin::shell
