#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "server/fichiers/serveur_fichiers.hpp"
#include "shell/plateforme/linux/fenetre_linux.hpp"
#include "shell/ressources/politique_contenu.hpp"

namespace velorin::shell::plateforme {

namespace {

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto& fichiers = *static_cast<const server::SourceFichiers*>(donnees);
  const std::unique_ptr<char, decltype(&g_free)> decode(
      g_uri_unescape_string(webkit_uri_scheme_request_get_path(requete), nullptr), &g_free);
  std::string chemin = decode && *decode ? decode.get() : "/";
  // The application's own routes all show the entry document, as the host bridge does.
  if (server::estCheminEntree(chemin)) chemin = "/index.html";

  const auto contenu = fichiers.lire(chemin);
  // A missing file fails the request with G_IO_ERROR_NOT_FOUND naming the path, so the page sees a
  // failed load.
  if (!contenu) {
    GError* erreur =
        g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Fichier introuvable : %s", chemin.c_str());
    webkit_uri_scheme_request_finish_error(requete, erreur);
    g_error_free(erreur);
    return;
  }
  // g_bytes_new copies the content, so the response does not depend on how long the source's
  // buffer lives.
  GBytes* octets = g_bytes_new(contenu->data(), contenu->size());
  GInputStream* flux = g_memory_input_stream_new_from_bytes(octets);
  WebKitURISchemeResponse* reponse =
      webkit_uri_scheme_response_new(flux, static_cast<gint64>(contenu->size()));
  const std::string_view type = server::typeContenu(chemin);
  // Only the media type before any ';' is kept: "text/html; charset=utf-8" becomes "text/html".
  webkit_uri_scheme_response_set_content_type(reponse, std::string(type.substr(0, type.find(';'))).c_str());
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Security-Policy", std::string(POLITIQUE_CONTENU).c_str());
  soup_message_headers_append(entetes, "Cache-Control", "no-store");
  webkit_uri_scheme_response_set_http_headers(reponse, entetes);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(requete, reponse);
  g_object_unref(reponse);
  g_object_unref(flux);
  g_bytes_unref(octets);
}

}  // namespace

void enregistrerSchemaVelorin(WebKitWebContext* contexte, const server::SourceFichiers& fichiers) {
  webkit_web_context_register_uri_scheme(contexte, SCHEMA_VELORIN, &servir,
                                         const_cast<server::SourceFichiers*>(&fichiers), nullptr);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexte);
  // Secure: the page gets WebCrypto; CORS-enabled: its module scripts and fetches load.
  webkit_security_manager_register_uri_scheme_as_secure(securite, SCHEMA_VELORIN);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, SCHEMA_VELORIN);
}

}  // namespace velorin::shell::plateforme
