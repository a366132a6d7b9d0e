// The input checks: edges of the frame only, the interact key matched by the typed character
// and consumed by the check that fires, the instance's mask for clicks, and the pad table.
#include <gtest/gtest.h>

#include <string>

#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/options_services.h"
#include "frame/pause.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

namespace in = rt::input_feed;

class InputTest : public FrameRoomTest {
 protected:
  // A key goes down and types its character, as a keyboard does.
  static void type_key(int key, const std::string& ch) {
    in::key_down(key);
    if (!ch.empty()) in::text(ch);
  }
  static void release_all(std::initializer_list<int> keys) {
    for (int k : keys) in::key_up(k);
  }
};

TEST_F(InputTest, InteractMatchesTheTypedCharacterInUpperCase) {
  struct Case {
    double binding;
    int key;
    const char* typed;
    int fires;
  } cases[] = {
      {'E', 'E', "e", 1},         // lower case still matches the upper-case binding
      {'E', 'E', "E", 1},         // with Shift
      {'E', 'R', "r", 0},
      {' ', rt::vk_space, " ", 1},  // a bound blank is the space bar
      {'7', '7', "7", 1},
      {'^', '6', "^", 0},         // the unbound marker matches no typed caret
      {'e', 'E', "e", 0},         // a lower-case binding can never match
      {0, 'E', "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    prof().keyb_interact = c.binding;
    rt::keyboard_set_lastchar("");
    type_key(c.key, c.typed);
    EXPECT_EQ(check_interact(), c.fires);
    if (c.fires) {
      EXPECT_EQ(rt::keyboard_lastchar(), "");  // consumed
      EXPECT_EQ(check_interact(), 0);          // so a second check in the frame misses
    } else {
      EXPECT_EQ(rt::keyboard_lastchar(), c.typed);  // left as it was
    }
    step();
    release_all({c.key});
    step();
  }
}

TEST_F(InputTest, InteractNeedsSomeKeyDownThisFrameButAnyKeyWillDo) {
  prof().keyb_interact = 'E';
  type_key('E', "e");
  step();  // no check consumed it; the character stays
  EXPECT_EQ(rt::keyboard_lastchar(), "e");
  EXPECT_EQ(check_interact(), 0);  // held, not pressed this frame
  in::key_up('E');
  step();
  in::key_down(rt::vk_shift);  // a key that types nothing
  EXPECT_EQ(check_interact(), 1);
}

TEST_F(InputTest, OnlyTheFirstOfTwoObjectsCheckingInOneFrameFires) {
  prof().keyb_interact = 'E';
  frame_probe* a = rt::instance_create<frame_probe>(0, 0);
  frame_probe* b = rt::instance_create<frame_probe>(0, 0);
  auto check = [](frame_probe& p) { p.fired += check_interact(); };
  a->step_fn = check;
  b->step_fn = check;
  type_key('E', "E");
  step();
  EXPECT_EQ(a->fired, 1);
  EXPECT_EQ(b->fired, 0);
}

TEST_F(InputTest, WhileThePlanetRoomIsPausedInteractTestsTheKeyCopiedAtThePause) {
  enter_room("room_planet");
  prof().keyb_interact = 'E';
  pause(1, pause_menu);
  step();
  ASSERT_EQ(pause_ctrl()->pause_active, 1);
  prof().keyb_interact = 'Q';  // a binding changed after the pause began
  type_key('Q', "q");
  EXPECT_EQ(check_interact(), 0);
  step();
  release_all({'Q'});
  type_key('E', "e");
  EXPECT_EQ(check_interact(), 1);
  step();
  release_all({'E'});
  // Once the pause is over the profile's key counts again.
  pause(0, pause_menu);
  step(2);
  ASSERT_EQ(pause_ctrl()->pause_active, 0);
  type_key('Q', "q");
  EXPECT_EQ(check_interact(), 1);
}

TEST_F(InputTest, KeyChecksAnswerTheEdgeOfTheFrame) {
  in::key_down(rt::vk_escape);
  in::key_down(rt::vk_backspace);
  in::key_down('3');
  EXPECT_EQ(check_esc(), 1);
  EXPECT_EQ(check_backspace(), 1);
  EXPECT_EQ(check_key_unpress("3"), 0);  // released, not pressed
  step();
  EXPECT_EQ(check_esc(), 0);  // held now
  EXPECT_EQ(check_backspace(), 0);
  in::key_up('3');
  EXPECT_EQ(check_key_unpress("3"), 1);
  EXPECT_EQ(check_key_unpress("4"), 0);
  EXPECT_EQ(check_key_unpress(""), 0);
  step();
  EXPECT_EQ(check_key_unpress("3"), 0);
}

TEST_F(InputTest, ABoundKeyIsThePhysicalKeyThatTypesItsCharacter) {
  struct Case {
    double binding;
    int key;       // the key's own code (none for a sign key)
    int typing;    // the character whose key goes down
    bool steers;
  } cases[] = {
      {'A', 'A', 'a', true},
      {' ', rt::vk_space, ' ', true},
      {'\'', rt::vk_nokey, '\'', true},
      {'.', rt::vk_nokey, '.', true},
      {'+', rt::vk_nokey, '=', true},   // "+" is Shift and "=" on this layout
      {'*', rt::vk_nokey, '8', true},
      {'\'', rt::vk_right, 0, false},   // the right arrow shares the code of "'"
      {'.', rt::vk_delete, 0, false},   // Delete shares the code of "."
      {'^', rt::vk_nokey, '6', false},  // the unbound marker is no key, though "^" is on "6"
      {0, 'A', 'a', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    const int scan = c.typing ? in::default_scan(c.typing) : 0;
    in::key_down(c.key, scan);
    EXPECT_EQ(bound_key_pressed(c.binding), c.steers);
    EXPECT_EQ(bound_key_held(c.binding), c.steers);
    step();
    in::key_up(c.key, scan);
    EXPECT_EQ(bound_key_released(c.binding), c.steers);
    step();
  }
}

TEST_F(InputTest, ClicksTestTheInstancesOwnMaskVisibleOrNot) {
  frame_probe* button = rt::instance_create<frame_probe>(300, 200);
  button->sprite_index = rt::sprite_id("spr_upgrades_coin_2");
  ASSERT_GE(button->sprite_index, 0);
  int l = 0, t = 0, r = 0, b = 0;
  rt::sprite_mask_bbox(button->sprite_index, 0, l, t, r, b);
  const double ox = rt::sprite_get_xoffset(button->sprite_index);
  const double oy = rt::sprite_get_yoffset(button->sprite_index);
  const double cx = 300 - ox + (l + r) / 2.0, cy = 200 - oy + (t + b) / 2.0;  // inside
  for (bool visible : {true, false}) {
    button->visible = visible;
    in::mouse_move_gui(cx, cy);
    in::mouse_button(0, rt::mb_left, true);
    EXPECT_EQ(check_click(*button), 1);
    EXPECT_EQ(check_unclick(*button), 0);
    step();
    EXPECT_EQ(check_click(*button), 0);  // held
    in::mouse_button(0, rt::mb_left, false);
    EXPECT_EQ(check_unclick(*button), 1);
    step();
  }
  // Outside the mask, or another button.
  in::mouse_move_gui(300 - ox + r + 40, cy);
  in::mouse_button(0, rt::mb_left, true);
  EXPECT_EQ(check_click(*button), 0);
  step();
  in::mouse_button(0, rt::mb_left, false);
  step();
  in::mouse_move_gui(cx, cy);
  in::mouse_button(0, rt::mb_right, true);
  EXPECT_EQ(check_click(*button), 0);
  // An instance without a sprite has no mask.
  frame_probe* bare = rt::instance_create<frame_probe>(cx, cy);
  in::mouse_button(0, rt::mb_left, true);
  EXPECT_EQ(check_click(*bare), 0);
}

TEST_F(InputTest, ThePadTableFollowsTheGamesOwnNumbering) {
  const int table[15] = {kNoPadButton,    rt::gp_select, rt::gp_start, rt::gp_shoulderl,
                         rt::gp_shoulderr, rt::gp_shoulderrb, rt::gp_shoulderlb, rt::gp_padd,
                         rt::gp_padl,     rt::gp_padr,   rt::gp_padu,  rt::gp_face1,
                         rt::gp_face2,    rt::gp_face3,  rt::gp_face4};
  for (int n = 1; n <= 14; ++n) {
    EXPECT_EQ(gamepad_key(n), table[n]) << n;
    EXPECT_EQ(gamepad_button_number_of(table[n]), n);
  }
  for (int n : {0, -1, 15, 255}) EXPECT_EQ(gamepad_key(n), kNoPadButton) << n;
  // Scripts ("pad_press 5") use the same table.
  for (int n = 0; n <= 15; ++n) EXPECT_EQ(rt::pad_button_from_number(n), gamepad_key(n)) << n;
}

TEST_F(InputTest, ReverseSwapsTheTouchSidesAndSavesThem) {
  ASSERT_EQ(prof().tap_goleft, 1);
  key_reverse();
  EXPECT_EQ(prof().tap_goleft, 2);
  EXPECT_EQ(prof().tap_goright, 1);
  EXPECT_EQ(saved("settings", "tap_goleft", 0), 2);
  EXPECT_EQ(saved("settings", "tap_goright", 0), 1);
  key_reverse();
  EXPECT_EQ(saved("settings", "tap_goleft", 0), 1);
}

TEST_F(InputTest, PadChecksFireOnlyWithAnActivePad) {
  in::pad_connect(0, true);
  for (double active : {0.0, 1.0}) {
    SCOPED_TRACE(active);
    global.gamepad_active = active;
    for (int n = 1; n <= 14; ++n) {
      in::pad_button(0, gamepad_key(n), true);
      for (int m = 1; m <= 14; ++m)
        EXPECT_EQ(check_gpad_key(m), active == 1 && m == n ? 1 : 0) << n << " " << m;
      EXPECT_EQ(check_gpad_interact(), active == 1 && n == 11 ? 1 : 0);
      EXPECT_EQ(check_gpad_back(), active == 1 && n == 12 ? 1 : 0);
      EXPECT_EQ(check_gpad_key(0), 0);
      EXPECT_EQ(check_gpad_key(15), 0);
      step();
      EXPECT_EQ(check_gpad_key(n), 0);  // held
      in::pad_button(0, gamepad_key(n), false);
      step();
    }
  }
}

TEST_F(InputTest, PadGlyphsDrawTheirSpritesOnlyWithAnActivePad) {
  frame_probe* p = rt::instance_create<frame_probe>(0, 0);
  p->draw_gui_fn = [](frame_probe&) {
    rt::draw_set_alpha(0.5);
    for (int n = 0; n <= 15; ++n) draw_gpad_key(10 * n, 40, n);
    rt::draw_set_alpha(1);
  };
  auto glyphs = [] {
    std::vector<rt::DrawRecord> out;
    for (const auto& d : rt::draw_log())
      if (d.kind == rt::DrawRecord::Sprite && d.gui) out.push_back(d);
    return out;
  };
  global.gamepad_active = 0;
  step();
  EXPECT_TRUE(glyphs().empty());
  global.gamepad_active = 1;
  step();
  const auto g = glyphs();
  ASSERT_EQ(g.size(), 14u);  // 0 and 15 name no button
  for (int n = 1; n <= 14; ++n) {
    const auto& d = g[n - 1];
    EXPECT_EQ(d.asset, rt::sprite_id("spr_gamepad_" + std::to_string(n)));
    EXPECT_GE(d.asset, 0);
    EXPECT_EQ(d.frame, 0);
    EXPECT_EQ(d.x, 10 * n);
    EXPECT_EQ(d.y, 40);
    EXPECT_DOUBLE_EQ(d.alpha, 0.5);
  }
}

}  // namespace
}  // namespace game
