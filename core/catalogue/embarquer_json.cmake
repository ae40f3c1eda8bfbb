# Writes ENTREE (a JSON file) into SORTIE as a C++ byte array returned by the function FONCTION of
# core/catalogue/textes_embarques.hpp, so the data travels inside the executable and no file has to
# be found at run time. Bytes, not a string literal: some compilers cap the length of one literal
# far below the catalogue's size.
file(READ "${ENTREE}" octets HEX)
string(REGEX REPLACE "(..)" "0x\\1," octets "${octets}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       octets "${octets}")
file(WRITE "${SORTIE}.tmp" "// Generated from ${ENTREE}; edit the JSON, not this file.
#include \"core/catalogue/textes_embarques.hpp\"

namespace velorin {
namespace {
const unsigned char octets[] = {
${octets}};
}  // namespace

std::string_view ${FONCTION}() {
  return {reinterpret_cast<const char*>(octets), sizeof octets};
}

}  // namespace velorin
")
file(COPY_FILE "${SORTIE}.tmp" "${SORTIE}" ONLY_IF_DIFFERENT)
file(REMOVE "${SORTIE}.tmp")
