// Text entry: the windows that take typed text (text-entry hosts) and the keyboard each opens.
// A host keeps the text being typed, draws it, and opens a keyboard: the game's own carousel
// keyboard (options/spinpad_board.h) on Android and Windows Phone, the native keyboard
// (frame/options_services.h, ours over the runtime's text keyboard) everywhere else. When the
// keyboard closes, the host stores the text with keyb_text_save.
//   player_name_entry  the player-name window (the name and the hero's body), opened by the
//                      opening scene and by the leaderboard's submit; its OK is button_16
//   keyboard_platform  the key capture of the options' KEYBOARD view: one key for one action
// While a keyboard is open the global virtual_keyboard_active is 1 and the profile's
// keyboard_system says which one (1 the carousel, 2 the native keyboard).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// keyboard_system values.
constexpr double keyboard_none = 0;
constexpr double keyboard_carousel = 1;
constexpr double keyboard_native = 2;

// The keyboard a host opens on this system: the carousel on Android and Windows Phone, the
// native keyboard elsewhere.
double keyboard_for_system();

constexpr double kNameWindowDepth = -1500;  // in front of every window that can open it

#define PLAYER_NAME_ENTRY_FIELDS(F)                                                       \
  F(std::string, temporary_text, , {}) /* the name being typed, at most text_limit long */ \
  F(double, text_limit, , 15)                                                             \
  F(double, keyboard_type, , 1) /* text_entry_kind: the name */                           \
  F(double, marker_visible, , 1) /* the caret's blink phase */                            \
  F(double, intro, , 0) /* 1: opened by the opening scene */                              \
  F(double, gender_open, , 0) /* the profile's gender at the opening */                   \
  F(rt::InstId, btn_ok, , rt::noone)

struct player_name_entry : rt::Object<player_name_entry> {
  RT_FIELDS(PLAYER_NAME_ENTRY_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

  // Name box and figures (GUI pixels).
  double box_left() const;
  double box_top() const { return y + 100; }
  double box_right() const;
  double box_bottom() const { return y + 150; }
  double figure_x(int gender) const { return x + (gender == 0 ? -66 : 66); }
  double figure_y() const { return y + 282; }

 private:
  void open_keyboard();
  void close_keyboard();
  void take_text();
};

// The player-name window at (x, y); nullptr when it cannot be made.
player_name_entry* player_name_entry_open(double x, double y, int intro);

}  // namespace game
