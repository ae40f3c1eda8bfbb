#include "core/sauvegarde/sauvegarde.hpp"

#include <fstream>
#include <future>
#include <optional>

#include "core/catalogue/catalogue.hpp"
#include "core/common/aleatoire.hpp"
#include "core/common/casse_ascii.hpp"
#include "core/common/horloge.hpp"
#include "core/parametres/reglages.hpp"
#include "core/parametres/structure.hpp"
#include "core/sauvegarde/contenu.hpp"
#include "core/sauvegarde/lecture_directe.hpp"
#include "core/store/magasin.hpp"
#include "core/store/sqlite.hpp"

namespace velorin::sauvegarde {

using Json = nlohmann::json;

bool phraseAcceptable(std::string_view phrase) {
  std::size_t unites = 0;
  for (const char c : phrase) {
    const auto octet = static_cast<unsigned char>(c);
    if ((octet & 0xC0) != 0x80) ++unites;  // a character's first byte
    if (octet >= 0xF0) ++unites;           // beyond U+FFFF: a surrogate pair
  }
  return unites >= 6;
}

std::string nomFichierSauvegarde(std::int64_t instantMs) {
  return enMinusculesAscii(produit().codeProduit) + "-sauvegarde-" + std::to_string(instantMs) +
         ".tavrix.json";
}

Resultat<ExportSauvegarde> preparerExport(Magasin& magasin, std::string_view phrase, std::int64_t instantMs,
                                          std::int64_t iterations) {
  if (!phraseAcceptable(phrase)) return Resultat<ExportSauvegarde>::echec(kPhraseTropCourte);
  ExportSauvegarde pret;
  pret.sel_ = octetsAleatoires(kOctetsSel);
  pret.iv_ = octetsAleatoires(kOctetsIv);
  pret.iterations_ = iterations;
  // The key is derived on another thread while the store is read.
  auto cleEnCours = std::async(std::launch::async,
                               [&pret, phrase] { return deriverCle(phrase, pret.sel_, pret.iterations_); });
  auto structure = parametres::lireStructure(magasin);
  if (!structure) return structure.echec();
  // The stored records' texts are joined as they are: they go into the file exactly as stored,
  // and thousands of records are not parsed for nothing.
  auto clair = magasin.transaction<std::string>([&](Ecriture& e) -> Resultat<std::string> {
    std::string texte = "{\"application\":" + Json(produit().identifiantPaquet).dump() +
                        ",\"exporte_le\":" + Json(instantIso(instantMs)).dump() +
                        ",\"structure\":" + structure.valeur().dump();
    for (const ModuleMagasin& module : magasin.catalogue().modules) {
      auto table = e.lireTableJson(module.table);
      if (!table) return table.echec();
      texte += "," + Json(module.table).dump() + ":";
      texte += table.valeur();
    }
    return texte + "}";
  });
  if (!clair) return clair.echec();
  auto cle = cleEnCours.get();
  if (!cle) return cle.echec();
  pret.cle_ = cle.valeur();
  pret.clair_ = std::move(clair).valeur();
  return pret;
}

bool ExportSauvegarde::ecrire(const SortieTexte& sortie) const {
  return ecrireChiffre(clair_, cle_, iterations_, sel_, iv_, sortie);
}

namespace {

// What every restore does once the plaintext is known good: the tables and settings replaced and
// the journal entry written, in one transaction.
Resultat<BilanRestauration> ecrireContenu(Magasin& magasin, const std::string& utilisateur,
                                          std::string_view clair) {
  using R = Resultat<BilanRestauration>;
  std::vector<std::string> tables;
  for (const ModuleMagasin& module : magasin.catalogue().modules) tables.push_back(module.table);
  auto lu = lireContenu(clair, tables);
  if (!lu) return lu.echec();
  const ContenuSauvegarde& contenu = lu.valeur();

  auto bilan = magasin.transaction<BilanRestauration>([&](Ecriture& e) -> R {
    BilanRestauration b;
    for (const ModuleMagasin& module : magasin.catalogue().modules) {
      const auto fiches = contenu.tables.find(module.table);
      if (fiches == contenu.tables.end()) continue;
      if (auto ecrit = e.remplacerTable(module.table, fiches->second); !ecrit) return ecrit.echec();
      ++b.tables;
      b.fiches += static_cast<std::int64_t>(fiches->second.size());
    }
    if (contenu.structure) {
      if (auto ecrit = e.ecrireValeur(TableCles::parametres, std::string(parametres::kCleStructure),
                                      *contenu.structure);
          !ecrit)
        return ecrit.echec();
      b.structure = parametres::avecDefauts(*contenu.structure);
    }
    auto entree = e.journaliser(utilisateur, "RESTAURATION_SAUVEGARDE", "base_locale",
                                "tables=" + std::to_string(b.tables) + ";lignes=" + std::to_string(b.fiches));
    if (!entree) return entree.echec();
    return b;
  });
  // A full disk is said as such: another file would fail the same way.
  if (!bilan && bilan.message() != kDisquePleinMagasin) return R::echec(kFichierInvalide);
  return bilan;
}

}  // namespace

Resultat<BilanRestauration> restaurer(Magasin& magasin, const std::string& utilisateur,
                                      std::string_view texte, std::string_view phrase) {
  using R = Resultat<BilanRestauration>;
  if (!phraseAcceptable(phrase)) return R::echec(kPhraseTropCourte);
  // The key is derived on another thread while the file is read, from the salt and count its
  // first lines give; the file read in full then confirms them, or the key is derived again.
  const std::optional<Enveloppe> entete = lireEnteteEnveloppe(texte);
  std::future<Resultat<Cle>> cleAnticipee;
  if (entete)
    cleAnticipee = std::async(std::launch::async, [&entete, phrase] {
      return deriverCle(phrase, entete->sel, entete->iterations);
    });
  auto enveloppe = lireEnveloppe(texte);
  if (!enveloppe) return enveloppe.echec();
  const Enveloppe& lue = enveloppe.valeur();
  auto cle = entete && entete->sel == lue.sel && entete->iterations == lue.iterations
                 ? cleAnticipee.get()
                 : deriverCle(phrase, lue.sel, lue.iterations);
  if (!cle) return R::echec(kFichierInvalide);
  // The tag is checked here, before the store is opened for writing.
  auto clair = dechiffrer(lue, cle.valeur());
  if (!clair) return clair.echec();
  return ecrireContenu(magasin, utilisateur, clair.valeur());
}

Resultat<BilanRestauration> restaurerFichier(Magasin& magasin, const std::string& utilisateur,
                                             const std::filesystem::path& chemin, std::string_view phrase) {
  using R = Resultat<BilanRestauration>;
  if (!phraseAcceptable(phrase)) return R::echec(kPhraseTropCourte);
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(chemin, erreur);
  std::vector<char> tampon(std::size_t{1} << 20);
  std::ifstream flux;
  flux.rdbuf()->pubsetbuf(tampon.data(), static_cast<std::streamsize>(tampon.size()));
  flux.open(chemin, std::ios::binary);
  if (erreur || !flux) return R::echec(kFichierInvalide);
  auto enveloppe = lireEnveloppe(flux, static_cast<std::size_t>(taille));
  flux.close();
  if (!enveloppe) return enveloppe.echec();
  Enveloppe lue = std::move(enveloppe).valeur();
  auto cle = deriverCle(phrase, lue.sel, lue.iterations);
  if (!cle || !dechiffrerSurPlace(lue, cle.valeur())) return R::echec(kFichierInvalide);
  return ecrireContenu(
      magasin, utilisateur,
      std::string_view(reinterpret_cast<const char*>(lue.donnees.data()), lue.donnees.size()));
}

}  // namespace velorin::sauvegarde
