/*
 * Converts text between UTF-8 and the UTF-16 used by Windows, and turns Windows error codes into
 * UTF-8 messages. Each conversion calls the system converter twice: first with no buffer to learn
 * the output length, then into a string of exactly that size.
 */
#include "shell/plateforme/windows/texte_large.hpp"

#include <windows.h>

namespace velorin::shell::plateforme {

std::wstring large(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int taille = static_cast<int>(utf8.size());
  std::wstring resultat(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), taille, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), taille, resultat.data(), static_cast<int>(resultat.size()));
  return resultat;
}

std::string utf8(std::wstring_view large) {
  if (large.empty()) return {};
  const int taille = static_cast<int>(large.size());
  std::string resultat(WideCharToMultiByte(CP_UTF8, 0, large.data(), taille, nullptr, 0, nullptr, nullptr),
                       '\0');
  WideCharToMultiByte(CP_UTF8, 0, large.data(), taille, resultat.data(), static_cast<int>(resultat.size()),
                      nullptr, nullptr);
  return resultat;
}

std::string texteErreurWindows(unsigned long code) {
  wchar_t* texte = nullptr;
  const DWORD longueur = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<wchar_t*>(&texte), 0, nullptr);
  // FormatMessageW allocates the buffer itself because of ALLOCATE_BUFFER, so the text is read by
  // the returned length and then released with LocalFree. A null pointer means no text was found.
  std::wstring message(texte ? std::wstring_view(texte, longueur) : std::wstring_view());
  LocalFree(texte);
  // Trailing line breaks and periods are stripped so the message fits inside a longer sentence,
  // e.g. "Access is denied.\r\n" becomes "Access is denied".
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
    message.pop_back();
  // When nothing is left, the bare code is reported instead, e.g. "erreur Windows 5".
  return message.empty() ? "erreur Windows " + std::to_string(code) : utf8(message);
}

}  // namespace velorin::shell::plateforme
