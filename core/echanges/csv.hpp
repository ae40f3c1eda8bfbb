#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/catalogue.hpp"
#include "core/champs/nouvelle_fiche.hpp"
#include "core/common/resultat.hpp"

// CSV of a module's records, the same rules as the page's (tests/vecteurs/csv.json): UTF-8 with
// a byte order mark, ";" between cells, CR LF between records, the labels first.
namespace velorin::echanges {

inline constexpr std::string_view kMessageCsvVide = "Le fichier CSV ne contient aucune donnée à importer.";
inline constexpr std::string_view kMessageCsvIllisible =
    "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";

// A value as one cell: quoted when it holds ";", a quote, a line break or blanks at an end; a
// text a spreadsheet would run as a formula (or that starts with apostrophes before such a
// character) gets one more leading apostrophe.
std::string citerValeur(const nlohmann::json& valeur);
// The byte order mark and the labels' line; then each record as "\r\n" + ligneCsv.
std::string debutCsv(const Module& module);
std::string ligneCsv(const Module& module, const nlohmann::json& fiche);
std::string texteCsv(const Module& module, std::span<const nlohmann::json> fiches);

// RFC 4180 records: quoted stretches keep separators and line breaks, "" in them is one quote;
// records end at LF or CR LF outside quotes; cells lose the ASCII blanks outside their quotes;
// a record of blanks only is dropped.
std::vector<std::vector<std::string>> lireEnregistrements(std::string_view texte, char separateur);
// "1 250,50" → 1250.5; what is not a decimal number, the empty cell included, → 0.
double lireNombreCsv(std::string_view cellule);

// The data records of a file as the values of new records (`est_exemple` false), before their
// completion; or why the file is refused.
Resultat<std::vector<nlohmann::json>> lireCsv(const Module& module, std::string_view texte);
std::string messageEntetesInconnus(const Module& module);
// Computed fields from the line's own values, then the automatic values of the empty fields.
nlohmann::json completerFiche(const Module& module, nlohmann::json valeurs, const InstantLocal& instant);

}  // namespace velorin::echanges
