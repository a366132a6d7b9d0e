// The button family: the close button of the pop-up windows by btn_id, the name window's OK, the
// touch pause button and the pause menu's home, restart, resume and quit.
#include <string>

#include "frame/fade_ctrl.h"
#include "frame/save_file.h"
#include "test_pause_fixture.h"

namespace game::test {
namespace {

// Fixture for tests that send mouse, key and pad input through the harness, step frames, and then
// check which instances are left, the shared flags and the text of the save file. Clicks are given
// in GUI coordinates, so the helpers convert from an instance's mask. Instances that a click may
// destroy are followed by id, not by pointer.
class ButtonsTest : public PauseTest {
 protected:
  // The middle of an instance's mask on the GUI (the view only moves vertically).
  static double gui_x(const rt::Instance& i) { return (i.bbox_left() + i.bbox_right()) / 2; }
  // The mask is in room coordinates, so the view's top is subtracted to get the GUI position. With
  // the view at 100, a mask centred at 155 is clicked at 55.
  static double gui_y(const rt::Instance& i) {
    return (i.bbox_top() + i.bbox_bottom()) / 2 - rt::view().y;
  }
  void click_on(const rt::Instance& i) { g().click(gui_x(i), gui_y(i)); }

  // Inside a habitat neither the run nor the overlay answers Esc or Backspace: the windows have
  // them to themselves.
  void in_habitat() {
    // The run has to exist before its controller's fields can be set, and the closing step lets
    // the other instances see the new state.
    start_run();
    gm()->status_gameplay = 3;
    gm()->building_inside_id = 1;
    g().step(1);
  }
  // The pause menu's buttons and the touch button share one type and differ in btn_type. The
  // result is null when no such button exists, so callers assert on it first.
  static button_pause* menu_button(int kind) {
    for (button_pause* b : rt::all<button_pause>())
      if (b->btn_type == kind) return b;
    return nullptr;
  }
  std::string saved_text() { return g().file(); }
};

// ---- the close button ----

TEST_F(ButtonsTest, CloseButtonClosesItsWindowOnlyWhenTheWindowMayClose) {
  enum Trigger { click, esc_key, backspace, pad_back };
  // Each row sets the flags that may hold a window open: the keyboard for the options, the name
  // pop-up for the leaderboards, readiness for the services, and both readiness and an idle wheel
  // for the wheel window.
  struct Case {
    const char* what;
    int btn_id;
    Trigger trigger;
    double keyboard_open, name_pop, window_ready, wheel_status;
    bool closes;
  } cases[] = {
      {"options by click", btn_close_options, click, 0, 0, 0, 0, true},
      {"options with the keyboard up", btn_close_options, esc_key, 1, 0, 0, 0, false},
      {"leaderboards by Backspace", btn_close_leaderboards, backspace, 0, 0, 0, 0, true},
      {"leaderboards under the name pop-up", btn_close_leaderboards, esc_key, 0, 1, 0, 0, false},
      {"services by pad back", btn_close_habitat, pad_back, 0, 0, 1, 0, true},
      {"services still being built", btn_close_habitat, esc_key, 0, 0, 0, 0, false},
      {"wheel idle by Esc", btn_close_wheel, esc_key, 0, 0, 1, 0, true},
      {"wheel idle by Backspace", btn_close_wheel, backspace, 0, 0, 1, 0, true},
      {"wheel spinning", btn_close_wheel, esc_key, 0, 0, 1, 1, false},
      {"wheel not ready", btn_close_wheel, esc_key, 0, 0, 0, 0, false},
  };
  g().pad_connect();
  in_habitat();
  for (const Case& c : cases) {
    global.virtual_keyboard_active = c.keyboard_open;
    global.player_name_pop = c.name_pop;
    prof()->hab_window_ready = c.window_ready;
    prof()->pop_window_active = 1;
    rt::Instance* wheel = nullptr;
    rt::InstId wheel_id = rt::noone;
    if (c.btn_id == btn_close_wheel) {  // the overlay opens the wheel window
      request(1, pause_wheel);
      wheel = first_named("window");
      ASSERT_NE(wheel, nullptr);
      wheel_id = wheel->id();
      ASSERT_TRUE(rt::field_set("window.marker_status", std::to_string(c.wheel_status)));
      // Written again because the wheel window was opened in between; the case's value must hold
      // when the button is pressed.
      prof()->hab_window_ready = c.window_ready;
    }
    auto* b = rt::instance_create<button_11>(300, 200);
    b->btn_id = c.btn_id;
    const rt::InstId id = b->id();
    // Taken before the input, since the button may be gone by the time the mouse is released.
    const double bx = gui_x(*b), by = gui_y(*b);
    // Press and release each get a frame of their own, so the button sees two separate edges.
    auto trigger = [&](bool down) {
      switch (c.trigger) {
        case click: down ? g().mouse_press(bx, by) : g().mouse_release(bx, by); break;
        case esc_key: down ? g().press("esc") : g().release("esc"); break;
        case backspace: down ? g().press("backspace") : g().release("backspace"); break;
        case pad_back: down ? g().pad_press(12) : g().pad_release(12); break;
      }
      g().step(1);
    };
    trigger(true);
    // The click sound comes in the frame of the press in every case, including those where the
    // window then stays open.
    EXPECT_TRUE(g().played("sound_button_press")) << c.what;
    trigger(false);
    // One comparison covers both outcomes: the button must be gone exactly when the case says the
    // window closes.
    EXPECT_EQ(rt::instance_by_id(id) == nullptr, c.closes) << c.what;
    if (c.closes && c.btn_id <= btn_close_leaderboards) {
      EXPECT_EQ(prof()->pop_window_active, 0) << c.what;
    }
    if (c.btn_id == btn_close_wheel) {
      EXPECT_EQ(rt::instance_by_id(wheel_id) == nullptr, c.closes) << c.what;
      EXPECT_EQ(overlay().pause_active, c.closes ? 0 : 1) << c.what;  // the wheel's pause ends
      // A refused close leaves the window and its pause in place. Both are removed here so that
      // the next case starts unpaused.
      if (!c.closes) {
        rt::instance_destroy(rt::instance_by_id(wheel_id));
        request(0, pause_wheel);
      }
    }
    // Looked up again by id because the button is already gone in the closing cases.
    rt::instance_destroy(rt::instance_by_id(id));
    g().step(2);
  }
  global.virtual_keyboard_active = 0;
  global.player_name_pop = 0;
}

TEST_F(ButtonsTest, ClosingTheOptionsSavesTheVolumes) {
  in_habitat();
  prof()->volume_music = 0.33;
  prof()->volume_sound = 0.61;
  // No options window is created: the button alone has to save the volumes when it closes.
  rt::instance_create<button_11>(300, 200)->btn_id = btn_close_options;
  g().tap("esc");
  EXPECT_EQ(g().count("button_11"), 0);
  // Searches the raw file text, so the check does not depend on the profile values still in
  // memory.
  EXPECT_NE(saved_text().find("volume_music=0.33"), std::string::npos);
  EXPECT_NE(saved_text().find("volume_sound=0.61"), std::string::npos);
}

TEST_F(ButtonsTest, CloseButtonShowsItsHintsAndFollowsTheWheelsFade) {
  g().pad_connect();
  in_habitat();
  rt::Instance* wheel = rt::instance_create("window", 0, 0);
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(rt::field_set("window.win_id", "3"));
  // 0.25 is exact in binary, so the drawn alpha can be compared without a tolerance.
  ASSERT_TRUE(rt::field_set("window.alpha_all", "0.25"));
  auto* b = rt::instance_create<button_11>(300, 200);
  b->btn_id = btn_close_wheel;
  g().step(1);
  const rt::DrawRecord* hint = text_drawn("[ Esc ]");
  ASSERT_NE(hint, nullptr);
  // Relative to the button at 300, 200, the key hint is 44 right and 45 down, and the pad glyph
  // below is 44 right and 10 up.
  EXPECT_EQ(hint->x, 344);
  EXPECT_EQ(hint->y, 245);
  // The flags prove that both sprites were drawn at all; without them an empty log would pass the
  // loop.
  bool button = false, glyph = false;
  for (const auto& r : rt::draw_log()) {
    if (r.kind != rt::DrawRecord::Sprite) continue;
    if (r.asset == rt::sprite_id("spr_button_11")) {
      button = true;
      EXPECT_EQ(r.alpha, 0.25);
    }
    if (r.asset == rt::sprite_id("spr_gamepad_12")) {
      glyph = true;
      EXPECT_EQ(r.x, 344);
      EXPECT_EQ(r.y, 190);
    }
  }
  EXPECT_TRUE(button);
  EXPECT_TRUE(glyph);
  rt::instance_destroy(b);
  rt::instance_destroy(wheel);
}

// ---- the name window's OK ----

TEST_F(ButtonsTest, OkSavesTheNameAsTypedAndClosesTheNameWindow) {
  // An empty name and one with outer spaces show that the text is neither replaced by a default
  // nor trimmed.
  for (const std::string& typed : {std::string(""), std::string("  Ann ")}) {
    in_habitat();
    rt::Instance* win = rt::instance_create("player_name_entry", 480, 30);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(rt::field_set("player_name_entry.temporary_text", typed));
    // Differs from both typed names, so a close that saved nothing would be noticed.
    prof()->player_name = "old";
    prof()->pop_window_active = 1;
    global.player_name_pop = 1;
    gm()->name_window_active = 1;
    auto* ok = rt::find<button_16>();  // the window's own
    ASSERT_NE(ok, nullptr);
    // Hidden and deaf while a text keyboard is open.
    global.virtual_keyboard_active = 1;
    click_on(*ok);
    EXPECT_FALSE(ok->visible);
    EXPECT_EQ(g().count("button_16"), 1);
    global.virtual_keyboard_active = 0;
    // The button needs a frame to notice that the keyboard has closed before it takes a click
    // again.
    g().step(1);
    click_on(*ok);
    EXPECT_EQ(g().count("button_16"), 0) << typed;
    EXPECT_EQ(g().count("player_name_entry"), 0) << typed;
    EXPECT_EQ(prof()->player_name, typed);
    // The name is quoted in the file, which keeps its outer spaces: the second round looks for
    // player_name="  Ann ".
    EXPECT_NE(saved_text().find("player_name=\"" + typed + "\""), std::string::npos) << typed;
    EXPECT_EQ(global.player_name_pop, 0);
    EXPECT_EQ(gm()->name_window_active, 0);
    EXPECT_EQ(prof()->pop_window_active, 0);
    EXPECT_TRUE(g().played("sound_button_press"));
  }
}

// ---- the pause buttons ----

TEST_F(ButtonsTest, TouchPauseButtonShowsOnlyInARunAndPausesAtEveryPress) {
  start_run(rt::os_android);
  ASSERT_EQ(g().count("button_pause"), 1);
  button_pause* b = menu_button(btn_kind_touch_pause);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->btn_x, 20);
  EXPECT_EQ(b->btn_y, 55);
  // btn_y is the place on the screen while y is in the room, so y has to include the view's
  // offset.
  EXPECT_EQ(b->y, rt::view().y + 55);
  EXPECT_TRUE(b->visible);
  EXPECT_EQ(b->sprite_index, rt::sprite_id("spr_button_pause"));

