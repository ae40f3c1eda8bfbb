/*
 * Turns the page's JSON request into a RequeteDocument, checking each member's presence and shape
 * as it is read. Small readers either return a value or throw a Refus whose French sentence names
 * the offending member by its path, such as lignes[2] or structure.niveaux[0]. requete reads the
 * members in a fixed order and stops at the first refusal. lireRequete catches that Refus at the
 * boundary and returns it as an Echec.
 */
#include "core/documents/requete_document.hpp"

#include <cmath>
#include <utility>

namespace velorin::documents {
namespace {

using nlohmann::json;

// Thrown inside the reader only, caught at its door: the reading code stays a straight line.
struct Refus {
  // The complete French sentence that becomes the Echec's message, built by manquant or malForme
  // or written directly for a non-object request.
  std::string message;
};

// Reports a required member that is absent or null; it never returns, so callers go on as if the
// value were there.
[[noreturn]] void manquant(const std::string& nom) {
  throw Refus{"Requête de document incomplète : le membre « " + nom + " » manque."};
}

// regle finishes the sentence after the path: nom "titre" with regle "doit être un texte" reads «
// titre » doit être un texte.
[[noreturn]] void malForme(const std::string& nom, const std::string& regle) {
  throw Refus{"Requête de document mal formée : le membre « " + nom + " » " + regle + "."};
}

// An optional member reads as absent when it is null too: the page's serializer writes both.
const json* membre(const json& objet, const std::string& nom) {
  const auto trouve = objet.find(nom);
  return trouve == objet.end() || trouve->is_null() ? nullptr : &*trouve;
}

// A null member counts as missing here too, because the lookup goes through membre.
const json& requis(const json& objet, const std::string& nom) {
  const json* valeur = membre(objet, nom);
  if (!valeur) manquant(nom);
  return *valeur;
}

// nom is the path shown in the message, not the key looked up, which is why callers pass paths
// such as structure.niveaux[1].
std::string texte(const json& valeur, const std::string& nom) {
  if (!valeur.is_string()) malForme(nom, "doit être un texte");
  return valeur.get<std::string>();
}

// nom is the key looked up and chemin the path reported; an absent or null member gives an empty
// string, but a present non-text member still refuses.
std::string texteOptionnel(const json& objet, const std::string& nom, const std::string& chemin) {
  const json* valeur = membre(objet, nom);
  return valeur ? texte(*valeur, chemin) : std::string();
}

bool booleen(const json& valeur, const std::string& nom) {
  if (!valeur.is_boolean()) malForme(nom, "doit être un booléen");
  return valeur.get<bool>();
}

const json& liste(const json& valeur, const std::string& nom) {
  if (!valeur.is_array()) malForme(nom, "doit être une liste");
  return valeur;
}

// Path of a list element for messages: nom "lignes" with indice 2 gives lignes[2].
std::string nomElement(const std::string& nom, std::size_t indice) {
  return nom + "[" + std::to_string(indice) + "]";
}

// Cells were formatted by the page; null is an absent value, an empty cell.
Ligne ligneDeTextes(const json& valeur, const std::string& nom, std::size_t colonnes) {
  Ligne ligne;
  for (const json& cellule : liste(valeur, nom)) {
    // The index in the path is the count of cells already pushed, which equals this cell's
    // position because every cell pushes exactly one entry.
    ligne.push_back(cellule.is_null() ? std::string() : texte(cellule, nomElement(nom, ligne.size())));
  }
  // The count is checked only after every cell has been read, so a cell of the wrong type is
  // reported first; with 3 headers, a row of 4 cells ends with "et en a 4".
  if (ligne.size() != colonnes) {
    malForme(nom, "doit avoir " + std::to_string(colonnes) + " cellules, une par en-tête, et en a " +
                      std::to_string(ligne.size()));
  }
  return ligne;
}

AlignementH alignementH(const json& valeur, const std::string& nom) {
  const std::string h = texte(valeur, nom);
  if (h == "left") return AlignementH::gauche;
  if (h == "center") return AlignementH::centre;
  if (h == "right") return AlignementH::droite;
  // malForme never returns, so no value is needed after the last test.
  malForme(nom, "doit valoir « left », « center » ou « right »");
}

AlignementV alignementV(const json& valeur, const std::string& nom) {
  const std::string v = texte(valeur, nom);
  if (v == "top") return AlignementV::haut;
  if (v == "middle") return AlignementV::milieu;
  if (v == "bottom") return AlignementV::bas;
  malForme(nom, "doit valoir « top », « middle » ou « bottom »");
}

// Any spacing other than the two named ones counts as the normal one.
Densite densite(const json& valeur, const std::string& nom) {
  // The value must still be a text; only its content is read leniently.
  const std::string d = texte(valeur, nom);
  if (d == "compact") return Densite::compact;
  if (d == "confort") return Densite::confort;
  return Densite::normal;
}

AlignementCellule alignementCellule(const json& valeur, const std::string& nom) {
  AlignementCellule cellule;
  // A null entry leaves all three settings unset, so the column and then the table decide them.
  if (valeur.is_null()) return cellule;
  if (!valeur.is_object()) malForme(nom, "doit être un objet {h, v, pad}");
  if (const json* h = membre(valeur, "h")) cellule.h = alignementH(*h, nom + ".h");
  if (const json* v = membre(valeur, "v")) cellule.v = alignementV(*v, nom + ".v");
  if (const json* pad = membre(valeur, "pad")) cellule.pad = densite(*pad, nom + ".pad");
  return cellule;
}

std::vector<AlignementCellule> alignementsLigne(const json& valeur, const std::string& nom) {
  std::vector<AlignementCellule> ligne;
  for (const json& cellule : liste(valeur, nom)) {
    // Unlike ligneDeTextes, the length of this list is not compared with the number of headers.
    ligne.push_back(alignementCellule(cellule, nomElement(nom, ligne.size())));
  }
  return ligne;
}

Identite identite(const json& valeur) {
  if (!valeur.is_object()) malForme("structure", "doit être un objet");
  Identite id;
  // Optional texts of the structure object, reported under structure.<name>.
  const auto champ = [&](const char* nom) {
    return texteOptionnel(valeur, nom, std::string("structure.") + nom);
  };
  // An absent or null flag reads as false; a present non-boolean refuses.
  const auto option = [&](const char* nom) {
    const json* v = membre(valeur, nom);
    return v && booleen(*v, std::string("structure.") + nom);
  };
  id.nomOrganisme = champ("nomOrganisme");
  if (const json* niveaux = membre(valeur, "niveaux")) {
    for (const json& niveau : liste(*niveaux, "structure.niveaux")) {
      id.niveaux.push_back(texte(niveau, nomElement("structure.niveaux", id.niveaux.size())));
    }
  }
  id.mentionsDroite = champ("mentionsDroite");
  id.afficherLogo = option("afficherLogo");
  id.logoDataUrl = champ("logoDataUrl");
  id.apposerSignature = option("apposerSignature");
  id.signatureDataUrl = champ("signatureDataUrl");
  id.apposerCachet = option("apposerCachet");
  id.cachetDataUrl = champ("cachetDataUrl");
  id.villeSignature = champ("villeSignature");
  id.signataireTitre = champ("signataireTitre");
  id.signataireNom = champ("signataireNom");
  id.signataireFonction = champ("signataireFonction");
  return id;
}

RequeteDocument requete(const json& j) {
  // This refusal names no member, so it is thrown directly rather than through malForme.
  if (!j.is_object()) throw Refus{"Requête de document mal formée : un objet JSON est attendu."};
  RequeteDocument r;
  r.titre = texte(requis(j, "titre"), "titre");
  r.reference = texteOptionnel(j, "reference", "reference");
  r.dateDocument = texte(requis(j, "dateDocument"), "dateDocument");
  r.structure = identite(requis(j, "structure"));
  for (const json& entete : liste(requis(j, "entetes"), "entetes")) {
    r.entetes.push_back(texte(entete, nomElement("entetes", r.entetes.size())));
  }
  // Checked after the loop, because an empty array passes liste.
  if (r.entetes.empty()) malForme("entetes", "doit contenir au moins un en-tête");
  // Every data row and the totals row must have exactly this many cells.
  const std::size_t colonnes = r.entetes.size();
  for (const json& ligne : liste(requis(j, "lignes"), "lignes")) {
    r.lignes.push_back(ligneDeTextes(ligne, nomElement("lignes", r.lignes.size()), colonnes));
  }
  if (const json* totaux = membre(j, "ligneTotaux"))
    r.ligneTotaux = ligneDeTextes(*totaux, "ligneTotaux", colonnes);
  // Required, but its length is not compared with the number of columns.
  for (const json& a : liste(requis(j, "alignements"), "alignements")) {
    r.alignements.push_back(alignementH(a, nomElement("alignements", r.alignements.size())));
  }
  if (const json* a = membre(j, "alignementsEntetes"))
    r.alignementsEntetes = alignementsLigne(*a, "alignementsEntetes");
  if (const json* a = membre(j, "alignementsCellules")) {
    for (const json& ligne : liste(*a, "alignementsCellules")) {
      r.alignementsCellules.push_back(
          alignementsLigne(ligne, nomElement("alignementsCellules", r.alignementsCellules.size())));
    }
  }
  if (const json* d = membre(j, "densiteTableau")) r.densiteTableau = densite(*d, "densiteTableau");
  if (const json* l = membre(j, "largeursColonnes")) {
    for (const json& largeur : liste(*l, "largeursColonnes")) {
      const std::string nom = nomElement("largeursColonnes", r.largeursColonnes.size());
      // get<double> also reads JSON integers; infinite, NaN and negative values refuse, while zero
      // is accepted.
      if (!largeur.is_number() || !std::isfinite(largeur.get<double>()) || largeur.get<double>() < 0) {
        malForme(nom, "doit être un nombre positif");
      }
      r.largeursColonnes.push_back(largeur.get<double>());
    }
  }
  r.signable = booleen(requis(j, "signable"), "signable");
  // An absent or null orientation keeps portrait; only the two exact texts are accepted.
  if (const json* o = membre(j, "orientation")) {
    const std::string orientation = texte(*o, "orientation");
    if (orientation == "landscape") {
      r.orientation = Orientation::paysage;
    } else if (orientation != "portrait") {
      malForme("orientation", "doit valoir « portrait » ou « landscape »");
    }
  }
  return r;
}

}  // namespace

// Only Refus is caught and turned into an Echec carrying its sentence.
Resultat<RequeteDocument> lireRequete(const nlohmann::json& json) {
  try {
    return requete(json);
  } catch (const Refus& refus) {
    return Echec{refus.message};
  }
}

}  // namespace velorin::documents
