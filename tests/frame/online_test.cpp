// The analytics events and text log, and the banner's hide, with the recording stand-ins.
#include <string>
#include <vector>

#include "frame/ads.h"
#include "frame/analytics.h"
#include "frame/game_frame_fixture.h"
#include "frame/outside_services.h"

namespace game::test {
namespace {

using Online = GameFrameTest;

TEST_F(Online, EventsGoToEverySinkThatIsOn) {
  global.game_analyt_enabled = 1;
  global.analyt_FlurryActive = 1;
  global.analyt_FlurryNativeActive = 1;
  global.analyt_NimboActive = 1;
  rt::ValueMap props;
  props["k"] = rt::MapValue{true, "v", 0};
  analytics_event_send("Options", props);
  const OutsideServices& s = outside_services();
  EXPECT_EQ(s.analytics_extension.events, std::vector<std::string>{"Options"});
  EXPECT_EQ(s.native_analytics.events, std::vector<std::string>{"Options"});
  ASSERT_EQ(s.backend.events.size(), 1u);
  EXPECT_EQ(s.backend.events[0].second.at("k").text, "v");
  // The order is part of the check: extension, native, then backend. The record names the event
  // but not its properties, so the value "v" is looked up in the backend's own list above.
  EXPECT_EQ(outside_services_log(),
            "analytics_extension.send_event Options\nnative_analytics.send_event Options\n"
            "backend.log_event Options\n");
  // The three sink flags are still 1 here, so a count that stays at 1 shows that the master switch
  // overrides them.
  global.game_analyt_enabled = 0;
  analytics_event_send("Store: Gear", rt::ValueMap{});
  EXPECT_EQ(s.analytics_extension.events.size(), 1u) << "the master switch is off";
}

// The keys the services start with stay out of the record that tools print.
TEST_F(Online, TheCallRecordNeverShowsAKey) {
  outside_services_reset();
  outside_services().backend.start(kBackendGameId, kBackendGameKey, "1.0.6");
  outside_services().analytics_extension.start(kAnalyticsKeyAndroid);
  const std::string log = outside_services_log();
  EXPECT_EQ(log.find(kBackendGameKey), std::string::npos) << log;
  EXPECT_EQ(log.find(kAnalyticsKeyAndroid), std::string::npos) << log;
  // This line must be present, so the two searches above did not pass on an empty record.
  EXPECT_NE(log.find(std::string("backend.start ") + kBackendGameId), std::string::npos) << log;
  EXPECT_EQ(outside_services().backend.game_key, kBackendGameKey);
}

TEST_F(Online, TheSessionEventNamesThePlanetWhateverTheArgument) {
  global.analyt_NimboActive = 1;
  global.game_planet = 3;
  // Argument and planet differ in both calls, 1 against 3 and then 3 against 1, so a name built
  // from the argument would come out swapped.
  analytics_game_session(1);
  global.game_planet = 1;
  analytics_game_session(3);
  const auto& ev = outside_services().backend.events;
  ASSERT_EQ(ev.size(), 2u);
  EXPECT_EQ(ev[0].first, "SessionStart : Planet 3");
  EXPECT_EQ(ev[1].first, "SessionStart : Planet 1");
}

TEST_F(Online, TheTextLogLine) {
  const rt::DateTime t{2026, 3, 5, 9, 7, 2};
  EXPECT_EQ(analytics_txt_line(t, 4711, 1, "200"), "05/03/2026:09:07:02,4711,1,start_round,200");
  // Type 9 lies outside the names for 0 to 5: the number is written as given and the name becomes
  // "none".
  EXPECT_EQ(analytics_txt_line(t, 4711, 9, "x"), "05/03/2026:09:07:02,4711,9,none,x");
  const char* names[] = {"start_game", "start_round", "habitat", "fail", "escape", "upgrade"};
  for (int i = 0; i <= 5; ++i) EXPECT_STREQ(analytics_log_type_name(i), names[i]);
}

TEST_F(Online, TheTextLogIsWrittenOnlyWhenSwitchedOn) {
  global.analytics_ombrix = 0;
  analytics_txt(0, "200");
  EXPECT_FALSE(rt::file_exists("analytics.txt"));
  global.analytics_ombrix = 1;
  global.playerID = 12;
  analytics_txt(5, "2,900,100");
  analytics_txt(3, "1,2,3,4,5");
  std::string log;
  ASSERT_TRUE(rt::file_read_all("analytics.txt", log));
  // The search begins at the comma after the time stamp, so the clock plays no part. Finding both
  // lines shows that the second call appends to the file.
  EXPECT_NE(log.find(",12,5,upgrade,2,900,100\n"), std::string::npos) << log;
  EXPECT_NE(log.find(",12,3,fail,1,2,3,4,5\n"), std::string::npos) << log;
}

TEST_F(Online, TheBannerIsRemovedOnlyAfterAShowOnAndroid) {
  global.AdMob = 1;
  global.AdBanner_onscreen = 0;
  ads_hide();
  EXPECT_EQ(outside_services().banner.remove_count, 0);
  global.AdBanner_onscreen = 1;
  ads_hide();
  ads_hide();  // asked again even when already removed
  // Two calls gave two removals, so hiding the banner must not stop a later call from asking
  // again.
  EXPECT_EQ(outside_services().banner.remove_count, 2);
  // AdBanner_onscreen is left as it was, so AdMob alone has to stop this call.
  global.AdMob = 0;
  ads_hide();
  EXPECT_EQ(outside_services().banner.remove_count, 2);
}

}  // namespace
}  // namespace game::test
