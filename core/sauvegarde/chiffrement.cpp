#include "core/sauvegarde/chiffrement.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/common/lire_json.hpp"
#include "core/sauvegarde/lecture_directe.hpp"

namespace velorin::sauvegarde {
namespace {

using Json = nlohmann::json;
using Cle = std::array<unsigned char, 32>;

struct LibererContexte {
  void operator()(EVP_CIPHER_CTX* contexte) const { EVP_CIPHER_CTX_free(contexte); }
};
using Contexte = std::unique_ptr<EVP_CIPHER_CTX, LibererContexte>;

bool deriver(std::string_view phrase, const std::vector<unsigned char>& sel, std::int64_t iterations,
             Cle& cle) {
  return PKCS5_PBKDF2_HMAC(phrase.data(), static_cast<int>(phrase.size()), sel.data(),
                           static_cast<int>(sel.size()), static_cast<int>(iterations), EVP_sha256(),
                           static_cast<int>(cle.size()), cle.data()) == 1;
}

// Reads the envelope as it is parsed, without building a tree: the ciphertext is one number per
// byte, and a tree of millions of them would cost seconds. Any layout of the JSON text is read;
// keys it does not know are skipped, nested no deeper than any other outside document.
class LectureEnveloppe {
 public:
  using Entier = Json::number_integer_t;
  Enveloppe enveloppe;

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

// The line of each byte value in a byte list: "\n    <value>,".
struct PiecesOctets {
  static constexpr std::size_t kLongueurMax = 9;
  std::array<std::array<char, kLongueurMax>, 256> texte{};
  std::array<std::size_t, 256> longueur{};

  PiecesOctets() {
    for (std::size_t valeur = 0; valeur < 256; ++valeur) {
      const std::string piece = "\n    " + std::to_string(valeur) + ",";
      std::copy(piece.begin(), piece.end(), texte[valeur].begin());
      longueur[valeur] = piece.size();
    }
  }
};

}  // namespace

Resultat<Enveloppe> chiffrer(std::string_view clair, std::string_view phrase, std::vector<unsigned char> sel,
                             std::vector<unsigned char> iv, std::int64_t iterations) {
  const auto echec = [] { return Resultat<Enveloppe>::echec("Échec de la sauvegarde."); };
  if (sel.size() != kOctetsSel || iv.size() != kOctetsIv || iterations < 1 || iterations > kIterationsMax)
    return echec();
  Cle cle{};
  if (!deriver(phrase, sel, iterations, cle)) return echec();
  Contexte contexte(EVP_CIPHER_CTX_new());
  Enveloppe enveloppe{iterations, std::move(sel), std::move(iv), {}};
  enveloppe.donnees.resize(clair.size() + kOctetsEtiquette);
  int ecrits = 0;
  int fin = 0;
  if (!contexte ||
      EVP_EncryptInit_ex(contexte.get(), EVP_aes_256_gcm(), nullptr, cle.data(), enveloppe.iv.data()) != 1 ||
      EVP_EncryptUpdate(contexte.get(), enveloppe.donnees.data(), &ecrits,
                        reinterpret_cast<const unsigned char*>(clair.data()),
                        static_cast<int>(clair.size())) != 1 ||
      EVP_EncryptFinal_ex(contexte.get(), enveloppe.donnees.data() + ecrits, &fin) != 1 ||
      EVP_CIPHER_CTX_ctrl(contexte.get(), EVP_CTRL_GCM_GET_TAG, kOctetsEtiquette,
                          enveloppe.donnees.data() + clair.size()) != 1)
    return echec();
  return enveloppe;
}

Resultat<std::string> dechiffrer(const Enveloppe& enveloppe, std::string_view phrase) {
  const auto invalide = [] { return Resultat<std::string>::echec(kFichierInvalide); };
  if (enveloppe.donnees.size() < kOctetsEtiquette) return invalide();
  Cle cle{};
  if (!deriver(phrase, enveloppe.sel, enveloppe.iterations, cle)) return invalide();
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

std::string ecrireEnveloppe(const Enveloppe& enveloppe) {
  // Written by hand, in exactly the layout of a two-space JSON writer: the ciphertext holds one
  // number per byte, and a generic JSON tree of millions of them costs seconds. Each byte is
  // copied from its ready-made line into a text sized once.
  static const PiecesOctets pieces;
  const auto tailleListe = [&](const std::vector<unsigned char>& octets) {
    std::size_t taille = 2;  // "[]"
    for (const unsigned char octet : octets) taille += pieces.longueur[octet];
    return octets.empty() ? taille : taille - 1 + 3;  // the last comma gives way to "\n  "
  };
  const auto liste = [&](char* sortie, const std::vector<unsigned char>& octets) {
    *sortie++ = '[';
    for (const unsigned char octet : octets) {
      std::memcpy(sortie, pieces.texte[octet].data(), PiecesOctets::kLongueurMax);
      sortie += pieces.longueur[octet];
    }
    if (!octets.empty()) {
      std::memcpy(sortie - 1, "\n  ", 3);
      sortie += 2;
    }
    *sortie++ = ']';
    return sortie;
  };
  const std::string debut =
      "{\n  \"version\": 1,\n  \"algorithme\": \"AES-256-GCM\",\n  \"kdf\": \"PBKDF2-SHA-256\",\n  "
      "\"iterations\": " +
      std::to_string(enveloppe.iterations) + ",\n  \"sel\": ";
  constexpr std::string_view kAvantIv = ",\n  \"iv\": ";
  constexpr std::string_view kAvantDonnees = ",\n  \"donnees\": ";
  constexpr std::string_view kFin = "\n}";
  const std::size_t taille = debut.size() + tailleListe(enveloppe.sel) + kAvantIv.size() +
                             tailleListe(enveloppe.iv) + kAvantDonnees.size() +
                             tailleListe(enveloppe.donnees) + kFin.size();
  // Room for the fixed-width copy of the last piece, cut off at the end.
  std::string texte(taille + PiecesOctets::kLongueurMax, '\0');
  char* sortie = texte.data();
  const auto copier = [&sortie](std::string_view morceau) {
    std::memcpy(sortie, morceau.data(), morceau.size());
    sortie += morceau.size();
  };
  copier(debut);
  sortie = liste(sortie, enveloppe.sel);
  copier(kAvantIv);
  sortie = liste(sortie, enveloppe.iv);
  copier(kAvantDonnees);
  sortie = liste(sortie, enveloppe.donnees);
  copier(kFin);
  texte.resize(taille);
  return texte;
}

Resultat<Enveloppe> lireEnveloppe(std::string_view texte) {
  if (auto directe = lireEnveloppeDirecte(texte)) return std::move(*directe);
  LectureEnveloppe lecture;
  if (!Json::sax_parse(texte, &lecture) || !lecture.complete())
    return Resultat<Enveloppe>::echec(kFichierInvalide);
  return std::move(lecture.enveloppe);
}

}  // namespace velorin::sauvegarde
