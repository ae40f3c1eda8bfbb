#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/common/horloge.hpp"
#include "core/common/resultat.hpp"
#include "core/journal/entree_journal.hpp"
#include "core/store/catalogue_magasin.hpp"
#include "core/store/erreur_magasin.hpp"

namespace velorin {

using Json = nlohmann::json;

// Tables of key/value records `cle`, `valeur`.
enum class TableCles { parametres, meta };
// Tables of plain records keyed by `id`, written whole without stamps. The last three belong to
// the Wi-Fi collaboration: sessions, operation ids already applied, refused login attempts.
enum class TableSimple { comptes, formation, sessions_wifi, operations_wifi, essais_wifi };

inline constexpr const char* kCleTombstones = "tombstones_sync";
inline constexpr std::size_t kMaxTombstones = 2000;
inline constexpr std::size_t kEntreesRecentes = 80;
inline constexpr std::size_t kInvitationsGardees = 30;
// An operation id already stored on a record, sent again with other content.
inline constexpr const char* kRefusOperationDejaServie =
    "Enregistrement refusé : cet identifiant d'opération a déjà servi pour un autre contenu.";

// How a table's records are read as JSON text: an array of records, or the columns of
// TableEnColonnes (the record list's form, about half the bytes).
enum class FormeTable { fiches, colonnes };

// A table's JSON text with the data revision it was read at; no text when the reader already
// holds the table as of that revision.
struct TableRevisee {
  std::int64_t revision = 0;
  std::optional<std::string> json;
};

struct OptionsMagasin {
  // FULL: an acknowledged save survives a power cut. NORMAL only exists for benchmarks.
  bool synchronisationComplete = true;
};

class EtatMagasin;
class PointDeControle;

// A module record as the store keeps it: its id and the JSON text of the whole record, written
// as Json::dump writes it.
struct FicheStockee {
  std::string_view id;
  std::string_view donnees;
};

// The work done inside one read-write transaction of the store. Obtained only through
// Magasin::transaction; everything written through it is committed together or not at all.
class Ecriture {
 public:
  // Module records (table checked against the catalogue).
  Resultat<Json> enregistrerFiche(const std::string& table, const Json& valeurs,
                                  const std::string& utilisateur, bool formation = false);
  Resultat<std::int64_t> supprimerFiches(const std::string& table, const std::vector<std::string>& ids,
                                         const std::string& utilisateur);
  // Deletion in training mode: only training records go, leaving no tombstone and no journal
  // entry, so practice never reaches the real data, its history or other devices.
  Resultat<std::int64_t> supprimerFichesFormation(const std::string& table,
                                                  const std::vector<std::string>& ids);
  Resultat<std::optional<Json>> lireFiche(const std::string& table, const std::string& id);
  // The table's records as one JSON text, in creation order; `sansFormation` leaves training
  // records out.
  Resultat<std::string> lireTableJson(const std::string& table, bool sansFormation = false,
                                      FormeTable forme = FormeTable::fiches);
  // Every record of the table, in creation order.
  Resultat<std::vector<Json>> listerFiches(const std::string& table);
  // Puts a complete record as given (conflict resolution, package import): no stamp, no journal.
  Resultat<Rien> ecrireFicheBrute(const std::string& table, const Json& fiche);
  // A collaborator's write based on the version it was editing: an existing record is stored as
  // the greater of its version and `versionDeBase`, plus 1; otherwise as enregistrerFiche.
  Resultat<Json> enregistrerFicheDepuis(const std::string& table, const Json& valeurs,
                                        const std::string& utilisateur, std::int64_t versionDeBase);

  // Grows with every committed change of what a snapshot shows (module records, tombstones,
  // accounts, settings, invitations), in the transaction of that change.
  Resultat<std::int64_t> revisionDonnees();
  // Empties the table and writes these records in their order, a repeated id replacing the
  // earlier record in its place: no stamp, no journal entry, no tombstone (a restore). The data
  // revision grows by one per record removed and per record written, as for those changes made
  // one by one.
  Resultat<Rien> remplacerTable(const std::string& table, const std::vector<FicheStockee>& fiches);

