/*
 * Computes the bidirectional embedding levels of one line through FriBidi and turns a sequence of
 * levels into a left-to-right drawing order. niveauxBidi gives one level per code point, while
 * ordreVisuel accepts any list of levels, such as one level per run, and returns indices in page
 * order.
 */
#include "core/documents/ordre_bidi.hpp"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace velorin::documents {

std::vector<std::uint8_t> niveauxBidi(std::u32string_view points) {
  std::vector<std::uint8_t> niveaux(points.size(), 0);
  // Below Hebrew, no character is strongly right to left: most lines stop here.
  if (std::all_of(points.begin(), points.end(), [](char32_t c) { return c < 0x0590; })) return niveaux;
  const auto n = static_cast<FriBidiStrIndex>(points.size());
  // The cast relies on char32_t and FriBidiChar both being 32-bit code units.
  const auto* texte = reinterpret_cast<const FriBidiChar*>(points.data());
  std::vector<FriBidiCharType> types(points.size());
  std::vector<FriBidiBracketType> crochets(points.size());
  std::vector<FriBidiLevel> niveauxFribidi(points.size());
  fribidi_get_bidi_types(texte, n, types.data());
  fribidi_get_bracket_types(texte, n, types.data(), crochets.data());
  // The paragraph is forced left to right, so a line that opens with Arabic still sits at base
  // level 0 with its Arabic at level 1.
  FriBidiParType direction = FRIBIDI_PAR_LTR;
  // When FriBidi fails, the all-zero levels are returned and the line is drawn in reading order.
  if (fribidi_get_par_embedding_levels_ex(types.data(), crochets.data(), n, &direction,
                                          niveauxFribidi.data()) == 0)
    return niveaux;
  std::transform(niveauxFribidi.begin(), niveauxFribidi.end(), niveaux.begin(),
                 [](FriBidiLevel l) { return static_cast<std::uint8_t>(l); });
  return niveaux;
}

std::vector<std::size_t> ordreVisuel(const std::vector<std::uint8_t>& niveaux) {
  std::vector<std::size_t> ordre(niveaux.size());
  std::iota(ordre.begin(), ordre.end(), 0);
  if (niveaux.empty()) return ordre;
  const std::uint8_t plusHaut = *std::max_element(niveaux.begin(), niveaux.end());
  // 255 is a sentinel: with no odd level, the loop below never starts and the identity order comes
  // back.
  std::uint8_t plusBasImpair = 255;
  for (std::uint8_t l : niveaux)
    if (l % 2 == 1) plusBasImpair = std::min(plusBasImpair, l);
  // Example: levels 0,1,1,2,2 reverse positions 3–4 at level 2, giving 0,1,2,4,3, then positions
  // 1–4 at level 1, giving 0,3,4,2,1.
  for (int niveau = plusHaut; niveau >= plusBasImpair && niveau > 0; --niveau) {
    for (std::size_t i = 0; i < ordre.size();) {
      // This reads the level of the index now at position i, because earlier passes have already
      // permuted ordre.
      if (niveaux[ordre[i]] < niveau) {
        ++i;
        continue;
      }
      std::size_t fin = i;
      while (fin < ordre.size() && niveaux[ordre[fin]] >= niveau) ++fin;
      std::reverse(ordre.begin() + static_cast<std::ptrdiff_t>(i),
                   ordre.begin() + static_cast<std::ptrdiff_t>(fin));
      i = fin;
    }
  }
  return ordre;
}

}  // namespace velorin::documents
