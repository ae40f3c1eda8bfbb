#include "core/sauvegarde/contenu.hpp"

#include <algorithm>
#include <set>

#include "core/common/lire_json.hpp"
#include "core/sauvegarde/chiffrement.hpp"
#include "core/sauvegarde/curseur_texte.hpp"
#include "core/store/texte_donne.hpp"

namespace velorin::sauvegarde {
namespace {

using Json = nlohmann::json;

bool hexMinuscule(char c) { return chiffre(c) || (c >= 'a' && c <= 'f'); }
int valeurHex(char c) { return chiffre(c) ? c - '0' : c - 'a' + 10; }

// The bytes after the first one of a UTF-8 sequence, as a JSON parser accepts them: shortest
// form, no surrogate, nothing beyond U+10FFFF. Nothing when the byte starts no valid sequence.
struct PlageSuite {
  int longueur;
  unsigned char min;  // bounds of the second byte; the others are 0x80–0xBF
  unsigned char max;
};
std::optional<PlageSuite> plageSuite(unsigned char premier) {
  if (premier >= 0xC2 && premier <= 0xDF) return PlageSuite{1, 0x80, 0xBF};
  if (premier == 0xE0) return PlageSuite{2, 0xA0, 0xBF};
  if ((premier >= 0xE1 && premier <= 0xEC) || premier == 0xEE || premier == 0xEF)
    return PlageSuite{2, 0x80, 0xBF};
  if (premier == 0xED) return PlageSuite{2, 0x80, 0x9F};
  if (premier == 0xF0) return PlageSuite{3, 0x90, 0xBF};
  if (premier >= 0xF1 && premier <= 0xF3) return PlageSuite{3, 0x80, 0xBF};
  if (premier == 0xF4) return PlageSuite{3, 0x80, 0x8F};
  return std::nullopt;
}

class LectureContenu : CurseurTexte {
 public:
  LectureContenu(std::string_view texte, const std::vector<std::string>& tables)
      : CurseurTexte(texte), tables_(tables) {}

