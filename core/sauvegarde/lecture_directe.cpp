#include "core/sauvegarde/lecture_directe.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <future>
#include <vector>

#include "core/sauvegarde/curseur_texte.hpp"

namespace velorin::sauvegarde {
namespace {

// The commas of a text, eight characters at a time: a byte equal to ',' becomes zero, each zero
// byte, exactly, gets its high bit set, and a multiplication adds those bits up.
std::size_t virgules(const char* debut, const char* fin) {
  constexpr std::uint64_t kVirgules = 0x2C2C2C2C2C2C2C2CULL;
  constexpr std::uint64_t kBas = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kUns = 0x0101010101010101ULL;
  std::size_t total = 0;
  for (; fin - debut >= 8; debut += 8) {
    std::uint64_t mot = 0;
    std::memcpy(&mot, debut, 8);
    mot ^= kVirgules;
    const std::uint64_t zeros = ~(((mot & kBas) + kBas) | mot | kBas);
    total += static_cast<std::size_t>(((zeros >> 7) * kUns) >> 56);
  }
  return total + static_cast<std::size_t>(std::count(debut, fin, ','));
}

// The byte values between a list's brackets, [p, fin): numbers of 0 to 255 separated by commas,
// white space around each, exactly `octets` of them written from `sortie`; no more can come than
// one past the commas, which is what `octets` is sized from. The hot loop of a backup: one byte
// per number. Local pointers: a byte stored through `sortie` could otherwise alias what the loop
// reads, to be read again after every store.
bool lireValeurs(const char* p, const char* const fin, unsigned char* sortie, std::size_t octets) {
  unsigned char* const finSortie = sortie + octets;
  for (;;) {
    // The writers' own layout, "\n    <value>,", without a branch on the number of digits;
    // anything else, the last value among them, goes the general way below.
    while (fin - p >= 9 && p[0] == '\n' && std::memcmp(p + 1, "    ", 4) == 0) {
      const unsigned a = static_cast<unsigned>(static_cast<unsigned char>(p[5])) - '0';
      const unsigned b = static_cast<unsigned>(static_cast<unsigned char>(p[6])) - '0';
      const unsigned c = static_cast<unsigned>(static_cast<unsigned char>(p[7])) - '0';
      const unsigned deux = b < 10 ? 1 : 0;
      const unsigned trois = deux & (c < 10 ? 1 : 0);
      // A digit that is not one is multiplied by 0.
      const unsigned valeur = (a * (1 + 9 * deux) + b * deux) * (1 + 9 * trois) + c * trois;
      const char* const suite = p + 6 + deux + trois;
      if ((a >= 10) | ((a == 0) & (deux == 1)) | (valeur > 255) | (*suite != ',')) break;
      *sortie++ = static_cast<unsigned char>(valeur);
      p = suite + 1;
    }
    while (p != fin && blanc(*p)) ++p;
    if (p == fin || !chiffre(*p)) return false;
    unsigned valeur = static_cast<unsigned>(*p++ - '0');
    if (valeur == 0) {
      if (p != fin && chiffre(*p)) return false;
    } else {
      while (p != fin && chiffre(*p)) {
        valeur = valeur * 10 + static_cast<unsigned>(*p++ - '0');
        if (valeur > 255) return false;
      }
    }
    *sortie++ = static_cast<unsigned char>(valeur);
    while (p != fin && blanc(*p)) ++p;
    if (p == fin) return sortie == finSortie;
    if (*p++ != ',') return false;
  }
}

// Over this much text, a list is read in two halves at once, split at a comma: with the key
// derived meanwhile on another thread, reading the ciphertext's numbers is what a restore waits
// for before it can decrypt.
constexpr std::size_t kTexteEnDeuxMoities = 64 * 1024;

// The values of [p, fin) into `octets`, sized first from the commas: fresh memory costs a page
// fault per page touched, and a buffer then a copy would touch it twice. A list that turns out
// otherwise is declined anyway.
bool lireListe(const char* p, const char* fin, std::vector<unsigned char>& octets) {
  const char* const milieu = static_cast<std::size_t>(fin - p) < kTexteEnDeuxMoities
                                 ? nullptr
                                 : static_cast<const char*>(std::memchr(
                                       p + (fin - p) / 2, ',', static_cast<std::size_t>(fin - p) / 2));
  if (milieu == nullptr) {
    octets.resize(virgules(p, fin) + 1);
    return lireValeurs(p, fin, octets.data(), octets.size());
  }
  auto virgulesFin = std::async(std::launch::async, [milieu, fin] { return virgules(milieu + 1, fin); });
  const std::size_t premiers = virgules(p, milieu) + 1;
  octets.resize(premiers + virgulesFin.get() + 1);
  unsigned char* const suite = octets.data() + premiers;
  const std::size_t derniers = octets.size() - premiers;
  auto finLue = std::async(std::launch::async, [milieu, fin, suite, derniers] {
    return lireValeurs(milieu + 1, fin, suite, derniers);
  });
  const bool debutLu = lireValeurs(p, milieu, octets.data(), premiers);
  return finLue.get() && debutLu;
}

class LectureDirecte : CurseurTexte {
 public:
  explicit LectureDirecte(std::string_view texte) : CurseurTexte(texte) {}