  // The button shows at status 2 outside and at status 3 inside a building, and is hidden at 0 and
  // 5.
  struct Case {
    int status, inside;
    bool shows;
  } cases[] = {{0, 0, false}, {2, 0, true}, {3, 1, true}, {5, 0, false}};
  for (const Case& c : cases) {
    gm()->status_gameplay = c.status;
    gm()->building_inside_id = c.inside;
    g().step(1);
    EXPECT_EQ(b->visible, c.shows) << c.status;
  }
  gm()->status_gameplay = 2;
  gm()->building_inside_id = 0;
  g().step(1);

  // The second round proves that the button comes back usable after a resume.
  for (int press = 0; press < 2; ++press) {
    click_on(*b);
    g().step(1);
    ASSERT_EQ(overlay().pause_active, 1) << press;
    EXPECT_EQ(g().sprites_drawn("spr_button_pause"), 0);  // frozen with the run
    button_pause* resume = menu_button(btn_kind_resume);
    ASSERT_NE(resume, nullptr);
    click_on(*resume);
    g().step(1);
    EXPECT_EQ(overlay().pause_active, 0) << press;
    EXPECT_EQ(g().sprites_drawn("spr_button_pause"), 1);
  }
}

TEST_F(ButtonsTest, NoTouchPauseButtonOnTheDesktop) {
  start_run(rt::os_windows);
  EXPECT_EQ(g().count("button_pause"), 0);
}

TEST_F(ButtonsTest, HomeRestartsThePlanetRoom) {
  // Cleared first, so the 1 checked after the click can only have been set since then.
  global.game_restarted = 0;
  start_run();
  esc();
  ASSERT_EQ(overlay().pause_active, 1);
  button_pause* b = menu_button(btn_kind_home);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->sprite_index, rt::sprite_id("btn_home"));
  click_on(*b);
  EXPECT_EQ(global.game_restarted, 1);
  fade_ctrl* f = rt::find<fade_ctrl>();
  ASSERT_NE(f, nullptr);  // brought back for the pause menu, so that it can fade out
  EXPECT_EQ(f->fade_action, fade_restart_room);
  EXPECT_EQ(f->fade_active, 1);
  // The room restarts only once the fade has covered the screen, so the test waits for the new run
  // state, for at most 60 frames.
  ASSERT_TRUE(g().step_until("game_main.status_gameplay", "0", 60));
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_EQ(menu_button(btn_kind_home), nullptr);
  EXPECT_EQ(global.planet_landed, 1);  // the planet room opens with its hub menu
}

