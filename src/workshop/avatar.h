// The avatar window `avatar`: the hero's body and the player's name. The two bodies stand side by
// side, the chosen one in brackets; a release on a body chooses it (the gender, which picks the
// body, details and suit pictures the hero is drawn with everywhere) and saves it when the window
// closes, if it changed. The name box opens a keyboard (a name host of the text entry): the name
// is stored whenever that keyboard closes. The hub closes the window, never while a keyboard is
// open.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

#define AVATAR_FIELDS(F)                                                  \
  F(std::string, temporary_text, , {}) /* the name being typed */         \
  F(double, text_limit, , 15)                                             \
  F(double, keyboard_type, , 1)  /* text_entry_kind: the player's name */ \
  F(double, marker_visible, , 1) /* the caret's blink phase */            \
  F(double, origin_gender, , 0)  /* the gender when the window opened */

// The avatar window's alarm: the caret's blink.
constexpr int avatar_alarm_caret = 1;

struct avatar : rt::Object<avatar> {
  RT_FIELDS(AVATAR_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;
  // A room change while the name keyboard is open puts the keyboard away.
  void on_room_end() override;

  // The name box and a figure's hit rectangle (room pixels).
  double box_left() const;
  double box_right() const;
  double box_top() const { return y + 100; }
  double box_bottom() const { return y + 150; }
  double figure_x(int gender) const { return x + (gender == 0 ? -100 : 100); }
  double figure_y() const { return y + 382; }

};

// Opens the window one step in front of the hub and sets the hub's avatar_window_active.
avatar* avatar_win();
// Run as the window: tells the hub, shows the banner, destroys the window (which saves the
// gender when it changed).
void avatar_close_win(avatar& window);

}  // namespace game
