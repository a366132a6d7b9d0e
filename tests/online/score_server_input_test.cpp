// What the score server does with bad input, sent raw over HTTP: each request of the table is
// refused (and stores nothing), and names with SQL in them are stored as the text they are.
#include <gtest/gtest.h>

#include <string>

#include "online/score_board.h"
#include "online/score_protocol.h"
#include "online/score_server_fixture.h"

namespace score_test {
namespace {

// Each test gets its own server, whose database already holds one row: Base with 500 under id1.
// id2 is an acceptable id that has no row yet.
class ScoreServerInput : public ::testing::Test {
 protected:
  ServerProcess server;
  // Members are initialised in the order of declaration, so M must stand before the ids computed
  // from it. The cast to an integer keeps a decimal point out of the text.
  std::string M = std::to_string(static_cast<long long>(game::score_board_default_multiplier()));
  // Accepted ids are multiples of M: id1 is M itself and id2 is 2 * M, while id2 + 1 serves below
  // as an id to refuse.
  std::string id1 = M, id2 = std::to_string(2 * std::stoll(M));

  void SetUp() override {
    ASSERT_TRUE(server.start());
    // The row is checked here because the tests rely on it; a fatal failure in SetUp skips the
    // test body.
    ASSERT_EQ(raw_query(server, "f=si&n=Base&s=500&u=" + id1).status, 200);
  }
  // The query goes out as written, so callers percent-encode it themselves, as in %20 for a blank.
  RawReply q(const std::string& query) { return raw_query(server, query); }
};

// A refused insert under id2 would show as a second row if it were stored, and one under id1 could
// change Base's row. The checks after the table look for both.
TEST_F(ScoreServerInput, MalformedRequestsAreRefusedAndStoreNothing) {
  const std::string big(5000, 'x'), name33(33, 'n'), name_bytes(257, 'a');
  const struct {
    const char* what;
    std::string query;
    long status;
  } table[] = {
      // the request kind
      {"no request kind", "n=A&s=1&u=" + id2, 400},
      {"an unknown kind", "f=xx&u=" + id2, 400},
      {"an empty kind", "f=&u=" + id2, 400},
      {"the kind twice", "f=si&f=tr&n=A&s=1&u=" + id2, 400},
      {"a kind with SQL", "f=tr'%20OR%20'1'='1&l=10", 400},
      // the top list's count
      {"no count", "f=tr&rand=5", 400},
      {"count 0", "f=tr&l=0", 400},
      {"count above the most", "f=tr&l=101", 400},
      {"count negative", "f=tr&l=-1", 400},
      {"count not a number", "f=tr&l=ten", 400},
      {"count with SQL", "f=tr&l=10;DELETE%20FROM%20scores", 400},
      // the player id
      {"no id", "f=si&n=A&s=1", 400},
      {"an empty id", "f=si&n=A&s=1&u=", 400},
      {"id 0", "f=si&n=A&s=1&u=0", 400},
      {"an id no multiple", "f=si&n=A&s=1&u=" + std::to_string(std::stoll(id2) + 1), 400},
      {"a negative id", "f=si&n=A&s=1&u=-" + id2, 400},
      {"an id with a fraction", "f=si&n=A&s=1&u=" + id2 + ".0", 400},
      {"an id above 2^53", "f=si&n=A&s=1&u=99999999999999999999", 400},
      {"an id with SQL", "f=si&n=A&s=1&u=" + id2 + "%20OR%201=1", 400},
      {"an id twice", "f=si&n=A&s=1&u=" + id2 + "&u=" + id1, 400},
      {"an id of letters", "f=hs&u=abc", 400},
      {"a rank query without id", "f=gr", 400},
      {"an id check without id", "f=ci", 400},
      // the score
      {"no score", "f=si&n=A&u=" + id2, 400},
      {"an empty score", "f=si&n=A&s=&u=" + id2, 400},
      {"a negative score", "f=si&n=A&s=-5&u=" + id1, 400},
      {"a score with a fraction", "f=si&n=A&s=1.5&u=" + id1, 400},
      {"a score in exponent form", "f=si&n=A&s=1e9&u=" + id1, 400},
      {"a score with a sign", "f=si&n=A&s=%2B900&u=" + id1, 400},
      {"a score with a blank", "f=si&n=A&s=%20900&u=" + id1, 400},
      {"a score of words", "f=si&n=A&s=lots&u=" + id1, 400},
      {"a score of 16 digits", "f=si&n=A&s=1000000000000000&u=" + id1, 400},
      {"a score with SQL", "f=si&n=A&s=1;DROP%20TABLE%20scores&u=" + id1, 400},
      {"a score as hex", "f=si&n=A&s=0x7fffffff&u=" + id1, 400},
      // the name
      {"no name", "f=si&s=1&u=" + id2, 400},
      {"an empty name", "f=si&n=&s=1&u=" + id2, 400},
      {"a name of blanks", "f=si&n=%20%20%20&s=1&u=" + id2, 400},
      {"a name of separators only", "f=si&n=%7C%2C%7C&s=1&u=" + id2, 400},
      {"a name of controls only", "f=si&n=%00%01%1F%7F&s=1&u=" + id2, 400},
      {"a name of 33 characters", "f=si&n=" + name33 + "&s=1&u=" + id2, 400},
      {"a name of 257 bytes", "f=si&n=" + name_bytes + "&s=1&u=" + id2, 400},
      {"a name that is no UTF-8", "f=si&n=%FF%FEA&s=1&u=" + id2, 400},
      {"a name with a lone surrogate", "f=si&n=%ED%A0%80A&s=1&u=" + id2, 400},
      {"a name of 5,000 bytes", "f=si&n=" + big + "&s=1&u=" + id2, 400},
      // the replace
      {"a replace without row", "f=re&n=A&s=1&u=" + id1, 400},
      {"a replace of row 0", "f=re&n=A&s=1&u=" + id1 + "&r=0", 400},
      {"a replace of row 'first'", "f=re&n=A&s=1&u=" + id1 + "&r=first", 400},
      {"a replace with a bad score", "f=re&n=A&s=x&u=" + id1 + "&r=1", 400},
      // huge queries: the HTTP library refuses a request line above 8 KiB itself
      {"a name of 20,000 bytes", "f=si&n=" + std::string(20000, 'x') + "&s=1&u=" + id2, 414},
      {"a query of 100,000 bytes", "f=si&n=A&s=1&u=" + id2 + "&pad=" + std::string(100000, 'p'),
       414},
  };
  for (const auto& k : table) {
    // A request that gets no answer has status 0, so it cannot pass for a refusal. EXPECT lets the
    // remaining rows run after a mismatch.
    const RawReply r = q(k.query);
    EXPECT_EQ(r.status, k.status) << k.what << ": " << r.body;
  }
  // A post with a body, another path, and other methods.
  const std::string base = server.address() + score_protocol::kPath;
  // As a GET, f=cr is answered with the row count further down, so here it is the post that draws
  // the 400. Its body is a complete insert for id2, which the later checks would reveal if it had
  // been stored.
  EXPECT_EQ(raw_request(base + "?f=cr", true, "f=si&n=A&s=1&u=" + id2).status, 400);
  EXPECT_EQ(raw_request(server.address() + "/leader.php?f=tr&l=10").status, 404);
  EXPECT_EQ(raw_request(server.address() + "/quorvel/../etc/passwd").status, 404);

  // Nothing was stored: one row, Base's, as it was.
  EXPECT_EQ(q("f=cr").body, "1");
  // The count alone would miss a changed row, so the list also pins Base's name and score, and the
  // id check shows that id2 is still unknown.
  EXPECT_EQ(q("f=tr&l=10").body, "Base,500");
  EXPECT_EQ(q("f=ci&u=" + id2).body, "0");
}

// Rows are joined by | and a name is parted from its score by a comma, so both signs are dropped
// from names. Eve%7C99999%2CMallory%0A decodes to Eve|99999,Mallory and a newline, and is stored
// as Eve99999Mallory instead of reading as two rows.
TEST_F(ScoreServerInput, NamesAreStoredCleanedAndSqlInThemIsJustText) {
  const struct {
    const char* sent;  // percent-encoded
    const char* stored;
  } names[] = {
      {"Robert')%3B%20DROP%20TABLE%20scores%3B--", "Robert'); DROP TABLE scores;--"},
      {"'%20OR%20'1'%3D'1", "' OR '1'='1"},
      {"%25_%5C%22", "%_\\\""},
      {"Eve%7C99999%2CMallory%0A", "Eve99999Mallory"},
      {"%20%20Zo%C3%AB%E2%80%AE%20", "Zoë"},  // blanks trimmed, a direction override dropped
      {"%E2%80%8BA%C2%85B", "AB"},            // a zero width and a C1 control
  };
  // Each name needs an id of its own, since a second insert under the same id would rename the
  // row. The six names take 2 * M to 7 * M.
  long long id = std::stoll(id2);
  for (const auto& n : names) {
    const RawReply r = q("f=si&n=" + std::string(n.sent) + "&s=7&u=" + std::to_string(id));
    EXPECT_EQ(r.status, 200) << n.sent << ": " << r.body;
    // Every name is sent with score 7, below Base's 500, so Base must stay on top after each
    // insert.
    EXPECT_EQ(q("f=tr&l=1").body, "Base,500");
    const std::string list = q("f=tr&l=100").body;
    // Base comes first, so each new row has a | before it. Searching for that sign, the name and
    // ",7" together matches the whole stored name; leftover blanks or dropped signs at either end
    // would break the match.
    EXPECT_NE(list.find(std::string("|") + n.stored + ",7"), std::string::npos)
        << n.sent << " -> " << list;
    id += std::stoll(M);
  }
  // Base and the six names make 7 rows, so no name replaced another or added an extra row.
  EXPECT_EQ(q("f=cr").body, std::to_string(1 + std::size(names)));
}

// All inserts here use id1, so they work on the row made in SetUp: the name follows the latest
// insert, while the score only rises.
TEST_F(ScoreServerInput, OnePlayerKeepsOneRowWithTheBestScore) {
  EXPECT_EQ(q("f=si&n=Later&s=100&u=" + id1).body, "500");  // a lower score: the best stays
  EXPECT_EQ(q("f=tr&l=10").body, "Later,500");              // under the newest name
  // Fifteen nines is the largest score of 15 digits; the table above has one of 16 digits refused.
  // It must come back digit for digit, with no rounding or exponent.
  EXPECT_EQ(q("f=mi&n=Best&s=999999999999999&u=" + id1).body, "999999999999999");
  EXPECT_EQ(q("f=tr&l=10").body, "Best,999999999999999");
  EXPECT_EQ(q("f=cr").body, "1");
  // The single row is the whole table, so this query gives the same figure as the top list.
  EXPECT_EQ(q("f=ls").body, "999999999999999");
}

}  // namespace
}  // namespace score_test