  // `avantDonnees`: stops at the key `donnees`, answering what was read until then.
  std::optional<Enveloppe> lire(bool avantDonnees = false) {
    Enveloppe enveloppe;
    bool lus[3] = {false, false, false};
    if (!car('{')) return std::nullopt;
    do {
      const auto cle = chaine();
      if (!cle || !car(':')) return std::nullopt;
      if (avantDonnees && *cle == "donnees") return enveloppe;
      if (*cle == "sel" || *cle == "iv" || *cle == "donnees") {
        const int rang = *cle == "sel" ? 0 : *cle == "iv" ? 1 : 2;
        std::vector<unsigned char>& octets = rang == 0   ? enveloppe.sel
                                             : rang == 1 ? enveloppe.iv
                                                         : enveloppe.donnees;
        octets.clear();  // a repeated key: the last list counts, as for the full reader
        if (!liste(octets)) return std::nullopt;
        lus[rang] = true;
      } else if (*cle == "iterations") {
        if (!iterations(enveloppe.iterations)) return std::nullopt;
      } else if (!valeurSimple()) {
        return std::nullopt;
      }
    } while (car(','));
    if (!car('}') || !fini()) return std::nullopt;
    if (!lus[0] || !lus[1] || !lus[2] || enveloppe.sel.size() != kOctetsSel ||
        enveloppe.iv.size() != kOctetsIv || enveloppe.donnees.size() < kOctetsEtiquette)
      return std::nullopt;
    return enveloppe;
  }

 private:
  // Printable ASCII only: an escape, a control character or UTF-8 is left to the full reader,
  // which knows their rules.
  std::optional<std::string_view> chaine() {
    if (!car('"')) return std::nullopt;
    const char* debut = p_;
    while (p_ != fin_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20 || c > 0x7E || c == '\\') return std::nullopt;
      ++p_;
    }
    if (p_ == fin_) return std::nullopt;
    return std::string_view(debut, static_cast<std::size_t>(p_++ - debut));
  }

  // At most `chiffresMax` digits, without a leading zero, not followed by a fraction or an
  // exponent.
  std::optional<std::int64_t> entier(int chiffresMax) {
    blancs();
    if (p_ == fin_ || !chiffre(*p_)) return std::nullopt;
    const char* debut = p_;
    std::int64_t valeur = 0;
    while (p_ != fin_ && chiffre(*p_)) {
      if (p_ - debut == chiffresMax) return std::nullopt;
      valeur = valeur * 10 + (*p_++ - '0');
    }
    if (*debut == '0' && p_ - debut > 1) return std::nullopt;
    if (p_ != fin_ && (*p_ == '.' || *p_ == 'e' || *p_ == 'E')) return std::nullopt;
    return valeur;
  }

  bool liste(std::vector<unsigned char>& octets) {
    if (!car('[')) return false;
    octets.clear();
    if (car(']')) return true;
    const char* const fermeture =
        static_cast<const char*>(std::memchr(p_, ']', static_cast<std::size_t>(fin_ - p_)));
    if (fermeture == nullptr || !lireListe(p_, fermeture, octets)) return false;
    p_ = fermeture + 1;
    return true;
  }

  // A null or zero count means ours; one outside 1 … kIterationsMax is the full reader's to refuse.
  bool iterations(std::int64_t& valeur) {
    blancs();
    if (fin_ - p_ >= 4 && std::string_view(p_, 4) == "null") {
      p_ += 4;
      valeur = kIterationsSauvegarde;
      return true;
    }
    const auto lu = entier(9);
    if (!lu || *lu > kIterationsMax) return false;
    valeur = *lu == 0 ? kIterationsSauvegarde : *lu;
    return true;
  }

  // `version`, `algorithme`, `kdf` and any other key: a plain text or a plain integer.
  bool valeurSimple() {
    blancs();
    if (p_ != fin_ && *p_ == '"') return chaine().has_value();
    if (p_ != fin_ && *p_ == '-') ++p_;
    return entier(18).has_value();
  }
};

}  // namespace

std::optional<Enveloppe> lireEnveloppeDirecte(std::string_view texte) { return LectureDirecte(texte).lire(); }

std::optional<Enveloppe> lireEnteteEnveloppe(std::string_view texte) {
  auto entete = LectureDirecte(texte).lire(true);
  if (!entete || entete->sel.size() != kOctetsSel) return std::nullopt;
  return entete;
}

}  // namespace velorin::sauvegarde
