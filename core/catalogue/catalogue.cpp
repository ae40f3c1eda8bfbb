/*
 * Turns the compiled-in catalogue text into typed structures, once. catalogueJson parses the text
 * on its first call into a function-local static. produit and modules each build their own static
 * from that JSON on their first call, so later calls return references into the same objects. The
 * anonymous helpers map one JSON node to one structure each, with lireModule calling lireChamp,
 * valeurAuto, typeChamp and lireFormule. Lookups by id or table scan modules linearly and return
 * pointers that stay valid for the program's life.
 */
#include "core/catalogue/catalogue.hpp"

#include <stdexcept>

#include "core/catalogue/textes_embarques.hpp"

namespace velorin {
namespace {

using nlohmann::json;

// Maps a catalogue type name to the enum by a linear scan of eight pairs; names compare exactly,
// so "Texte" does not match "texte".
TypeChamp typeChamp(const std::string& nom) {
  static const std::pair<const char*, TypeChamp> types[] = {
      {"texte", TypeChamp::texte},   {"date", TypeChamp::date},        {"select", TypeChamp::select},
      {"entier", TypeChamp::entier}, {"montant", TypeChamp::montant},  {"calcule", TypeChamp::calcule},
      {"statut", TypeChamp::statut}, {"textarea", TypeChamp::textarea}};
  for (const auto& [texte, type] : types) {
    if (nom == texte) return type;
  }
  // The catalogue is a compiled-in constant checked by the tests: an unknown type is a build fault.
  throw std::logic_error("type de champ inconnu dans le catalogue : " + nom);
}

// An "auto" object with a "code" key yields a code whose prefix is that key's text. Any other
// "auto" value, even an empty object, yields today's date. Without "auto" there is no automatic
// value.
std::optional<ValeurAuto> valeurAuto(const json& champ) {
  if (!champ.contains("auto")) return std::nullopt;
  const json& a = champ.at("auto");
  if (a.contains("code")) return ValeurAuto{ValeurAuto::Sorte::code, a.at("code").get<std::string>()};
  return ValeurAuto{ValeurAuto::Sorte::dateDuJour, {}};
}

// Keys read with at() are required and throw when absent. Keys read with value() fall back to
// false, an empty list, or a null calcule tree.
Champ lireChamp(const json& j) {
  Champ c;
  c.cle = j.at("cle").get<std::string>();
  c.libelle = j.at("libelle").get<std::string>();
  c.type = typeChamp(j.at("type").get<std::string>());
  c.obligatoire = j.value("obligatoire", false);
  c.court = j.value("court", false);
  c.options = j.value("options", std::vector<std::string>{});
  c.valeurAuto = valeurAuto(j);
  c.calcule = j.value("calcule", json());
  return c;
}

// "somme" needs "champ" and "statut" needs "statut". Every other type name, unknown ones included,
// falls through to a count of all records.
FormuleIndicateur lireFormule(const json& j) {
  const std::string type = j.at("type").get<std::string>();
  if (type == "somme") return {FormuleIndicateur::Sorte::somme, j.at("champ").get<std::string>(), {}};
  if (type == "statut") return {FormuleIndicateur::Sorte::statut, {}, j.at("statut").get<std::string>()};
  return {FormuleIndicateur::Sorte::total, {}, {}};
}

// Every key here is required and at() throws when one is missing. The order of "champs" in the
// JSON becomes the form order. parametres and each example row are kept as raw JSON.
Module lireModule(const json& j) {
  Module m;
  m.id = j.at("id").get<std::string>();
  m.nom = j.at("nom").get<std::string>();
  m.nomCourt = j.at("nomCourt").get<std::string>();
  m.icone = j.at("icone").get<std::string>();
  m.table = j.at("table").get<std::string>();
  m.objetCentral = j.at("objetCentral").get<std::string>();
  for (const json& c : j.at("champs")) m.champs.push_back(lireChamp(c));
  m.colonnes = j.at("colonnes").get<std::vector<std::string>>();
  m.triDefaut = {j.at("triDefaut").at("colonne").get<std::string>(),
                 j.at("triDefaut").at("sens").get<std::string>()};
  for (const json& i : j.at("indicateurs")) {
    m.indicateurs.push_back(
        {i.at("libelle").get<std::string>(), i.at("estMontant").get<bool>(), lireFormule(i.at("formule"))});
  }
  for (const json& d : j.at("documents")) {
    m.documents.push_back({d.at("id").get<std::string>(), d.at("nom").get<std::string>(),
                           d.at("format").get<std::string>(), d.at("signable").get<bool>()});
  }
  m.parametres = j.at("parametres");
  for (const json& e : j.at("exemples")) m.exemples.push_back(e);
  return m;
}

}  // namespace

// Linear search by key; the pointer points into this module's own vector, so it stays valid as
// long as the Module does.
const Champ* Module::champ(std::string_view cle) const {
  for (const Champ& c : champs) {
    if (c.cle == cle) return &c;
  }
  return nullptr;
}

// The language makes initialisation of this static thread-safe. A malformed text throws from
// json::parse, the static stays uninitialised, and the next call parses again.
const json& catalogueJson() {
  static const json donnees = json::parse(catalogueTexte());
  return donnees;
}

// The immediately invoked lambda lets the static Produit be const while it is filled from the
// "produit" object in one step.
const Produit& produit() {
  static const Produit p = [] {
    const json& j = catalogueJson().at("produit");
    return Produit{j.at("nom").get<std::string>(), j.at("finalite").get<std::string>(),
                   j.at("identifiantPaquet").get<std::string>(), j.at("version").get<std::string>(),
                   j.at("codeProduit").get<std::string>()};
  }();
  return p;
}

// Modules keep the order of the catalogue's "modules" array; a module missing a required key makes
// this first call throw.
const std::vector<Module>& modules() {
  static const std::vector<Module> liste = [] {
    std::vector<Module> l;
    for (const json& m : catalogueJson().at("modules")) l.push_back(lireModule(m));
    return l;
  }();
  return liste;
}

// Returns the first module whose id matches exactly, or nullptr when none does.
const Module* moduleParId(std::string_view id) {
  for (const Module& m : modules()) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

// The same search, keyed by the storage table name.
const Module* moduleParTable(std::string_view table) {
  for (const Module& m : modules()) {
    if (m.table == table) return &m;
  }
  return nullptr;
}

// Falls back to the first catalogue module, so callers always receive a module to display.
const Module& moduleAffiche(std::string_view id) {
  const Module* m = moduleParId(id);
  return m ? *m : modules().front();
}

}  // namespace velorin
