// The options window: tabs and their saving of the volumes, the sliders, the language, the
// tutorial switch, the key capture and its bindings, Reverse, the credits links, and the reset
// confirmation (its mend: closing the options closes a confirmation left over them).
#include <gtest/gtest.h>

#include <string>

#include "campaign/hooks.h"
#include "frame/buttons.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/options_services.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"
#include "options/options.h"
#include "options/reset_window.h"
#include "options_fixture.h"

namespace game {
namespace {

// GUI points of the window on a 960 x 540 GUI: P = (292, 113).
constexpr double kPX = 292, kPY = 113;
double P_x(double a) { return kPX + a; }
double P_y(double b) { return kPY + b; }
double tab_y(int k) { return kPY + 67 * (k - 1) + 28; }
constexpr double kTabX = 197;
constexpr double kKeyBoxX = kPX + 328;
double key_box_y(int k) { return kPY + 143 + 71 * k - 25; }  // k 0 go left, 1 go right, 2 action

class OptionsTest : public OptionsRoomTest {
 protected:
  options& open() {
    hooks::open_options();
    step(8);  // the close button comes 7 frames after the window
    return *rt::find<options>();
  }
  options* win() { return rt::find<options>(); }
  void tab(int k) { g().click(kTabX, tab_y(k)); }
  void click_close() { g().click(806 + 44, 5 + 29 + 21); }
  // Presses at a panel point, drags through the others with the button held, releases.
  void drag(std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    std::pair<double, double> last{0, 0};
    for (const auto& p : points) {
      if (first) {
        g().mouse_press(P_x(p.first), P_y(p.second));
        first = false;
      } else {
        g().run("mouse_press " + std::to_string(P_x(p.first)) + " " + std::to_string(P_y(p.second)));
      }
      step();
      last = p;
    }
    g().mouse_release(P_x(last.first), P_y(last.second));
    step();
  }
  void capture(int action) { g().click(kKeyBoxX, key_box_y(action)); }
};

TEST_F(OptionsTest, OpeningHoldsTheMenusPopsInAndMakesItsCloseButtonSevenFramesLater) {
  hooks::open_options();
  options& o = *win();
  EXPECT_EQ(prof().pop_window_active, 1);
  EXPECT_EQ(o.section_id, options_tab_profile);
  EXPECT_EQ(o.x, 480);
  EXPECT_EQ(o.y, 540 / 2 - 241);
  step(6);
  EXPECT_EQ(rt::instance_number<button_11>(), 0);
  step(2);
  ASSERT_EQ(rt::instance_number<button_11>(), 1);
  const button_11& b = *rt::find<button_11>();
  EXPECT_EQ(b.btn_id, btn_close_options);
  EXPECT_EQ(b.x, o.x + 326);
  EXPECT_EQ(b.depth, o.depth - 1);
  EXPECT_TRUE(g().drew_text("OPTIONS"));
  EXPECT_TRUE(g().drew_text("PROFILE"));
  // The close button closes it and writes the volumes.
  prof().volume_music = 0.3;
  click_close();
  EXPECT_EQ(win(), nullptr);
  EXPECT_EQ(prof().pop_window_active, 0);
  EXPECT_EQ(saved("settings", "volume_music", -1), 0.3);
}

TEST_F(OptionsTest, TabsShowTheirPanelsAndEveryTabPressWritesTheVolumes) {
  options& o = open();
  prof().volume_sound = 0.4;
  tab(2);
  EXPECT_EQ(o.section_id, options_tab_settings);
  EXPECT_EQ(o.section_btn_on[1], 0);
  EXPECT_EQ(o.section_btn_on[2], 1);
  EXPECT_EQ(saved("settings", "volume_sound", -1), 0.4);
  step();
  EXPECT_TRUE(g().drew_text("Music"));
  tab(3);
  EXPECT_EQ(o.section_sub_id, controls_keyboard);
  g().click(P_x(232 + 50), P_y(40));  // MOUSE
  EXPECT_EQ(o.section_sub_id, controls_mouse);
  tab(3);  // the shown tab again: the view goes back to the keyboard
  EXPECT_EQ(o.section_sub_id, controls_keyboard);
  tab(4);
  EXPECT_EQ(o.section_id, options_tab_credits);
  g().click(P_x(50), P_y(40));
  EXPECT_EQ(rt::last_url_opened(), "https://social.ombrix.example/@kelmar-lead");
  g().click(P_x(300), P_y(300));
  EXPECT_EQ(rt::last_url_opened(), "https://ombrix.example/");
}

TEST_F(OptionsTest, OnATouchSystemTheControlsShowOnlyTheTouchSides) {
  global.os_config = platform_touch;
  options& o = open();
  tab(3);
  EXPECT_EQ(o.section_sub_id, controls_touch);
  g().click(P_x(100), P_y(40));  // where the view buttons stand on a desktop
  EXPECT_EQ(o.section_sub_id, controls_touch);
  step();
  EXPECT_FALSE(g().drew_text("KEYBOARD"));
  EXPECT_TRUE(g().drew_text("Left"));
  g().click(P_x(270), P_y(280));  // Reverse
  EXPECT_EQ(prof().tap_goleft, 2);
  EXPECT_EQ(saved("settings", "tap_goleft", 0), 2);
  step();
  EXPECT_TRUE(g().drew_text("Right"));
}

TEST_F(OptionsTest, TheSlidersGiveHundredthsAndOnePressMovesOneSlider) {
  open();
  tab(2);
  struct Case {
    double x;
    double volume;
  } cases[] = {{153, 0}, {451, 1}, {302, 0.5}, {140, 0}, {463, 1}, {183, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    drag({{c.x, 60}});
    EXPECT_DOUBLE_EQ(prof().volume_music, c.volume);
  }
  // A drag that leaves the band up keeps the value; past either end it gives 0 or 1 at any height.
  drag({{302, 60}, {400, 0}});
  EXPECT_DOUBLE_EQ(prof().volume_music, 0.5);
  drag({{302, 60}, {100, 300}});
  EXPECT_DOUBLE_EQ(prof().volume_music, 0);
  drag({{302, 60}, {480, -50}});
  EXPECT_DOUBLE_EQ(prof().volume_music, 1);
  // A press on the music slider never moves the effects slider, and the reverse.
  prof().volume_sound = 0.75;
  drag({{200, 60}, {300, 160}, {350, 170}});
  EXPECT_DOUBLE_EQ(prof().volume_sound, 0.75);
  drag({{302, 160}, {153, 60}});
  EXPECT_DOUBLE_EQ(prof().volume_sound, 0.5);
  // Where the bands overlap the music slider takes the press.
  drag({{451, 115}});
  EXPECT_DOUBLE_EQ(prof().volume_music, 1);
  EXPECT_DOUBLE_EQ(prof().volume_sound, 0.5);
  // The file has them only after a tab press or the closing.
  EXPECT_EQ(saved("settings", "volume_sound", -1), 0.75);  // as at the tab press
  click_close();
  EXPECT_EQ(saved("settings", "volume_sound", -1), 0.5);
  EXPECT_EQ(saved("settings", "volume_music", -1), 1);
}

TEST_F(OptionsTest, TheLanguageChangesEveryTextAtOnceAndIsWrittenEvenWhenAlreadyInUse) {
  open();
  tab(2);
  g().click(P_x(300), P_y(245));  // Espanol
  EXPECT_EQ(prof().language_id, 1);
  EXPECT_EQ(saved("settings", "language_id", -1), 1);
  step();
  EXPECT_TRUE(g().drew_text("OPCIONES"));
  EXPECT_TRUE(g().drew_text("Musica"));
  g().write_file("savedata.ini", "");
  g().click(P_x(300), P_y(245));
  EXPECT_EQ(saved("settings", "language_id", -1), 1);
  g().click(P_x(200), P_y(245));  // English
  EXPECT_EQ(prof().language_id, 0);
  step();
  EXPECT_TRUE(g().drew_text("OPTIONS"));
}

TEST_F(OptionsTest, TheTutorialSwitchMarksAllFourDialogsPlayedOrArmsThemAgain) {
  open();
  const auto flags = [&](double v) {
    for (const char* key : {"tutorial_win", "tutorial_fail", "tutorial_landed", "tutorial_habitat"})
      EXPECT_EQ(saved("progression", key, -1), v) << key;
    EXPECT_EQ(prof().tutorial_win + prof().tutorial_fail + prof().tutorial_landed +
                  prof().tutorial_habitat,
              4 * v);
  };
  g().click(P_x(166), P_y(104));
  EXPECT_EQ(prof().tutorial_mode, 0);
  EXPECT_EQ(saved("settings", "tutorial_mode", -1), 0);
  flags(1);
  g().click(P_x(166), P_y(104));
  EXPECT_EQ(prof().tutorial_mode, 1);
  EXPECT_EQ(saved("settings", "tutorial_mode", -1), 1);
  flags(0);
}

TEST_F(OptionsTest, ACaptureTakesTheFirstValidKeyAndMovesItFromTheActionThatHadIt) {
  options& o = open();
  tab(3);
  capture(1);  // go right
  ASSERT_EQ(rt::instance_number<keyboard_platform>(), 1);
  const keyboard_platform& cap = *rt::find<keyboard_platform>();
  EXPECT_EQ(cap.keyboard_type, 3);
  EXPECT_EQ(cap.text_x, kKeyBoxX);
  EXPECT_EQ(cap.text_y, P_y(214));
  EXPECT_EQ(global.virtual_keyboard_active, 1);
  EXPECT_EQ(cap.temporary_text, "D");
  step();
  EXPECT_FALSE(g().drew_text("D"));  // the caret stands in its place
  EXPECT_TRUE(g().drew_text("A"));
  // While capturing: tabs and the other boxes do nothing, the close button only sounds.
  tab(1);
  EXPECT_EQ(o.section_id, options_tab_controls);
  capture(0);
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 1);
  click_close();
  EXPECT_NE(win(), nullptr);
  // An invalid key is ignored; "a" is bound as "A" and takes it from go left.
  g().type("!");
  g().type("#");
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 1);
  g().type("a");
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 0);
  EXPECT_EQ(global.virtual_keyboard_active, 0);
  EXPECT_EQ(prof().keyboard_system, 0);
  EXPECT_EQ(prof().keyb_goright, 'A');
  EXPECT_EQ(prof().keyb_goleft, '^');
  EXPECT_EQ(prof().keyb_interact, 'E');
  EXPECT_EQ(saved_text("settings", "keyb_goright"), "A");
  EXPECT_EQ(saved_text("settings", "keyb_goleft"), "^");
  step();
  EXPECT_TRUE(g().drew_text("^"));
  // After the next room start the options still show them.
  rt::room_restart();
  step();
  EXPECT_EQ(prof().keyb_goleft, '^');
  EXPECT_EQ(prof().keyb_goright, 'A');
}

