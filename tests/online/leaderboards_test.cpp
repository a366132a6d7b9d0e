// The leaderboards window end to end: the real game headless in the planet room's hub menu,
// the window opened by its button, and the real score server (or one that misbehaves) on a free
// loopback port. What the window shows is read from what it drew.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "campaign/hub_menu.h"
#include "frame/buttons.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/outside_services.h"
#include "frame/settings.h"
#include "online/leaderboards.h"
#include "online/score_protocol.h"
#include "online/score_server_fixture.h"

namespace score_test {
namespace {

using namespace game;
using Row = std::pair<std::string, std::string>;  // a row's name and score, as drawn
using Rows = std::vector<Row>;

// The hub menu of a return visit to the planet, whose button opens the window.
class HubWindow : public ::testing::Test {
 protected:
  kt::Game g;

  void SetUp() override { start_at_planet_hub(g); }

  settings& prof() { return *rt::find<settings>(); }
  leaderboards* window() { return rt::find<leaderboards>(); }
  void player(const std::string& name, double record, double id) {
    prof().player_name = name;
    prof().max_points = record;
    prof().max_points_new = 1;
    global.playerID = id;
  }
  void open() {
    planet_menu& m = *rt::find<planet_menu>();
    g.click(m.btn_x[hub_leaderboards] + 10, m.btn_y[hub_leaderboards] + 10);
    ASSERT_NE(window(), nullptr);
  }
  void close() {
    g.tap("esc");
    g.step();
    ASSERT_EQ(window(), nullptr);
  }
  bool board_shown(double seconds = 10) {
    return pump_until(g, [&] { return window() && window()->refresh_active == 1; }, seconds);
  }
  void submit() {
    const button_subscore* b = rt::find<button_subscore>();
    ASSERT_NE(b, nullptr);
    g.click(b->x + 20, b->y + 20);
  }
  // The ten rows as the last frame drew them (empty when no board was drawn).
  Rows drawn_rows() {
    Rows rows;
    for (int k = 1; k <= 10; ++k) {
      const double rx = global.gui_w / 2 - 330 + (k > 5 ? 400 : 0);
      const double ry = 155 + 46 * ((k - 1) % 5);
      Row r;
      bool found = false;
      for (const rt::DrawRecord& d : rt::draw_log()) {
        if (d.kind != rt::DrawRecord::Text || d.y != ry) continue;
        if (d.x == rx + 33) r.first = d.text;
        if (d.x == rx + 283) r.second = d.text, found = true;
      }
      if (found) rows.push_back(r);
    }
    return rows;
  }
  static Rows board(Rows filled, const Row& empty = Row{"", "0"}) {
    filled.resize(10, empty);
    return filled;
  }
  bool spinner_drawn() { return g.sprites_drawn("spr_refresh") == 1; }
};

// The same with the real score server behind the window.
class LeaderboardsWindow : public HubWindow {
 protected:
  ServerProcess server;

