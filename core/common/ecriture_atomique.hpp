#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/common/resultat.hpp"

namespace velorin {

// Receives a file's bytes piece by piece, in order.
using EcrireOctets = std::function<void(std::string_view)>;
// Makes a file's bytes into `ecrire`, so a large file is never held whole; false when it could
// not make them.
using ProduireOctets = std::function<bool(const EcrireOctets& ecrire)>;

// Every file the application writes goes through here, so a file is whole under its name or not
// there at all. The bytes go to a temporary file in the same folder, named
// ".<name>.<16 hex digits>.partiel" so that it never passes for the document; it is flushed to
// the disk, renamed over the final name, and the folder is flushed in turn: a success survives a
// power cut, and a failure, a kill included, never leaves anything under the final name. A
// failure removes the temporary file; one left by a killed process is removed by the next write
// into its folder. A final name that is a symbolic link or a junction is refused, never followed.
// The folder and its missing parents are created.
// Failures: "Création dossier impossible : <phrase>" or "Écriture fichier impossible : <phrase>",
// the phrase of erreur_fichier.hpp.
Resultat<Rien> ecrireFichierAtomique(const std::filesystem::path& chemin, const ProduireOctets& produire);
Resultat<Rien> ecrireFichierAtomique(const std::filesystem::path& chemin, std::string_view octets);

// Removes from `dossier` the temporary files of writers that no longer run; those still being
// written are left alone.
void nettoyerTemporairesAbandonnes(const std::filesystem::path& dossier);

// Whether a file name is one of the temporary names above.
bool estNomTemporaire(std::string_view nom);

}  // namespace velorin
