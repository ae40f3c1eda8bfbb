#include "core/store/magasin.hpp"

#include <sqlite3.h>

#include "core/common/chemin_utf8.hpp"
#include "core/store/etat_magasin.hpp"
#include "core/store/migrations.hpp"
#include "core/store/point_de_controle.hpp"
#include "core/store/table_journal.hpp"
#include "core/store/wal_groupe.hpp"

namespace velorin {

namespace {

// Checked before anything else touches the file: a file that is no database, or a damaged
// one, stops the opening and is left as it is, never repaired or created over, so the user's
// data can still be recovered from it.
void verifierIntegrite(BaseSqlite& base, const std::filesystem::path& fichier) {
  bool intact = false;
  try {
    auto verification = base.preparer("PRAGMA quick_check(1)");
    intact = verification.pas() && verification.texte(0) == "ok";
  } catch (const ErreurMagasin& e) {
    // The mask keeps the primary result code out of an extended one. Only corruption or "not a
    // database" counts as a damaged file. Any other error, such as a busy lock, propagates
    // unchanged.
    const int code = e.codeSqlite() & 0xff;
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) throw;
  }
  if (!intact)
    throw ErreurMagasin(
        "Le fichier de données " + texteUtf8(fichier) +
            " est endommagé ou n'est pas une base de données TAVRIX ; il a été laissé tel quel.",
        SQLITE_CORRUPT);
}

}  // namespace

Resultat<std::unique_ptr<Magasin>> Magasin::ouvrir(const std::filesystem::path& dossier,
                                                   std::shared_ptr<const Horloge> horloge,
                                                   CatalogueMagasin catalogue, OptionsMagasin options) {
  try {
    std::error_code erreur;
    // The error_code form does not throw. A folder that already exists is not an error.
    std::filesystem::create_directories(dossier, erreur);
    if (erreur)
      return Resultat<std::unique_ptr<Magasin>>::echec(
          "Impossible de créer le dossier des données : " + texteUtf8(dossier) + ".");
    // Each commit syncs the log under FULL, which is what lets its writes be gathered until then.
    const char* const vfs = options.synchronisationComplete ? vfsWalGroupe() : nullptr;
    auto base = BaseSqlite::ouvrir(dossier / nomFichier(), vfs);
    // Waits up to 5000 ms for a lock held by another connection before a statement fails.
    base->executer("PRAGMA busy_timeout = 5000");
    verifierIntegrite(*base, dossier / nomFichier());
    // Lets SQLite read up to 256 MiB of the file through memory mapping.
    base->executer("PRAGMA mmap_size = 268435456");
    // A statement inside a longer transaction keeps the pages it may have to undo in a statement
    // journal; held in a temporary file, that is a system call per page for every record a
    // restore or an import writes.
    base->executer("PRAGMA temp_store = MEMORY");
    {
      auto mode = base->preparer("PRAGMA journal_mode = WAL");
      if (!mode.pas() || mode.texte(0) != "wal")
        return Resultat<std::unique_ptr<Magasin>>::echec(
            "La base de données locale refuse le mode journalisé.");
    }
    base->executer(options.synchronisationComplete ? "PRAGMA synchronous = FULL"
                                                   : "PRAGMA synchronous = NORMAL");
    // Runs only after the integrity check and the WAL switch, so migrations never write into a
    // damaged file or a rollback journal.
    migrer(*base, tablesDuMagasin(catalogue));
    // Takes a reference to *base before the pointer moves into EtatMagasin. Moving the unique_ptr
    // leaves the connection where it is.
    auto pointDeControle = std::make_unique<PointDeControle>(*base, dossier / nomFichier(), vfs,
                                                             options.synchronisationComplete);
    auto etat = std::make_unique<EtatMagasin>(std::move(base), std::move(horloge), std::move(catalogue));
    // Whole tables are read at every list display: keep them in memory rather than re-read them.
    etat->cacheDesLectures();
    return std::unique_ptr<Magasin>(new Magasin(std::move(etat), std::move(pointDeControle)));
  } catch (const ErreurMagasin& e) {
    return Resultat<std::unique_ptr<Magasin>>::echec(e.what());
  }
}

