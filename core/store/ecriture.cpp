/*
 * Implements the store's reads and writes inside an open transaction, each wrapped by proteger so
 * a store or JSON exception becomes a failed result that the caller returns to roll back. Module
 * records go through enregistrer, which merges values, evaluates computed fields, bumps the
 * version, clears a matching tombstone and journals the change. Deletions feed the shared
 * tombstone list kept under one meta key. Key tables store {cle, valeur} objects, simple tables
 * store whole records by id, and invitations are kept in insertion order and trimmed.
 */
#include <algorithm>
#include <array>

#include "core/common/aleatoire.hpp"
#include "core/common/lire_json.hpp"
#include "core/store/etat_magasin.hpp"
#include "core/store/magasin.hpp"
#include "core/store/table_en_colonnes.hpp"
#include "core/store/table_journal.hpp"
#include "core/store/texte_donne.hpp"
#include "core/store/texte_stockable.hpp"
#include "core/store/tombstones.hpp"
#include "core/store/version_fiche.hpp"

namespace velorin {
namespace {

// Runs one operation; a store error becomes a failed result the caller can return to roll back.
template <typename T, typename F>
Resultat<T> proteger(F&& operation) {
  // Only ErreurMagasin and JSON exceptions are caught; any other exception leaves the operation.
  try {
    return operation();
  } catch (const ErreurMagasin& e) {
    return Resultat<T>::echec(e.what());
  } catch (const nlohmann::json::exception&) {
    return Resultat<T>::echec("Opération interrompue : données inattendues dans la base locale.");
  }
}

// The value of a nested operation, its failure carried on to the enclosing one.
template <typename T>
T exiger(Resultat<T> resultat) {
  // Rethrown as ErreurMagasin so the enclosing proteger reports the same message.
  if (!resultat) throw ErreurMagasin(resultat.message());
  return std::move(resultat).valeur();
}

// Any key table other than parametres is meta.
const char* nomTable(TableCles table) { return table == TableCles::parametres ? "parametres" : "meta"; }
const char* nomTable(TableSimple table) {
  switch (table) {
    case TableSimple::comptes:
      return "comptes";
    case TableSimple::formation:
      return "formation";
    case TableSimple::sessions_wifi:
      return "sessions_wifi";
    case TableSimple::operations_wifi:
      return "operations_wifi";
    case TableSimple::essais_wifi:
      return "essais_wifi";
  }
  // An enum value outside the listed ones falls back to the formation table.
  return "formation";
}

// A record whose version cannot be read counts as version 0.
std::int64_t versionDe(const Json& fiche) { return versionEnregistrement(fiche).value_or(0); }

// A stored row, parsed with the same nesting cap as any outside text: the file may come from elsewhere.
Json lireStocke(std::string_view texte) {
  auto lu = lireJson(texte);
  if (!lu) throw ErreurMagasin("Opération interrompue : données inattendues dans la base locale.");
  return std::move(lu).valeur();
}

std::optional<Json> lireParCle(BaseSqlite& base, const std::string& table, const std::string& colonne,
                               const std::string& cle) {
  // Table and column names are spliced into the SQL and only the key is bound, so the names must
  // come from the store itself; only the first matching row is read, and no row gives nullopt.
  auto lecture = base.preparer("SELECT donnees FROM \"" + table + "\" WHERE " + colonne + " = ?");
  lecture.lier(1, cle);
  if (!lecture.pas()) return std::nullopt;
  return lireStocke(lecture.texte(0));
}

void ecrireParCle(BaseSqlite& base, const std::string& table, const std::string& colonne,
                  const std::string& cle, const Json& enregistrement) {
  // Upsert on the key column: a new key inserts a row and an existing one has its donnees
  // replaced. ON CONFLICT needs a unique constraint on that column.
  base.preparer("INSERT INTO \"" + table + "\" (" + colonne + ", donnees) VALUES (?, ?) ON CONFLICT(" +
                colonne + ") DO UPDATE SET donnees = excluded.donnees")
      .lier(1, cle)
      .lier(2, texteStockable(enregistrement))
      .executer();
}

void effacerParCle(BaseSqlite& base, const std::string& table, const std::string& colonne,
                   const std::string& cle) {
  base.preparer("DELETE FROM \"" + table + "\" WHERE " + colonne + " = ?").lier(1, cle).executer();
}

std::string idExige(const Json& enregistrement) {
  if (!enregistrement.is_object()) throw ErreurMagasin("L'enregistrement à écrire doit être un objet JSON.");
  const std::string id = texteDonne(enregistrement, "id");
  // A record without a usable id is refused before any SQL runs.
  if (id.empty()) throw ErreurMagasin("L'enregistrement à écrire n'a pas d'identifiant.");
  return id;
}

// Drops the table's revision triggers and answers the SQL that creates them again, to be run in
// the same transaction.
std::vector<std::string> ecarterDeclencheursRevision(BaseSqlite& base, const std::string& table) {
  // The triggers are collected first and dropped only after the SELECT statement is finished,
  // since it is still reading sqlite_schema while it steps.
  std::vector<std::pair<std::string, std::string>> trouves;
  {
    auto lecture = base.preparer(
        "SELECT name, sql FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = ? AND name IN (?, ?, ?)");
    lecture.lier(1, table)
        .lier(2, table + "_revision_INSERT")
        .lier(3, table + "_revision_UPDATE")
        .lier(4, table + "_revision_DELETE");
    while (lecture.pas()) trouves.emplace_back(lecture.texte(0), lecture.texte(1));
  }
  std::vector<std::string> creations;
  for (auto& [nom, sql] : trouves) {
    base.executer("DROP TRIGGER \"" + nom + "\"");
    // Each creation SQL is kept exactly as stored so remplacerTable can run it again unchanged.
    creations.push_back(std::move(sql));
  }
  return creations;
}

// Whether the stored tombstone list may hold this id: a plain text search for the id as the list
// writes it, so a save does not parse a list of up to 2 000 entries; a hit is then checked exactly.
bool tombstonePossible(BaseSqlite& base, const std::string& id) {
  auto recherche = base.preparer("SELECT instr(donnees, ?) FROM meta WHERE cle = ?");
  // The id is searched as its JSON text, quotes included, so "ab" does not match inside "abc"; a
  // false hit, such as the same text in another field, only costs the exact check.
  recherche.lier(1, Json(id).dump()).lier(2, std::string_view(kCleTombstones));
  // No meta row for the tombstones, or no occurrence of the id, gives false.
  return recherche.pas() && recherche.entier(0) > 0;
}

// An account written inactive ends its Wi-Fi sessions in the same transaction, for good: a session
// checks only whether its account is active now, so one left open would come back with a
// reactivation.
void revoquerSessionsWifi(BaseSqlite& base, const std::string& compteId) {
  std::vector<Json> sessions;
  {
    // IS NOT 1 selects sessions whose revoquee is missing, false or null, and skips those already
    // set to true.
    auto lecture = base.preparer(
        "SELECT donnees FROM sessions_wifi WHERE json_extract(donnees, '$.compte_id') = ? AND "
        "json_extract(donnees, '$.revoquee') IS NOT 1");
    lecture.lier(1, compteId);
    while (lecture.pas()) sessions.push_back(lireStocke(lecture.texte(0)));
  }
  // All sessions are read before any is rewritten, so the SELECT is never stepping over rows it
  // changes.
  for (Json& session : sessions) {
    session["revoquee"] = true;
    ecrireParCle(base, "sessions_wifi", "id", idExige(session), session);
  }
}

}  // namespace

Resultat<Json> Ecriture::enregistrerFiche(const std::string& table, const Json& valeurs,
                                          const std::string& utilisateur, bool formation) {
  // A base version of 0 means the next version follows from the stored one alone.
  return enregistrer(table, valeurs, utilisateur, formation, 0);
}

Resultat<Json> Ecriture::enregistrerFicheDepuis(const std::string& table, const Json& valeurs,
                                                const std::string& utilisateur, std::int64_t versionDeBase) {
  // Never a training record; the caller's base version can push the next version above the stored
  // one.
  return enregistrer(table, valeurs, utilisateur, false, versionDeBase);
}

Resultat<std::int64_t> Ecriture::revisionDonnees() {
  return proteger<std::int64_t>([&]() -> Resultat<std::int64_t> {
    auto lecture = etat_.base().preparer("SELECT valeur FROM revision_donnees WHERE id = 1");
    // No row in revision_donnees reads as revision 0.
    return lecture.pas() ? lecture.entier(0) : std::int64_t{0};
  });
}

Resultat<Json> Ecriture::enregistrer(const std::string& table, const Json& valeurs,
                                     const std::string& utilisateur, bool formation,
                                     std::int64_t versionDeBase) {
  return proteger<Json>([&]() -> Resultat<Json> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    if (!valeurs.is_object())
      return Resultat<Json>::echec("Les valeurs de la fiche doivent former un objet JSON.");
    const std::string instant = instantIso(etat_.horloge().maintenantMs());
    std::string id = texteDonne(valeurs, "id");
    // A caller-supplied id updates that record; without one, a new UUID makes this a creation.
    if (id.empty()) id = uuidV4();
    std::string opUuid = texteDonne(valeurs, "op_uuid");
    if (opUuid.empty()) opUuid = uuidV4();

    const CatalogueMagasin& catalogue = etat_.catalogue();
    // The type check runs before any read, on the values as sent rather than on the merged record.
    if (catalogue.refusDeType)
      if (auto refus = catalogue.refusDeType(module, valeurs))
        return Resultat<Json>::echec(*std::move(refus));

    std::optional<Json> stockee = lireParCle(etat_.base(), module.table, "id", id);
    const bool existait = stockee.has_value();
    // A replay is a stored record with this id that already carries the same op_uuid.
    const bool rejeu = stockee && stockee->is_object() && texteDonne(*stockee, "op_uuid") == opUuid;
    if (versionDeBase < 0 || versionDeBase > kVersionMax) return Resultat<Json>::echec(kRefusVersion);
    // The next version starts from the larger of the stored and base versions: stored 4 with base
    // 7 gives versionSuivante(7), and a new record gives versionSuivante(0). An empty result means
    // no version is left.
    const auto version = versionSuivante(stockee ? std::max(versionDe(*stockee), versionDeBase) : 0);
    // Kept so that an update preserves the first creation time.
    const std::string creeLe = stockee ? texteDonne(*stockee, "cree_le") : std::string();

    Json fiche = Json::object();
    // On a replay, the stored record is copied so it stays intact for the comparison below.
    // Otherwise it is moved in, and the sent values are laid over it so fields the caller left out
    // survive. A stored value that is not an object is dropped for an empty object.
    if (rejeu)
      fiche = *stockee;
    else if (stockee && stockee->is_object())
      fiche = std::move(*stockee);
    // These four fields are set by the store itself and never taken from the caller.
    static constexpr std::array<const char*, 4> ignores = {"version_enregistrement", "cree_le", "modifie_le",
                                                           "est_formation"};
    for (const auto& [cle, valeur] : valeurs.items())
      if (std::find(ignores.begin(), ignores.end(), cle) == ignores.end()) fiche[cle] = valeur;
    fiche["id"] = id;
    fiche["op_uuid"] = opUuid;
    // Formulas run on the merged record, so a formula sees stored fields the request did not send.
    if (catalogue.evaluerCalcules) fiche = catalogue.evaluerCalcules(module, fiche);
    // The same operation received again (a retried request) answers what it stored. The same
    // operation id on other content is the caller's fault: dropping it would lose a change
    // silently and applying it would make retries unsafe, so it is refused.
    if (rejeu) {
      // fiche began as a copy of the stored record, with its version and dates, so it is equal
      // only when the sent values and formulas change nothing; the stored record is then returned
      // with no write or journal entry.
      if (fiche == *stockee) return std::move(*stockee);
      return Resultat<Json>::echec(kRefusOperationDejaServie);
    }
    // Checked after the replay case, so a retry still gets its answer even when versions are
    // exhausted.
    if (!version) return Resultat<Json>::echec(kRefusVersionEpuisee);
    fiche["version_enregistrement"] = *version;
    fiche["cree_le"] = creeLe.empty() ? instant : creeLe;
    fiche["modifie_le"] = instant;
    // est_formation always comes from the parameter, whatever the caller sent.
    fiche["est_formation"] = formation;
    ecrireParCle(etat_.base(), module.table, "id", id, fiche);

    // Training records neither clear tombstones nor enter the journal.
    if (!formation) {
      if (tombstonePossible(etat_.base(), id)) {
        const Json liste = exiger(lireTombstones());
        Json restantes = Json::array();
        // Keeps every entry except the one for this module table and id; entries that are not
        // objects are kept as they are.
        for (const auto& t : liste)
          if (!(t.is_object() && t.value("table", Json()) == module.table && t.value("id", Json()) == id))
            restantes.push_back(t);
        // The list is rewritten only when an entry was really removed, since the text search can
        // hit falsely.
        if (restantes.size() != liste.size())
          exiger(ecrireValeur(TableCles::meta, kCleTombstones, restantes));
      }
      // The action depends on whether a record with this id existed before the write: MODIFICATION
      // if so, else CREATION.
      ajouterEntree(etat_.base(), etat_.horloge(), utilisateur, existait ? "MODIFICATION" : "CREATION",
                    module.table + ":" + id, "version=" + std::to_string(*version));
    }
    return fiche;
  });
}

