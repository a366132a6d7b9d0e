// The avatar window: the two bodies, the gender they choose and when it is saved.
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

TEST_F(AvatarWindow, WhileAKeyboardIsOpenTheBodiesTakeNoRelease) {
  global.virtual_keyboard_active = 1;
  click_figure(1);
  EXPECT_EQ(prof().gender, 0);
  global.virtual_keyboard_active = 0;
}

}  // namespace
}  // namespace game