Magasin::Magasin(std::unique_ptr<EtatMagasin> etat, std::unique_ptr<PointDeControle> pointDeControle)
    : etat_(std::move(etat)), pointDeControle_(std::move(pointDeControle)) {}
Magasin::~Magasin() = default;

const char* Magasin::nomFichier() { return "tavrix_com_tavrix_velorin"; }

const CatalogueMagasin& Magasin::catalogue() const { return etat_->catalogue(); }

const Horloge& Magasin::horloge() const { return etat_->horloge(); }

bool Magasin::debuter(std::string& erreur) {
  try {
    // Kept prepared: parsing these three statements again at every save costs more than running them.
    etat_->base().preparer("BEGIN IMMEDIATE").executer();
    return true;
  } catch (const ErreurMagasin& e) {
    erreur = e.what();
    return false;
  }
}

bool Magasin::terminer(bool valider, std::string& erreur) {
  // The cache is restored whatever the outcome. The return value reports only whether the commit
  // or rollback happened.
  const bool termine = validerOuAnnuler(valider, erreur);
  try {
    etat_->finTransaction();
  } catch (const ErreurMagasin&) {
    // The cache stays small: lists read more slowly, nothing is lost.
  }
  return termine;
}

bool Magasin::validerOuAnnuler(bool valider, std::string& erreur) {
  BaseSqlite& base = etat_->base();
  try {
    // SQLite may already have rolled the transaction back after a failed statement (disk full).
    if (!base.enTransaction()) {
      if (valider) erreur = "L'opération a été annulée par la base de données locale.";
      // An already cancelled transaction fulfils a request to roll back (true) but fails a request
      // to commit.
      return !valider;
    }
    if (valider) {
      base.preparer("COMMIT").executer();
      return true;
    }
    base.preparer("ROLLBACK").executer();
    return true;
  } catch (const ErreurMagasin& e) {
    erreur = e.what();
    // A COMMIT that failed can leave the transaction open. Rolling it back lets the next BEGIN
    // succeed, and an error from that rollback is dropped so the first message is kept.
    if (base.enTransaction()) {
      try {
        base.preparer("ROLLBACK").executer();
      } catch (const ErreurMagasin&) {
      }
    }
    return false;
  }
}

Resultat<Json> Magasin::enregistrerFiche(const std::string& table, const Json& valeurs,
                                         const std::string& utilisateur, bool formation) {
  return transaction<Json>(
      [&](Ecriture& e) { return e.enregistrerFiche(table, valeurs, utilisateur, formation); });
}

Resultat<std::optional<Json>> Magasin::lireFiche(const std::string& table, const std::string& id) {
  return transaction<std::optional<Json>>([&](Ecriture& e) { return e.lireFiche(table, id); });
}

Resultat<std::string> Magasin::lireTableJson(const std::string& table, FormeTable forme) {
  // false keeps the training records in the text.
  return transaction<std::string>([&](Ecriture& e) { return e.lireTableJson(table, false, forme); });
}

Resultat<TableRevisee> Magasin::lireTableSiChangee(const std::string& table, std::int64_t connue,
                                                   FormeTable forme) {
  // One transaction: no write can slip between the revision and the records it stands for.
  return transaction<TableRevisee>([&](Ecriture& e) -> Resultat<TableRevisee> {
    auto revision = e.revisionDonnees();
    if (!revision) return revision.echec();
    // For example, with connue 42: a revision of 42 returns {42, nullopt}, and a revision of 45
    // returns {45, the text}.
    if (revision.valeur() == connue) return TableRevisee{connue, std::nullopt};
    auto texte = e.lireTableJson(table, false, forme);
    if (!texte) return texte.echec();
    return TableRevisee{revision.valeur(), std::move(texte).valeur()};
  });
}

