#pragma once

#include <string>
#include <string_view>

#include "server/pont_hote/pont_hote.hpp"
#include "shell/commandes/registre.hpp"

namespace velorin::shell {

// One call as both transports receive it: a command name and its arguments as JSON text.
// Arguments that are not a JSON object (an absent body or null counts as {}) fail the call
// with a French sentence, as any command failure does.
ResultatCommande appelerCommande(const Registre& registre, std::string_view commande,
                                 std::string_view argumentsJson);

// The result or failure as JSON text, never throwing on text that is not valid UTF-8.
std::string texteJson(const nlohmann::json& valeur);
std::string texteResultat(const ValeurCommande& valeur);

// The host bridge's wire form: 200 {"ok":true,"resultat":…} or 200 {"ok":false,"erreur":…}
// for a command's failure; 400 {"ok":false,"erreur":…} for arguments that cannot be read,
// 404 for an unknown command.
server::ExecuteurCommande executeurHttp(const Registre& registre);

}  // namespace velorin::shell