  // Audit journal: the entry chains to the last entry written.
  Resultat<EntreeJournal> journaliser(const std::string& utilisateur, const std::string& action,
                                      const std::string& cible, const std::string& details);

  // Key/value records of `parametres` and `meta`; a missing key reads as nullopt.
  Resultat<std::optional<Json>> lireValeur(TableCles table, const std::string& cle);
  Resultat<Rien> ecrireValeur(TableCles table, const std::string& cle, const Json& valeur);
  Resultat<Rien> effacerValeur(TableCles table, const std::string& cle);

  // Plain records of `comptes` and `formation`. Two accounts whose identifiants differ only by
  // ASCII case are refused with "Cet identifiant existe déjà sur cet appareil."; an account
  // written without `actif` true has its Wi-Fi sessions revoked in the same transaction.
  Resultat<std::optional<Json>> lireEnregistrement(TableSimple table, const std::string& id);
  Resultat<std::vector<Json>> listerEnregistrements(TableSimple table);
  Resultat<Rien> ecrireEnregistrement(TableSimple table, const Json& enregistrement);
  Resultat<Rien> effacerEnregistrement(TableSimple table, const std::string& id);

  // Tombstones of deleted module records (meta "tombstones_sync").
  Resultat<Json> lireTombstones();
  Resultat<Json> fusionnerTombstones(const Json& liste);
  // Deletes the records the list names, merges it into the stored list; returns how many records
  // were deleted ("SYNC_TOMBSTONES" entry when any).
  Resultat<std::int64_t> appliquerTombstones(const Json& liste, const std::string& utilisateur);

  // Team invitations: the 30 newest are kept, newest first; one needs a text `code`.
  Resultat<Rien> ajouterInvitation(const Json& invitation);
  Resultat<std::vector<Json>> listerInvitations();
  // Sets `statut` on every invitation with this code; returns how many there were.
  Resultat<std::int64_t> changerStatutInvitations(const std::string& code, const std::string& statut);

 private:
  friend class Magasin;
  Resultat<Json> enregistrer(const std::string& table, const Json& valeurs, const std::string& utilisateur,
                             bool formation, std::int64_t versionDeBase);
  explicit Ecriture(EtatMagasin& etat) : etat_(etat) {}
  EtatMagasin& etat_;
};

// The local store: one SQLite file `tavrix_com_tavrix_velorin` in the data folder, shared by every
// thread of the process. Calls are serialised; each public operation is atomic.
class Magasin {
 public:
  static Resultat<std::unique_ptr<Magasin>> ouvrir(const std::filesystem::path& dossier,
                                                   std::shared_ptr<const Horloge> horloge,
                                                   CatalogueMagasin catalogue = catalogueMagasin(),
                                                   OptionsMagasin options = {});
  ~Magasin();
  Magasin(const Magasin&) = delete;
  Magasin& operator=(const Magasin&) = delete;

  static const char* nomFichier();  // "tavrix_com_tavrix_velorin"
  const CatalogueMagasin& catalogue() const;
  const Horloge& horloge() const;

  // Runs `travail` in one read-write transaction: committed when it returns a success, rolled
  // back (nothing written) when it returns a failure or the commit fails. Inside it, use only the
  // Ecriture received: a call to the Magasin itself from there is refused.
  template <typename T, typename F>
  Resultat<T> transaction(F&& travail);