Resultat<std::int64_t> Ecriture::supprimerFiches(const std::string& table,
                                                 const std::vector<std::string>& ids,
                                                 const std::string& utilisateur) {
  return proteger<std::int64_t>([&]() -> Resultat<std::int64_t> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    // An empty id list writes nothing: no tombstone and no journal entry.
    if (ids.empty()) return std::int64_t{0};
    const std::string instant = instantIso(etat_.horloge().maintenantMs());
    Json ajouts = Json::array();
    for (const std::string& id : ids) {
      // Each id gets a tombstone whether or not a row was deleted, and the count returned is the
      // number of ids asked for, not of rows removed.
      etat_.base().preparer("DELETE FROM \"" + module.table + "\" WHERE id = ?").lier(1, id).executer();
      ajouts.push_back(
          {{"table", module.table}, {"id", id}, {"deleted_at", instant}, {"deleted_by", utilisateur}});
    }
    // All the new tombstones are merged in one read and one write of the meta list.
    exiger(fusionnerTombstones(ajouts));
    ajouterEntree(etat_.base(), etat_.horloge(), utilisateur, "SUPPRESSION_GROUPEE", module.table,
                  "nb=" + std::to_string(ids.size()));
    return static_cast<std::int64_t>(ids.size());
  });
}

Resultat<std::int64_t> Ecriture::supprimerFichesFormation(const std::string& table,
                                                          const std::vector<std::string>& ids) {
  return proteger<std::int64_t>([&]() -> Resultat<std::int64_t> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    std::int64_t supprimees = 0;
    for (const std::string& id : ids) {
      etat_.base()
          .preparer("DELETE FROM \"" + module.table +
                    "\" WHERE id = ? AND json_type(donnees, '$.est_formation') = 'true'")
          .lier(1, id)
          .executer();
      // Only rows marked est_formation true are deleted, and changements() counts those actually
      // removed, so real records and unknown ids add 0.
      supprimees += etat_.base().changements();
    }
    return supprimees;
  });
}

