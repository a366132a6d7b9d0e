// Start-up on every kind of system: platform class, switches, banner, analytics sinks,
// "GameStart", the contract quota, and a game restart that runs it all again.
#include <string>
#include <vector>

#include "frame/game_frame_fixture.h"
#include "frame/outside_services.h"
#include "frame/startup.h"

namespace game::test {
namespace {

// One system to start on, followed by what start-up must make of it. The rows are filled by
// position, so a field added or moved here must be matched in every row below.
struct Platform {
  const char* name;
  rt::OsType os;
  bool browser;
  // os_config is 1 for the desktop systems and 2 for the mobile ones, in a browser or not. The
  // other three are 0 in every browser row: the fullscreen hint is for desktops, interpolation for
  // mobile systems, and ads for Android alone.
  double os_config, fullscreen_display, interpolate_switch, admob;
  // Where "GameStart" goes: the analytics extension, the runtime's own call, the back end.
  bool to_extension, to_native, to_backend;
  const char* extension_key;  // "" when the extension is not started
};

class StartupOn : public GameFrameTest, public ::testing::WithParamInterface<Platform> {};

TEST_P(StartupOn, SetsTheSwitchesOfItsSystem) {
  const Platform& p = GetParam();
  // Start-up picks its switches and services from these two settings, so they must be set before
  // start().
  rt::set_os_type(p.os);
  rt::set_os_browser(p.browser);
  start();
  frames(1);
  ASSERT_EQ(rt::room_name(), "room_logo");

  EXPECT_EQ(global.os_config, p.os_config);
  EXPECT_EQ(global.fullscreen_display, p.fullscreen_display);
  EXPECT_EQ(global.interpolate_switch, p.interpolate_switch);
  EXPECT_EQ(global.AdMob, p.admob);
  EXPECT_EQ(global.game_quota, 50000);
  EXPECT_EQ(global.game_progression_step, 1);
  EXPECT_EQ(global.game_planet, 1);
  EXPECT_EQ(global.leaderb_tavikActive, 1);
  EXPECT_EQ(global.leaderb_NimboActive, 0);
  EXPECT_EQ(global.leaderb_webboardActive, 0);
  EXPECT_EQ(global.analytics_ombrix, 0);
  EXPECT_EQ(global.game_version, "1.0.6");
  EXPECT_FALSE(rt::file_exists("analytics.txt"));

  const OutsideServices& s = outside_services();
  const std::vector<std::string> game_start = {"GameStart"};
  // Each list is compared with exactly one "GameStart", and the outcome with the flag. Where the
  // flag is true, a missing, doubled or additional event fails; where it is false, the check only
  // says that the list isn't that single event.
  EXPECT_EQ(s.analytics_extension.events == game_start, p.to_extension);
  EXPECT_EQ(s.native_analytics.events == game_start, p.to_native);
  // An assertion that stops the test, because events[0] is read right after it.
  ASSERT_EQ(s.backend.events.size(), p.to_backend ? 1u : 0u);
  if (p.to_backend) {
    EXPECT_EQ(s.backend.events[0].first, "GameStart");
    EXPECT_TRUE(s.backend.events[0].second.empty());
    EXPECT_EQ(s.backend.start_count, 1);
    EXPECT_EQ(s.backend.version, "1.0.6");
  }
  EXPECT_EQ(s.analytics_extension.key, p.extension_key);
  EXPECT_EQ(s.banner.start_count, p.admob == 1 ? 1 : 0);
  // The banner id must stay empty wherever no banner is started.
  EXPECT_EQ(global.bannerId, p.admob == 1 ? kBannerUnitId : "");
  EXPECT_EQ(s.live_tile.set_count, p.os == rt::os_winphone && !p.browser ? 1 : 0);

  // Every start makes sure the player has an id, and saves it (in a browser in its own file).
  ASSERT_NE(profile(), nullptr);
  EXPECT_EQ(parsed(g().file()).read_real("settings", "playerID", -1), global.playerID);
}

// A browser row keeps the os_config, the event's destination and the extension key of the system
// beneath it, but loses the hint, interpolation and ads. On Linux, macOS and an unknown system
// "GameStart" goes to none of the three.
INSTANTIATE_TEST_SUITE_P(
    Systems, StartupOn,
    ::testing::Values(
        Platform{"windows", rt::os_windows, false, 1, 1, 0, 0, false, false, true, ""},
        Platform{"android", rt::os_android, false, 2, 0, 1, 1, true, false, false,
                 kAnalyticsKeyAndroid},
        Platform{"ios", rt::os_ios, false, 2, 0, 1, 0, true, false, false, kAnalyticsKeyIos},
        Platform{"winphone", rt::os_winphone, false, 2, 0, 1, 0, false, true, false, ""},
        Platform{"linux", rt::os_linux, false, 1, 1, 0, 0, false, false, false, ""},
        Platform{"macos", rt::os_macosx, false, 1, 1, 0, 0, false, false, false, ""},
        Platform{"unknown", rt::os_unknown, false, 1, 1, 0, 0, false, false, false, ""},
        Platform{"browser_on_windows", rt::os_windows, true, 1, 0, 0, 0, false, false, true, ""},
        Platform{"browser_on_linux", rt::os_linux, true, 1, 0, 0, 0, false, false, false, ""},
        Platform{"browser_on_android", rt::os_android, true, 2, 0, 0, 0, true, false, false,
                 kAnalyticsKeyAndroid}),
    [](const ::testing::TestParamInfo<Platform>& i) { return std::string(i.param.name); });

// The quota is 50000 plus 25000 for each finished campaign: 1 gives 75000 and 2 gives 100000. A
// negative count or text that is no number counts as 0, so the quota never drops below its base in
// these cases.
TEST_F(GameFrameTest, TheQuotaGrowsWithEveryFinishedCampaign) {
  struct Case {
    const char* stored;
    double quota;
  } cases[] = {{"2", 100000}, {"0", 50000}, {"-1", 50000}, {"x", 50000}, {"1", 75000}};
  for (const Case& c : cases) {
    write_save(std::string("[settings]\nplayerID=8\n[progression]\ngame_finished=") + c.stored +
               "\n");
    // The quota is worked out during start-up, so each stored count needs a new start after the
    // file is written.
    restart_process();
    frames(1);
    EXPECT_EQ(global.game_quota, c.quota) << "game_finished=" << c.stored;
  }
}

// The three stored values differ from each other and from the defaults, so a key loaded into the
// wrong global shows up.
TEST_F(GameFrameTest, TheCampaignGlobalsComeFromTheSaveFile) {
  write_save(
      "[settings]\nplayerID=8\n[progression]\ngame_quota_mined=1234\ngame_progression_step=4\n"
      "game_planet=3\n");
  start();
  frames(1);
  EXPECT_EQ(global.game_quota_mined, 1234);
  EXPECT_EQ(global.game_progression_step, 4);
  EXPECT_EQ(global.game_planet, 3);
}

// Windows is chosen because there "GameStart" goes to the back end, whose event list lives through
// the restart: one event from the first start and one from the second make 2. The two flags are
// set by hand to show that the restart clears them.
TEST_F(GameFrameTest, AGameRestartRunsTheStartUpAgain) {
  rt::set_os_type(rt::os_windows);
  start();
  frames(3);
  global.planet_landed = 1;
  global.warp_engage = 1;
  // Only the file gets the 2, so finding it in the global afterwards proves that the restart read
  // the file again.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", "game_planet", 2);
  ini_close_protect();
  rt::game_restart();
  frames(2);
  EXPECT_EQ(rt::room_name(), "room_logo");
  EXPECT_EQ(global.planet_landed, 0);
  EXPECT_EQ(global.warp_engage, 0);
  EXPECT_EQ(global.game_planet, 2) << "reloaded from the save file";
  const auto& events = outside_services().backend.events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].first, "GameStart");
}

