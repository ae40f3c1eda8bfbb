#pragma once

#include <cstdint>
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

// AES-256-GCM (no additional data) under PBKDF2-HMAC-SHA-256 of the phrase's bytes as typed.
// `sel` and `iv` are the caller's, so a known-answer test can fix them; exports draw them fresh.
Resultat<Enveloppe> chiffrer(std::string_view clair, std::string_view phrase, std::vector<unsigned char> sel,
                             std::vector<unsigned char> iv, std::int64_t iterations = kIterationsSauvegarde);

// The plaintext, or kFichierInvalide when the tag does not match (wrong phrase or altered bytes).
Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, std::string_view phrase);

// The file's text: version 1, "AES-256-GCM", "PBKDF2-SHA-256", byte lists, two-space indentation.
std::string ecrireEnveloppe(const Enveloppe& enveloppe);

// Reads a file's text; anything but the format (a byte list with a value outside 0–255, a salt
// other than 16 bytes, an iv other than 12, `iterations` outside 1 … 10 000 000) is
// kFichierInvalide. A missing or zero `iterations` means 600 000.
Resultat<Enveloppe> lireEnveloppe(std::string_view texte);

}  // namespace velorin::sauvegarde