Resultat<std::optional<Json>> Ecriture::lireFiche(const std::string& table, const std::string& id) {
  return proteger<std::optional<Json>>([&]() -> Resultat<std::optional<Json>> {
    return lireParCle(etat_.base(), etat_.exigerModule(table).table, "id", id);
  });
}

Resultat<std::string> Ecriture::lireTableJson(const std::string& table, bool sansFormation,
                                              FormeTable forme) {
  return proteger<std::string>([&]() -> Resultat<std::string> {
    // Stored texts are already the records' JSON: joining them avoids parsing every record.
    const ModuleMagasin& module = etat_.exigerModule(table);
    auto lecture = etat_.base().preparer(
        "SELECT donnees FROM \"" + module.table + "\"" +
        (sansFormation ? " WHERE json_type(donnees, '$.est_formation') IS NOT 'true'" : "") +
        " ORDER BY rowid");
    if (forme == FormeTable::colonnes) {
      TableEnColonnes colonnes;
      while (lecture.pas()) colonnes.ajouter(lecture.texte(0));
      return colonnes.json();
    }
    std::string json;
    // Growing a multi-megabyte text step by step costs more than the read itself: start from the
    // size this table had last time.
    std::size_t& tailleConnue = etat_.tailleLue(module.table);
    // Reserves an eighth more than the last result, plus the brackets: a last size of 8 000 bytes
    // reserves 9 002.
    json.reserve(tailleConnue + tailleConnue / 8 + 2);
    json += '[';
    while (lecture.pas()) {
      // A size above 1 means a record already follows the opening bracket.
      if (json.size() > 1) json += ',';
      json += lecture.texte(0);
    }
    json += ']';
    // The size is remembered even when the table shrank, so the next read reserves for the new
    // size.
    tailleConnue = json.size();
    return json;
  });
}

