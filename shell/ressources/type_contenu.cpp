/*
 * Maps a file path to a media type by matching the end of the path against a fixed list of
 * extensions.
 */
#include "shell/ressources/type_contenu.hpp"

#include <array>
#include <utility>

namespace velorin::shell {

std::string_view typeContenu(std::string_view chemin) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> types = {{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  // The first matching suffix wins and the match is case-sensitive, so "logo.PNG" falls through to
  // application/octet-stream.
  for (const auto& [extension, type] : types)
    if (chemin.ends_with(extension)) return type;
  return "application/octet-stream";
}

}  // namespace velorin::shell
