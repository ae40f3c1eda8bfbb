#include "core/sauvegarde/chiffrement.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/common/lire_json.hpp"
#include "core/sauvegarde/lecture_directe.hpp"
#include "core/securite/pbkdf2.hpp"

namespace velorin::sauvegarde {
namespace {

using Json = nlohmann::json;

struct LibererContexte {
  void operator()(EVP_CIPHER_CTX* contexte) const { EVP_CIPHER_CTX_free(contexte); }
};
using Contexte = std::unique_ptr<EVP_CIPHER_CTX, LibererContexte>;

// Reads the envelope as it is parsed, without building a tree: the ciphertext is one number per
// byte, and a tree of millions of them would cost seconds. Any layout of the JSON text is read;
// keys it does not know are skipped, nested no deeper than any other outside document.
class LectureEnveloppe {
 public:
  using Entier = Json::number_integer_t;
  Enveloppe enveloppe;
  // Room set aside for the ciphertext at once: growing it by doubling would copy it and, for a
  // while, hold it twice. Untouched, the room costs address space, not memory.
  std::size_t reserveDonnees = 0;

  bool complete() const {
    return lus_[0] && lus_[1] && lus_[2] && enveloppe.sel.size() == kOctetsSel &&
           enveloppe.iv.size() == kOctetsIv && enveloppe.donnees.size() >= kOctetsEtiquette;
  }

  bool null() {
    // A missing count and a null one both mean ours.
    if (profondeur_ == 1 && cle_ == "iterations") return enveloppe.iterations = kIterationsSauvegarde, true;
    return valeur();
  }
  bool boolean(bool) { return valeur(); }
  bool number_integer(Entier n) { return entier(n); }
  bool number_unsigned(Json::number_unsigned_t n) {
    return entier(n > static_cast<Json::number_unsigned_t>(kIterationsMax) ? -1 : static_cast<Entier>(n));
  }
  bool number_float(Json::number_float_t, const Json::string_t&) { return valeur(); }
  bool string(Json::string_t&) { return valeur(); }
  bool binary(Json::binary_t&) { return valeur(); }
  bool start_object(std::size_t) {
    if (profondeur_ == 0) return ++profondeur_, true;
    return ouvrir();
  }
  bool key(Json::string_t& cle) {
    if (profondeur_ == 1) cle_ = cle;
    return true;
  }
  bool end_object() { return --profondeur_, true; }
  bool start_array(std::size_t) {
    if (profondeur_ == 1 && (liste_ = listeDe(cle_))) {
      liste_->clear();
      if (liste_ == &enveloppe.donnees) liste_->reserve(reserveDonnees);
      lus_[static_cast<std::size_t>(indexDe(cle_))] = true;
      return ++profondeur_, true;
    }
    return ouvrir();
  }
  bool end_array() {
    if (profondeur_ == 2) liste_ = nullptr;
    return --profondeur_, true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  static int indexDe(const std::string& cle) { return cle == "sel" ? 0 : cle == "iv" ? 1 : 2; }
  std::vector<unsigned char>* listeDe(const std::string& cle) {
    if (cle == "sel") return &enveloppe.sel;
    if (cle == "iv") return &enveloppe.iv;
    if (cle == "donnees") return &enveloppe.donnees;
    return nullptr;
  }
  bool ouvrir() {
    // The top object is 1, a byte list 2; a container of the top object outside them is a value
    // of the wrong type when its key is one of ours.
    if (profondeur_ == 1 && (cle_ == "iterations" || listeDe(cle_))) return false;
    if (liste_ != nullptr && profondeur_ == 2) return false;
    return ++profondeur_ <= kProfondeurJsonMax;
  }
  bool valeur() {
    if (profondeur_ == 2 && liste_ != nullptr) return false;
    return profondeur_ != 1 || (cle_ != "iterations" && !listeDe(cle_));
  }
  bool entier(Entier n) {
    if (profondeur_ == 2 && liste_ != nullptr) {
      if (n < 0 || n > 255) return false;
      liste_->push_back(static_cast<unsigned char>(n));
      return true;
    }
    if (profondeur_ == 1) {
      if (cle_ == "iterations") {
        if (n == 0) return enveloppe.iterations = kIterationsSauvegarde, true;
        if (n < 1 || n > kIterationsMax) return false;
        return enveloppe.iterations = n, true;
      }
      if (listeDe(cle_)) return false;
    }
    return true;
  }

  int profondeur_ = 0;
  std::string cle_;
  std::vector<unsigned char>* liste_ = nullptr;
  bool lus_[3] = {false, false, false};
};

// The line of each byte value in a byte list after the first: ",\n    <value>".
struct PiecesOctets {
  static constexpr std::size_t kLongueurMax = 9;
  std::array<std::array<char, kLongueurMax>, 256> texte{};
  std::array<std::size_t, 256> longueur{};