  void SetUp() override {
    ASSERT_TRUE(server.start());
    point_board_at(g, server.address());
    HubWindow::SetUp();
  }
};

TEST_F(LeaderboardsWindow, ASubmittedRecordComesBackInTheTopTenBelowABetterOne) {
  player("Ann", 1200, 4242);
  open();
  ASSERT_TRUE(board_shown());
  EXPECT_EQ(drawn_rows(), board({}));  // an empty board
  EXPECT_TRUE(g.drew_text("1,200"));  // the footer's record
  EXPECT_EQ(g.sprites_drawn("spr_planet_select_new"), 1);

  submit();
  g.step();
  // The board goes back to the spinner until the list is in again; the record counts as sent.
  EXPECT_TRUE(spinner_drawn());
  EXPECT_EQ(window()->refresh_active, 0);
  EXPECT_EQ(prof().max_points_new, 0);
  EXPECT_NE(g.file().find("max_points_new=0"), std::string::npos);
  EXPECT_EQ(g.sprites_drawn("spr_planet_select_new"), 0);
  ASSERT_TRUE(board_shown());
  EXPECT_EQ(drawn_rows(), board({{"Ann", "1,200"}}));

  // A second player posts a better score; a reopened window orders it above.
  const long long bob = 77LL * static_cast<long long>(score_board_default_multiplier());
  ASSERT_EQ(raw_query(server, "f=si&n=Bob&s=5000&u=" + std::to_string(bob)).status, 200);
  close();
  open();
  ASSERT_TRUE(board_shown());
  EXPECT_EQ(drawn_rows(), board({{"Bob", "5,000"}, {"Ann", "1,200"}}));
}

TEST_F(LeaderboardsWindow, BlankAndHostileNamesAreStoredAsTheDefaultAndCleaned) {
  const struct {
    std::string name;
    double id;
    std::string stored;
  } cases[] = {
      {"   ", 31337, "KelmarDoe31337"},        // blanks: the default with the player id
      {"Eve|99,Mal\x01ory", 5, "Eve99Malory"},  // no forged rows, no control character
  };
  for (const auto& k : cases) {
    player(k.name, 10, k.id);
    open();
    ASSERT_TRUE(board_shown()) << k.name;
    submit();
    g.step();
    ASSERT_TRUE(board_shown()) << k.name;
    close();
  }
  open();
  ASSERT_TRUE(board_shown());
  // Equal scores: the earlier one ranks higher.
  EXPECT_EQ(drawn_rows(), board({{"KelmarDoe31337", "10"}, {"Eve99Malory", "10"}}));
}

TEST_F(LeaderboardsWindow, WithTheServerStoppedTheWindowSpinsAndNothingCrashes) {
  player("Ann", 300, 1);
  open();
  ASSERT_TRUE(board_shown());
  server.stop();
  submit();  // the post fails unseen; the record still counts as sent
  g.step();
  EXPECT_EQ(prof().max_points_new, 0);
  const double angle = window()->loading_angle;
  EXPECT_FALSE(board_shown(3));  // the reload fails: the spinner keeps turning
  EXPECT_TRUE(spinner_drawn());
  EXPECT_EQ(drawn_rows(), Rows{});
  EXPECT_NE(window()->loading_angle, angle);

  // Submit does nothing while the spinner turns.
  const int inss = rt::find<button_subscore>()->inss;
  submit();
  g.step(3);
  EXPECT_EQ(rt::find<button_subscore>()->inss, inss);
  close();
  open();  // reopened, it asks again, and spins again
  EXPECT_FALSE(board_shown(2));
  EXPECT_TRUE(spinner_drawn());
}

TEST_F(LeaderboardsWindow, AServerThatAnswers500OrGarbageShowsNoBoard) {
  player("Ann", 300, 1);
  for (const CannedReply& k : canned_top_lists()) {
    CannedServer canned(k.status, k.body);
    point_board_at(g, canned.address());
    auto* probe = rt::instance_create<score_probe>(0, 0);  // hears the window's reply too
    open();
    ASSERT_TRUE(pump_until(g, [&] { return !probe->replies.empty(); })) << k.what;
    EXPECT_EQ(board_shown(k.board ? 10 : 0.2), k.board) << k.what;  // the reply is in
    rt::instance_destroy(probe);
    if (k.board) {
      EXPECT_EQ(drawn_rows(), board({{"Ann", "300"}, {"Bob", "200"}})) << k.what;
    } else {
      EXPECT_TRUE(spinner_drawn()) << k.what;
      EXPECT_EQ(drawn_rows(), Rows{}) << k.what;
    }
    close();
  }
}

// ---- the window's own behaviour, against servers of our own ----

TEST_F(HubWindow, OpensOverTheMenuAndAsksForTheTopTenAfterItsCloseButton) {
  CannedServer canned(200, "Ann,300");
  point_board_at(g, canned.address());
  open();
  const double menu_depth = rt::find<planet_menu>()->depth;
  EXPECT_EQ(window()->depth, menu_depth - 1);
  EXPECT_EQ(window()->x, global.gui_w / 2);
  EXPECT_EQ(window()->y, global.gui_h / 2 - 241);
  EXPECT_EQ(prof().pop_window_active, 1);
  const button_subscore* b = rt::find<button_subscore>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, global.gui_w / 2 - 349);
  EXPECT_EQ(b->y, 391);
  EXPECT_EQ(b->depth, menu_depth - 2);
  EXPECT_EQ(b->image_index, 0);  // English

