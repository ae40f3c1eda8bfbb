# Writes one binary file as a C++ byte array, at build time. Run with cmake -P, so a cross build
# needs no tool of its own on the build machine.
#   -DENTREE=<file> -DSORTIE=<.cpp> -DFONCTION=<name of the function that returns the bytes>
file(READ ${ENTREE} hex HEX)
string(LENGTH "${hex}" longueur)
math(EXPR taille "${longueur} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," octets "${hex}")
file(WRITE ${SORTIE}.tmp
  "// Produit à la construction depuis ${ENTREE} : ne pas modifier.\n"
  "#include <string_view>\n\n"
  "namespace velorin::documents {\n"
  "namespace {\nconst unsigned char octets[] = {\n${octets}};\n}  // namespace\n\n"
  "std::string_view ${FONCTION}() { return {reinterpret_cast<const char*>(octets), ${taille}}; }\n\n"
  "}  // namespace velorin::documents\n")
file(RENAME ${SORTIE}.tmp ${SORTIE})
