// The profile reset: what it writes in the save file, what it keeps, and the game after the
// restart that follows it.
#include <string>

#include "frame/fade_ctrl.h"
#include "frame/profile_reset.h"
#include "game_frame_fixture.h"

namespace game::test {
namespace {

// A profile well into the game: a finished campaign, a name, gear, upgrades and progress, and
// the player's own settings (Spanish, other keys, reversed taps, colours, gender).
const char* const kPlayedSave =
    "[settings]\n"
    "player_name=\"Ann\"\n"
    "soul_points=98765\n"
    "max_points=45000\n"
    "volume_music=0.3\n"
    "volume_sound=0.6\n"
    "keyb_goleft=\"J\"\n"
    "keyb_goright=\"L\"\n"
    "keyb_interact=\"K\"\n"
    "tap_goleft=2\n"
    "tap_goright=1\n"
    "gender=1\n"
    "game_diff_lock_1=0\n"
    "game_diff_lock_2=0\n"
    "game_diff_lock_3=0\n"
    "tutorial_mode=0\n"
    "astro_suit_number=5\n"
    "astro_helmet_number=7\n"
    "astro_suit_color1=255\n"
    "picker_helmet_color_2=65280\n"
    "rate_status=3\n"
    "language_id=1\n"
    "game_difficulty=3\n"
    "playerID=123456\n"
    "[progression]\n"
    "game_progression_step=4\n"
    "game_quota_mined=20000\n"
    "game_planet=3\n"
    "tutorial_win=1\n"
    "tutorial_fail=1\n"
    "tutorial_landed=1\n"
    "tutorial_habitat=1\n"
    "death_count=12\n"
    "game_finished=2\n"
    "planet_new_2=1\n"
    "planet_new_3=1\n"
    "max_points_new=1\n"
    "total_playtime=999999\n"
    "artifact_parts_1=10\n"
    "artifact_parts_2=4\n"
    "planet_zone_lock_1_1=0\n"
    "planet_zone_lock_2_3=0\n"
    "gear_helmet_unlock_status_1=2\n"
    "gear_helmet_unlock_status_7=2\n"
    "gear_helmet_unlock_status_20=1\n"
    "gear_suit_unlock_status_5=2\n"
    "gear_suit_unlock_status_14=1\n"
    "[upgrades]\n"
    "upg_1=1\n"
    "upg_9=1\n"
    "upg_13=5\n"
    "upg_14=3\n";

class ResetTest : public GameFrameTest {};

TEST_F(ResetTest, WritesANewGamesProgressAndKeepsThePlayersSettings) {
  write_save(kPlayedSave);
  start("room_space");
  frames(2);
  ASSERT_EQ(profile()->upgrade_purchased[13], 5);
  reset_profile();
  for (int u = 1; u <= kUpgrades; ++u) EXPECT_EQ(profile()->upgrade_purchased[u], 0) << u;
  EXPECT_EQ(profile()->soul_points, 98765);  // the rest of memory is the caller's (or the restart's)

  const rt::IniDoc doc = parsed(plain_save());
  struct Key {
    const char* sec;
    std::string key;
    double value;
  };
  std::vector<Key> reset = {
      {"settings", "soul_points", 200},        {"settings", "max_points", 0},
      {"settings", "game_difficulty", 0},      {"settings", "game_diff_lock_1", 0},
      {"settings", "game_diff_lock_2", 1},     {"settings", "game_diff_lock_3", 1},
      {"settings", "tutorial_mode", 1},        {"settings", "astro_suit_number", 1},
      {"settings", "astro_helmet_number", 1},  {"progression", "game_progression_step", 1},
      {"progression", "game_quota_mined", 0},  {"progression", "game_planet", 1},
      {"progression", "tutorial_win", 0},      {"progression", "tutorial_fail", 0},
      {"progression", "tutorial_landed", 0},   {"progression", "tutorial_habitat", 0},
      {"progression", "death_count", 0},       {"progression", "game_finished", 0},
      {"progression", "planet_new_2", 0},      {"progression", "planet_new_3", 0},
      {"progression", "max_points_new", 0},    {"progression", "total_playtime", 0},
  };
  for (int p = 1; p <= 3; ++p) {
    reset.push_back({"progression", "artifact_parts_" + std::to_string(p), 0});
    for (int z = 1; z <= 3; ++z)
      reset.push_back(
          {"progression", "planet_zone_lock_" + std::to_string(p) + "_" + std::to_string(z), 1});
  }
  for (int u = 1; u <= 14; ++u) reset.push_back({"upgrades", "upg_" + std::to_string(u), 0});
  for (int h = 1; h <= 20; ++h)
    reset.push_back({"progression", "gear_helmet_unlock_status_" + std::to_string(h), 0});
  for (int s = 1; s <= 14; ++s)
    reset.push_back({"progression", "gear_suit_unlock_status_" + std::to_string(s), 0});
  for (const Key& k : reset) {
    ASSERT_TRUE(doc.has(k.sec, k.key)) << k.key;
    EXPECT_EQ(doc.read_real(k.sec, k.key, -1), k.value) << k.key;
  }
  EXPECT_EQ(doc.read_string("settings", "player_name", "x"), "");
  EXPECT_FALSE(doc.has("progression", "gear_helmet_unlock_status_21"));

  // Kept as they were.
  const rt::IniDoc before = parsed(kPlayedSave);
  for (const char* key : {"volume_music", "volume_sound", "keyb_goleft", "keyb_goright",
                          "keyb_interact", "tap_goleft", "tap_goright", "gender",
                          "astro_suit_color1", "picker_helmet_color_2", "rate_status",
                          "language_id", "playerID"}) {
    ASSERT_TRUE(doc.has("settings", key)) << key;
    EXPECT_EQ(doc.read_string("settings", key, "?"), before.read_string("settings", key, "-"))
        << key;
  }
}

// Helmet 18 wears its two colours on layers 2 and 3, helmet 1 on layers 1 and 2: back on helmet 1
// after the reset, the worn layers are derived for helmet 1 from the kept picked colours.
TEST_F(ResetTest, TheWornHelmetLayersAreDerivedForHelmetOne) {
  const std::string a = std::to_string(rt::make_color_rgb(29, 143, 255));
  const std::string b = std::to_string(rt::make_color_rgb(255, 0, 0));
  write_save("[settings]\nastro_helmet_number=18\npicker_helmet_color_1=" + a +
             "\npicker_helmet_color_2=" + b + "\nastro_helmet_color1=16777215\nastro_helmet_color2=" +
             a + "\nastro_helmet_color3=" + b + "\nastro_suit_color1=255\n");
  start("room_space");
  frames(2);
  reset_profile();
  const rt::IniDoc doc = parsed(plain_save());
  EXPECT_EQ(doc.read_string("settings", "astro_helmet_number", ""), "1");
  EXPECT_EQ(doc.read_string("settings", "astro_helmet_color1", ""), a);
  EXPECT_EQ(doc.read_string("settings", "astro_helmet_color2", ""), b);
  EXPECT_EQ(doc.read_string("settings", "astro_helmet_color3", ""), "16777215");
  EXPECT_EQ(doc.read_string("settings", "picker_helmet_color_1", ""), a);
  EXPECT_EQ(doc.read_string("settings", "astro_suit_color1", ""), "255");  // the suit's are kept
}

// The reset window then restarts the game: start-up and the profile load read the new values.
TEST_F(ResetTest, TheRestartBringsBackANewGameWithThePlayersSettings) {
  write_save(kPlayedSave);
  start("room_space");
  frames(2);
  ASSERT_EQ(global.game_quota, 50000 + 2 * 25000);
  reset_profile();
  profile()->soul_points = 0;
  profile()->tutorial_mode = 1;
  fadeout(fade_restart_game);
  // The game starts again from the boot room and comes back to the space room with a new profile.
  const rt::InstId before = profile()->id();
  for (int i = 0; i < 800 && !(profile() && profile()->id() != before &&
                               rt::room_name() == "room_space");
       ++i)
    frames(1);
  ASSERT_EQ(rt::room_name(), "room_space");
  ASSERT_NE(profile()->id(), before);
  frames(2);
  settings* s = profile();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(global.game_quota, 50000);
  EXPECT_EQ(global.game_quota_mined, 0);
  EXPECT_EQ(global.game_progression_step, 1);
  EXPECT_EQ(global.game_planet, 1);
  EXPECT_EQ(global.playerID, 123456);
  EXPECT_EQ(s->soul_points, 200);
  EXPECT_EQ(s->player_name, "");
  EXPECT_EQ(s->max_points, 0);
  EXPECT_EQ(s->tutorial_mode, 1);
  EXPECT_EQ(s->game_diff_lock[2], 1);
  EXPECT_EQ(s->game_diff_lock[3], 1);
  for (int p = 1; p <= 3; ++p)
    for (int z = 1; z <= 3; ++z) EXPECT_EQ(s->planet_zone_lock[p][z], 1) << p << z;
  EXPECT_EQ(s->astro_suit_number, 1);
  EXPECT_EQ(s->astro_helmet_number, 1);
  // Only the first suit and the first helmet stay unlocked (marked seen by the load).
  EXPECT_EQ(s->gear_helmet_unlock_status[1], 2);
  EXPECT_EQ(s->gear_suit_unlock_status[1], 2);
  EXPECT_EQ(s->gear_helmet_unlock_status[7], 0);
  EXPECT_EQ(s->gear_helmet_unlock_status[20], 0);
  EXPECT_EQ(s->gear_suit_unlock_status[5], 0);
  // The player's own settings.
  EXPECT_EQ(s->language_id, 1);
  EXPECT_EQ(s->keyb_goleft, 'J');
  EXPECT_EQ(s->keyb_interact, 'K');
  EXPECT_EQ(s->tap_goleft, 2);
  EXPECT_EQ(s->volume_music, 0.3);
  EXPECT_EQ(s->gender, 1);
  EXPECT_EQ(s->lang_text_line[7][1], "Pausa");
}

}  // namespace
}  // namespace game::test
