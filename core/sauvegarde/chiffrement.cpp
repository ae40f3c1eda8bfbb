#include "core/sauvegarde/chiffrement.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/common/lire_json.hpp"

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

std::optional<std::vector<unsigned char>> octetsDe(const Json& envelope, const char* cle) {
  const auto liste = envelope.find(cle);
  if (liste == envelope.end() || !liste->is_array()) return std::nullopt;
  std::vector<unsigned char> octets;
  octets.reserve(liste->size());
  for (const Json& n : *liste) {
    if (!n.is_number_integer() || n.get<std::int64_t>() < 0 || n.get<std::int64_t>() > 255)
      return std::nullopt;
    octets.push_back(static_cast<unsigned char>(n.get<std::int64_t>()));
  }
  return octets;
}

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
  nlohmann::ordered_json fichier = {
      {"version", 1},
      {"algorithme", "AES-256-GCM"},
      {"kdf", "PBKDF2-SHA-256"},
      {"iterations", enveloppe.iterations},
      {"sel", enveloppe.sel},
      {"iv", enveloppe.iv},
      {"donnees", enveloppe.donnees},
  };
  return fichier.dump(2);
}

Resultat<Enveloppe> lireEnveloppe(std::string_view texte) {
  const auto invalide = [] { return Resultat<Enveloppe>::echec(kFichierInvalide); };
  auto lu = lireJson(texte);
  if (!lu || !lu.valeur().is_object()) return invalide();
  const Json& fichier = lu.valeur();
  Enveloppe enveloppe;
  const auto iterations = fichier.find("iterations");
  if (iterations != fichier.end() && !iterations->is_null()) {
    if (!iterations->is_number_integer()) return invalide();
    const std::int64_t n = iterations->get<std::int64_t>();
    if (n != 0 && (n < 1 || n > kIterationsMax)) return invalide();
    if (n != 0) enveloppe.iterations = n;
  }
  auto sel = octetsDe(fichier, "sel");
  auto iv = octetsDe(fichier, "iv");
  auto donnees = octetsDe(fichier, "donnees");
  if (!sel || sel->size() != kOctetsSel || !iv || iv->size() != kOctetsIv || !donnees ||
      donnees->size() < kOctetsEtiquette)
    return invalide();
  enveloppe.sel = *std::move(sel);
  enveloppe.iv = *std::move(iv);
  enveloppe.donnees = *std::move(donnees);
  return enveloppe;
}

}  // namespace velorin::sauvegarde