  PiecesOctets() {
    for (std::size_t valeur = 0; valeur < 256; ++valeur) {
      const std::string piece = ",\n    " + std::to_string(valeur);
      std::copy(piece.begin(), piece.end(), texte[valeur].begin());
      longueur[valeur] = piece.size();
    }
  }
};

// The envelope's text in exactly the layout of a two-space JSON writer, made as it goes: the
// ciphertext holds one number per byte, and a generic JSON tree of millions of them costs
// seconds. Each byte is copied from its ready-made line into a buffer handed on when full.
class TexteEnveloppe {
 public:
  // Writes everything before the bytes of `donnees`.
  TexteEnveloppe(const SortieTexte& sortie, std::int64_t iterations, const std::vector<unsigned char>& sel,
                 const std::vector<unsigned char>& iv)
      : sortie_(sortie), tampon_(kTailleTampon + PiecesOctets::kLongueurMax, '\0') {
    texte(
        "{\n  \"version\": 1,\n  \"algorithme\": \"AES-256-GCM\",\n  \"kdf\": \"PBKDF2-SHA-256\",\n  "
        "\"iterations\": " +
        std::to_string(iterations) + ",\n  \"sel\": ");
    liste(sel);
    texte(",\n  \"iv\": ");
    liste(iv);
    texte(",\n  \"donnees\": [");
    premier_ = true;
  }

  // The next bytes of `donnees`.
  void octets(const unsigned char* octets, std::size_t taille) {
    static const PiecesOctets pieces;
    const unsigned char* const fin = octets + taille;
    if (octets != fin && premier_) {
      texte(std::string_view(pieces.texte[*octets].data(), pieces.longueur[*octets]).substr(1));
      premier_ = false;
      ++octets;
    }
    char* ecriture = tampon_.data() + rempli_;
    char* const limite = tampon_.data() + kTailleTampon;
    for (; octets != fin; ++octets) {
      if (ecriture >= limite) {
        rempli_ = static_cast<std::size_t>(ecriture - tampon_.data());
        vider();
        ecriture = tampon_.data();
      }
      // A fixed-width copy, cut to the piece's length: the margin after the limit takes it.
      std::memcpy(ecriture, pieces.texte[*octets].data(), PiecesOctets::kLongueurMax);
      ecriture += pieces.longueur[*octets];
    }
    rempli_ = static_cast<std::size_t>(ecriture - tampon_.data());
  }

  // Closes `donnees` and the envelope.
  void terminer() {
    texte(premier_ ? "]\n}" : "\n  ]\n}");
    vider();
  }

 private:
  static constexpr std::size_t kTailleTampon = std::size_t{1} << 20;

  void texte(std::string_view morceau) {
    if (rempli_ + morceau.size() > kTailleTampon) vider();
    if (morceau.size() > kTailleTampon) {
      sortie_(morceau);
      return;
    }
    std::memcpy(tampon_.data() + rempli_, morceau.data(), morceau.size());
    rempli_ += morceau.size();
  }
  void liste(const std::vector<unsigned char>& valeurs) {
    texte("[");
    premier_ = true;
    octets(valeurs.data(), valeurs.size());
    texte(premier_ ? "]" : "\n  ]");
  }
  void vider() {
    if (rempli_ > 0) sortie_(std::string_view(tampon_.data(), rempli_));
    rempli_ = 0;
  }