  // The click's frame and the next ran: the close button comes 7 frames after the opening.
  g.step(5);
  EXPECT_EQ(rt::find<button_11>(), nullptr);
  g.step();
  const button_11* c = rt::find<button_11>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->btn_id, btn_close_leaderboards);
  EXPECT_EQ(c->x, window()->x + 326);
  EXPECT_EQ(c->y, window()->y + 5);
  // The load 30 frames later: the spinner turns until then.
  g.step(29);
  EXPECT_EQ(window()->list, -1);
  EXPECT_TRUE(spinner_drawn());
  EXPECT_EQ(window()->refresh_active, 0);
  g.step();
  ASSERT_GE(window()->list, 0);
  ASSERT_TRUE(pump_until(g, [&] { return canned.requests().size() == 1; }));
  const std::string sent = canned.requests()[0];
  const std::string top = std::string("GET ") + score_protocol::kPath + "?f=tr&l=10&rand=";
  EXPECT_EQ(sent.rfind(top, 0), 0u) << sent;
  EXPECT_TRUE(board_shown());
}

TEST_F(HubWindow, RowsShowTrimmedNamesOfFifteenCharactersAndScoresWithSeparators) {
  CannedServer canned(200,
                      "  Ann Lee  ,1234567|Maximiliano Gonzalez,5|"
                      "Zo\xc3\xab \xc3\x91" "and\xc3\xba Sol\xc3\xad" "s Ib\xc3\xa1\xc3\xb1" "ez,7|"
                      "Bo,999999999999999");
  point_board_at(g, canned.address());
  player("Kel", 16777215, 1);
  open();
  ASSERT_TRUE(board_shown());
  EXPECT_EQ(drawn_rows(), board({{"Ann Lee", "1,234,567"},
                                 {"Maximiliano Gon", "5"},
                                 {"Zo\xc3\xab \xc3\x91" "and\xc3\xba Sol\xc3\xad" "s", "7"},
                                 {"Bo", "999,999,999,999,999"}}));
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(g.drew_text(std::to_string(k))) << k;
  EXPECT_TRUE(g.drew_text("YOUR TOP SCORE:"));
  EXPECT_TRUE(g.drew_text("16,777,215"));
  EXPECT_TRUE(g.drew_text("LEADERBOARDS"));
  EXPECT_EQ(g.sprites_drawn("spr_leader_square"), 10);
}

TEST_F(HubWindow, ClosesOnEscBackspaceOrPadBackAndHandsTheMenuBack) {
  CannedServer canned(200, "");
  point_board_at(g, canned.address());
  g.pad_connect();
  global.gamepad_active = 1;  // as a room start with the pad connected sets it
  const struct {
    const char* how;
    std::function<void()> press;
  } ways[] = {
      {"esc", [&] { g.tap("esc"); }},
      {"backspace", [&] { g.tap("backspace"); }},
      {"pad face 2", [&] { g.pad_press(12); g.step(); g.pad_release(12); }},
  };
  for (const auto& w : ways) {
    open();
    g.step(8);
    w.press();
    EXPECT_TRUE(g.played("sound_button_press")) << w.how;
    g.step();
    EXPECT_EQ(window(), nullptr) << w.how;
    EXPECT_EQ(rt::find<button_subscore>(), nullptr) << w.how;
    EXPECT_EQ(rt::find<button_11>(), nullptr) << w.how;
    EXPECT_EQ(prof().pop_window_active, 0) << w.how;
    g.step(30);
    EXPECT_EQ(rt::room_name(), "room_planet") << w.how << ": no fade to the space room";
    EXPECT_NE(rt::find<planet_menu>(), nullptr) << w.how;
  }
}

// The game's own name window (its OK, button_16, saves the text the window holds).
struct NameWindow {
  static bool open() { return rt::find<button_16>() != nullptr; }
  // Types the name and presses OK.
  static void save(kt::Game& g, const std::string& name) {
    g.set("player_name_entry.temporary_text", name);
    const button_16* ok = rt::find<button_16>();
    ASSERT_NE(ok, nullptr);
    const double cx = (ok->bbox_left() + ok->bbox_right()) / 2;
    const double cy = (ok->bbox_top() + ok->bbox_bottom()) / 2;
    g.mouse_press(cx, cy);
    g.step();
    g.mouse_release(cx, cy);
    g.step();
  }
};

