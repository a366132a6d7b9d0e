// The score-board client on its own: splitting, names, the top-list reader, what each request
// puts on the wire and the settings file. (Its talk with the real server: score_server_test.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/globals.h"
#include "online/score_board.h"
#include "online/score_protocol.h"
#include "platform/harness.h"

namespace game {
namespace {

using Pieces = std::vector<std::string>;

// A separator ends a piece, and only an empty piece after the last separator is dropped. So ",,"
// splits into three empty pieces and keeps two, "," keeps one, and an empty text gives none at
// all.
TEST(ScoreClient, ExplodeKeepsInnerEmptyPiecesAndDropsAnEmptyLastOne) {
  const struct {
    const char* text;
    Pieces want;
  } cases[] = {
      {"a,,b", {"a", "", "b"}}, {"a,b,", {"a", "b"}}, {"", {}},         {",", {""}},
      {",,", {"", ""}},         {"abc", {"abc"}},     {",a", {"", "a"}},
  };
  // One caller serves all the cases, so pieces left over from an earlier split would show in the
  // check of brk at the end.
  ScoreBoardCaller c;
  for (const auto& k : cases) EXPECT_EQ(gsString_Explode(c, k.text, ','), k.want) << k.text;
  EXPECT_EQ(c.brk, Pieces({"", "a"}));  // the last split stays in brk
}

TEST(ScoreClient, NamesLoseSeparatorsAndControlCharacters) {
  EXPECT_EQ(score_name_clean("Eve|99,Mal\x01lo\x7fry\t"), "Eve99Mallory");
  // Cleaning has to go by code point. Ñ is the bytes C3 91, and 91 alone falls in the C1 range 80
  // to 9F, so dropping control values byte by byte would break this name.
  EXPECT_EQ(score_name_clean("Zoë & Ñandú"), "Zoë & Ñandú");
  // The literal is in two parts because B is a hex digit: written together, \x85B would be read as
  // one escape.
  EXPECT_EQ(score_name_clean("A\xc2\x85" "B"), "AB");  // a C1 control (U+0085)
  // Each byte of a UTF-8 character is escaped separately, and a space becomes %20, so a plus sign
  // in a name must become %2B to stay distinct.
  EXPECT_EQ(url_encode("Zoë & a+b=c?/%"), "Zo%C3%AB%20%26%20a%2Bb%3Dc%3F%2F%25");
  EXPECT_EQ(url_encode("Az09-_.~"), "Az09-_.~");
}

// The defaults make a completed, successful reply; a case overrides only what it needs to go
// wrong. A failed request is a status of -1 with HTTP status 0.
rt::HttpReply reply(int id, const std::string& body, int http_status = 200, int status = 0) {
  rt::HttpReply r;
  r.id = id;
  r.status = status;
  r.http_status = http_status;
  r.result = body;
  return r;
}

TEST(ScoreClient, TopListRowsArePairsCutOrPaddedToTheCount) {
  ScoreBoardCaller c;
  // A reply is matched to its request by this id. It stays set after a success, which lets the
  // later replies in this test use 7 again.
  c.list = 7;
  ASSERT_TRUE(gsGet_List_Result(c, reply(7, "Ann,300|Bob,200|Cy,100"), 10));
  ASSERT_EQ(c.name_list.size(), 20u);
  // The list is flat: row k, from 0, has its name at 2k and its score at 2k + 1, so ten rows
  // always take 20 entries.
  EXPECT_EQ(Pieces(c.name_list.begin(), c.name_list.begin() + 6),
            Pieces({"Ann", "300", "Bob", "200", "Cy", "100"}));
  for (size_t i = 6; i < 20; ++i) EXPECT_EQ(c.name_list[i], "") << i;

  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += (i ? "|" : "") + std::string("p") + std::to_string(i) + ",1";
  ASSERT_TRUE(gsGet_List_Result(c, reply(7, twelve), 10));
  EXPECT_EQ(c.name_list.size(), 20u);
  // Entry 18 is the tenth row's name (2 * 9); p10 and p11 were cut.
  EXPECT_EQ(c.name_list[18], "p9");

  // Fields after the score are ignored and a line end closing the body is tolerated, while the
  // missing third row is padded with two empty strings.
  ASSERT_TRUE(gsGet_List_Result(c, reply(7, "Ann,300,2024-01-01,x|Bob,5\r\n"), 3));
  EXPECT_EQ(c.name_list, Pieces({"Ann", "300", "Bob", "5", "", ""}));

  ASSERT_TRUE(gsGet_List_Result(c, reply(7, ""), 2));  // an empty board
  EXPECT_EQ(c.name_list, Pieces({"", "", "", ""}));
}

TEST(ScoreClient, OnlyACompletedWellFormedReplyToTheListRequestIsABoard) {
  const struct {
    const char* what;
    rt::HttpReply r;
  } refused[] = {
      {"another request's id", reply(8, "Ann,300")},
      {"a failed request", reply(7, "", 0, -1)},
      {"HTTP 500 with a good body", reply(7, "Ann,300", 500)},
      {"HTTP 404", reply(7, "Ann,300", 404)},
      {"an HTML page", reply(7, "<html><body>Server error</body></html>")},
      {"a row without its score", reply(7, "Ann,300|Bob")},
      {"an empty row", reply(7, "Ann,300||Bob,3")},
      {"a score that is no whole number", reply(7, "Ann,3.5")},
      {"a negative score", reply(7, "Ann,-3")},
      {"a score of 16 digits", reply(7, "Ann,1234567890123456")},
      {"a control character", reply(7, "An\x01n,300")},
      {"a line break inside", reply(7, "Ann,300\n|Bob,2")},
      {"bytes that are no UTF-8", reply(7, "\xff\xfe,1")},
      {"a PHP error", reply(7, "Warning: mysql_connect(): Access denied, line 3")},
  };
  for (const auto& k : refused) {
    ScoreBoardCaller c;
    c.list = 7;
    // Old rows are put in first to show that a refusal leaves the last good board untouched, with
    // no partly read rows.
    c.name_list = {"kept", "1"};
    EXPECT_FALSE(gsGet_List_Result(c, k.r, 10)) << k.what;
    EXPECT_EQ(c.name_list, Pieces({"kept", "1"})) << k.what;
  }
  ScoreBoardCaller none;  // no request sent: even id 0 or -1 is not ours
  EXPECT_FALSE(gsGet_List_Result(none, reply(-1, "Ann,1"), 10));
}

TEST(ScoreClient, RawRepliesAreKeptOnlyForTheirOwnRequest) {
  ScoreBoardCaller c;
  c.inss = 3;
  c.rowcount = 4;
  c.lowRow = 5;
  EXPECT_EQ(gsInsert_Record_S_Result(c, reply(3, "1200")), "1200");
  EXPECT_EQ(gsInsert_Record_S_Result(c, reply(9, "other")), "1200");
  EXPECT_EQ(gsInsert_Record_S_Result(c, reply(3, "oops", 500)), "1200");
  EXPECT_EQ(gsGet_RowCount_Result(c, reply(4, "42")), 42);
  // The global keeps the count as text, while the call returns it as a number; a failed reply then
  // returns the kept 42.
  EXPECT_EQ(global.rowcount, "42");
  EXPECT_EQ(gsGet_RowCount_Result(c, reply(4, "", 0, -1)), 42);
  EXPECT_EQ(gsLowest_Score_Result(c, reply(5, "17,Ann")), "17");
  // The lowest score splits its kept text even for another request's reply.
  c.brk.clear();
  // brk was emptied just before, so the pieces checked next can only come from this call.
  EXPECT_EQ(gsLowest_Score_Result(c, reply(6, "99")), "17");
  EXPECT_EQ(c.brk, Pieces({"17", "Ann"}));
}

// Every request the client sends, as it goes on the wire (a transport that only records).
class RecordingHttp : public rt::HttpTransport {
 public:
  struct Sent {
    int id;
    std::string method, url, body;
  };
  std::vector<Sent> sent;
  void start(int id, const std::string& m, const std::string& u, const std::string& b) override {
    sent.push_back({id, m, u, b});
  }
  // Nothing is ever delivered, so the tests see requests only and no reply changes the caller.
  void poll(const std::function<void(const rt::HttpReply&)>&) override {}
};

class ScoreWire : public ::testing::Test {
 protected:
  kt::Game g;
  RecordingHttp http;
  ScoreBoardCaller c;
  const std::string base = "http://scores.test:9/quorvel/leader_android_lbpdo.php?";

