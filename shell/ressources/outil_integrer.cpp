// Build-time tool: compresses every file of the front end's build output with brotli into a
// C++ source holding one read-only table, keyed by path from the site root ("/index.html").
#include <brotli/encode.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string.
std::string lireFichier(const fs::path& chemin) {
  std::ifstream entree(chemin, std::ios::binary);
  std::ostringstream contenu;
  contenu << entree.rdbuf();
  return contenu.str();
}

std::string compresser(const std::string& brut) {
  // The buffer is sized for the worst case, then shrunk to the length the encoder writes back into
  // taille.
  std::string sortie(BrotliEncoderMaxCompressedSize(brut.size()), '\0');
  size_t taille = sortie.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, brut.size(),
                             reinterpret_cast<const uint8_t*>(brut.data()), &taille,
                             reinterpret_cast<uint8_t*>(sortie.data())))
    throw std::runtime_error("compression brotli impossible");
  sortie.resize(taille);
  return sortie;
}

std::string echapperChaine(const std::string& texte) {
  std::string sortie;
  for (unsigned char c : texte) {
    // Only quotes and backslashes are escaped, which is what the path keys need inside a C++
    // string literal.
    if (c == '"' || c == '\\') sortie += '\\';
    sortie += static_cast<char>(c);
  }
  return sortie;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage : outil_integrer <dossier dist> <fichier .cpp produit>\n";
    return 2;
  }
  const fs::path dist = argv[1];
  // The presence of index.html is taken as proof that the front end has been built.
  if (!fs::is_regular_file(dist / "index.html")) {
    std::cerr << "outil_integrer : " << (dist / "index.html")
              << " manque ; construisez d'abord le front end\n";
    return 1;
  }
  std::vector<fs::path> fichiers;
  for (const auto& entree : fs::recursive_directory_iterator(dist))
    if (entree.is_regular_file()) fichiers.push_back(entree.path());
  // Sorting fixes the order, so the same input always produces the same generated text, and the
  // change check below depends on that.
  std::sort(fichiers.begin(), fichiers.end());

  std::ostringstream code;
  code << "// Produit par outil_integrer à la construction : ne pas modifier.\n"
       << "#include \"shell/ressources/table_ressources.hpp\"\n\n"
       << "namespace velorin::shell {\nnamespace {\n";
  std::ostringstream entrees;
  std::size_t brut = 0, compresse = 0;
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    const std::string contenu = lireFichier(fichiers[i]);
    const std::string comprime = compresser(contenu);
    brut += contenu.size();
    compresse += comprime.size();
    // Each file becomes an array named f0, f1 and so on, holding its compressed bytes in decimal,
    // 24 per line.
    code << "const unsigned char f" << i << "[] = {";
    for (std::size_t j = 0; j < comprime.size(); ++j)
      code << (j % 24 == 0 ? "\n" : "") << static_cast<unsigned>(static_cast<unsigned char>(comprime[j]))
           << ',';
    // The final 0 closes the trailing comma. It lies past the recorded compressed size, so it is
    // never read as data.
    code << "0};\n";
    // Keys use forward slashes on every system, e.g. dist/assets/app.js becomes "/assets/app.js".
    const std::string cle = "/" + fs::relative(fichiers[i], dist).generic_string();
    // Each entry lists key, array, compressed size and original size, in the order the fields of
    // RessourceIntegree are declared.
    entrees << "    {\"" << echapperChaine(cle) << "\", f" << i << ", " << comprime.size() << ", "
            << contenu.size() << "},\n";
  }
  code << "}  // namespace\n\nconst std::vector<RessourceIntegree>& ressourcesIntegrees() {\n"
       << "  static const std::vector<RessourceIntegree> table = {\n"
       << entrees.str() << "  };\n  return table;\n}\n\n}  // namespace velorin::shell\n";

  const fs::path sortie = argv[2];
  const fs::path temporaire = sortie.string() + ".tmp";
  // The text is written to a temporary file first, so the output is replaced only by a rename.
  std::ofstream(temporaire, std::ios::binary) << code.str();
  // Rewrite only on change, so an unchanged front end does not recompile the table.
  if (!fs::exists(sortie) || lireFichier(sortie) != code.str())
    fs::rename(temporaire, sortie);
  else
    fs::remove(temporaire);
  // The totals are summed over all files, before and after compression.
  std::cout << "Front end intégré : " << fichiers.size() << " fichiers, " << brut << " octets, " << compresse
            << " octets compressés\n";
  return 0;
}
