#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/resultat.hpp"

namespace velorin::sauvegarde {

inline constexpr std::int64_t kIterationsSauvegarde = 600'000;
// A file may ask for more rounds than ours, but not for a derivation of minutes.
inline constexpr std::int64_t kIterationsMax = 10'000'000;
inline constexpr std::size_t kOctetsSel = 16;
inline constexpr std::size_t kOctetsIv = 12;
inline constexpr std::size_t kOctetsEtiquette = 16;

// The one answer to every unreadable, damaged or wrongly unlocked file: which of these it was
// is no business of whoever holds the file.
inline constexpr const char* kFichierInvalide =
    "Phrase secrète incorrecte ou fichier de sauvegarde invalide.";

// What the envelope carries besides its constant texts.
struct Enveloppe {
  std::int64_t iterations = kIterationsSauvegarde;
  std::vector<unsigned char> sel;
  std::vector<unsigned char> iv;
  std::vector<unsigned char> donnees;  // ciphertext then the 16-byte tag
};

using Cle = std::array<unsigned char, 32>;
// Receives a file's text piece by piece, in order.
using SortieTexte = std::function<void(std::string_view)>;

// PBKDF2-HMAC-SHA-256 of the phrase's bytes as typed; "Échec de la sauvegarde." for a salt other
// than 16 bytes or a count outside 1 … 10 000 000.
Resultat<Cle> deriverCle(std::string_view phrase, const std::vector<unsigned char>& sel,
                         std::int64_t iterations);

// The file's text of `clair` encrypted with AES-256-GCM (no additional data) under `cle`,
// handed to `sortie` piece by piece as it is made, so that neither the ciphertext nor the text
// of a large backup is ever held whole. `iv` of 12 bytes; false when the cipher fails.
bool ecrireChiffre(std::string_view clair, const Cle& cle, std::int64_t iterations,
                   const std::vector<unsigned char>& sel, const std::vector<unsigned char>& iv,
                   const SortieTexte& sortie);

// The same encryption, as an envelope in memory. `sel` and `iv` are the caller's, so a
// known-answer test can fix them; exports draw them fresh.
Resultat<Enveloppe> chiffrer(std::string_view clair, std::string_view phrase, std::vector<unsigned char> sel,
                             std::vector<unsigned char> iv, std::int64_t iterations = kIterationsSauvegarde);

// The plaintext, or kFichierInvalide when the tag does not match (wrong phrase or altered bytes).
Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, std::string_view phrase);
// The same under a key already derived from the envelope's `sel` and `iterations`.
Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, const Cle& cle);

// The same, the plaintext written over the ciphertext in `donnees`, so a large backup is never
// held twice; false (and `donnees` emptied) when the tag does not match.
bool dechiffrerSurPlace(Enveloppe& enveloppe, const Cle& cle);

// The file's text: version 1, "AES-256-GCM", "PBKDF2-SHA-256", byte lists, two-space indentation.
std::string ecrireEnveloppe(const Enveloppe& enveloppe);

// Reads a file's text; anything but the format (a byte list with a value outside 0–255, a salt
// other than 16 bytes, an iv other than 12, `iterations` outside 1 … 10 000 000) is
// kFichierInvalide. A missing or zero `iterations` means 600 000.
Resultat<Enveloppe> lireEnveloppe(std::string_view texte);
// The same from a stream of `tailleTexte` bytes read once, front to back: only the bytes are
// held, never the text.
Resultat<Enveloppe> lireEnveloppe(std::istream& flux, std::size_t tailleTexte);

}  // namespace velorin::sauvegarde
