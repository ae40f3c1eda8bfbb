#include "core/parametres/pays.hpp"

#include <array>

namespace velorin::parametres {
namespace {

constexpr std::array<Pays, 13> kPays{{
    {"CM", "Cameroun", "+237", "XAF", "FCFA"},
    {"CF", "République centrafricaine", "+236", "XAF", "FCFA"},
    {"CG", "République du Congo", "+242", "XAF", "FCFA"},
    {"GA", "Gabon", "+241", "XAF", "FCFA"},
    {"TD", "Tchad", "+235", "XAF", "FCFA"},
    {"BJ", "Bénin", "+229", "XOF", "FCFA"},
    {"BF", "Burkina Faso", "+226", "XOF", "FCFA"},
    {"CI", "Côte d'Ivoire", "+225", "XOF", "FCFA"},
    {"ML", "Mali", "+223", "XOF", "FCFA"},
    {"NE", "Niger", "+227", "XOF", "FCFA"},
    {"SN", "Sénégal", "+221", "XOF", "FCFA"},
    {"TG", "Togo", "+228", "XOF", "FCFA"},
    {"CD", "République démocratique du Congo", "+243", "CDF", "CDF"},
}};

}  // namespace

std::span<const Pays> tousLesPays() { return kPays; }

const Pays& paysDuCode(std::string_view code) {
  for (const Pays& pays : kPays)
    if (pays.code == code) return pays;
  return paysDuCode(kCodePaysParDefaut);
}

std::string mentionsDuPays(const Pays& pays) {
  return std::string(pays.nom) + "\nDevise : " + std::string(pays.deviseAffichee) + " (" +
         std::string(pays.devise) + ")";
}

nlohmann::json paysEnJson() {
  nlohmann::json liste = nlohmann::json::array();
  for (const Pays& pays : kPays)
    liste.push_back({{"code", pays.code},
                     {"nom", pays.nom},
                     {"indicatif", pays.indicatif},
                     {"devise", pays.devise},
                     {"deviseAffichee", pays.deviseAffichee}});
  return liste;
}

}  // namespace velorin::parametres
