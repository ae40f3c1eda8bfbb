/*
 * Drives the --essai-fenetre check on the GTK window. Once the first page load finishes, it runs a
 * script through the command bridge and prints the script's JSON answer. It then saves a PNG of
 * the window, asks for a 100×100 size and prints the size it gets. Each path ends in terminer,
 * which records the outcome and destroys the window. A timeout that starts in the constructor ends
 * the check as a failure if the page never answers.
 */
#include <iostream>
#include <memory>
#include <string>

#include "shell/plateforme/linux/fenetre_linux.hpp"

namespace velorin::shell::plateforme {

namespace {

// Seconds allowed from construction to the end of the check.
constexpr guint DELAI_ESSAI_S = 60;

// Run in the page: an account unlocked (created on the first run of the data folder), the
// calls the UI makes, a refusal, the served policy, storage kept from an earlier run, then
// what the user sees once it is drawn.
constexpr const char* SCRIPT_ESSAI = R"JS(
  const proprietaire = { identifiant: "essai", pin: "123456" };
  const { initialise } = await window.velorin.invoke("etat_application", {});
  await window.velorin.invoke(initialise ? "deverrouiller" : "initialiser_appareil", proprietaire);
  const reponse = await window.velorin.invoke("version_application", {});
  let refus = "";
  try {
    await window.velorin.invoke("ouvrir_url_externe", { url: "http://wa.me/" });
  } catch (e) {
    refus = e instanceof Error ? e.message : "rejet sans Error";
  }
  const politique = (await fetch("index.html")).headers.get("Content-Security-Policy");
  const stockage = localStorage.getItem("tavrix-essai-fenetre");
  localStorage.setItem("tavrix-essai-fenetre", "conservé");
  await new Promise((fini) => setTimeout(fini, 800));
  await new Promise((fini) => requestAnimationFrame(() => requestAnimationFrame(fini)));
  return JSON.stringify({
    reponse, refus, politique, stockage, securise: window.isSecureContext,
    titre: document.title, texte: document.body.innerText,
  });
)JS";

// Takes ownership of erreur and frees it, so callers must not use it afterwards.
std::string messageDe(GError* erreur, const char* parDefaut) {
  const std::string texte = erreur ? erreur->message : parDefaut;
  if (erreur) g_error_free(erreur);
  return texte;
}

}  // namespace

EssaiFenetre::EssaiFenetre(WebKitWebView* vue, GtkWidget* fenetre, std::filesystem::path capture)
    : vue_(vue), fenetre_(fenetre), capture_(std::move(capture)) {
  // The handler id is kept so terminer can disconnect it before the window goes.
  surChargement_ = g_signal_connect(vue, "load-changed", G_CALLBACK(&EssaiFenetre::chargement), this);
  delai_ = g_timeout_add_seconds(DELAI_ESSAI_S, &EssaiFenetre::tropLong, this);
}

// Removes the timeout if it is still pending, so it cannot fire with a dangling this.
EssaiFenetre::~EssaiFenetre() {
  if (delai_) g_source_remove(delai_);
}

void EssaiFenetre::chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer donnees) {
  auto* essai = static_cast<EssaiFenetre*>(donnees);
  // load-changed fires for each load stage and for any later load; lance_ keeps the script to one
  // run.
  if (evenement != WEBKIT_LOAD_FINISHED || essai->lance_) return;
  essai->lance_ = true;
  // The answer arrives later in pageLue on the main loop, with this as its data.
  webkit_web_view_call_async_javascript_function(vue, SCRIPT_ESSAI, -1, nullptr, nullptr, nullptr, nullptr,
                                                 &EssaiFenetre::pageLue, essai);
}

void EssaiFenetre::pageLue(GObject* vue, GAsyncResult* resultat, gpointer donnees) {
  auto* essai = static_cast<EssaiFenetre*>(donnees);
  GError* erreur = nullptr;
  JSCValue* valeur =
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(vue), resultat, &erreur);
  // The timeout may already have ended the check: the late result is released and ignored.
  if (essai->termine_) {
    if (valeur) g_object_unref(valeur);
    if (erreur) g_error_free(erreur);
    return;
  }
  // A rejected promise or a script error ends the check with the engine's message.
  if (!valeur)
    return essai->terminer(Resultat<Rien>::echec("le pont de la fenêtre n'a pas répondu : " +
                                                 messageDe(erreur, "sans message")));
  // The string is freed with g_free when it leaves scope.
  const std::unique_ptr<char, decltype(&g_free)> texte(jsc_value_to_string(valeur), &g_free);
  g_object_unref(valeur);
  std::cout << "Essai fenêtre : " << texte.get() << std::endl;
  essai->capturer();
}

// What the X server shows of the window, not what WebKit would paint off screen.
void EssaiFenetre::capturer() {
  // Reads the on-screen pixels of the whole window at its current size.
  GdkWindow* surface = gtk_widget_get_window(fenetre_);
  GdkPixbuf* image = gdk_pixbuf_get_from_window(surface, 0, 0, gdk_window_get_width(surface),
                                                gdk_window_get_height(surface));
  if (!image) return terminer(Resultat<Rien>::echec("capture impossible : fenêtre illisible."));
  GError* erreur = nullptr;
  const bool enregistree = gdk_pixbuf_save(image, capture_.c_str(), "png", &erreur, nullptr);
  g_object_unref(image);
  // messageDe frees erreur, and the "" default only applies if none was set.
  if (!enregistree) return terminer(Resultat<Rien>::echec("capture impossible : " + messageDe(erreur, "")));
  std::cout << "Capture de la fenêtre : " << capture_.string() << std::endl;
  // Then ask for a window far below the minimum and report what it became.
  gtk_window_resize(GTK_WINDOW(fenetre_), 100, 100);
  // The resize is not applied at once; half a second later mesurer reads the size the window
  // manager granted.
  g_timeout_add(500, &EssaiFenetre::mesurer, this);
}

gboolean EssaiFenetre::mesurer(gpointer donnees) {
  auto* essai = static_cast<EssaiFenetre*>(donnees);
  // The window may be gone by now, so nothing is read from it.
  if (essai->termine_) return G_SOURCE_REMOVE;
  int largeur = 0, hauteur = 0;
  gtk_window_get_size(GTK_WINDOW(essai->fenetre_), &largeur, &hauteur);
  std::cout << "Taille après réduction : " << largeur << "x" << hauteur << std::endl;
  essai->terminer(Rien{});
  return G_SOURCE_REMOVE;
}

gboolean EssaiFenetre::tropLong(gpointer donnees) {
  auto* essai = static_cast<EssaiFenetre*>(donnees);
  // Returning G_SOURCE_REMOVE already removes this source, so delai_ is cleared so that terminer
  // does not remove it a second time.
  essai->delai_ = 0;
  essai->terminer(Resultat<Rien>::echec("la page ne s'est pas affichée à temps."));
  return G_SOURCE_REMOVE;
}

// Only the first outcome counts; later calls return at once.
void EssaiFenetre::terminer(Resultat<Rien> issue) {
  if (termine_) return;
  issue_ = std::move(issue);
  termine_ = true;
  if (delai_) g_source_remove(delai_);
  delai_ = 0;
  g_signal_handler_disconnect(vue_, surChargement_);
  // Destroying the window fires its destroy handler, which quits the main loop in executerFenetre.
  gtk_widget_destroy(fenetre_);
}

}  // namespace velorin::shell::plateforme
