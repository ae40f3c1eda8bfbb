#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velorin {

// A table's records turned into columns, as the record list receives them. Every key of every
// record is kept (the list searches all of them), but a key is written once instead of once per
// record, and a column holding few distinct values sends each of them once with the rows' indices:
// a 10,000-record cash book crosses the bridge in less than half the bytes of the records.
//
//   {"nombre":N,"cles":["k1",…],"colonnes":[C1,…]}, each column C being
//   {"valeurs":[v1,…,vN]} or {"dictionnaire":[d1,…],"indices":[i1,…,iN]}
//
// Keys come in sorted order, the order of the keys in a stored record, so a record rebuilt from
// its cells reads like the stored one. A record without a key has null in that column (indices
// too).
class TableEnColonnes {
 public:
  // One stored record's JSON text, in the order the rows are to be read.
  void ajouter(std::string_view texteFiche);
  std::string json() const;

 private:
  // Key (JSON text, quotes included) and value (JSON text), views into `textes_`.
  using Cellules = std::vector<std::pair<std::string_view, std::string_view>>;
  // Owned here: the views of `lignes_` point into them, and a deque never moves its elements.
  std::deque<std::string> textes_;
  std::vector<Cellules> lignes_;
};

// The members of a JSON object text, each as its key and value texts, without parsing the
// values. False when the text is not an object whose values are strings, numbers, booleans or
// null (`imbrique`: objects and arrays are accepted too, by matching brackets, for a text known
// to be valid JSON).
bool membresObjet(std::string_view texte, bool imbrique,
                  std::vector<std::pair<std::string_view, std::string_view>>& membres);

}  // namespace velorin
