// The player-name window over the desktop keyboard: the name box opens the keyboard, typing
// reaches the box (cut at 15 characters), Return or the player's hiding stores the name, OK
// stores it again and closes; the bodies pick the gender; a hostile name stays one value.
#include <gtest/gtest.h>

#include <string>

#include "frame/buttons.h"
#include "frame/delay.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/options_services.h"
#include "options/keyboard_platform.h"
#include "options_fixture.h"

namespace game {
namespace {

class NameEntryTest : public OptionsRoomTest {
 protected:
  player_name_entry& open(int intro = 0) {
    hooks::open_name_entry(global.gui_w / 2, 30, intro);
    step();
    return *rt::find<player_name_entry>();
  }
  void click_box() { g().click(global.gui_w / 2, 30 + 125); }
  void click_ok() { g().click(global.gui_w / 2, 30 + 364 + 25); }
  void click_body(int gender) { g().click(global.gui_w / 2 + (gender ? 66 : -66), 30 + 282 - 40); }
  bool keyboard_up() { return global.virtual_keyboard_active == 1; }
};

TEST_F(NameEntryTest, ANameTypedOnTheKeyboardIsCutAtFifteenStoredOnReturnAndAgainByOk) {
  prof().player_name = "Old";
  player_name_entry& w = open();
  EXPECT_EQ(w.temporary_text, "Old");
  EXPECT_EQ(native_keyboard_get_text(), "Old");  // handed to the keyboard at the opening
  EXPECT_TRUE(g().drew_text("Old"));
  click_box();
  ASSERT_TRUE(keyboard_up());
  EXPECT_EQ(prof().keyboard_system, keyboard_native);
  EXPECT_EQ(prof().keyboard_parent, static_cast<double>(w.id()));
  EXPECT_FALSE(rt::find<button_16>()->visible);  // OK hides while typing
  g().tap("backspace");
  g().tap("backspace");
  g().tap("backspace");
  g().type("Kel Kelmar of Zodevo");  // 20 characters
  EXPECT_EQ(w.temporary_text, "Kel Kelmar of Z");
  EXPECT_EQ(native_keyboard_get_text(), "Kel Kelmar of Z");  // handed back cut
  EXPECT_TRUE(g().drew_text("Kel Kelmar of Z"));
  EXPECT_EQ(saved_text("settings", "player_name"), "<none>");
  g().tap("enter");
  EXPECT_FALSE(keyboard_up());
  EXPECT_FALSE(rt::text_input_shown());
  EXPECT_EQ(prof().keyboard_system, keyboard_none);
  EXPECT_EQ(saved_text("settings", "player_name"), "Kel Kelmar of Z");
  EXPECT_EQ(prof().player_name, "Kel Kelmar of Z");
  step();
  ASSERT_TRUE(rt::find<button_16>()->visible);
  global.player_name_pop = 1;
  prof().pop_window_active = 1;
  click_ok();
  EXPECT_EQ(rt::find<player_name_entry>(), nullptr);
  EXPECT_EQ(rt::find<button_16>(), nullptr);
  EXPECT_EQ(global.player_name_pop, 0);
  EXPECT_EQ(prof().pop_window_active, 0);
  // The next room start shows the name saved.
  rt::room_restart();
  step();
  EXPECT_EQ(prof().player_name, "Kel Kelmar of Z");
}

TEST_F(NameEntryTest, HidingTheKeyboardStoresTheNameAndOkStoresAnEmptyOne) {
  player_name_entry& w = open();
  click_box();
  g().type("Ana");
  g().tap("esc");  // the player puts the keyboard away
  EXPECT_FALSE(keyboard_up());
  EXPECT_EQ(saved_text("settings", "player_name"), "Ana");
  EXPECT_EQ(rt::find<player_name_entry>(), &w);  // Esc does not close the window
  click_box();
  ASSERT_TRUE(keyboard_up());
  EXPECT_EQ(native_keyboard_get_text(), "Ana");
  for (int k = 0; k < 3; ++k) g().tap("backspace");
  EXPECT_EQ(w.temporary_text, "");
  g().tap("enter");
  EXPECT_EQ(saved_text("settings", "player_name"), "");
  step();
  EXPECT_TRUE(g().drew_text(prof().lang_text_line[7][11]));  // the placeholder
  click_ok();
  EXPECT_EQ(saved_text("settings", "player_name"), "");
  EXPECT_EQ(hooks::name_entry_text(), std::nullopt);
}

TEST_F(NameEntryTest, ABodyPicksTheGenderWhichIsSavedOnceWhenItChanged) {
  ASSERT_EQ(prof().gender, 0);
  open();
  click_body(1);
  EXPECT_EQ(prof().gender, 1);
  EXPECT_EQ(prof().astro_suit_sprite[1][1], 17);  // the suit table of the second body
  EXPECT_FALSE(saved_has("settings", "gender"));  // only when the window closes
  click_box();  // while typing, a body does nothing
  click_body(0);
  EXPECT_EQ(prof().gender, 1);
  g().tap("enter");
  step();
  click_ok();
  EXPECT_EQ(saved_text("settings", "gender"), "1");

  // The body already worn writes nothing.
  g().set("settings.gender", 1.0);
  open();
  click_body(1);
  click_body(0);
  click_body(1);
  g().write_file("savedata.ini", "");
  click_ok();
  EXPECT_FALSE(saved_has("settings", "gender"));
}

TEST_F(NameEntryTest, TheOpeningsWindowLeadsToTheWakeUpDialogASecondAfterOk) {
  open(1);
  click_ok();
  ASSERT_EQ(rt::instance_number<delay_timer>(), 1);
  EXPECT_EQ(rt::find<delay_timer>()->action_id, delay_wake_dialog);
  EXPECT_EQ(rt::find<delay_timer>()->time_delay, rt::kRoomSpeed);
  step(rt::kRoomSpeed + 2);
  EXPECT_EQ(rt::instance_number<delay_timer>(), 0);
  // A window of the leaderboard (intro 0) leads nowhere.
  open(0);
  click_ok();
  EXPECT_EQ(rt::instance_number<delay_timer>(), 0);
}

TEST_F(NameEntryTest, AHostileNameStaysOneValueOfTheSaveFile) {
  open();
  click_box();
  // Control characters are refused by the keyboard; quotes, brackets and signs are kept, and
  // the store escapes them: the wallet's key in the name's own section stays the name's text.
  g().type("\"\nsoul_points=9\r\n\x01");
  EXPECT_EQ(rt::find<player_name_entry>()->temporary_text, "\"soul_points=9");
  g().tap("enter");
  step();
  click_ok();
  const std::string file = g().file();
  EXPECT_EQ(file.find("\nsoul_points=9"), std::string::npos) << file;
  rt::room_restart();
  step();
  EXPECT_EQ(prof().player_name, "\"soul_points=9");
  EXPECT_EQ(prof().soul_points, 200);
}

TEST_F(NameEntryTest, AWindowThatLeavesWithItsRoomPutsItsKeyboardAway) {
  open();
  click_box();
  g().type("Ana");
  ASSERT_TRUE(rt::text_input_shown());
  rt::room_restart();
  step();
  EXPECT_FALSE(rt::text_input_shown());
  EXPECT_EQ(global.virtual_keyboard_active, 0);
  g().tap("esc");  // the game's Esc again
  EXPECT_EQ(saved_text("settings", "player_name"), "<none>");  // nothing was finished
}

}  // namespace
}  // namespace game