  bool lire(ContenuSauvegarde& contenu) {
    if (fin_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;  // as the parser, a BOM
    if (!car('{')) return false;
    if (car('}')) return fini();
    // Tables whose last list so far holds a record without an id: refused only if no later value
    // of the same key replaces it, as the parser keeps the last of a repeated key.
    std::set<std::string, std::less<>> sansId;
    do {
      std::string cle;
      if (!lireCle(cle) || !car(':')) return false;
      blancs();
      const bool table = std::find(tables_.begin(), tables_.end(), cle) != tables_.end();
      if (table && p_ != fin_ && *p_ == '[') {
        std::vector<FicheStockee> fiches;
        bool toutesAvecId = true;
        if (!lireFiches(fiches, contenu.reecrites, toutesAvecId)) return false;
        contenu.tables[cle] = std::move(fiches);
        if (toutesAvecId)
          sansId.erase(cle);
        else
          sansId.insert(cle);
        continue;
      }
      const char* debut = p_;
      if (!sauter(1)) return false;
      const std::string_view valeur(debut, static_cast<std::size_t>(p_ - debut));
      if (cle == "structure") {
        auto lu = lireJson(valeur);
        if (!lu) return false;
        if (lu.valeur().is_object())
          contenu.structure = std::move(lu).valeur();
        else
          contenu.structure.reset();
      } else if (!Json::accept(valeur)) {
        return false;
      }
      if (table) {  // a later value that is no list: the table is not in the file
        contenu.tables.erase(cle);
        sansId.erase(cle);
      }
    } while (car(','));
    return car('}') && fini() && sansId.empty();
  }

 private:
  bool lireCle(std::string& cle) {
    blancs();
    const char* debut = p_;
    if (!sauter(1) || *debut != '"') return false;
    const std::string_view texte(debut, static_cast<std::size_t>(p_ - debut));
    if (std::all_of(texte.begin() + 1, texte.end() - 1,
                    [](char c) { return c >= 0x20 && c <= 0x7E && c != '\\'; })) {
      cle = texte.substr(1, texte.size() - 2);
      return true;
    }
    auto lu = lireJson(texte);  // escapes and UTF-8, as the parser reads them
    if (!lu) return false;
    cle = lu.valeur().get<std::string>();
    return true;
  }

  // A list of records: each one kept as it is when already in the store's form, else parsed
  // and written again.
  // `toutesAvecId` turns false at a record that is no object or has no id; the list is still
  // read to its end, since a later value of its key may replace it.
  bool lireFiches(std::vector<FicheStockee>& fiches, std::deque<std::string>& reecrites, bool& toutesAvecId) {
    ++p_;  // '['
    if (car(']')) return true;
    do {
      blancs();
      const char* debut = p_;
      std::string_view id;
      if (ficheStockee(id)) {
        fiches.push_back({id, std::string_view(debut, static_cast<std::size_t>(p_ - debut))});
        continue;
      }
      p_ = debut;
      if (!sauter(2)) return false;
      auto lu = lireJson(std::string_view(debut, static_cast<std::size_t>(p_ - debut)));
      if (!lu) return false;
      const std::string identifiant = lu.valeur().is_object() ? texteDonne(lu.valeur(), "id") : "";
      if (identifiant.empty()) {
        toutesAvecId = false;
        continue;
      }
      reecrites.push_back(lu.valeur().dump());
      reecrites.push_back(identifiant);
      const std::string& texte = reecrites[reecrites.size() - 2];
      fiches.push_back({reecrites.back(), texte});
    } while (car(','));
    return car(']');
  }

  // Skips one JSON value of any form, `profondeur` containers deep, without checking more than
  // where it ends and how deep it nests: its text then goes to the parser, which judges it.
  bool sauter(int profondeur) {
    blancs();
    if (p_ == fin_) return false;
    if (*p_ == '"') return sauterChaine();
    if (*p_ != '{' && *p_ != '[') {
      const char* debut = p_;
      while (p_ != fin_ && !blanc(*p_) && *p_ != ',' && *p_ != ']' && *p_ != '}' && *p_ != ':') ++p_;
      return p_ != debut;
    }
    int niveau = 0;
    while (p_ != fin_) {
      const char c = *p_;
      if (c == '"') {
        if (!sauterChaine()) return false;
        continue;
      }
      ++p_;
      if (c == '{' || c == '[') {
        if (profondeur + niveau >= kProfondeurJsonMax) return false;
        ++niveau;
      } else if ((c == '}' || c == ']') && --niveau == 0) {
        return true;
      }
    }
    return false;
  }
  bool sauterChaine() {
    ++p_;
    while (p_ != fin_) {
      if (*p_ == '\\') {
        if (fin_ - p_ < 2) return false;
        p_ += 2;
      } else if (*p_++ == '"') {
        return true;
      }
    }
    return false;
  }

  // A record exactly as Json::dump writes it, so the text is the store's as it stands: an
  // object, no blank, keys in byte order without escapes, an `id` that is a non-empty text
  // without escapes, an integer or a boolean. Anything else (a float among others, whose text
  // Json::dump may write otherwise) is left to the parser.
  bool ficheStockee(std::string_view& id) {
    if (p_ == fin_ || *p_ != '{') return false;
    const char* debutId = nullptr;
    const bool ok = objet(
        3, [&](std::string_view cle) { return cle == "id"; }, debutId);
    if (!ok || debutId == nullptr) return false;
    id = std::string_view(debutId, static_cast<std::size_t>(finId_ - debutId));
    if (*debutId == '"') id = id.substr(1, id.size() - 2);
    return !id.empty() && (*debutId != '"' || id.find('\\') == std::string_view::npos) && *debutId != '{' &&
           *debutId != '[' && *debutId != 'n';
  }

  // `profondeur`: the containers around this one and itself.
  template <typename EstId>
  bool objet(int profondeur, EstId estId, const char*& debutId) {
    if (profondeur > kProfondeurJsonMax) return false;
    ++p_;  // '{'
    if (p_ != fin_ && *p_ == '}') return ++p_, true;
    std::string_view precedente;
    bool premiere = true;
    for (;;) {
      if (p_ == fin_ || *p_ != '"') return false;
      const char* debutCle = ++p_;
      if (!chaine(false)) return false;
      const std::string_view cle(debutCle, static_cast<std::size_t>(p_ - 1 - debutCle));
      if (!premiere && !(precedente < cle)) return false;
      precedente = cle;
      premiere = false;
      if (p_ == fin_ || *p_++ != ':') return false;
      const char* debutValeur = p_;
      if (!valeur(profondeur)) return false;
      if (estId(cle)) {
        debutId = debutValeur;
        finId_ = p_;
      }
      if (p_ == fin_) return false;
      if (*p_ == '}') return ++p_, true;
      if (*p_++ != ',') return false;
    }
  }

  bool tableau(int profondeur) {
    if (profondeur > kProfondeurJsonMax) return false;
    ++p_;  // '['
    if (p_ != fin_ && *p_ == ']') return ++p_, true;
    for (;;) {
      if (!valeur(profondeur)) return false;
      if (p_ == fin_) return false;
      if (*p_ == ']') return ++p_, true;
      if (*p_++ != ',') return false;
    }
  }

  // A value inside a container that is `profondeur` deep, in Json::dump's form.
  bool valeur(int profondeur) {
    if (p_ == fin_) return false;
    const char* jamais = nullptr;
    switch (*p_) {
      case '{':
        return objet(
            profondeur + 1, [](std::string_view) { return false; }, jamais);
      case '[':
        return tableau(profondeur + 1);
      case '"':
        ++p_;
        return chaine(true);
      case 't':
        return mot("true");
      case 'f':
        return mot("false");
      case 'n':
        return mot("null");
      default:
        return entier();
    }
  }

  bool mot(std::string_view attendu) {
    if (static_cast<std::size_t>(fin_ - p_) < attendu.size() ||
        std::string_view(p_, attendu.size()) != attendu)
      return false;
    p_ += attendu.size();
    return true;
  }

  // A whole number as Json::dump writes it: no "-0", none beyond the 64-bit ranges, which the
  // parser would read as floats.
  bool entier() {
    const bool negatif = *p_ == '-';
    if (negatif) ++p_;
    const char* debut = p_;
    while (p_ != fin_ && chiffre(*p_)) ++p_;
    const std::string_view chiffres(debut, static_cast<std::size_t>(p_ - debut));
    if (chiffres.empty() || (chiffres[0] == '0' && (chiffres.size() > 1 || negatif))) return false;
    if (p_ != fin_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return false;
    const std::string_view limite = negatif ? "9223372036854775808" : "18446744073709551615";
    return chiffres.size() < limite.size() || (chiffres.size() == limite.size() && chiffres <= limite);
  }

  // The rest of a text after its opening quote, as Json::dump writes it: valid UTF-8, only the
  // escapes it writes (\" \\ \b \f \n \r \t, \u00xx in lower case for the other control
  // characters); `echappements` false allows none.
  bool chaine(bool echappements) {
    while (p_ != fin_) {
      const auto c = static_cast<unsigned char>(*p_++);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!echappements || p_ == fin_) return false;
        const char e = *p_++;
        if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') continue;
        if (e != 'u' || fin_ - p_ < 4 || p_[0] != '0' || p_[1] != '0' || !hexMinuscule(p_[2]) ||
            !hexMinuscule(p_[3]))
          return false;
        const int code = valeurHex(p_[2]) * 16 + valeurHex(p_[3]);
        p_ += 4;
        if (code >= 0x20 || code == '\b' || code == '\f' || code == '\n' || code == '\r' || code == '\t')
          return false;
        continue;
      }
      if (c < 0x80) continue;
      const auto plage = plageSuite(c);
      if (!plage || fin_ - p_ < plage->longueur) return false;
      const auto second = static_cast<unsigned char>(*p_);
      if (second < plage->min || second > plage->max) return false;
      for (int i = 1; i < plage->longueur; ++i)
        if ((static_cast<unsigned char>(p_[i]) & 0xC0) != 0x80) return false;
      p_ += plage->longueur;
    }
    return false;
  }

  const char* finId_ = nullptr;
  const std::vector<std::string>& tables_;
};

}  // namespace

Resultat<ContenuSauvegarde> lireContenu(std::string_view clair, const std::vector<std::string>& tables) {
  ContenuSauvegarde contenu;
  // The parser the values are handed to takes a NUL for the end of its input and would ignore
  // what follows it; no valid JSON text holds one.
  if (clair.find('\0') != std::string_view::npos || !LectureContenu(clair, tables).lire(contenu))
    return Resultat<ContenuSauvegarde>::echec(kFichierInvalide);
  return contenu;
}

}  // namespace velorin::sauvegarde