Resultat<std::vector<Json>> Ecriture::listerFiches(const std::string& table) {
  return proteger<std::vector<Json>>([&]() -> Resultat<std::vector<Json>> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    std::vector<Json> fiches;
    auto lecture = etat_.base().preparer("SELECT donnees FROM \"" + module.table + "\" ORDER BY rowid");
    while (lecture.pas()) fiches.push_back(lireStocke(lecture.texte(0)));
    return fiches;
  });
}

Resultat<Rien> Ecriture::ecrireFicheBrute(const std::string& table, const Json& fiche) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    // Written as given, but never with a version the pages would read back as another.
    if (fiche.is_object() && fiche.contains("version_enregistrement") && !versionEnregistrement(fiche))
      return Resultat<Rien>::echec(kRefusVersion);
    // No merge, formulas, tombstone or journal entry: the record replaces the row as given.
    ecrireParCle(etat_.base(), module.table, "id", idExige(fiche), fiche);
    return Rien{};
  });
}

Resultat<Rien> Ecriture::remplacerTable(const std::string& table, const std::vector<FicheStockee>& fiches) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    const ModuleMagasin& module = etat_.exigerModule(table);
    etat_.reduireCacheJusquALaFin();
    BaseSqlite& base = etat_.base();
    std::int64_t retirees = 0;
    {
      // Counted before the delete, since the triggers that would have counted the removals are
      // dropped below.
      auto compte = base.preparer("SELECT count(*) FROM \"" + module.table + "\"");
      if (compte.pas()) retirees = compte.entier(0);
    }
    // Row by row, the revision triggers would run once for every record removed and written,
    // and they keep SQLite from dropping the table's rows at once. They are set aside for the
    // replacement, inside this transaction, and the revision is moved once by what they count.
    const std::vector<std::string> declencheurs = ecarterDeclencheursRevision(base, module.table);
    base.preparer("DELETE FROM \"" + module.table + "\"").executer();
    {
      // Rows go in by hundreds: each run of a statement opens the cursors of the table and of its
      // indexes again, which costs about as much as writing the row. A repeated id takes the
      // place of its first row, whichever statement brings it. The texts outlive each run, so
      // SQLite need not copy them.
      constexpr std::size_t kLignesParInstruction = 256;
      const auto sqlPour = [&module](std::size_t lignes) {
        std::string sql = "INSERT INTO \"" + module.table + "\" (id, donnees) VALUES (?, ?)";
        // For 3 rows this gives VALUES (?, ?), (?, ?), (?, ?), so parameter 2i+1 is the id of row
        // i and 2i+2 its text.
        for (std::size_t i = 1; i < lignes; ++i) sql += ", (?, ?)";
        return sql + " ON CONFLICT(id) DO UPDATE SET donnees = excluded.donnees";
      };
      const std::string parCentaines = sqlPour(kLignesParInstruction);
      const std::string uneLigne = sqlPour(1);
      std::size_t rang = 0;
      const auto inserer = [&](const std::string& sql, std::size_t nombre) {
        auto insertion = base.preparer(sql);
        // rang is shared by every call, so each call picks up where the previous one stopped.
        for (std::size_t i = 0; i < nombre; ++i, ++rang) {
          // The id is read from the record's text, which is checked whole.
          exigerStockable(fiches[rang].donnees);
          // Binding without a copy relies on the fiches outliving executer() below.
          insertion.lierSansCopie(static_cast<int>(2 * i + 1), fiches[rang].id)
              .lierSansCopie(static_cast<int>(2 * i + 2), fiches[rang].donnees);
        }
        insertion.executer();
      };
      while (fiches.size() - rang >= kLignesParInstruction) inserer(parCentaines, kLignesParInstruction);
      // The rest one by one: a statement for each possible length would stay in the cache.
      while (rang < fiches.size()) inserer(uneLigne, 1);
    }
    // The triggers are restored before the revision moves, inside the same transaction.
    for (const std::string& sql : declencheurs) base.executer(sql);
    // The revision moves by the rows removed plus the records passed: 10 removed and 4 written add
    // 14, and a repeated id still counts once for each record passed.
    base.preparer("UPDATE revision_donnees SET valeur = valeur + ? WHERE id = 1")
        .lier(1, retirees + static_cast<std::int64_t>(fiches.size()))
        .executer();
    return Rien{};
  });
}