  void SetUp() override {
    // The address ends in a slash that must not be doubled in the request, and the multiplier of
    // 1000 turns player id 42 into u=42000.
    g.write_file(kScoreBoardConfigFile,
                 "[scoreboard]\naddress=\"http://scores.test:9/\"\nmultiplier=1000\n");
    g.start();
    rt::set_http_transport(&http);
  }
  // Needs at least one request sent before it: back() on an empty vector is undefined.
  const RecordingHttp::Sent& last() { return http.sent.back(); }
};

TEST_F(ScoreWire, EachRequestKindCarriesItsParametersInOrder) {
  gsGet_List(c, 10);
  const std::string first = last().url;
  gsGet_List(c, 10);
  const std::string second = last().url;
  const std::string top = base + "f=tr&l=10&rand=";
  ASSERT_EQ(first.rfind(top, 0), 0u) << first;
  EXPECT_NE(first, second);  // a fresh rand each time
  // The rand value comes last in the query, so all before it can be compared exactly and the rest
  // is checked only as one to six digits.
  const std::string rand = first.substr(top.size());
  EXPECT_TRUE(!rand.empty() && rand.size() <= 6 &&
              rand.find_first_not_of("0123456789") == std::string::npos) << rand;
  EXPECT_EQ(c.list, last().id);  // the second request's id replaced the first one's

  const struct {
    std::function<void()> send;
    const char* query;
    // Points to the caller's field that must hold the new request's id. Both gsInsert_Record_M and
    // gsReplace_Row use insm, so the later of them takes over the field.
    int ScoreBoardCaller::*id;
  } kinds[] = {
      {[&] { gsInsert_Record_S(c, " Ann Lee ", "1200", 42); }, "f=si&n=Ann%20Lee&s=1200&u=42000",
       &ScoreBoardCaller::inss},
      {[&] { gsInsert_Record_S(c, "  ", "5", 42); }, "f=si&n=KelmarDoe42&s=5&u=42000",
       &ScoreBoardCaller::inss},
      {[&] { gsInsert_Record_S(c, "|,", "5", 42); }, "f=si&n=KelmarDoe42&s=5&u=42000",
       &ScoreBoardCaller::inss},
      {[&] { gsInsert_Record_M(c, "", "5", 42); }, "f=mi&n=KelmarDoe&s=5&u=42000",
       &ScoreBoardCaller::insm},
      {[&] { gsInsert_Record_M(c, "A&B|C,D", "5", 42); }, "f=mi&n=A%26BCD&s=5&u=42000",
       &ScoreBoardCaller::insm},
      {[&] { gsReplace_Row(c, " Z ", "7", 42, "3"); }, "f=re&n=%20Z%20&s=7&u=42000&r=3",
       &ScoreBoardCaller::insm},
      {[&] { gsLowest_Score(c); }, "f=ls", &ScoreBoardCaller::lowRow},
      {[&] { gsGlobal_Highest_Score(c); }, "f=os", &ScoreBoardCaller::hs},
      {[&] { gsPlayer_Highest_Score(c, 90000000); }, "f=hs&u=90000000000",
       &ScoreBoardCaller::phs},
      {[&] { gsGet_Rank(c, 42); }, "f=gr&u=42000", &ScoreBoardCaller::rnk},
      {[&] { gsCheck_ID(c, 42); }, "f=ci&u=42000", &ScoreBoardCaller::idcheck},
  };
  // The name "|," shows that cleaning comes before the test for an empty name. Player 90000000
  // gives 90000000000, beyond 32 bits, and must be written without an exponent.
  for (const auto& k : kinds) {
    k.send();
    EXPECT_EQ(last().method, "GET") << k.query;
    EXPECT_EQ(last().url, base + k.query);
    EXPECT_EQ(c.*k.id, last().id) << k.query;
  }
  gsGet_RowCount(c);
  EXPECT_EQ(last().method, "POST");
  EXPECT_EQ(last().url, base + "f=cr");
  EXPECT_EQ(last().body, "");
  EXPECT_EQ(c.rowcount, last().id);
}

TEST_F(ScoreWire, SettingsComeFromTheFileOrTheDefaults) {
  EXPECT_EQ(score_board_settings().address, "http://scores.test:9");
  EXPECT_EQ(score_board_settings().multiplier, 1000);
  const char* bad[] = {
      "[scoreboard]\naddress=\"ftp://x\"\nmultiplier=0\n",
      "[scoreboard]\naddress=\"http://\"\nmultiplier=2.5\n",
      "[scoreboard]\naddress=\"\"\nmultiplier=\"many\"\n",
      "not an ini file at all",
  };
  // The file is rewritten while the game runs, so the settings must be read afresh at each call.
  for (const char* text : bad) {
    ASSERT_TRUE(rt::file_write_atomic(kScoreBoardConfigFile, text));
    EXPECT_EQ(score_board_settings().address, score_protocol::kDefaultAddress) << text;
    EXPECT_EQ(score_board_settings().multiplier, score_board_default_multiplier()) << text;
  }
  ASSERT_TRUE(rt::file_delete(kScoreBoardConfigFile));
  EXPECT_EQ(score_board_settings().address, "http://127.0.0.1:8642");
}

TEST_F(ScoreWire, CreatedIdsTimesTheMultiplierStayBelowNineToTheDigits) {
  for (int digits : {4, 8, 12}) {
    // The limit applies after multiplying: for 4 digits it is 9^4 = 6561, so with the fixture's
    // 1000 the id itself can be at most 6.
    for (int k = 0; k < 50; ++k) {
      const double id = gsCreate_ID(digits);
      EXPECT_EQ(id, std::floor(id));
      EXPECT_GE(id, 0);
      EXPECT_LT(id * 1000, std::pow(9.0, digits));
    }
  }
}

}  // namespace
}  // namespace game
