// The shared widgets and formats: the number and time formats, the easing curves, the colour
// blend, the trimmer and the tips; the key hint, the wallet and the bounce as drawn and played.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/widgets.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

// Values are rounded to a whole number before grouping, so 1234.6 reads "1,235", and the minus
// sign stays in front of the first group.
TEST(Formats, ThousandsSeparators) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0, "0"},           {7, "7"},           {999, "999"},
               {1000, "1,000"},    {50000, "50,000"},  {100000, "100,000"},
               {999999, "999,999"}, {1000000, "1,000,000"}, {16777215, "16,777,215"},
               {90000000, "90,000,000"}, {-1234, "-1,234"}, {1234.6, "1,235"}};
  for (const Case& c : cases) EXPECT_EQ(format_number_comma(c.value), c.text) << c.value;
  EXPECT_EQ(format_number_comma(std::string("12345")), "12345");  // text is used unchanged
  // 1e300 has 301 digits, which take (301 - 1) / 3 = 100 commas. The fourth character from the end
  // must be one of them.
  const std::string huge = format_number_comma(1e300);  // still grouped, nothing cut off
  EXPECT_EQ(huge.size(), 301u + 100u);
  EXPECT_EQ(huge.substr(huge.size() - 4, 1), ",");
}

// Fractions are cut off, not rounded: 999 ms is 99 hundredths and 9 ms is none. 61234 ms is 1
// minute, 1 second and 234 ms, so "01:01:23". There is no hours field, so the minutes simply grow
// to three digits at 6000000 ms, and a negative time reads as zero.
TEST(Formats, TimeAsMinutesSecondsHundredths) {
  struct Case {
    double ms;
    const char* text;
  } cases[] = {{0, "00:00:00"},          {999, "00:00:99"},     {1000, "00:01:00"},
               {30000, "00:30:00"},      {59999, "00:59:99"},   {60000, "01:00:00"},
               {61234, "01:01:23"},      {3599990, "59:59:99"}, {6000000, "100:00:00"},
               {9, "00:00:00"},          {12345.9, "00:12:34"}, {-5, "00:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(time_format(c.ms), c.text) << c.ms;
}

TEST(Formats, EasingCurves) {
  // Start value, total change and duration. The three curves agree at both ends (10 and 50) and
  // differ halfway: tween_1 is already at 40, tween_2 at 30 and tween_3 only at 20.
  const double b = 10, c = 40, d = 8;
  EXPECT_DOUBLE_EQ(tween_1(0, b, c, d), b);
  EXPECT_DOUBLE_EQ(tween_2(0, b, c, d), b);
  EXPECT_DOUBLE_EQ(tween_3(0, b, c, d), b);
  EXPECT_DOUBLE_EQ(tween_1(d, b, c, d), b + c);
  EXPECT_DOUBLE_EQ(tween_2(d, b, c, d), b + c);
  EXPECT_DOUBLE_EQ(tween_3(d, b, c, d), b + c);
  EXPECT_DOUBLE_EQ(tween_1(d / 2, b, c, d), b + 3 * c / 4);
  EXPECT_DOUBLE_EQ(tween_2(d / 2, b, c, d), b + c / 2);
  EXPECT_DOUBLE_EQ(tween_3(d / 2, b, c, d), b + c / 4);
  // t is not clamped: past the end the ease-in keeps growing, the ease-out turns back.
  EXPECT_GT(tween_3(2 * d, b, c, d), b + c);
  EXPECT_LT(tween_1(2 * d, b, c, d), b + c);
}

// Each channel moves on its own by the given fraction of its difference: at 0.25 red goes from 240
// to 240 - 36 / 4 = 231, green from 164 to 123 and blue from 32 to 24.
TEST(Formats, ColourTransitionStepsEachChannel) {
  struct Case {
    double fraction;
    int r, g, b;
  } cases[] = {{0, 240, 164, 32}, {0.5, 222, 82, 16}, {1, 204, 0, 0}, {0.25, 231, 123, 24}};
  for (const Case& c : cases)
    EXPECT_EQ(color_transition(240, 164, 32, 204, 0, 0, c.fraction),
              rt::make_color_rgb(c.r, c.g, c.b))
        << c.fraction;
  // Upwards too, and blue lands in the high byte.
  EXPECT_EQ(color_transition(0, 0, 0, 10, 20, 255, 1), 0xFF140A);
  // Half of 255 is 127.5, and the channel drops the fraction instead of rounding up to 128.
  EXPECT_EQ(color_transition(0, 0, 0, 10, 20, 255, 0.5), rt::make_color_rgb(5, 10, 127));
}

// Only spaces count as blanks. A leading tab is kept, and spaces between words stay.
TEST(Formats, TrimRemovesBlanksAtBothEndsOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"  Kel  ", "Kel"}, {"   ", ""}, {"", ""}, {" Kel Mar ", "Kel Mar"},
               {"\tKel ", "\tKel"}, {"Kel", "Kel"}};
  for (const Case& c : cases) EXPECT_EQ(trim_string(c.in), c.out) << '"' << c.in << '"';
}