Resultat<EntreeJournal> Ecriture::journaliser(const std::string& utilisateur, const std::string& action,
                                              const std::string& cible, const std::string& details) {
  return proteger<EntreeJournal>([&]() -> Resultat<EntreeJournal> {
    return ajouterEntree(etat_.base(), etat_.horloge(), utilisateur, action, cible, details);
  });
}

Resultat<std::optional<Json>> Ecriture::lireValeur(TableCles table, const std::string& cle) {
  return proteger<std::optional<Json>>([&]() -> Resultat<std::optional<Json>> {
    // Stored as {cle, valeur}. A row without valeur reads as null, which differs from an absent
    // key, read as nullopt.
    auto enregistrement = lireParCle(etat_.base(), nomTable(table), "cle", cle);
    if (!enregistrement) return std::optional<Json>();
    const auto valeur = enregistrement->find("valeur");
    return std::optional<Json>(valeur != enregistrement->end() ? std::move(*valeur) : Json());
  });
}

Resultat<Rien> Ecriture::ecrireValeur(TableCles table, const std::string& cle, const Json& valeur) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    // The value is wrapped whole and replaces any earlier value for this key.
    ecrireParCle(etat_.base(), nomTable(table), "cle", cle, Json{{"cle", cle}, {"valeur", valeur}});
    return Rien{};
  });
}

