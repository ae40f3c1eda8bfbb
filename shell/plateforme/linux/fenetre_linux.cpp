/*
 * Shows the page in a GTK window with a WebKit view and runs the main loop until the window goes.
 * The view's storage lives under the data folder, and navigation is kept to the application's own
 * schemes. The bridge object lives on the stack for the whole loop. After the loop the signal
 * handlers are removed, running commands are awaited, and the web context is released, in that
 * order. In test mode the outcome of EssaiFenetre replaces the plain success.
 */
#include "shell/plateforme/linux/fenetre_linux.hpp"

#include <glib-unix.h>

#include <csignal>
#include <memory>
#include <string_view>

#include "shell/demarrage/configuration.hpp"
#include "shell/plateforme/plateforme.hpp"

namespace velorin::shell::plateforme {

namespace {

// `fenetre` points to the window, or to null once it is destroyed (a weak pointer).
gboolean fermerSurSignal(gpointer fenetre) {
  // Once the window is destroyed the weak pointer reads null, so a later signal does nothing.
  if (auto* ouverte = *static_cast<GtkWidget**>(fenetre)) gtk_widget_destroy(ouverte);
  // The source stays installed so a second Ctrl+C is still caught; executerFenetre removes it
  // after the loop.
  return G_SOURCE_CONTINUE;
}

// The window keeps to the application's own pages: anything else that would load in it
// would get the command bridge and the user's files.
gboolean deciderNavigation(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                           gpointer) {
  // Other decisions, such as responses, keep WebKit's default handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)
    return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const std::string_view adresse = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // Only these schemes load; any other address, http included, is ignored.
  for (std::string_view schema : {"velorin:", "about:", "blob:", "data:"})
    if (adresse.starts_with(schema)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

WebKitWebContext* creerContexteWeb(const ParametresFenetre& parametres) {
  // Under the data folder so the page's localStorage outlives the process.
  const std::filesystem::path racine = parametres.dossierDonnees / "vue-web";
  WebKitWebsiteDataManager* donnees =
      webkit_website_data_manager_new("base-data-directory", (racine / "donnees").c_str(),
                                      "base-cache-directory", (racine / "cache").c_str(), nullptr);
  WebKitWebContext* contexte = webkit_web_context_new_with_website_data_manager(donnees);
  // Only this reference is dropped; the web context was created with the manager and keeps it.
  g_object_unref(donnees);
  enregistrerSchemaVelorin(contexte, parametres.fichiers);
  return contexte;
}

}  // namespace

Resultat<Rien> executerFenetre(const ParametresFenetre& parametres) {
  // Fails without a display, before any WebKit object is made.
  if (!gtk_init_check(nullptr, nullptr)) return Resultat<Rien>::echec("affichage graphique inaccessible.");

  WebKitWebContext* contexte = creerContexteWeb(parametres);
  WebKitUserContentManager* contenu = webkit_user_content_manager_new();
  PontFenetre pont(contenu, parametres.registre);
  auto* vue = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", contexte, "user-content-manager", contenu, nullptr));
  // The view now holds the content manager, and pont, made with it, lives until the function
  // returns.
  g_object_unref(contenu);
  g_signal_connect(vue, "decide-policy", G_CALLBACK(&deciderNavigation), nullptr);

  GtkWidget* fenetre = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(fenetre), std::string(TITRE_FENETRE).c_str());
  gtk_window_set_default_size(GTK_WINDOW(fenetre), LARGEUR_FENETRE, HAUTEUR_FENETRE);
  GdkGeometry minimum{};
  minimum.min_width = LARGEUR_MINIMALE;
  minimum.min_height = HAUTEUR_MINIMALE;
  gtk_window_set_geometry_hints(GTK_WINDOW(fenetre), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_container_add(GTK_CONTAINER(fenetre), GTK_WIDGET(vue));
  // Any destruction of the window, by the user, a signal, the page or the test, ends gtk_main.
  g_signal_connect(fenetre, "destroy", G_CALLBACK(&gtk_main_quit), nullptr);
  // A window.close() from the page destroys the window.
  g_signal_connect_swapped(vue, "close", G_CALLBACK(&gtk_widget_destroy), fenetre);

  // The main loop takes the stop signals over while the window is open.
  GtkWidget* fenetreOuverte = fenetre;
  // Becomes null when the window is destroyed, so fermerSurSignal never touches a freed widget.
  g_object_add_weak_pointer(G_OBJECT(fenetre), reinterpret_cast<gpointer*>(&fenetreOuverte));
  const guint surInterruption = g_unix_signal_add(SIGINT, &fermerSurSignal, &fenetreOuverte);
  const guint surTerminaison = g_unix_signal_add(SIGTERM, &fermerSurSignal, &fenetreOuverte);
  std::unique_ptr<EssaiFenetre> essai;
  if (parametres.essai) essai = std::make_unique<EssaiFenetre>(vue, fenetre, *parametres.essai);
  webkit_web_view_load_uri(vue, ADRESSE_ACCUEIL);
  gtk_widget_show_all(fenetre);
  // Blocks until the destroy handler quits the loop.
  gtk_main();

  g_source_remove(surInterruption);
  g_source_remove(surTerminaison);
  // Bridge commands still running finish before the web context they answer into is released.
  pont.attendreCommandesEnCours();
  g_object_unref(contexte);
  // In test mode the check's recorded outcome is the result.
  if (essai) return essai->issue();
  return Rien{};
}

}  // namespace velorin::shell::plateforme
