// Gear unlocks: the points screen's splash after a run with gems, its random pick among the
// locked items, the save at once, its animation and drawing, and what it does with nothing left.
#include "campaign/points_screen.h"
#include "run/game_main.h"
#include "workshop/gear_unlock.h"
#include "workshop_fixture.h"

namespace game {
namespace {

class GearUnlock : public WorkshopTest {
 protected:
  // The run ends in a launch with that many gems scored; the points screen shows. Runs until
  // the frame that made the splash (or a few frames without one); fanfare: whether that frame
  // played it.
  bool fanfare = false;
  void end_run(double gems) {
    game_main& m = *rt::find<game_main>();
    m.end_parts_taken = gems;
    m.status_escape = 2;
    m.status_gameplay = 5;
    for (int k = 0; k < 5 && !splash(); ++k) g.step(1);
    fanfare = g.played("sound_fanfare_star");
  }
  void lock_all_but(int helmets_open, int suits_open) {
    for (int h = 1; h <= 20; ++h) prof().gear_helmet_unlock_status[h] = h <= helmets_open ? 2 : 0;
    for (int u = 1; u <= 14; ++u) prof().gear_suit_unlock_status[u] = u <= suits_open ? 2 : 0;
  }
  gear_unlocked* splash() { return rt::find<gear_unlocked>(); }
};

TEST_F(GearUnlock, ARunWithoutGemsUnlocksNothing) {
  end_run(0);
  g.step(60);
  EXPECT_EQ(g.count("gear_unlocked"), 0);
}

TEST_F(GearUnlock, ARunWithGemsMarksOneItemNewAndSavesItAtOnce) {
  end_run(12);
  ASSERT_NE(splash(), nullptr);
  EXPECT_TRUE(fanfare);
  EXPECT_EQ(splash()->depth, rt::find<points_screen>()->depth - 1);
  const int n = static_cast<int>(splash()->item_valid);
  ASSERT_GT(n, 1);
  const bool helmet = splash()->item_type == gear_item_helmet;
  EXPECT_EQ(helmet ? prof().gear_helmet_unlock_status[n] : prof().gear_suit_unlock_status[n], 1);
  EXPECT_TRUE(
      saved(std::string(helmet ? "gear_helmet_unlock_status_" : "gear_suit_unlock_status_") +
            std::to_string(n) + "=1"));
  // Once per points screen.
  g.step(400);
  EXPECT_EQ(g.count("gear_unlocked"), 0);
  EXPECT_EQ(rt::find<points_screen>()->gear_unlock_active, 1);
}

TEST_F(GearUnlock, FadesInHoldsFourSecondsAndFadesOut) {
  end_run(5);
  ASSERT_NE(splash(), nullptr);
  g.step(19);
  EXPECT_EQ(splash()->anim_step, 1);
  g.step(1);
  EXPECT_EQ(splash()->anim_step, 2);
  EXPECT_EQ(splash()->glow_alpha, 1);
  EXPECT_EQ(splash()->move_time, 20);
  g.step(240);  // full for 240 frames, the fade out begins in the 241st
  EXPECT_EQ(splash()->anim_step, 3);
  g.step(18);
  ASSERT_NE(splash(), nullptr);
  g.step(1);
  EXPECT_EQ(splash(), nullptr);
}

TEST_F(GearUnlock, TheShowcaseColoursAndTheWordsSlideIn) {
  lock_all_but(20, 1);  // only suits are locked
  prof().picker_suit_color_1 = rt::make_color_rgb(0, 0, 0);
  end_run(5);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->item_type, gear_item_suit);
  g.step(40);
  EXPECT_EQ(splash()->word_x[0], global.gui_w / 2);
  EXPECT_EQ(splash()->word_x[1], global.gui_w / 2);
  bool red = false, grey = false;
  for (const rt::DrawRecord& r : rt::draw_log()) {
    if (r.kind != rt::DrawRecord::Sprite) continue;
    red = red || r.color == rt::make_color_rgb(255, 0, 0);
    grey = grey || r.color == rt::make_color_rgb(211, 210, 210);
  }
  EXPECT_TRUE(red && grey);
  EXPECT_EQ(g.sprites_drawn("spr_splash_suit"), 1);
  EXPECT_EQ(g.sprites_drawn("spr_splash_unlocked_2"), 1);
}

TEST_F(GearUnlock, BothKindsLockedUnlockAboutHalfHelmets) {
  int helmets = 0;
  const int runs = 200;
  for (int k = 0; k < runs; ++k) {
    lock_all_but(1, 1);
    auto* s = rt::instance_create_depth<gear_unlocked>(0, 0, -700);
    if (s->item_type == gear_item_helmet) ++helmets;
    rt::instance_destroy(s);
  }
  EXPECT_GT(helmets, runs * 0.35);
  EXPECT_LT(helmets, runs * 0.65);
}

TEST_F(GearUnlock, WithEverythingUnlockedItIsSilentAndInvisible) {
  lock_all_but(20, 14);
  prof().gear_suit_unlock_status[3] = 1;
  end_run(5);
  ASSERT_NE(splash(), nullptr);
  EXPECT_EQ(splash()->item_type, gear_item_none);
  EXPECT_FALSE(fanfare);
  EXPECT_EQ(g.sprites_drawn("spr_star_glow"), 0);
  // It still rewrites the states it finds, none back to 0.
  EXPECT_TRUE(saved("gear_suit_unlock_status_3=1"));
  EXPECT_TRUE(saved("gear_helmet_unlock_status_20=2"));
  g.step(20 + 240 + 18);
  EXPECT_NE(splash(), nullptr);
  g.step(1);
  EXPECT_EQ(splash(), nullptr);
}

TEST_F(GearUnlock, ThePickIsALockedItemWithEqualChances) {
  lock_all_but(20, 14);
  EXPECT_EQ(gear_unlock_get_valid(gear_item_helmet), 0);
  prof().gear_helmet_unlock_status[7] = 0;
  prof().gear_helmet_unlock_status[12] = 0;
  int seven = 0;
  for (int k = 0; k < 200; ++k) {
    const int n = gear_unlock_get_valid(gear_item_helmet);
    ASSERT_TRUE(n == 7 || n == 12) << n;
    seven += n == 7;
  }
  EXPECT_GT(seven, 70);
  EXPECT_LT(seven, 130);
}

}  // namespace
}  // namespace game