Resultat<Rien> Ecriture::effacerValeur(TableCles table, const std::string& cle) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    effacerParCle(etat_.base(), nomTable(table), "cle", cle);
    return Rien{};
  });
}

Resultat<std::optional<Json>> Ecriture::lireEnregistrement(TableSimple table, const std::string& id) {
  return proteger<std::optional<Json>>(
      [&]() -> Resultat<std::optional<Json>> { return lireParCle(etat_.base(), nomTable(table), "id", id); });
}

Resultat<std::vector<Json>> Ecriture::listerEnregistrements(TableSimple table) {
  return proteger<std::vector<Json>>([&]() -> Resultat<std::vector<Json>> {
    std::vector<Json> enregistrements;
    auto lecture =
        etat_.base().preparer(std::string("SELECT donnees FROM ") + nomTable(table) + " ORDER BY rowid");
    while (lecture.pas()) enregistrements.push_back(lireStocke(lecture.texte(0)));
    return enregistrements;
  });
}

Resultat<Rien> Ecriture::ecrireEnregistrement(TableSimple table, const Json& enregistrement) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    const std::string id = idExige(enregistrement);
    // Only this write is guarded here; the session revocation below throws on to proteger.
    try {
      ecrireParCle(etat_.base(), nomTable(table), "id", id, enregistrement);
    } catch (const ErreurMagasin& e) {
      // Only the index on lower(identifiant) can refuse a put: the id itself is upserted.
      if (table == TableSimple::comptes && (e.codeSqlite() & 0xff) == 19 /* SQLITE_CONSTRAINT */)
        return Resultat<Rien>::echec("Cet identifiant existe déjà sur cet appareil.");
      throw;
    }
    // Anything but actif: true, including a missing field, revokes the account's open Wi-Fi
    // sessions in this same transaction.
    if (table == TableSimple::comptes && enregistrement.value("actif", Json()) != Json(true))
      revoquerSessionsWifi(etat_.base(), id);
    return Rien{};
  });
}

Resultat<Rien> Ecriture::effacerEnregistrement(TableSimple table, const std::string& id) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    effacerParCle(etat_.base(), nomTable(table), "id", id);
    return Rien{};
  });
}

Resultat<Json> Ecriture::lireTombstones() {
  return proteger<Json>([&]() -> Resultat<Json> {
    const auto valeur = lireParCle(etat_.base(), "meta", "cle", kCleTombstones);
    // A missing meta row passes a null value to listeTombstones.
    return listeTombstones(valeur ? valeur->value("valeur", Json()) : Json());
  });
}

