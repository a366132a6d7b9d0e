// The options window `options`: four tabs on the left and the chosen tab's panel to their right.
//   PROFILE   the play time, the tutorial switch, and Reset (the reset confirmation, reset_window)
//   SETTINGS  the music and effects sliders, the language, the fullscreen hint
//   CONTROLS  the keyboard's key boxes (a press captures a new key: keyboard_platform), the mouse
//             sides with Reverse, the gamepad's layout, the touch sides with Reverse
//   CREDITS   the credits, the maker's logo and five links
// While it is open the profile's pop_window_active is 1; it closes only through its close button
// (button_11 with btn_id 1), which also closes a reset confirmation left open over it. The
// volumes reach the save file at every tab press and when it closes (options_close); the
// language, the tutorial, the keys and the sides at once.
//
// Every position is in GUI pixels, fixed to the screen (not to the window's own position). The
// panel's origin P is (options_section_sub_x, 113).
#pragma once

#include "platform/rt.h"

namespace game {

// options_tab: the shown tab (0 none while the reset confirmation is open).
enum OptionsTab {
  options_tab_none = 0,
  options_tab_profile = 1,
  options_tab_settings = 2,
  options_tab_controls = 3,
  options_tab_credits = 4,
};
// controls_view: the CONTROLS tab's view.
enum ControlsView {
  controls_keyboard = 0,
  controls_mouse = 1,
  controls_gamepad = 2,
  controls_touch = 3,
};

constexpr double kOptionsPanelY = 113;

#define OPTIONS_FIELDS(F)                                                                  \
  F(double, section_id, , options_tab_profile)                                             \
  F(double, section_btn_on, [5], {0, 1, 0, 0, 0}) /* [1..4]: the tab drawn selected */      \
  F(double, section_sub_id, , controls_keyboard)                                           \
  F(double, music_changing, , 0) /* the slider the current press drags */                   \
  F(double, sound_changing, , 0)                                                           \
  F(rt::InstId, reset_inst, , rt::noone)                                                   \
  F(rt::InstId, keyboard_platform, , rt::noone)                                            \
  F(rt::InstId, btn_exit, , rt::noone)                                                     \
  F(double, options_section_x, , 0) /* the tab column's left edge: gui_w / 2 - 373 */      \
  F(double, options_section_y, , kOptionsPanelY)                                           \
  F(double, options_section_sub_x, , 0) /* the panel's left edge: options_section_x + 185 */

struct options : rt::Object<options> {
  RT_FIELDS(OPTIONS_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  // P + (a, b)
  double px(double a) const { return options_section_sub_x + a; }
  double py(double b) const { return kOptionsPanelY + b; }

 private:
  void press_tabs();
  void press_profile();
  void press_settings();
  void press_controls();
  void press_credits();
  void hold_sliders();
  bool in_panel(double a1, double a2, double b1, double b2) const;  // the pointer in P + (a1..a2, b1..b2)
  void draw_tabs();
  void draw_profile();
  void draw_settings();
  void draw_controls();
  void draw_credits();
};

// Opens the window one depth step in front of the screen it was opened from and sets the
// profile's pop_window_active.
void options_win();

}  // namespace game