TEST_F(ButtonsTest, RestartFiresFromPadFaceFourWithoutThePointer) {
  g().pad_connect();
  start_run();
  ASSERT_EQ(global.gamepad_active, 1);
  esc();
  button_pause* b = menu_button(btn_kind_restart);
  ASSERT_NE(b, nullptr);
  // Draws a frame with the menu open, so that the log holds the button and its glyph.
  g().step(1);
  bool glyph = false;
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == rt::sprite_id("spr_gamepad_14")) {
      glyph = true;
      EXPECT_EQ(r.x, b->x + 100);
      EXPECT_EQ(r.y, b->y);
    }
  EXPECT_TRUE(glyph);
  EXPECT_EQ(b->sprite_index, rt::sprite_id("spr_btn_restart"));
  global.game_restarted = 0;
  // The mouse is never moved onto the button, so the pad press alone must trigger it.
  g().pad_press(14);
  g().step(1);
  EXPECT_EQ(global.game_restarted, 1);
  // Restart uses the same fade action as the home button.
  EXPECT_EQ(rt::find<fade_ctrl>()->fade_action, fade_restart_room);
  ASSERT_TRUE(g().step_until("game_main.status_gameplay", "0", 60));
  EXPECT_EQ(overlay().pause_active, 0);
}

TEST_F(ButtonsTest, ResumeClosesTheMenuAndQuitEndsTheGame) {
  start_run();
  esc();
  button_pause* resume = menu_button(btn_kind_resume);
  ASSERT_NE(resume, nullptr);
  EXPECT_EQ(resume->sprite_index, rt::sprite_id("spr_btn_resume"));
  click_on(*resume);
  g().step(1);
  EXPECT_EQ(overlay().pause_active, 0);

  // The resume above closed the menu, so it is opened again to get a quit button.
  esc();
  button_quit* quit = rt::find<button_quit>();
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(rt::game_end_requested());
  click_on(*quit);
  EXPECT_TRUE(rt::game_end_requested());
}

TEST_F(ButtonsTest, ButtonsShowTheFrameOfTheLanguage) {
  start_run();
  // Set before the menu opens, so the buttons are created with the language already chosen.
  prof()->language_id = 1;
  esc();
  g().step(1);
  for (button_pause* b : rt::all<button_pause>()) EXPECT_EQ(b->image_index, 1) << b->btn_type;
  EXPECT_EQ(rt::find<button_quit>()->image_index, 1);
}

}  // namespace
}  // namespace game::test
