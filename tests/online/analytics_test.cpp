// Analytics in the running game: the hosted back end's client starting again after the pause
// menu's Home or Restart, and the text log's lines of a run's start and end when it is switched
// on. (The sinks, the events and the log line itself: tests/frame/online_test.cpp.)
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/outside_services.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "run/run_end.h"

namespace game {
namespace {

TEST(AnalyticsInPlay, TheBackEndClientStartsAgainAfterAHomeOrRestartOnWindowsOnly) {
  const struct {
    rt::OsType os;
    int starts_after;
  } cases[] = {{rt::os_windows, 2}, {rt::os_linux, 0}, {rt::os_android, 0}};
  for (const auto& k : cases) {
    kt::Game g;
    outside_services_reset();  // the records are the game's own statics
    g.system(k.os);
    g.start_room("room_planet");
    g.step(2);
    BackendClient& backend = outside_services().backend;
    const int starts = backend.start_count;
    EXPECT_EQ(starts, k.starts_after ? 1 : 0) << k.os;
    rt::room_restart();  // a plain room start: no new start
    g.step(2);
    EXPECT_EQ(backend.start_count, starts) << k.os;
    global.game_restarted = 1;  // as Home and Restart leave it
    rt::room_restart();
    g.step(2);
    EXPECT_EQ(backend.start_count, k.starts_after) << k.os;
    EXPECT_EQ(global.game_restarted, 0) << k.os;
    if (k.starts_after) {
      EXPECT_EQ(backend.game_id, kBackendGameId);
      EXPECT_EQ(backend.game_key, kBackendGameKey);
      EXPECT_EQ(backend.version, "1.0.6");
    }
  }
}

std::string whole(double v) { return rt::real_to_text(std::floor(v)); }

TEST(AnalyticsInPlay, WithTheTextLogOnARunsStartAndEndAreLoggedInOrder) {
  for (const int escape : {escape_died, escape_left}) {
    kt::Game g;
    g.seed(5);
    tutorial_switch(0);  // a player past the tutorial
    g.start_room("room_planet");
    g.step(2);
    global.analytics_ombrix = 1;
    global.playerID = 4711;
    settings& s = *rt::find<settings>();
    s.soul_points = 250;
    ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
    game_main& gm = *rt::find<game_main>();
    g.step(30);
    gm.parts_taken = 48;
    gm.meters_traveled = 1234.7;
    gm.status_escape = escape;
    game_over(escape == escape_left ? 1 : 0);

    std::string log;
    ASSERT_TRUE(rt::file_read_all("analytics.txt", log));
    const size_t end_of_first = log.find('\n');
    ASSERT_NE(end_of_first, std::string::npos) << log;
    const std::string start = log.substr(0, end_of_first), end = log.substr(end_of_first + 1);
    // DD/MM/YYYY:hh:mm:ss, the player id, the type and its name, the payload.
    EXPECT_EQ(start.substr(19), ",4711,1,start_round,250") << start;
    std::string payload = whole(gm.meters_traveled) + "," + whole(gm.end_playtime) + ",48,";
    if (escape == escape_left) payload += whole(gm.end_hearts) + ",";
    payload += whole(gm.end_points) + "," + whole(s.soul_points) + "\n";
    const std::string kind = escape == escape_left ? ",4711,4,escape," : ",4711,3,fail,";
    EXPECT_EQ(end.substr(19), kind + payload) << end;
    EXPECT_GT(gm.end_playtime, 0);
    EXPECT_EQ(s.soul_points, 250 + gm.end_points);
  }
}

}  // namespace
}  // namespace game
