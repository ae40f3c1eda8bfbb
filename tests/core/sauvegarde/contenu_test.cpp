/*
 * Checks that contenuParLaLecture, which reads the decrypted backup text for the listed tables,
 * returns exactly what contenuParLeParseur returns from a parsed JSON tree: the same records, or
 * nullopt when either refuses. Whole documents are tried as given. Each single record is also
 * tried inside a fixed document, so that only that record varies.
 */
#include "core/sauvegarde/contenu.hpp"

#include <gtest/gtest.h>

#include "tests/support/contenu_par_deux_lectures.hpp"

namespace velorin::tests {
namespace {

using namespace velorin::sauvegarde;

// Only these two names are listed, so table_3 in the documents stands for a table both readers
// must skip.
const std::vector<std::string> kTables = {"table_1", "table_2"};

// Both helpers bind the same table list, so any difference comes from the reading alone.
std::optional<Json> parAuParseur(const std::string& clair) { return contenuParLeParseur(clair, kTables); }
std::optional<Json> parLecture(const std::string& clair) { return contenuParLaLecture(clair, kTables); }

// Whatever the text, the records reach the store exactly as through the parser's tree, kept
// as they are or written again; and what the parser refuses is refused.
TEST(ContenuSauvegarde, LuCommeParLeParseur) {
  const std::string profond64 = std::string(61, '[') + std::string(61, ']');
  const std::string profond65 = std::string(62, '[') + std::string(62, ']');
  const std::vector<std::string> fiches = {
      R"({"a":1,"id":"x"})",
      R"({"id":"x","z":[{"b":null,"a":true}]})",  // inner keys out of order
      R"({"id":"x","id":"y"})",
      R"({"b":1,"a":2,"id":"x"})",
      R"({ "id":"x"})",
      R"({"id":"x","n":-0})",
      R"({"id":"x","n":1.0})",
      R"({"id":"x","n":1e2})",
      R"({"id":"x","n":-9223372036854775808})",
      R"({"id":"x","n":-9223372036854775809})",
      R"({"id":"x","n":18446744073709551615})",
      R"({"id":"x","n":18446744073709551616})",
      R"({"id":"x","n":007})",
      R"({"id":"x","t":"a\/b"})",
      R"({"id":"x","t":"\u00e9\u001f\u001F\t\b\u0008"})",
      R"({"id":"x","t":"\ud83d\ude00 \ud83d"})",
      "{\"id\":\"x\",\"t\":\"tab\tbrut\"}",
      "{\"id\":\"x\",\"t\":\"\x7f\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
      "{\"id\":\"x\",\"t\":\"\xc0\xaf\"}",          // overlong
      "{\"id\":\"x\",\"t\":\"\xed\xa0\x80\"}",      // surrogate
      "{\"id\":\"x\",\"t\":\"\xf4\x90\x80\x80\"}",  // beyond U+10FFFF
      "{\"id\":\"x\",\"t\":\"\xe2\x82\"}",          // cut short
      "{\"id\":\"x\",\"\xc3\xa9\":1,\"z\":2}",
      R"({"id":"x","\u00e9":1})",
      R"({"id":7})",
      R"({"id":-7})",
      R"({"id":true})",
      R"({"id":1.5})",
      R"({"id":""})",
      R"({"id":null})",
      R"({"id":["x"]})",
      R"({"id":"a\"b"})",
      R"({"code":"sans id"})",
      R"({})",
      "7",
      "[]",
      R"({"id":"x","p":)" + profond64 + "}",
      R"({"id":"x","p":)" + profond65 + "}",
      R"({"id":"x",})",
      R"({"id":"x"} )",
      R"({"id":"x")",
      R"({"id":tru})",
  };
  const std::vector<std::string> documents = {
      "\xEF\xBB\xBF{\"table_1\":[]}",
      " {\n \"table_1\" : [ {\"id\":\"a\"} , {\"id\":\"b\"} ] ,\n\"table_3\":[{\"id\":1}]}\n",
      R"({"table_1":[{"id":"a"}],"table_1":"plus une liste"})",
      R"({"table_1":"pas une liste","table_1":[{"id":"b"}]})",
      R"({"table_1":[{"sans":"id"},7],"table_1":[{"id":"b"}]})",
      R"({"table_1":[{"sans":"id"}],"table_1":"plus une liste"})",
      R"({"table_1":[{"id":"b"}],"table_1":[{"sans":"id"}]})",
      R"({"table_\u0031":[{"id":"a"}]})",
      R"({"structure":{"nom":"A"},"structure":7})",
      R"({"structure":7,"structure":{"nom":"B"}})",
      R"({"inconnue":{"x":[1,{"y":null}]},"table_2":[]})",
      R"({"inconnue":[1,}]})",
      R"({"inconnue":"\x"})",
      R"({"table_1":[],})",
      R"({"table_1":[{"id":"a"},]})",
      R"({"table_1":[]} x)",
      R"({"table_1":[])",
      R"([{"table_1":[]}])",
      R"({"a":)" + std::string(63, '[') + std::string(63, ']') + "}",
      R"({"a":)" + std::string(64, '[') + std::string(64, ']') + "}",
      "",
  };
  // Each record goes second in table_2, after a valid one, so the reading must treat it mid-list
  // exactly as the parser does.
  std::vector<std::string> cas = documents;
  for (const std::string& fiche : fiches) cas.push_back(R"({"table_2":[{"id":"avant"},)" + fiche + "]}");
  for (const std::string& clair : cas) {
    SCOPED_TRACE(clair);
    // Optionals compare equal when both are empty or both hold equal Json values, so refusal and
    // content are checked in one comparison.
    EXPECT_EQ(parLecture(clair), parAuParseur(clair));
  }
}

}  // namespace
}  // namespace velorin::tests