class WidgetTest : public FrameRoomTest {
 protected:
  // Draws with `fn` on the GUI layer in the next frame and returns what was drawn.
  std::vector<rt::DrawRecord> drawn(std::function<void()> fn) {
    std::vector<rt::DrawRecord> out;
    for (const auto& d : drawn_all(std::move(fn)))
      if (d.kind == rt::DrawRecord::Text || d.kind == rt::DrawRecord::Sprite) out.push_back(d);
    return out;
  }
  // The same with the shapes too.
  std::vector<rt::DrawRecord> drawn_all(std::function<void()> fn) {
    // The probe lives for exactly one frame, so a second call in the same test does not draw the
    // first one's content again. Because the drawing is over before this returns, callers may pass
    // lambdas that capture their locals by reference.
    frame_probe* p = rt::instance_create<frame_probe>(0, 0);
    p->draw_gui_fn = [fn](frame_probe&) { fn(); };
    step();
    rt::instance_destroy(p);
    std::vector<rt::DrawRecord> out;
    for (const auto& d : rt::draw_log())
      if (d.gui) out.push_back(d);
    return out;
  }
  // Checks nine texts in a row from index `first`: eight outline copies shifted by 2 pixels,
  // diagonals before straight ones, then the fill at the exact position. The order matters, since
  // the fill has to cover the copies.
  static void expect_outlined(const std::vector<rt::DrawRecord>& t, size_t first, double x,
                              double y, int outline, int fill, const std::string& text) {
    const double off[8][2] = {{2, 2}, {-2, -2}, {-2, 2}, {2, -2}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}};
    // Stops the helper before it indexes past the end. It leaves only this helper, so the calling
    // test goes on.
    ASSERT_GE(t.size(), first + 9);
    for (int k = 0; k < 8; ++k) {
      const auto& d = t[first + k];
      EXPECT_EQ(d.text, text);
      EXPECT_EQ(d.color, outline);
      EXPECT_DOUBLE_EQ(d.x, x + off[k][0]);
      EXPECT_DOUBLE_EQ(d.y, y + off[k][1]);
    }
    EXPECT_EQ(t[first + 8].text, text);
    EXPECT_EQ(t[first + 8].color, fill);
    EXPECT_DOUBLE_EQ(t[first + 8].x, x);
    EXPECT_DOUBLE_EQ(t[first + 8].y, y);
  }
};

TEST_F(WidgetTest, TheKeyHintIsBlackWithAWhiteOutlineOnDesktopOnly) {
  struct Case {
    const char* key;
    const char* shown;
  } cases[] = {{"E", "[ E ]"}, {" ", "[ Space ]"}, {"", "[ Space ]"}, {"Esc", "[ Esc ]"}};
  for (const Case& c : cases) {
    const auto t = drawn([&c] { tooltip(100, 50, c.key); });
    // Eight outline copies and the fill. The key cap's rectangles are not counted, because drawn()
    // passes on only texts and sprites.
    ASSERT_EQ(t.size(), 9u);
    expect_outlined(t, 0, 100, 50, rt::c_white, rt::c_black, c.shown);
    EXPECT_EQ(t[0].asset, rt::font_id("font_arial_12B"));
    // Without this, a missing font could pass the comparison above with the same negative id on
    // both sides.
    EXPECT_GE(t[0].asset, 0);
  }
  // Starts at a value that is no colour, so the check below fails if the drawing function never
  // ran.
  int colour_after = -1;
  drawn([&colour_after] {
    tooltip(0, 0, "E");
    colour_after = rt::draw_get_color();
  });
  EXPECT_EQ(colour_after, rt::c_black);
  global.os_config = platform_touch;
  EXPECT_TRUE(drawn([] { tooltip(100, 50, "E"); }).empty());
}