TEST_F(OptionsTest, ReturnOrHidingStoresTheOldKeyAndASpaceIsBoundAsABlank) {
  open();
  tab(3);
  // Return before any key: the old key again; an unbound action stays unbound.
  prof().keyb_goleft = '^';
  capture(0);
  g().tap("enter");
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 0);
  EXPECT_EQ(saved_text("settings", "keyb_goleft"), "^");
  // Esc puts the keyboard away: the old key again, and the options stay open.
  capture(2);
  g().tap("esc");
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 0);
  EXPECT_EQ(saved_text("settings", "keyb_interact"), "E");
  EXPECT_NE(win(), nullptr);
  // A blank.
  capture(2);
  g().type(" ");
  EXPECT_EQ(prof().keyb_interact, ' ');
  EXPECT_EQ(saved_text("settings", "keyb_interact"), " ");
  step();
  EXPECT_TRUE(g().drew_text("Space"));
  // The key both others hold unbinds both.
  prof().keyb_goleft = 'Q';
  prof().keyb_goright = 'Q';
  capture(2);
  g().type("q");
  EXPECT_EQ(prof().keyb_interact, 'Q');
  EXPECT_EQ(prof().keyb_goleft, '^');
  EXPECT_EQ(prof().keyb_goright, '^');
}

