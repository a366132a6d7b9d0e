// The avatar window: the two bodies, the gender they choose and when it is saved.
#include "frame/options_services.h"
#include "options/keyboard_platform.h"
#include "workshop_fixture.h"

namespace game {
namespace {

// The drawing points of the two figures; their hit boxes run 64 px left and 190 px up from there.
constexpr double kFigureY = kWinY + 382;
double figure_px(int gender) { return kWinX + (gender == 0 ? -100 : 100); }

class AvatarWindow : public WorkshopTest {
 protected:
  void SetUp() override {
    WorkshopTest::SetUp();
    open_tile(2);
    ASSERT_EQ(g.count("avatar"), 1);
  }
  avatar& w() { return *rt::find<avatar>(); }
  void click_figure(int gender) { click(figure_px(gender), kFigureY - 100); }
};

TEST_F(AvatarWindow, ABodyChosenAndChosenBackIsNeverSaved) {
  ASSERT_EQ(prof().gender, 0);
  click_figure(1);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(prof().gender, 1);
  // The profile's suit table follows the body at once.
  EXPECT_EQ(prof().astro_suit_sprite[1][1], 17);
  click_figure(0);
  EXPECT_TRUE(g.played("sound_button_press"));
  EXPECT_EQ(prof().astro_suit_sprite[14][2], 68);
  const std::string before = file();
  click(kBackPx, kBackPy);
  EXPECT_EQ(g.count("avatar"), 0);
  EXPECT_EQ(file(), before);
  EXPECT_FALSE(saved("gender="));
}

TEST_F(AvatarWindow, TheOtherBodyIsSavedWhenTheWindowCloses) {
  click_figure(1);
  EXPECT_FALSE(saved("gender=1"));
  click_figure(1);  // the body already chosen: the sound, nothing else
  EXPECT_TRUE(g.played("sound_button_press"));
  g.tap("esc");
  EXPECT_EQ(g.count("workshop"), 0);
  EXPECT_TRUE(saved("gender=1"));
}

TEST_F(AvatarWindow, TheBracketsStandOverTheChosenBody) {
  click_figure(1);
  bool over_right = false;
  for (const rt::DrawRecord& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == rt::sprite_id("spr_brackets"))
      over_right = r.x == figure_px(1) - 64 && r.y == kFigureY - 190 && r.xscale == 2;
  EXPECT_TRUE(over_right);
}

// The name box opens the keyboard; while it is up the bodies take no release and neither Exit,
// Back, Esc nor Backspace closes anything; the name is cut at 15, stored at Return and kept when
// the player hides the keyboard, and the window stays open.
TEST_F(AvatarWindow, TheNameBoxTypesANameWhileTheWindowsStayOpen) {
  click(kBackPx, kBackPy);
  prof().player_name = "Old";
  g.step();
  click(tile_px(2), kTilePy);
  g.step(kStartupFrames);
  ASSERT_EQ(g.count("avatar"), 1);
  EXPECT_EQ(w().temporary_text, "Old");
  click(kWinX, kWinY + 125);
  ASSERT_EQ(global.virtual_keyboard_active, 1);
  EXPECT_EQ(prof().keyboard_system, keyboard_native);
  EXPECT_EQ(prof().keyboard_parent, static_cast<double>(w().id()));
  EXPECT_EQ(native_keyboard_get_text(), "Old");
  click_figure(1);
  EXPECT_EQ(prof().gender, 0);
  click(kExitPx, kExitPy);
  click(kBackPx, kBackPy);
  for (int k = 0; k < 3; ++k) g.tap("backspace");
  ASSERT_EQ(g.count("avatar"), 1);
  EXPECT_EQ(w().temporary_text, "");
  g.type("Kel Kelmar of Zodevo");  // 20 characters
  EXPECT_EQ(w().temporary_text, "Kel Kelmar of Z");
  EXPECT_FALSE(saved("player_name="));
  g.tap("enter");
  EXPECT_EQ(global.virtual_keyboard_active, 0);
  EXPECT_EQ(prof().player_name, "Kel Kelmar of Z");
  EXPECT_TRUE(saved("player_name=\"Kel Kelmar of Z\""));
  g.step();
  EXPECT_EQ(g.count("avatar"), 1);
  EXPECT_TRUE(g.drew_text("Kel Kelmar of Z"));
  // Again, put away with Esc: the name is stored and the workshop stays up.
  click(kWinX, kWinY + 125);
  ASSERT_EQ(global.virtual_keyboard_active, 1);
  g.type("!");
  g.tap("esc");
  EXPECT_EQ(global.virtual_keyboard_active, 0);
  EXPECT_TRUE(saved("player_name=\"Kel Kelmar of Z\""));
  EXPECT_EQ(g.count("avatar"), 1);
  EXPECT_EQ(g.count("workshop"), 1);
  // Now the bodies and the hub's keys work again.
  g.step();
  click_figure(1);
  EXPECT_EQ(prof().gender, 1);
  g.tap("esc");
  EXPECT_EQ(g.count("workshop"), 0);
}

}  // namespace
}  // namespace game