Resultat<std::map<std::string, std::int64_t>> Magasin::compterFiches(bool formation) {
  return transaction<std::map<std::string, std::int64_t>>(
      [&](Ecriture&) -> Resultat<std::map<std::string, std::int64_t>> {
        std::map<std::string, std::int64_t> comptes;
        for (const ModuleMagasin& module : etat_->catalogue().modules) {
          // The table names come from the catalogue, never from a caller.
          auto lecture = etat_->base().preparer("SELECT count(*) FROM \"" + module.table +
                                                "\" WHERE json_type(donnees, '$.est_formation') " +
                                                (formation ? "IS 'true'" : "IS NOT 'true'"));
          // count(*) returns a row even on an empty table. The 0 covers a step that yields none.
          comptes[module.id] = lecture.pas() ? lecture.entier(0) : 0;
        }
        return comptes;
      });
}

Resultat<std::int64_t> Magasin::revisionDonnees() {
  return transaction<std::int64_t>([&](Ecriture& e) { return e.revisionDonnees(); });
}

Resultat<std::int64_t> Magasin::supprimerFiches(const std::string& table, const std::vector<std::string>& ids,
                                                const std::string& utilisateur) {
  return transaction<std::int64_t>([&](Ecriture& e) { return e.supprimerFiches(table, ids, utilisateur); });
}

Resultat<std::int64_t> Magasin::supprimerFichesFormation(const std::string& table,
                                                         const std::vector<std::string>& ids) {
  return transaction<std::int64_t>([&](Ecriture& e) { return e.supprimerFichesFormation(table, ids); });
}

Resultat<Json> Magasin::lireTombstones() {
  return transaction<Json>([](Ecriture& e) { return e.lireTombstones(); });
}

Resultat<Json> Magasin::fusionnerTombstones(const Json& liste) {
  return transaction<Json>([&](Ecriture& e) { return e.fusionnerTombstones(liste); });
}

Resultat<std::int64_t> Magasin::appliquerTombstones(const Json& liste, const std::string& utilisateur) {
  return transaction<std::int64_t>([&](Ecriture& e) { return e.appliquerTombstones(liste, utilisateur); });
}

Resultat<EntreeJournal> Magasin::journaliser(const std::string& utilisateur, const std::string& action,
                                             const std::string& cible, const std::string& details) {
  return transaction<EntreeJournal>(
      [&](Ecriture& e) { return e.journaliser(utilisateur, action, cible, details); });
}

Resultat<BilanJournal> Magasin::verifierJournal() {
  // Checking the chain inside a transaction keeps any entry from being appended while it is
  // walked.
  return transaction<BilanJournal>(
      [&](Ecriture&) -> Resultat<BilanJournal> { return verifierChaine(etat_->base()); });
}

Resultat<std::vector<EntreeJournal>> Magasin::entreesRecentes() {
  return transaction<std::vector<EntreeJournal>>([&](Ecriture&) -> Resultat<std::vector<EntreeJournal>> {
    // At most kEntreesRecentes entries.
    return dernieresEntrees(etat_->base(), kEntreesRecentes);
  });
}

Resultat<std::optional<Json>> Magasin::lireValeur(TableCles table, const std::string& cle) {
  return transaction<std::optional<Json>>([&](Ecriture& e) { return e.lireValeur(table, cle); });
}

Resultat<Rien> Magasin::ecrireValeur(TableCles table, const std::string& cle, const Json& valeur) {
  return transaction<Rien>([&](Ecriture& e) { return e.ecrireValeur(table, cle, valeur); });
}

Resultat<std::optional<Json>> Magasin::lireEnregistrement(TableSimple table, const std::string& id) {
  return transaction<std::optional<Json>>([&](Ecriture& e) { return e.lireEnregistrement(table, id); });
}

Resultat<std::vector<Json>> Magasin::listerEnregistrements(TableSimple table) {
  return transaction<std::vector<Json>>([&](Ecriture& e) { return e.listerEnregistrements(table); });
}

Resultat<std::vector<Json>> Magasin::listerInvitations() {
  return transaction<std::vector<Json>>([&](Ecriture& e) { return e.listerInvitations(); });
}

Resultat<Rien> Magasin::ecrireEnregistrement(TableSimple table, const Json& enregistrement) {
  return transaction<Rien>([&](Ecriture& e) { return e.ecrireEnregistrement(table, enregistrement); });
}

}  // namespace velorin