  const SortieTexte& sortie_;
  std::string tampon_;
  std::size_t rempli_ = 0;
  bool premier_ = true;
};

// AES-256-GCM over `clair`, handed to `morceau` in pieces as they are encrypted, the 16-byte tag
// last.
bool chiffrerParMorceaux(std::string_view clair, const Cle& cle, const std::vector<unsigned char>& iv,
                         const std::function<void(const unsigned char*, std::size_t)>& morceau) {
  constexpr std::size_t kMorceau = 64 * 1024;
  if (iv.size() != kOctetsIv) return false;
  Contexte contexte(EVP_CIPHER_CTX_new());
  if (!contexte || EVP_EncryptInit_ex(contexte.get(), EVP_aes_256_gcm(), nullptr, cle.data(), iv.data()) != 1)
    return false;
  std::vector<unsigned char> chiffre(kMorceau);
  for (std::size_t debut = 0; debut < clair.size(); debut += kMorceau) {
    const std::size_t taille = std::min(kMorceau, clair.size() - debut);
    int ecrits = 0;
    if (EVP_EncryptUpdate(contexte.get(), chiffre.data(), &ecrits,
                          reinterpret_cast<const unsigned char*>(clair.data() + debut),
                          static_cast<int>(taille)) != 1)
      return false;
    morceau(chiffre.data(), static_cast<std::size_t>(ecrits));
  }
  int fin = 0;
  if (EVP_EncryptFinal_ex(contexte.get(), chiffre.data(), &fin) != 1) return false;
  morceau(chiffre.data(), static_cast<std::size_t>(fin));
  std::array<unsigned char, kOctetsEtiquette> etiquette{};
  if (EVP_CIPHER_CTX_ctrl(contexte.get(), EVP_CTRL_GCM_GET_TAG, kOctetsEtiquette, etiquette.data()) != 1)
    return false;
  morceau(etiquette.data(), etiquette.size());
  return true;
}

}  // namespace

Resultat<Cle> deriverCle(std::string_view phrase, const std::vector<unsigned char>& sel,
                         std::int64_t iterations) {
  Cle cle{};
  if (sel.size() != kOctetsSel || iterations < 1 || iterations > kIterationsMax ||
      !securite::pbkdf2Sha256(phrase, sel.data(), sel.size(), iterations, cle.data(), cle.size()))
    return Resultat<Cle>::echec("Échec de la sauvegarde.");
  return cle;
}

bool ecrireChiffre(std::string_view clair, const Cle& cle, std::int64_t iterations,
                   const std::vector<unsigned char>& sel, const std::vector<unsigned char>& iv,
                   const SortieTexte& sortie) {
  TexteEnveloppe texte(sortie, iterations, sel, iv);
  if (!chiffrerParMorceaux(clair, cle, iv, [&texte](const unsigned char* octets, std::size_t taille) {
        texte.octets(octets, taille);
      }))
    return false;
  texte.terminer();
  return true;
}

Resultat<Enveloppe> chiffrer(std::string_view clair, std::string_view phrase, std::vector<unsigned char> sel,
                             std::vector<unsigned char> iv, std::int64_t iterations) {
  auto cle = deriverCle(phrase, sel, iterations);
  if (!cle) return cle.echec();
  Enveloppe enveloppe{iterations, std::move(sel), std::move(iv), {}};
  enveloppe.donnees.reserve(clair.size() + kOctetsEtiquette);
  if (!chiffrerParMorceaux(clair, cle.valeur(), enveloppe.iv,
                           [&](const unsigned char* octets, std::size_t taille) {
                             enveloppe.donnees.insert(enveloppe.donnees.end(), octets, octets + taille);
                           }))
    return Resultat<Enveloppe>::echec("Échec de la sauvegarde.");
  return enveloppe;
}

Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, std::string_view phrase) {
  if (enveloppe.donnees.size() < kOctetsEtiquette) return Resultat<std::string>::echec(kFichierInvalide);
  const auto cle = deriverCle(phrase, enveloppe.sel, enveloppe.iterations);
  if (!cle) return Resultat<std::string>::echec(kFichierInvalide);
  return dechiffrer(enveloppe, cle.valeur());
}

Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, const Cle& cle) {
  const auto invalide = [] { return Resultat<std::string>::echec(kFichierInvalide); };
  if (enveloppe.donnees.size() < kOctetsEtiquette || enveloppe.iv.size() != kOctetsIv) return invalide();
  const std::size_t tailleChiffree = enveloppe.donnees.size() - kOctetsEtiquette;
  std::string clair(tailleChiffree, '\0');
  std::array<unsigned char, kOctetsEtiquette> etiquette{};
  std::copy(enveloppe.donnees.end() - kOctetsEtiquette, enveloppe.donnees.end(), etiquette.begin());
  Contexte contexte(EVP_CIPHER_CTX_new());
  int ecrits = 0;
  int fin = 0;
  if (!contexte ||
      EVP_DecryptInit_ex(contexte.get(), EVP_aes_256_gcm(), nullptr, cle.data(), enveloppe.iv.data()) != 1 ||
      EVP_DecryptUpdate(contexte.get(), reinterpret_cast<unsigned char*>(clair.data()), &ecrits,
                        enveloppe.donnees.data(), static_cast<int>(tailleChiffree)) != 1 ||
      EVP_CIPHER_CTX_ctrl(contexte.get(), EVP_CTRL_GCM_SET_TAG, kOctetsEtiquette, etiquette.data()) != 1 ||
      EVP_DecryptFinal_ex(contexte.get(), reinterpret_cast<unsigned char*>(clair.data()) + ecrits, &fin) != 1)
    return invalide();
  return clair;
}

