// The profile object: what a room start loads, the tables it fills, the wallet and the volumes.
#include <string>

#include "frame/game_frame_fixture.h"
#include "frame/settings.h"

namespace game::test {
namespace {

using Profile = GameFrameTest;

// Each value here is what a profile holds when the file supplies no key. A changed default must be
// changed here too, since players without that key get the new value.
TEST_F(Profile, AnEmptySaveFileGivesTheDefaults) {
  write_raw("");
  start();
  frames(1);
  settings* s = profile();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->player_name, "");
  EXPECT_EQ(s->soul_points, 200);
  EXPECT_EQ(s->max_points, 0);
  EXPECT_EQ(s->volume_music, 0.75);
  EXPECT_EQ(s->volume_sound, 0.75);
  EXPECT_EQ(s->keyb_goleft, 65);
  EXPECT_EQ(s->keyb_goright, 68);
  EXPECT_EQ(s->keyb_interact, 69);
  EXPECT_EQ(s->tap_goleft, 1);
  EXPECT_EQ(s->tap_goright, 2);
  EXPECT_EQ(s->game_diff_lock[1], 0);
  EXPECT_EQ(s->game_diff_lock[2], 1);
  EXPECT_EQ(s->game_diff_lock[3], 1);
  EXPECT_EQ(s->tutorial_mode, 1);
  EXPECT_EQ(s->astro_suit_number, 1);
  EXPECT_EQ(s->astro_helmet_number, 1);
  EXPECT_EQ(s->language_id, 0);
  EXPECT_EQ(s->rate_status, 1);
  EXPECT_EQ(s->gpad_btn_goleft, rt::gp_padl);
  EXPECT_EQ(s->gpad_btn_goright, rt::gp_padr);
  EXPECT_EQ(s->gpad_btn_interact, rt::gp_face1);
  EXPECT_EQ(s->astro_suit_color2, 17662);
  EXPECT_EQ(s->astro_helmet_color2, 9470064);
  // The planet, zone, gear and upgrade tables are checked from index 1, the numbering the save
  // keys use as well.
  for (int p = 1; p <= 3; ++p)
    for (int z = 1; z <= 3; ++z) EXPECT_EQ(s->planet_zone_lock[p][z], 1);
  // Only the first helmet starts at status 2, the others at 0; the suits below follow the same
  // rule.
  for (int h = 1; h <= 20; ++h) EXPECT_EQ(s->gear_helmet_unlock_status[h], h == 1 ? 2 : 0);
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(s->gear_suit_unlock_status[k], k == 1 ? 2 : 0);
  for (int u = 1; u <= 14; ++u) EXPECT_EQ(s->upgrade_purchased[u], 0);
  EXPECT_EQ(s->lang_text_line[0][1], "OPTIONS");
}

// The file stores 0 for the first suit and 1 for the first helmet, and both must load as 2. Suit 5
// keeps its stored 1, which shows that the raise isn't applied to every piece.
TEST_F(Profile, TheFirstSuitAndHelmetAreAlwaysSeen) {
  write_save(
      "[settings]\nplayerID=1\n[progression]\ngear_suit_unlock_status_1=0\n"
      "gear_helmet_unlock_status_1=1\ngear_suit_unlock_status_5=1\n");
  start();
  frames(1);
  EXPECT_EQ(profile()->gear_suit_unlock_status[1], 2);
  EXPECT_EQ(profile()->gear_helmet_unlock_status[1], 2);
  EXPECT_EQ(profile()->gear_suit_unlock_status[5], 1);
}

TEST_F(Profile, FillsThePlanetTablesBalanceValuesAndMusicHandle) {
  start();
  frames(1);
  settings* s = profile();
  EXPECT_EQ(s->planet_name[1], "Zevudazi");
  EXPECT_EQ(s->planet_name[2], "Rozodud");
  EXPECT_EQ(s->planet_name[3], "Zodevo");
  // Joining the three letters checks each class and its order in one comparison: H for planet 1, M
  // for 2, P for 3.
  EXPECT_EQ(s->planet_class[1] + s->planet_class[2] + s->planet_class[3], "HMP");
  EXPECT_EQ(s->planet_bg_sun[1], 1);
  EXPECT_EQ(s->planet_bg_sun_x[1], 500);
  EXPECT_EQ(s->planet_bg_sun_y[1], -61);
  EXPECT_EQ(s->planet_bg_01_y[2], 172);
  EXPECT_EQ(s->planet_bg_02[3], 9);
  EXPECT_EQ(s->planet_bg_sun_y[3], -120);
  EXPECT_EQ(s->planet_floor_color[2], rt::make_color_rgb(2, 35, 55));
  EXPECT_EQ(s->planet_bg_color[3], rt::make_color_rgb(135, 186, 223));
  EXPECT_EQ(s->planet_zones[2], 4);
  EXPECT_EQ(s->bal_parts_value, 12);
  EXPECT_EQ(s->bal_parts_multiplier[3], 11);
  EXPECT_EQ(s->bal_gem_probability, 50);
  EXPECT_EQ(s->bal_artifact_probability, 5);
  EXPECT_EQ(s->music_name, 6);
  // music_name holds the sound's number, 6, while music_world holds the runtime's handle for it;
  // the two are not interchangeable.
  EXPECT_EQ(s->music_world, rt::sound_number(6));
  EXPECT_EQ(s->music_world_gain_max, 0.4);
  EXPECT_EQ(s->astro_suit_sprite[1][1], 15);
  EXPECT_EQ(s->astro_suit_sprite[14][2], 68);
}

// Memory and file are changed apart from each other to show which one wins. At a room start the
// file does: the 1 put into soul_points is lost and the default 200 returns, while the death_count
// written only to the file arrives. Anything meant to outlive a room must therefore be written to
// the file.
TEST_F(Profile, EveryRoomStartReloadsTheFileAndResetsTheRoomFlags) {
  start();
  frames(1);
  profile()->pop_window_active = 1;
  profile()->bal_artifact_probability = 9;
  profile()->soul_points = 1;  // changed in memory only
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", "death_count", 4);  // written to the file only
  ini_close_protect();
  // Writing the file leaves the loaded profile alone until the next room start.
  EXPECT_EQ(profile()->death_count, 0);
  rt::room_restart();
  frames(1);
  EXPECT_EQ(profile()->pop_window_active, 0);
  EXPECT_EQ(profile()->bal_artifact_probability, 5);
  EXPECT_EQ(profile()->soul_points, 200);
  EXPECT_EQ(profile()->death_count, 4);
}

TEST_F(Profile, UpdateWalletSetsAndSavesEvenTheSameAmount) {
  start();
  frames(1);
  // 200 is already the amount in memory, so this call shows that update_wallet doesn't skip the
  // write when nothing changes. The -1 default in the read below tells a missing key from a stored
  // amount.
  update_wallet(200);
  EXPECT_EQ(parsed(plain_save()).read_real("settings", "soul_points", -1), 200);
  update_wallet(1450);
  EXPECT_EQ(profile()->soul_points, 1450);
  EXPECT_EQ(parsed(plain_save()).read_real("settings", "soul_points", -1), 1450);
}

// 0.005 lies on the half and must go up to 0.01, so rounding halves to even, which gives 0, would
// fail. Both ends, 0 and 1, stay as they are, and 0.999 reaches 1 without passing it.
TEST(VolumeRound, ToTheNearestHundredth) {
  struct Case {
    double in, out;
  } cases[] = {{0.456, 0.46}, {0.754, 0.75}, {1, 1}, {0, 0}, {0.005, 0.01}, {0.999, 1}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(volume_round(c.in), c.out) << c.in;
}

// gamepad_active is decided at the room start and then kept, so connecting the pad has no effect
// until room_restart.
TEST_F(Profile, APadCountsOnlyWhenItIsThereAtTheRoomStart) {
  start();
  frames(1);
  EXPECT_EQ(global.gamepad_active, 0);
  rt::input_feed::pad_connect(0, true);
  frames(1);
  EXPECT_EQ(global.gamepad_active, 0) << "a pad plugged in later waits for the next room";
  rt::room_restart();
  frames(1);
  // The expected value depends on whether the platform the test runs on supports pads at all.
  EXPECT_EQ(global.gamepad_active, rt::gamepad_is_supported() ? 1 : 0);
  // The pad is still connected here, so the 0 below comes from the browser alone.
  rt::set_os_browser(true);
  rt::room_restart();
  frames(1);
  EXPECT_EQ(global.gamepad_active, 0) << "never in a browser";
}

TEST_F(Profile, F10TogglesFullscreenInTheLogoAndSpaceRooms) {
  for (const char* room : {"room_logo", "room_space"}) {
    // Each room gets a fresh process, and the mode is read before the key press, so the check
    // holds whichever mode the game starts in.
    restart_process();
    rt::runtime_start_in_room(room);
    frames(1);
    ASSERT_EQ(rt::room_name(), room);
    const bool before = rt::window_get_fullscreen();
    g().tap("f10");
    EXPECT_NE(rt::window_get_fullscreen(), before) << room;
  }
}

}  // namespace
}  // namespace game::test