// Under the hint, a white key cap that holds it with its outline, so that on a dark ground the
// outline does not trace each bracket twice; then its rim, then the hint.
TEST_F(WidgetTest, TheKeyHintSitsOnAWhiteKeyCap) {
  // Filled in while drawing, right after the hint, because text is measured in the font that is
  // current at that moment.
  double w = 0, h = 0;
  const auto t = drawn_all([&w, &h] {
    tooltip(100, 50, "E");
    w = rt::string_width("[ E ]");
    h = rt::string_height("[ E ]");
  });
  size_t first = 0;
  while (first < t.size() && t[first].kind != rt::DrawRecord::Text) ++first;
  // The cap and the rim are the two records just before the first text, so both must exist before
  // first - 2 is used as an index.
  ASSERT_GE(first, 2u);
  ASSERT_LT(first, t.size());
  EXPECT_EQ(t[first].text, "[ E ]");
  const rt::DrawRecord& cap = t[first - 2];
  EXPECT_EQ(cap.kind, rt::DrawRecord::Rect);
  EXPECT_EQ(cap.color, rt::c_white);
  // The hint is centred on x and hangs down from y, so the cap must reach half the text width plus
  // the 2 pixel outline to each side, and from 2 above y to 2 below the text's height.
  EXPECT_LE(cap.x, 100 - w / 2 - 2);
  EXPECT_GE(cap.x2, 100 + w / 2 + 2);
  EXPECT_LE(cap.y, 50 - 2);
  EXPECT_GE(cap.y2, 50 + h + 2);
  EXPECT_EQ(t[first - 1].kind, rt::DrawRecord::Rect);  // the rim
  EXPECT_NE(t[first - 1].color, rt::c_white);
}

TEST_F(WidgetTest, TheWalletIsCentredWithItsCoinOnTheRight) {
  prof().soul_points = 50000;
  double width = 0;
  const auto t = drawn([&width] {
    // The font is set before measuring, so that the width is that of the font the amount is
    // expected in.
    rt::draw_set_font(rt::font_id("font_arial_12B"));
    width = rt::string_width("50,000");
    draw_wallet(400, 20);
  });
  ASSERT_EQ(t.size(), 10u);
  // The amount and 38 pixels for the coin's side are centred together, with the half width cut to
  // a whole pixel. For a text 60 wide, x is 400 - 49 = 351 and the coin lands at 351 + 60 + 2 =
  // 413.
  const double x = 400 - std::floor((width + 38) / 2);
  expect_outlined(t, 0, x, 20, rt::c_black, rt::c_white, "50,000");
  const auto& coin = t[9];
  EXPECT_EQ(coin.kind, rt::DrawRecord::Sprite);
  EXPECT_EQ(coin.asset, rt::sprite_id("spr_upgrades_coin_2"));
  EXPECT_GE(coin.asset, 0);
  EXPECT_EQ(coin.frame, 0);
  EXPECT_DOUBLE_EQ(coin.x, x + width + 2);
  EXPECT_DOUBLE_EQ(coin.y, 21);
}

// Unlike tooltip(), which draws nothing on touch, the object still shows its hint there. With
// nothing set on it, it takes the middle of the GUI and the space key.
TEST_F(WidgetTest, TheHintObjectDrawsOnEveryPlatform) {
  global.os_config = platform_touch;
  tooltip_label* label = rt::instance_create<tooltip_label>(0, 0);
  EXPECT_EQ(label->text_x, global.gui_w / 2);
  EXPECT_EQ(label->text_y, global.gui_h / 2);
  step();
  int copies = 0;
  for (const auto& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Text && d.text == "[ Space ]") ++copies;
  // One full outlined text: eight copies and the fill.
  EXPECT_EQ(copies, 9);
}