bool dechiffrerSurPlace(Enveloppe& enveloppe, const Cle& cle) {
  if (enveloppe.donnees.size() < kOctetsEtiquette || enveloppe.iv.size() != kOctetsIv) return false;
  const std::size_t tailleChiffree = enveloppe.donnees.size() - kOctetsEtiquette;
  std::array<unsigned char, kOctetsEtiquette> etiquette{};
  std::copy(enveloppe.donnees.end() - kOctetsEtiquette, enveloppe.donnees.end(), etiquette.begin());
  Contexte contexte(EVP_CIPHER_CTX_new());
  int ecrits = 0;
  int fin = 0;
  unsigned char* octets = enveloppe.donnees.data();
  const bool ok =
      contexte &&
      EVP_DecryptInit_ex(contexte.get(), EVP_aes_256_gcm(), nullptr, cle.data(), enveloppe.iv.data()) == 1 &&
      EVP_DecryptUpdate(contexte.get(), octets, &ecrits, octets, static_cast<int>(tailleChiffree)) == 1 &&
      EVP_CIPHER_CTX_ctrl(contexte.get(), EVP_CTRL_GCM_SET_TAG, kOctetsEtiquette, etiquette.data()) == 1 &&
      EVP_DecryptFinal_ex(contexte.get(), octets + ecrits, &fin) == 1;
  // A refused tag leaves no plaintext behind either.
  if (!ok) std::fill(enveloppe.donnees.begin(), enveloppe.donnees.end(), 0);
  enveloppe.donnees.resize(ok ? tailleChiffree : 0);
  return ok;
}

std::string ecrireEnveloppe(const Enveloppe& enveloppe) {
  std::string texte;
  const SortieTexte ajouter = [&texte](std::string_view morceau) { texte += morceau; };
  TexteEnveloppe ecriture(ajouter, enveloppe.iterations, enveloppe.sel, enveloppe.iv);
  ecriture.octets(enveloppe.donnees.data(), enveloppe.donnees.size());
  ecriture.terminer();
  return texte;
}

Resultat<Enveloppe> lireEnveloppe(std::string_view texte) {
  if (auto directe = lireEnveloppeDirecte(texte)) return std::move(*directe);
  LectureEnveloppe lecture;
  // The parser takes a NUL for the end of its input and would ignore what follows it; no valid
  // JSON text holds one.
  if (texte.find('\0') != std::string_view::npos || !Json::sax_parse(texte, &lecture) || !lecture.complete())
    return Resultat<Enveloppe>::echec(kFichierInvalide);
  return std::move(lecture.enveloppe);
}

Resultat<Enveloppe> lireEnveloppe(std::istream& flux, std::size_t tailleTexte) {
  LectureEnveloppe lecture;
  // Every byte of a list takes a digit and a comma at least.
  lecture.reserveDonnees = tailleTexte / 2;
  if (!Json::sax_parse(flux, &lecture) || !lecture.complete())
    return Resultat<Enveloppe>::echec(kFichierInvalide);
  // The parser takes a NUL for the end of its input and stops right after it: the file is one
  // JSON text only if the parser read it to its last byte and that byte is no NUL.
  flux.clear();
  const auto lus = static_cast<std::streamoff>(flux.tellg());
  char dernier = '\0';
  if (lus <= 0 || static_cast<std::size_t>(lus) != tailleTexte || !flux.seekg(lus - 1).get(dernier) ||
      dernier == '\0')
    return Resultat<Enveloppe>::echec(kFichierInvalide);
  return std::move(lecture.enveloppe);
}

}  // namespace velorin::sauvegarde
