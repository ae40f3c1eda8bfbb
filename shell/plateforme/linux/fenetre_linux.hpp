#pragma once

// The pieces of the Linux window (WebKitGTK 4.1), shared between its files only.
#include <webkit2/webkit2.h>

#include <atomic>
#include <filesystem>

#include "core/common/resultat.hpp"
#include "server/fichiers/source_fichiers.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell::plateforme {

// The page's own scheme: served from the embedded table, a secure context to WebKit.
inline constexpr const char* SCHEMA_VELORIN = "velorin";
inline constexpr const char* ADRESSE_ACCUEIL = "velorin://app/index.html";

void enregistrerSchemaVelorin(WebKitWebContext* contexte, const server::SourceFichiers& fichiers);

// window.velorin.invoke(commande, args): a reply-capable script message channel to the
// registry. Commands run on worker threads; the answer goes back on the main thread.
class PontFenetre {
 public:
  PontFenetre(WebKitUserContentManager* contenu, const Registre& registre);
  // Waits for the commands still running, so none outlives the registry.
  void attendreCommandesEnCours();

 private:
  static gboolean recevoir(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reponse,
                           gpointer pont);
  const Registre& registre_;
  std::atomic<int> enCours_{0};
  friend struct AppelFenetre;  // one call on its way through a worker thread
};

// Test switch: once the page has loaded, calls the bridge from the page, prints what it
// answered and what the page shows, saves a picture of the window, asks for a window too
// small and prints the size it kept, then closes it.
class EssaiFenetre {
 public:
  EssaiFenetre(WebKitWebView* vue, GtkWidget* fenetre, std::filesystem::path capture);
  ~EssaiFenetre();
  EssaiFenetre(const EssaiFenetre&) = delete;
  EssaiFenetre& operator=(const EssaiFenetre&) = delete;
  const Resultat<Rien>& issue() const { return issue_; }

 private:
  static void chargement(WebKitWebView* vue, WebKitLoadEvent evenement, gpointer essai);
  static void pageLue(GObject* vue, GAsyncResult* resultat, gpointer essai);
  static gboolean tropLong(gpointer essai);
  static gboolean mesurer(gpointer essai);
  void capturer();
  void terminer(Resultat<Rien> issue);

  WebKitWebView* vue_;
  GtkWidget* fenetre_;
  std::filesystem::path capture_;
  Resultat<Rien> issue_ = Resultat<Rien>::echec("la page ne s'est pas affichée.");
  bool lance_ = false;
  bool termine_ = false;
  guint delai_ = 0;
  gulong surChargement_ = 0;
};

}  // namespace velorin::shell::plateforme