TEST_F(GameFrameTest, TheLogoPlaysItsSoundAndFadesToTheSpaceRoom) {
  start();
  frames(1);
  ASSERT_EQ(rt::room_name(), "room_logo");
  const int logo_sound = rt::sound_number(46);
  bool played = false;
  int played_at = -1;
  // One frame has already run, so f counts from the second. The loop stops at the first frame that
  // starts the sound and gives up after 15, so a late sound leaves played false and a sound that
  // comes early fails the played_at check.
  for (int f = 1; f <= 15 && !played; ++f) {
    frames(1);
    for (const rt::AudioRecord& r : rt::audio_started_this_frame())
      if (r.sound == logo_sound) {
        played = true;
        played_at = f;
      }
  }
  ASSERT_GE(logo_sound, 0) << "sound 46 is built";
  EXPECT_TRUE(played);
  EXPECT_EQ(played_at, 15);
  // The logo stands at the centre of the GUI.
  bool logo_drawn = false;
  for (const rt::DrawRecord& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Sprite && d.asset == rt::sprite_id("spr_ombrix_intro") &&
        d.x == global.gui_w / 2 && d.y == global.gui_h / 2)
      logo_drawn = true;
  EXPECT_TRUE(logo_drawn);
  // At 4 seconds the fade-out begins; once the screen is covered the space room starts.
  frames(240 - 15 - 1);
  // By now 1 + 15 + 224 = 240 frames have run, which is 4 seconds at 60 a second, and the logo
  // room must still be up.
  EXPECT_EQ(rt::room_name(), "room_logo");
  int waited = 0;
  // The limit of 40 ends the loop if the room never changes; the room check after it then fails
  // instead of the test hanging.
  while (rt::room_name() == "room_logo" && waited < 40) {
    frames(1);
    ++waited;
  }
  EXPECT_EQ(rt::room_name(), "room_space");
  EXPECT_GE(waited, 20) << "the fade-out takes 20 frames";
}

// Values from two sections are checked both in the file and in the loaded profile. The reads
// default to 0, which none of the stored values equals, so a key lost while start-up handles the
// file is noticed.
TEST_F(GameFrameTest, AnExistingSaveFileIsNeverTruncatedAtStart) {
  write_save("[settings]\nplayerID=21\nsoul_points=8000\n[upgrades]\nupg_7=1\n");
  start();
  frames(2);
  const rt::IniDoc d = parsed(plain_save());
  EXPECT_EQ(d.read_real("settings", "soul_points", 0), 8000);
  EXPECT_EQ(d.read_real("upgrades", "upg_7", 0), 1);
  EXPECT_EQ(profile()->soul_points, 8000);
  EXPECT_EQ(profile()->upgrade_purchased[7], 1);
}

}  // namespace
}  // namespace game::test