Resultat<Json> Ecriture::fusionnerTombstones(const Json& liste) {
  return proteger<Json>([&]() -> Resultat<Json> {
    // The list is read, merged by fusionnerListes, and written back whole under the one meta key.
    Json resultat = fusionnerListes(exiger(lireTombstones()), liste);
    ecrireParCle(etat_.base(), "meta", "cle", kCleTombstones,
                 Json{{"cle", kCleTombstones}, {"valeur", resultat}});
    return resultat;
  });
}

Resultat<std::int64_t> Ecriture::appliquerTombstones(const Json& liste, const std::string& utilisateur) {
  return proteger<std::int64_t>([&]() -> Resultat<std::int64_t> {
    std::int64_t supprimes = 0;
    // A list that is not an array deletes nothing but is still passed to the merge below.
    if (liste.is_array()) {
      for (const Json& tombstone : liste) {
        if (!tombstone.is_object()) continue;
        const Json table = tombstone.value("table", Json());
        const Json id = tombstone.value("id", Json());
        // Entries without a text table and a non-empty text id are skipped, as are tables for
        // which moduleDeTable finds no module.
        if (!table.is_string() || !id.is_string() || id.get<std::string>().empty()) continue;
        const ModuleMagasin* module = etat_.moduleDeTable(table.get<std::string>());
        if (module == nullptr) continue;
        etat_.base()
            .preparer("DELETE FROM \"" + module->table + "\" WHERE id = ?")
            .lier(1, id.get<std::string>())
            .executer();
        // Counts the rows actually deleted, so ids that are already gone add nothing.
        supprimes += etat_.base().changements();
      }
    }
    exiger(fusionnerTombstones(liste));
    // The journal entry is written only when at least one row was removed.
    if (supprimes > 0)
      ajouterEntree(etat_.base(), etat_.horloge(), utilisateur, "SYNC_TOMBSTONES", "sync_locale",
                    "nb=" + std::to_string(supprimes));
    return supprimes;
  });
}

Resultat<Rien> Ecriture::ajouterInvitation(const Json& invitation) {
  return proteger<Rien>([&]() -> Resultat<Rien> {
    if (!invitation.is_object() || !invitation.contains("code") || !invitation["code"].is_string())
      return Resultat<Rien>::echec("L'invitation à écrire n'a pas de code.");
    // seq gives the insertion order that the trimming and the listing both use.
    etat_.base()
        .preparer("INSERT INTO invitations (code, donnees) VALUES (?, ?)")
        .lier(1, invitation["code"].get<std::string>())
        .lier(2, texteStockable(invitation))
        .executer();
    // Keeps only the newest kInvitationsGardees rows by seq, in the same transaction: with a keep
    // count of N, the insert that makes N+1 removes the oldest.
    etat_.base()
        .preparer(
            "DELETE FROM invitations WHERE seq NOT IN (SELECT seq FROM invitations ORDER BY seq DESC LIMIT "
            "?)")
        .lier(1, static_cast<std::int64_t>(kInvitationsGardees))
        .executer();
    return Rien{};
  });
}

Resultat<std::vector<Json>> Ecriture::listerInvitations() {
  return proteger<std::vector<Json>>([&]() -> Resultat<std::vector<Json>> {
    std::vector<Json> invitations;
    // Newest first, by insertion order.
    auto lecture = etat_.base().preparer("SELECT donnees FROM invitations ORDER BY seq DESC");
    while (lecture.pas()) invitations.push_back(lireStocke(lecture.texte(0)));
    return invitations;
  });
}

Resultat<std::int64_t> Ecriture::changerStatutInvitations(const std::string& code,
                                                          const std::string& statut) {
  return proteger<std::int64_t>([&]() -> Resultat<std::int64_t> {
    // json_set changes only the statut field and leaves the rest of each row's text; every row
    // with this code is updated.
    etat_.base()
        .preparer("UPDATE invitations SET donnees = json_set(donnees, '$.statut', ?) WHERE code = ?")
        .lier(1, statut)
        .lier(2, code)
        .executer();
    // The number of rows updated, which is 0 when the code is unknown.
    return etat_.base().changements();
  });
}

}  // namespace velorin
