// The button family shared by several screens. Each is an instance with a sprite whose frame is
// the profile's language (0 English, 1 Spanish); it is hit where its sprite's mask is, at the
// pointer's room position. The creator places it and sets the field that says what it serves
// right after creating it; the button reads it from its first step on.
//   button_11     the close button of the pop-up windows, by btn_id: 1 options, 2 leaderboards,
//                 3 habitat services, 4 wheel of luck; fires on a click on it, Esc, Backspace or
//                 pad face button 2, plays the click every time, and closes when its window may
//   button_16     the OK button of the player-name window: saves the typed name as it stands
//   button_pause  by btn_type: 0 the touch pause button placed in room_planet (touch builds),
//                 1 home and 4 restart (restart the planet room), 5 resume (the pause menu's)
//   button_quit   the pause menu's quit button: ends the application
#pragma once

#include "platform/rt.h"

namespace game {

// Windows closed by button_11.
enum CloseButtonId {
  btn_close_options = 1,
  btn_close_leaderboards = 2,
  btn_close_habitat = 3,
  btn_close_wheel = 4,
};

// Kinds of button_pause.
enum PauseButtonKind {
  btn_kind_touch_pause = 0,
  btn_kind_home = 1,
  btn_kind_restart = 4,
  btn_kind_resume = 5,
};

constexpr double kCloseButtonWidth = 88;

#define BUTTON_11_FIELDS(F)   \
  F(int, btn_id, , 0)

struct button_11 : rt::Object<button_11> {
  RT_FIELDS(BUTTON_11_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;

 private:
  void close_window();
  double draw_alpha() const;  // the wheel's close button follows the window's alpha_all
};

struct button_16 : rt::Object<button_16> {
  void on_create() override;
  void on_step() override;
  void reflect(rt::Fields& f) override;
};

#define BUTTON_PAUSE_FIELDS(F)                                                  \
  F(int, btn_type, , btn_kind_touch_pause)                                      \
  F(int, button_pressed, , 0) /* a press was seen (stays 1) */                  \
  F(int, button_action_done, , 0) /* the action of the current press has run */ \
  F(double, btn_x, , 0) /* home position */                                     \
  F(double, btn_y, , 0)                                                         \
  F(int, set_up, , 0) /* the first step has set the button up by its kind */

struct button_pause : rt::Object<button_pause> {
  RT_FIELDS(BUTTON_PAUSE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;

 private:
  void setup();
  void action();
};

struct button_quit : rt::Object<button_quit> {
  void on_create() override;
  void on_step() override;
  void reflect(rt::Fields& f) override;
};

// A pause-menu button of that kind at (x, y) and depth; nullptr only when creation fails.
button_pause* button_pause_create(double x, double y, double depth, int kind);

}  // namespace game