TEST_F(OptionsTest, TheViewButtonsAndReverseStillWorkWhileAKeyIsCaptured) {
  options& o = open();
  tab(3);
  capture(0);
  g().click(P_x(300), P_y(40));
  EXPECT_EQ(o.section_sub_id, controls_mouse);
  step();
  EXPECT_TRUE(g().drew_text("Go Left"));
  g().click(P_x(270), P_y(290));
  EXPECT_EQ(prof().tap_goleft, 2);
  EXPECT_EQ(prof().tap_goright, 1);
  step();
  EXPECT_TRUE(g().drew_text("Go Right"));
  g().tap("enter");
  EXPECT_EQ(rt::instance_number<keyboard_platform>(), 0);
}

TEST_F(OptionsTest, TheResetConfirmationHoldsTheTabsAndBackReturnsToProfile) {
  options& o = open();
  g().click(P_x(140), P_y(230));
  ASSERT_EQ(rt::instance_number<reset_window>(), 1);
  EXPECT_EQ(o.section_id, options_tab_none);
  EXPECT_EQ(rt::find<reset_window>()->depth, o.depth - 1);
  step();
  EXPECT_TRUE(g().drew_text("This will reset your progress"));
  EXPECT_FALSE(g().drew_text("Tutorial:"));  // the panel is empty
  tab(2);
  EXPECT_EQ(o.section_id, options_tab_none);
  g().click(376, 300);  // Back
  EXPECT_EQ(rt::instance_number<reset_window>(), 0);
  EXPECT_EQ(o.section_id, options_tab_profile);
  tab(2);
  EXPECT_EQ(o.section_id, options_tab_settings);
}