TEST_F(HubWindow, WithoutANameSubmitAsksForOneAndSendsNothingUntilItIsSaved) {
  CannedServer canned(200, "Ann,300");
  point_board_at(g, canned.address());
  NameWindow names;
  player("", 300, 42);
  open();
  ASSERT_TRUE(board_shown());
  submit();
  g.step();
  EXPECT_TRUE(names.open());
  EXPECT_EQ(global.player_name_pop, 1);
  EXPECT_EQ(prof().pop_window_active, 1);
  // While it is up, Esc does not close the leaderboards, and Submit opens no second one.
  g.tap("esc");
  g.step();
  EXPECT_NE(window(), nullptr);
  submit();
  g.step();
  EXPECT_EQ(g.count("player_name_entry"), 1);
  g.step(80);
  EXPECT_EQ(canned.requests().size(), 1u) << "only the top list";
  EXPECT_EQ(prof().max_points_new, 1);

  names.save(g, "Kel");
  EXPECT_FALSE(names.open());
  EXPECT_EQ(global.player_name_pop, 0);
  EXPECT_EQ(prof().player_name, "Kel");
  EXPECT_EQ(prof().pop_window_active, 1) << "the leaderboards hold the screen again";
  submit();
  ASSERT_TRUE(pump_until(g, [&] { return canned.requests().size() == 2; }));
  const long long u = 42LL * static_cast<long long>(score_board_default_multiplier());
  EXPECT_EQ(canned.requests()[1], std::string("GET ") + score_protocol::kPath +
                                      "?f=si&n=Kel&s=300&u=" + std::to_string(u));
  // The reload 1 s after the post.
  ASSERT_TRUE(pump_until(g, [&] { return canned.requests().size() == 3; }));
  EXPECT_EQ(canned.requests()[2].find("f=tr"), 4 + std::string(score_protocol::kPath).size() + 1);
}

TEST_F(HubWindow, TheHostedBackEndsBoardWhenItIsTheOneSwitchedOn) {
  global.leaderb_tavikActive = 0;
  global.leaderb_NimboActive = 1;
  BackendClient& backend = outside_services().backend;
  backend = BackendClient{};
  player("Kel", 900, 1);
  open();
  g.step(40);
  ASSERT_EQ(backend.loads.size(), 1u);
  EXPECT_EQ(backend.loads[0].board, "high-score-01");
  EXPECT_EQ(backend.player_fetch_count, 1);
  EXPECT_TRUE(spinner_drawn());
  backend.loads[0].on_complete({{{"playerName", {true, "Ann", 0}}, {"value", {false, "", 300}}},
                                {{"playerName", {true, "Bob", 0}}, {"value", {false, "", 20}}}});
  g.step();
  EXPECT_EQ(drawn_rows(), board({{"Ann", "300"}, {"Bob", "20"}}));

  submit();
  g.step();
  ASSERT_EQ(backend.posts.size(), 1u);
  EXPECT_EQ(backend.posts[0].board, "high-score-01");
  EXPECT_EQ(backend.posts[0].value, 900);
  EXPECT_EQ(backend.posts[0].name, "Kel");
  EXPECT_TRUE(spinner_drawn());
  g.step(61);
  ASSERT_EQ(backend.loads.size(), 2u);
  backend.loads[1].on_error();
  g.step();
  // The rows the failed load did not reach still show the loading mark.
  EXPECT_EQ(drawn_rows(), board({{"Error Recoverin", "0"}}, Row{"--", "0"}));
}

TEST_F(HubWindow, TheHostedServiceBoardWhenItIsTheOneSwitchedOn) {
  CannedServer canned(200, "Ann,300");
  g.write_file(kScoreBoardConfigFile, "[webboard]\naddress=\"" + canned.address() +
                                          "\"\ntagid=\"abcdefghijklmnop\"\n");
  global.leaderb_tavikActive = 0;
  global.leaderb_webboardActive = 1;
  player("Zo\xc3\xab & Bo", 300, 1);
  open();
  g.step();
  EXPECT_FALSE(spinner_drawn()) << "no loading state";
  EXPECT_EQ(drawn_rows(), board({}, Row{"---", "0"}));
  ASSERT_TRUE(pump_until(g, [&] { return drawn_rows()[0].first == "Ann"; }));
  EXPECT_EQ(drawn_rows(), board({{"Ann", "300"}}, Row{"---", "0"}));
  EXPECT_EQ(canned.requests()[0], "POST /handle_score.php?tagid=abcdefghijklmnop&getscore=10");
  submit();
  ASSERT_TRUE(pump_until(g, [&] { return canned.requests().size() == 2; }));
  EXPECT_EQ(canned.requests()[1],
            "POST /handle_score.php?tagid=abcdefghijklmnop&player=Zo%C3%AB%20%26%20Bo&score=300");
}

}  // namespace
}  // namespace score_test
