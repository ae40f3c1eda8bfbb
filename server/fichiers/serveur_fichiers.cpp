/*
 * Serves the front end's files. servir answers the single-page routes with index.html and other
 * paths with the file's bytes and a content type chosen by extension. Files are read through lire.
 * It asks the given source first and then, only when the secoursDist option built a SourceDossier
 * on "../dist", that folder. When marquerEntree is set, the entry document is repaired as UTF-8
 * and gets the Wi-Fi marker before each "</head>". A missing file, or a non-entry path holding
 * "..", gets a 404.
 */
#include "server/fichiers/serveur_fichiers.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "server/http/texte.hpp"

namespace velorin::server {

namespace {

constexpr std::string_view kMarqueur = R"(<meta name="tavrix-wifi-host" content="1" />)";
constexpr std::string_view kFinHead = "</head>";

bool egalSansCasse(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only ASCII A–Z are folded ('A' + 32 is 'a'), so ".PNG" matches ".png"; every other
           // byte must match exactly.
           const auto min = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
           return min(x) == min(y);
         });
}

}  // namespace

bool estCheminEntree(std::string_view chemin) {
  // These checks keep every "/rejoindre-equipe/…" path on the entry document even when its last
  // segment holds a dot, which the rule below would reject.
  if (chemin == "/" || chemin == "/rejoindre-equipe" || chemin.starts_with("/rejoindre-equipe/")) return true;
  const std::size_t barre = chemin.rfind('/');
  const std::string_view dernier = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
  // A last segment without a dot counts as a route. "/chantiers/12" gets index.html and "/app.js"
  // does not; "/" has an empty last segment and would pass anyway.
  return dernier.find('.') == std::string_view::npos;
}

std::string_view typeContenu(std::string_view chemin) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kTypes = {{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".json", "application/json; charset=utf-8"},
      {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
  }};
  const std::size_t point = chemin.rfind('.');
  // The dot must lie in the last segment. "/v1.2/app" has a '/' after its dot, so it has no
  // extension and falls through to octet-stream.
  if (point != std::string_view::npos && chemin.find('/', point) == std::string_view::npos) {
    const std::string_view extension = chemin.substr(point);
    for (const auto& [suffixe, type] : kTypes) {
      if (egalSansCasse(extension, suffixe)) return type;
    }
  }
  return "application/octet-stream";
}

std::string marquerDocument(std::string_view document) {
  const std::string texte = utf8Repare(document);
  // A document with no "</head>" gets the marker in front of it.
  if (texte.find(kFinHead) == std::string::npos) return std::string(kMarqueur) + texte;
  std::string marque;
  marque.reserve(texte.size() + kMarqueur.size() * 2);
  std::size_t debut = 0;
  // Marks every occurrence, resuming the search just past each "</head>" already copied.
  for (std::size_t trouve; (trouve = texte.find(kFinHead, debut)) != std::string::npos;) {
    marque.append(texte, debut, trouve - debut);
    marque += kMarqueur;
    marque += kFinHead;
    debut = trouve + kFinHead.size();
  }
  marque.append(texte, debut, std::string::npos);
  return marque;
}

ServeurFichiers::ServeurFichiers(const SourceFichiers& source, OptionsFichiers options)
    : source_(source), options_(options) {
  // The relative path resolves against the process's working directory at each read.
  if (options_.secoursDist) secours_.emplace("../dist");
}

std::optional<std::string> ServeurFichiers::lire(std::string_view cheminDepuisRacine) const {
  // The source always wins; the fallback folder is read only for what the source lacks.
  if (auto octets = source_.lire(cheminDepuisRacine)) return octets;
  if (secours_) return secours_->lire(cheminDepuisRacine);
  return std::nullopt;
}

ReponseHttp ServeurFichiers::servir(std::string_view chemin) const {
  if (estCheminEntree(chemin)) {
    auto document = lire("/index.html");
    if (!document) return reponseTexte(404, "index.html introuvable");
    std::string corps = options_.marquerEntree ? marquerDocument(*document) : std::move(*document);
    return ReponseHttp{200, std::string(kTypeHtml), std::move(corps)};
  }
  while (chemin.starts_with('/')) chemin.remove_prefix(1);
  // Any "..", even inside a name such as "a..b.js", is refused before the source is asked.
  if (chemin.find("..") != std::string_view::npos) return reponseTexte(404, "Not Found");
  auto octets = lire("/" + std::string(chemin));
  if (!octets) return reponseTexte(404, "Not Found");
  return ReponseHttp{200, std::string(typeContenu(chemin)), std::move(*octets)};
}

}  // namespace velorin::server