TEST_F(OptionsTest, ClosingTheOptionsNeverLeavesTheConfirmationOverALiveMenu) {
  struct Case {
    const char* how;
  } cases[] = {{"esc"}, {"backspace"}, {"pad"}, {"close button"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    open();
    g().click(P_x(140), P_y(230));
    ASSERT_EQ(rt::instance_number<reset_window>(), 1);
    const std::string how = c.how;
    if (how == "esc" || how == "backspace") {
      g().tap(how);
    } else if (how == "pad") {
      g().pad_connect();
      global.gamepad_active = 1;
      g().pad_press(12);
      step();
      g().pad_release(12);
      step();
    } else {
      click_close();
    }
    EXPECT_EQ(rt::instance_number<reset_window>(), 0);
    EXPECT_EQ(rt::instance_number<options>(), 0);
    EXPECT_EQ(rt::instance_number<button_11>(), 0);
    EXPECT_EQ(prof().pop_window_active, 0);
    global.gamepad_active = 0;
  }
}

TEST_F(OptionsTest, ResetWipesTheProgressAndRestartsTheGameOnDefaults) {
  // A profile with progress and settings of its own.
  keyb_text_save(text_entry_name, "Kel");
  keyb_text_save(text_entry_goleft, "Q");
  update_wallet(5000);
  language_text(prof(), 1, 1);
  prof().volume_music = 0.3;
  options_close();
  open();
  g().click(P_x(140), P_y(230));
  g().mouse_press(584, 300);  // Reset
  step();
  EXPECT_TRUE(g().played("sound_button_press"));
  g().mouse_release(584, 300);
  step();
  EXPECT_EQ(prof().soul_points, 0);
  EXPECT_EQ(prof().tutorial_mode, 1);
  EXPECT_EQ(fc().fade_action, fade_restart_game);
  EXPECT_EQ(saved_text("settings", "player_name"), "");
  g().click(376, 300);  // Back during the fade: the restart still comes
  EXPECT_EQ(rt::instance_number<reset_window>(), 0);
  for (int k = 0; k < 120 && rt::room_name() != "room_logo"; ++k) step();
  ASSERT_EQ(rt::room_name(), "room_logo");
  step(2);
  EXPECT_EQ(prof().player_name, "");
  EXPECT_EQ(prof().soul_points, 200);
  EXPECT_EQ(prof().tutorial_mode, 1);
  EXPECT_EQ(global.game_progression_step, 1);
  EXPECT_EQ(prof().volume_music, 0.3);
  EXPECT_EQ(prof().language_id, 1);
  EXPECT_EQ(prof().keyb_goleft, 'Q');
}

}  // namespace
}  // namespace game