TEST_F(WidgetTest, TheBounceSquashesStretchesAndSettlesInThreeFrames) {
  frame_probe* w = rt::instance_create<frame_probe>(200, 200);
  w->sprite_index = rt::sprite_id("spr_upgrades_coin_2");
  ASSERT_GE(w->sprite_index, 0);
  // The bounce is 8 pixels whatever the sprite's size, so the scale step depends on it: a sprite
  // 32 wide would go to 0.75, then 1.25, then back to 1.
  const double W = rt::sprite_get_width(w->sprite_index);
  const double H = rt::sprite_get_height(w->sprite_index);
  prof().volume_sound = 0.3;
  bounce(*w, 1);
  // Read before the next step, as the list holds only the sounds started in the current frame.
  const auto& rec = rt::audio_started_this_frame();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].sound, rt::sound_id("sound_pop"));
  EXPECT_EQ(rec[0].priority, 3);
  EXPECT_DOUBLE_EQ(rec[0].gain, 0.3);
  step();
  EXPECT_DOUBLE_EQ(w->image_xscale, 1 - 8 / W);
  EXPECT_DOUBLE_EQ(w->image_yscale, 1 - 8 / H);
  step();
  EXPECT_DOUBLE_EQ(w->image_xscale, 1 + 8 / W);
  EXPECT_DOUBLE_EQ(w->image_yscale, 1 + 8 / H);
  step();
  EXPECT_EQ(w->image_xscale, 1);
  EXPECT_EQ(w->image_yscale, 1);
  // More frames must not start the movement again.
  step(3);
  EXPECT_EQ(w->image_xscale, 1);
  // Without sound, and restarted halfway: it starts again from the squash.
  bounce(*w, 0);
  EXPECT_TRUE(rt::audio_started_this_frame().empty());
  // Two frames bring it to the stretch. A bounce that merely carried on would settle at 1 in the
  // next frame, while a restarted one is below 1.
  step(2);
  bounce(*w, 0);
  step();
  EXPECT_LT(w->image_xscale, 1);
}

TEST_F(WidgetTest, ThePopOfAPausedPlanetRoomPlaysAtTheVolumeCopiedAtThePause) {
  enter_room("room_planet");
  prof().volume_sound = 0.6;
  pause(1, pause_menu);
  // The request is carried out by the next frame, so the volume is changed only after this step.
  // Changed earlier, the pause would copy 0.1 and the test would prove nothing.
  step();
  ASSERT_EQ(pause_ctrl()->pause_active, 1);
  prof().volume_sound = 0.1;
  frame_probe* w = rt::instance_create<frame_probe>(200, 200);
  w->sprite_index = rt::sprite_id("spr_upgrades_coin_2");
  // Bounces and reads the gain within the same frame. It takes the newest sound, since others may
  // have started too, and gives -1 when none did.
  auto pop_gain = [w] {
    bounce(*w, 1);
    const auto& rec = rt::audio_started_this_frame();
    return rec.empty() ? -1.0 : rec.back().gain;
  };
  EXPECT_DOUBLE_EQ(pop_gain(), 0.6);
  pause(0, pause_menu);
  step(2);
  ASSERT_EQ(pause_ctrl()->pause_active, 0);
  EXPECT_DOUBLE_EQ(pop_gain(), 0.1);
}

TEST_F(WidgetTest, TipsComeInTurnInTheProfilesLanguage) {
  // The position is the caller's and is moved on by each of these calls. Tips run from 0 to 8, so
  // from 7 it goes to 8 and then wraps to 0.
  double pos = 7;
  EXPECT_EQ(tip_get(2, pos), "If you stand still, your boost will recharge faster.");
  EXPECT_EQ(pos, 8);
  EXPECT_EQ(tip_get(2, pos), "Remember to upgrade your equipment in the workshop.");
  EXPECT_EQ(pos, 0);
  prof().language_id = 1;
  EXPECT_EQ(tip_get(2, pos), "Cada hábitat que llegas es una zona de aterrizaje.");
  // With 1 as the first argument the result is an index written as text, not a tip. Repeated calls
  // check that it stays within the nine tips.
  for (int i = 0; i < 50; ++i) {
    const int index = std::stoi(tip_get(1, pos));
    EXPECT_GE(index, 0);
    EXPECT_LE(index, 8);
  }
}

}  // namespace
}  // namespace game
