// The game's score-board client against the real score server (and against servers that
// misbehave): the game headless, real HTTP on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <string>
#include <thread>
#include <vector>

#include "frame/globals.h"
#include "online/score_board.h"
#include "online/score_server_fixture.h"

namespace score_test {
namespace {

using Pieces = std::vector<std::string>;
using namespace game;

class ScoreBoard : public ::testing::Test {
 protected:
  ServerProcess server;
  kt::Game g;
  score_probe* probe = nullptr;

  void SetUp() override {
    ASSERT_TRUE(server.start());
    probe = &start_game_with_board(g, server.address());
  }

  // Sends with `send` (which leaves the request's id in `id`), waits for the reply.
  rt::HttpReply await(int ScoreBoardCaller::*id, const std::function<void()>& send) {
    send();
    const int want = probe->*id;
    EXPECT_TRUE(pump_until_reply(g, *probe, want)) << "no reply";
    return reply_of(*probe, want);
  }
  void submit(const std::string& name, const std::string& score, double player) {
    const rt::HttpReply r =
        await(&ScoreBoardCaller::inss, [&] { gsInsert_Record_S(*probe, name, score, player); });
    EXPECT_EQ(r.http_status, 200) << name << ": " << r.result;
  }
  // The top ten as the client read it; fails when no board was taken.
  Pieces board() {
    const int before = probe->boards;
    await(&ScoreBoardCaller::list, [&] { gsGet_List(*probe, 10); });
    EXPECT_EQ(probe->boards, before + 1) << "no board";
    return probe->name_list;
  }
  static Pieces rows(const Pieces& b, size_t n) { return Pieces(b.begin(), b.begin() + 2 * n); }
  static Pieces padded(Pieces filled) {
    filled.resize(20);
    return filled;
  }
};

TEST_F(ScoreBoard, ASubmittedRecordIsListedAndABetterOneOrderedAbove) {
  submit("Ann", "1200", 4242);
  EXPECT_EQ(gsInsert_Record_S_Result(*probe, probe->replies.back()), "1200");
  EXPECT_EQ(board(), padded({"Ann", "1200"}));

  submit("Bob", "5000", 77);
  submit("Ann", "900", 4242);  // lower than her best: the board keeps 1200
  submit("Cy", "1200", 13);    // a tie ranks whoever reached the score first higher
  EXPECT_EQ(board(), padded({"Bob", "5000", "Ann", "1200", "Cy", "1200"}));
}

TEST_F(ScoreBoard, BlankAndHostileNamesAndNamesWithSigns) {
  submit("   ", "10", 31337);
  submit("Eve|99999,Mallory\x01\t", "20", 5);
  submit("Zoë & Ann", "30", 6);
  // One row each: the hostile name forged no rows.
  EXPECT_EQ(board(), padded({"Zoë & Ann", "30", "Eve99999Mallory", "20", "KelmarDoe31337", "10"}));
}

TEST_F(ScoreBoard, EveryOtherRequestKindIsAnswered) {
  submit("Ann", "300", 1);
  submit("Bob", "100", 2);
  auto text = [&](int ScoreBoardCaller::*id, const std::function<void()>& send) {
    return await(id, send).result;
  };
  const rt::HttpReply low = await(&ScoreBoardCaller::lowRow, [&] { gsLowest_Score(*probe); });
  EXPECT_EQ(gsLowest_Score_Result(*probe, low), "100");
  const rt::HttpReply high =
      await(&ScoreBoardCaller::hs, [&] { gsGlobal_Highest_Score(*probe); });
  EXPECT_EQ(gsGlobal_Highest_Score_Result(*probe, high), "300");
  EXPECT_EQ(global.ghighscore, "300");
  const rt::HttpReply mine =
      await(&ScoreBoardCaller::phs, [&] { gsPlayer_Highest_Score(*probe, 2); });
  EXPECT_EQ(gsPlayer_Highest_Score_Result(*probe, mine), "100");
  const rt::HttpReply rank = await(&ScoreBoardCaller::rnk, [&] { gsGet_Rank(*probe, 2); });
  EXPECT_EQ(gsGet_Rank_Result(*probe, rank), "2");
  EXPECT_EQ(global.rank, "2");
  const rt::HttpReply count = await(&ScoreBoardCaller::rowcount, [&] { gsGet_RowCount(*probe); });
  EXPECT_EQ(gsGet_RowCount_Result(*probe, count), 2);
  EXPECT_EQ(text(&ScoreBoardCaller::idcheck, [&] { gsCheck_ID(*probe, 2); }), "1");
  EXPECT_EQ(text(&ScoreBoardCaller::idcheck, [&] { gsCheck_ID(*probe, 3); }), "0");
  EXPECT_EQ(text(&ScoreBoardCaller::rnk, [&] { gsGet_Rank(*probe, 3); }), "0");

  // The M insert's default has no id; a replace sets the row of that rank only when it is the
  // player's own.
  EXPECT_EQ(text(&ScoreBoardCaller::insm, [&] { gsInsert_Record_M(*probe, " ", "50", 3); }), "50");
  EXPECT_EQ(text(&ScoreBoardCaller::insm, [&] { gsReplace_Row(*probe, "Bo", "40", 2, "1"); }), "0");
  EXPECT_EQ(text(&ScoreBoardCaller::insm, [&] { gsReplace_Row(*probe, "Bo", "40", 2, "2"); }), "1");
  EXPECT_EQ(board(), padded({"Ann", "300", "KelmarDoe", "50", "Bo", "40"}));
}

TEST_F(ScoreBoard, WithTheServerStoppedNothingCrashesAndNoBoardComes) {
  submit("Ann", "10", 1);
  EXPECT_EQ(gsInsert_Record_S_Result(*probe, probe->replies.back()), "10");
  const Pieces shown = board();
  server.stop();
  EXPECT_EQ(server.exit_status(), 0);  // a clean stop on SIGTERM
  for (int tries = 0; tries < 3; ++tries) {
    const rt::HttpReply r = await(&ScoreBoardCaller::list, [&] { gsGet_List(*probe, 10); });
    EXPECT_LT(r.status, 0);
  }
  const rt::HttpReply post =
      await(&ScoreBoardCaller::inss, [&] { gsInsert_Record_S(*probe, "Bob", "99", 2); });
  EXPECT_LT(post.status, 0);
  EXPECT_EQ(gsInsert_Record_S_Result(*probe, post), "10");  // the last taken reply stays
  EXPECT_EQ(probe->boards, 1);
  EXPECT_EQ(probe->name_list, shown);
  g.step(30);  // the game goes on
  EXPECT_EQ(g.count("score_probe"), 1);
}

TEST_F(ScoreBoard, TheRecordsOutliveARestartOfTheServer) {
  submit("Ann", "10", 1);
  server.stop();
  ASSERT_TRUE(server.start());
  ASSERT_TRUE(rt::file_write_atomic(kScoreBoardConfigFile,
                                    "[scoreboard]\naddress=\"" + server.address() + "\"\n"));
  submit("Bob", "20", 2);
  EXPECT_EQ(board(), padded({"Bob", "20", "Ann", "10"}));
}

TEST(ScoreBoardServers, ServersThatAnswer500OrGarbageGiveNoBoard) {
  for (const CannedReply& k : canned_top_lists()) {
    CannedServer canned(k.status, k.body);
    kt::Game g;
    score_probe& p = start_game_with_board(g, canned.address());
    p.name_list = {"kept", "1"};
    gsGet_List(p, 10);
    ASSERT_TRUE(pump_until_reply(g, p, p.list)) << k.what;
    EXPECT_EQ(reply_of(p, p.list).http_status, k.status) << k.what;
    EXPECT_EQ(p.boards, k.board ? 1 : 0) << k.what;
    if (!k.board) {
      EXPECT_EQ(p.name_list, Pieces({"kept", "1"})) << k.what;
    }
  }
}

}  // namespace
}  // namespace score_test
