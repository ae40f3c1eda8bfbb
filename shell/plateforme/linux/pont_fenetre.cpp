/*
 * Carries page calls to the command registry. The injected script posts each call as an object on
 * the reply-capable "velorin" channel. recevoir copies the command name and JSON arguments into an
 * AppelFenetre, and a GTask runs the command on a worker thread. The completion callback runs on
 * the main thread: it answers the waiting promise with a JSON value or an error message, then
 * frees the call. enCours_ counts calls from recevoir to repondre, and attendreCommandesEnCours
 * waits on that count.
 */
#include <memory>
#include <string>

#include "shell/plateforme/linux/fenetre_linux.hpp"
#include "shell/pont/appel_commande.hpp"

namespace velorin::shell::plateforme {

namespace {

constexpr const char* CANAL = "velorin";

// Injected before the page's own scripts. Rejections become Error objects carrying the
// command's French sentence, as the page expects from either transport.
constexpr const char* SCRIPT_PONT = R"JS((() => {
  const canal = window.webkit.messageHandlers.velorin;
  const pont = {
    invoke(commande, args) {
      return canal
        .postMessage({ commande: String(commande), args: args === undefined ? {} : args })
        .catch((e) => {
          throw new Error(typeof e === "string" ? e : (e && e.message) || String(e));
        });
    },
  };
  Object.defineProperty(window, "velorin", { value: Object.freeze(pont), enumerable: true });
})();)JS";

// A null result from jsc_value_to_string becomes an empty string; the GLib string is freed with
// g_free once it has been copied.
std::string texteDe(JSCValue* valeur) {
  const std::unique_ptr<char, decltype(&g_free)> texte(jsc_value_to_string(valeur), &g_free);
  return texte ? texte.get() : "";
}

}  // namespace

struct AppelFenetre {
  PontFenetre* pont;
  std::string commande;
  std::string argumentsJson;
  WebKitScriptMessageReply* reponse;
  JSCContext* contexte;
  ResultatCommande resultat;

  // Releases the reply and context references taken in recevoir, which keep the promise and its
  // context alive for the whole worker round trip.
  ~AppelFenetre() {
    webkit_script_message_reply_unref(reponse);
    g_object_unref(contexte);
  }

  // Worker-thread step: it touches only the copied strings and the registry, never a WebKit
  // object; the boolean only marks completion, and the result stays in the call.
  static void travailler(GTask* tache, gpointer, gpointer donnees, GCancellable*) {
    auto* appel = static_cast<AppelFenetre*>(donnees);
    appel->resultat = appelerCommande(appel->pont->registre_, appel->commande, appel->argumentsJson);
    g_task_return_boolean(tache, TRUE);
  }

  // Back on the main thread, where WebKit objects may be touched.
  static void repondre(GObject*, GAsyncResult* resultat, gpointer) {
    // Takes ownership back from the task data, which was set without a destroy function, so the
    // call is deleted when this callback ends.
    const std::unique_ptr<AppelFenetre> appel(
        static_cast<AppelFenetre*>(g_task_get_task_data(G_TASK(resultat))));
    if (appel->resultat.etat == ResultatCommande::Etat::Reussi) {
      const std::string json = texteJson(appel->resultat.valeur);
      // Rebuilding the value from JSON inside the sender's context makes the promise resolve to a
      // plain page object.
      JSCValue* valeur = jsc_value_new_from_json(appel->contexte, json.c_str());
      webkit_script_message_reply_return_value(appel->reponse, valeur);
      g_object_unref(valeur);
    } else {
      webkit_script_message_reply_return_error_message(appel->reponse, appel->resultat.erreur.c_str());
    }
    // Decremented only after the reply is sent, so attendreCommandesEnCours cannot return while a
    // reply is still pending.
    appel->pont->enCours_--;
  }
};

PontFenetre::PontFenetre(WebKitUserContentManager* contenu, const Registre& registre) : registre_(registre) {
  static const char* const seulementNosPages[] = {"velorin://*/*", nullptr};
  WebKitUserScript* script =
      webkit_user_script_new(SCRIPT_PONT, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, seulementNosPages, nullptr);
  webkit_user_content_manager_add_script(contenu, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(contenu, CANAL, nullptr);
  g_signal_connect(contenu, "script-message-with-reply-received::velorin", G_CALLBACK(&PontFenetre::recevoir),
                   this);
}

gboolean PontFenetre::recevoir(WebKitUserContentManager*, JSCValue* message,
                               WebKitScriptMessageReply* reponse, gpointer donnees) {
  auto* pont = static_cast<PontFenetre*>(donnees);
  // A message that is not an object, such as a string posted straight to the channel, is refused
  // at once without starting a worker.
  if (!jsc_value_is_object(message)) {
    webkit_script_message_reply_return_error_message(reponse, "Requête illisible : commande attendue.");
    return TRUE;
  }
  JSCValue* nom = jsc_value_object_get_property(message, "commande");
  JSCValue* arguments = jsc_value_object_get_property(message, "args");
  // If args cannot be turned into JSON, the arguments reach appelerCommande as an empty string.
  const std::unique_ptr<char, decltype(&g_free)> json(jsc_value_to_json(arguments, 0), &g_free);
  auto* appel = new AppelFenetre{pont,
                                 texteDe(nom),
                                 json ? json.get() : "",
                                 webkit_script_message_reply_ref(reponse),
                                 JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
                                 {}};
  g_object_unref(nom);
  g_object_unref(arguments);
  // Counted before the task starts, so a wait that begins right after this returns already sees
  // the call.
  pont->enCours_++;
  GTask* tache = g_task_new(nullptr, nullptr, &AppelFenetre::repondre, nullptr);
  g_task_set_task_data(tache, appel, nullptr);
  g_task_run_in_thread(tache, &AppelFenetre::travailler);
  g_object_unref(tache);
  return TRUE;
}

void PontFenetre::attendreCommandesEnCours() {
  while (enCours_ > 0) g_main_context_iteration(nullptr, TRUE);
}

}  // namespace velorin::shell::plateforme
