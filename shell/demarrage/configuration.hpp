#pragma once

#include <string_view>

namespace velorin::shell {

// The application's fixed identity and window geometry.
inline constexpr std::string_view IDENTIFIANT_APPLICATION = "com.tavrix.velorin";
inline constexpr std::string_view NOM_PRODUIT = "TAVRIX Velorin Pro";
inline constexpr std::string_view TITRE_FENETRE = "TAVRIX Velorin Pro";
inline constexpr int LARGEUR_FENETRE = 1200;
inline constexpr int HAUTEUR_FENETRE = 800;
inline constexpr int LARGEUR_MINIMALE = 360;
inline constexpr int HAUTEUR_MINIMALE = 560;

// Shown before the platform's own error text when the application cannot start.
inline constexpr std::string_view MESSAGE_ECHEC_DEMARRAGE = "Erreur au démarrage de l'application TAVRIX";
// Printed alone when the data folder is already in use by another start of the application.
inline constexpr std::string_view MESSAGE_DEJA_OUVERTE =
    "L'application TAVRIX est déjà ouverte sur ce poste.";

}  // namespace velorin::shell
