#pragma once

#include <string_view>

namespace velorin::sauvegarde {

inline bool chiffre(char c) { return c >= '0' && c <= '9'; }
// The four characters JSON allows between its tokens.
inline bool blanc(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// A position in a JSON text read by hand, in one pass: what the backup's envelope and content
// readers both need, its white space, one expected character and the end of the text.
class CurseurTexte {
 protected:
  explicit CurseurTexte(std::string_view texte) : p_(texte.data()), fin_(texte.data() + texte.size()) {}

  void blancs() {
    while (p_ != fin_ && blanc(*p_)) ++p_;
  }
  bool car(char attendu) {
    blancs();
    if (p_ == fin_ || *p_ != attendu) return false;
    ++p_;
    return true;
  }
  bool fini() {
    blancs();
    return p_ == fin_;
  }

  const char* p_;
  const char* fin_;
};

}  // namespace velorin::sauvegarde
