// Store throughput: stamped writes (FULL and NORMAL), reading a 10 000-record table as the UI's JSON,
// verifying a 100 000-entry journal. Run through scripts/bench/magasin.sh, which adds IndexedDB's figures.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/catalogue/catalogue.hpp"
#include "core/common/aleatoire.hpp"
#include "core/store/magasin.hpp"

namespace velorin {
namespace {

// A random hex suffix gives each benchmark a store of its own. Each caller removes the folder once
// its store has gone out of scope.
std::filesystem::path dossierNeuf() {
  const auto dossier = std::filesystem::temp_directory_path() / ("velorin-bench-" + hexAleatoire(6));
  std::filesystem::create_directories(dossier);
  return dossier;
}

// `complete` becomes the OptionsMagasin flag. EcrituresEstampillees labels true as
// synchronous=FULL and false as synchronous=NORMAL.
std::unique_ptr<Magasin> ouvrir(const std::filesystem::path& dossier, bool complete) {
  return std::move(Magasin::ouvrir(dossier, std::make_shared<HorlogeSysteme>(), catalogueMagasin(),
                                   OptionsMagasin{complete}))
      .valeur();
}

// A real record of the work-site module: the first example row.
Json ficheType() { return moduleParId("module1")->exemples.at(0); }

void EcrituresEstampillees(benchmark::State& etat) {
  const auto dossier = dossierNeuf();
  {
    auto magasin = ouvrir(dossier, etat.range(0) == 1);
    Json valeurs = ficheType();
    for (auto _ : etat) {
      // A fresh id each round makes every save a new record rather than a rewrite of the previous
      // one.
      valeurs["id"] = uuidV4();
      if (!magasin->enregistrerFiche("chantiers_devis", valeurs, "marc").ok()) etat.SkipWithError("échec");
    }
    etat.SetItemsProcessed(etat.iterations());
    etat.SetLabel(etat.range(0) == 1 ? "synchronous=FULL" : "synchronous=NORMAL");
  }
  std::filesystem::remove_all(dossier);
}
// Arg(1) runs the FULL store and Arg(0) the NORMAL one. Real time counts the time the thread
// spends waiting on the disk as well.
BENCHMARK(EcrituresEstampillees)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The steady state after many deletions: every save must look for its id among 2 000 tombstones.
void EcrituresAvecDeuxMilleTombstones(benchmark::State& etat) {
  const auto dossier = dossierNeuf();
  {
    auto magasin = ouvrir(dossier, false);
    std::vector<std::string> ids;
    for (int i = 0; i < 2000; ++i) ids.push_back(uuidV4());
    (void)magasin->supprimerFiches("chantiers_devis", ids, "marc");
    Json valeurs = ficheType();
    for (auto _ : etat) {
      valeurs["id"] = uuidV4();
      if (!magasin->enregistrerFiche("chantiers_devis", valeurs, "marc").ok()) etat.SkipWithError("échec");
    }
    etat.SetItemsProcessed(etat.iterations());
  }
  std::filesystem::remove_all(dossier);
}
BENCHMARK(EcrituresAvecDeuxMilleTombstones)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Argument 0: the records as an array; 1: in columns, as the record list reads them.
void LectureTableDixMille(benchmark::State& etat) {
  // Argument 1 selects FormeTable::colonnes, 0 selects FormeTable::fiches.
  const FormeTable forme = etat.range(0) ? FormeTable::colonnes : FormeTable::fiches;
  const auto dossier = dossierNeuf();
  {
    auto magasin = ouvrir(dossier, false);
    const Json type = ficheType();
    (void)magasin->transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
      for (int i = 0; i < 10000; ++i) {
        Json valeurs = type;
        // Each record differs by its numero_chantier, from CHA-0 to CHA-9999.
        valeurs["numero_chantier"] = "CHA-" + std::to_string(i);
        if (auto r = e.enregistrerFiche("chantiers_devis", valeurs, "marc"); !r) return r.echec();
      }
      return Rien{};
    });
    std::size_t octets = 0;
    for (auto _ : etat) {
      const auto json = magasin->lireTableJson("chantiers_devis", forme);
      // Only the size of the last read is kept, for the octets counter.
      octets = json.valeur().size();
      benchmark::DoNotOptimize(octets);
    }
    etat.counters["octets"] = static_cast<double>(octets);
  }
  std::filesystem::remove_all(dossier);
}
BENCHMARK(LectureTableDixMille)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void VerificationJournalCentMille(benchmark::State& etat) {
  const auto dossier = dossierNeuf();
  {
    auto magasin = ouvrir(dossier, false);
    (void)magasin->transaction<Rien>([&](Ecriture& e) -> Resultat<Rien> {
      // The 100 000 journal entries go in one transaction, each naming a fresh target id.
      for (int i = 0; i < 100000; ++i)
        if (auto r = e.journaliser("marc", "MODIFICATION", "chantiers_devis:" + uuidV4(), "version=2"); !r)
          return r.echec();
      return Rien{};
    });
    for (auto _ : etat) {
      const auto bilan = magasin->verifierJournal();
      // A failed call, a broken chain or a count other than 100 000 marks the run with an error.
      if (!bilan.ok() || !bilan.valeur().intact || bilan.valeur().total != 100000)
        etat.SkipWithError("chaîne");
    }
  }
  std::filesystem::remove_all(dossier);
}
BENCHMARK(VerificationJournalCentMille)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velorin

BENCHMARK_MAIN();