  // Stamped write and reads of module records.
  Resultat<Json> enregistrerFiche(const std::string& table, const Json& valeurs,
                                  const std::string& utilisateur, bool formation = false);
  Resultat<std::optional<Json>> lireFiche(const std::string& table, const std::string& id);
  // The table's records as the JSON text the UI receives, in creation order.
  Resultat<std::string> lireTableJson(const std::string& table, FormeTable forme = FormeTable::fiches);
  // The same, unless nothing has changed since revision `connue`: a page that keeps the list it
  // last read then opens it again without carrying and parsing every record anew.
  Resultat<TableRevisee> lireTableSiChangee(const std::string& table, std::int64_t connue,
                                            FormeTable forme = FormeTable::fiches);
  // Module id -> number of records whose `est_formation` is not true, for every module; with
  // `formation`, of those saved in training mode instead.
  Resultat<std::map<std::string, std::int64_t>> compterFiches(bool formation = false);
  Resultat<std::int64_t> revisionDonnees();

  // Deletions, tombstones and examples.
  Resultat<std::int64_t> supprimerFiches(const std::string& table, const std::vector<std::string>& ids,
                                         const std::string& utilisateur);
  Resultat<std::int64_t> supprimerFichesFormation(const std::string& table,
                                                  const std::vector<std::string>& ids);
  Resultat<Json> lireTombstones();
  Resultat<Json> fusionnerTombstones(const Json& liste);
  Resultat<std::int64_t> appliquerTombstones(const Json& liste, const std::string& utilisateur);
  Resultat<std::int64_t> genererExemples(const std::string& utilisateur);
  Resultat<std::int64_t> effacerExemples(const std::string& utilisateur);

  // Journal.
  Resultat<EntreeJournal> journaliser(const std::string& utilisateur, const std::string& action,
                                      const std::string& cible, const std::string& details);
  Resultat<BilanJournal> verifierJournal();
  Resultat<std::vector<EntreeJournal>> entreesRecentes();  // the 80 most recent, newest first

  // Single-call shortcuts of the Ecriture operations.
  Resultat<std::optional<Json>> lireValeur(TableCles table, const std::string& cle);
  Resultat<Rien> ecrireValeur(TableCles table, const std::string& cle, const Json& valeur);
  Resultat<std::optional<Json>> lireEnregistrement(TableSimple table, const std::string& id);
  Resultat<std::vector<Json>> listerEnregistrements(TableSimple table);
  Resultat<Rien> ecrireEnregistrement(TableSimple table, const Json& enregistrement);
  Resultat<std::vector<Json>> listerInvitations();

 private:
  Magasin(std::unique_ptr<EtatMagasin> etat, std::unique_ptr<PointDeControle> pointDeControle);
  bool debuter(std::string& erreur);
  bool terminer(bool valider, std::string& erreur);
  bool validerOuAnnuler(bool valider, std::string& erreur);

  std::unique_ptr<EtatMagasin> etat_;
  // After the state: it stops before the connection it watches is closed.
  std::unique_ptr<PointDeControle> pointDeControle_;
  std::mutex verrou_;
  std::atomic<std::thread::id> filDetenteur_{};
};

template <typename T, typename F>
Resultat<T> Magasin::transaction(F&& travail) {
  // Waiting for the lock this thread already holds would never end.
  if (filDetenteur_.load() == std::this_thread::get_id())
    return Resultat<T>::echec("Opération refusée : le magasin est déjà en cours de transaction sur ce fil.");
  std::lock_guard<std::mutex> garde(verrou_);
  filDetenteur_ = std::this_thread::get_id();
  struct Liberation {
    std::atomic<std::thread::id>& fil;
    ~Liberation() { fil = std::thread::id(); }
  } liberation{filDetenteur_};
  std::string erreur;
  if (!debuter(erreur)) return Resultat<T>::echec(erreur);
  Ecriture ecriture(*etat_);
  Resultat<T> resultat = [&]() -> Resultat<T> {
    try {
      return travail(ecriture);
    } catch (const ErreurMagasin& e) {
      return Resultat<T>::echec(e.what());
    } catch (const std::exception&) {
      return Resultat<T>::echec("Opération interrompue : données inattendues dans la base locale.");
    }
  }();
  if (!terminer(resultat.ok(), erreur)) return Resultat<T>::echec(erreur);
  return resultat;
}

}  // namespace velorin
