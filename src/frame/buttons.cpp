/*
 * Runs the sprite buttons that close pop-up windows, confirm the player's name, pause and resume
 * play, restart the room and end the application. A button polls its input in on_step and acts
 * from there, through the hooks, pause() or fadeout(). The creator sets btn_id or btn_type after
 * on_create has run, so whatever depends on the kind waits for the first step. The profile object
 * may be absent, so it is looked up at each use and tested before it is read or written.
 */
#include "frame/buttons.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/options_services.h"
#include "frame/pause.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"

namespace game {

RT_REGISTER_OBJECT(button_11);
RT_REGISTER_OBJECT(button_16);
RT_REGISTER_OBJECT(button_pause);
RT_REGISTER_OBJECT(button_quit);

namespace {

constexpr int kPadFace2 = 12;  // gamepad_button_number of face button 2
constexpr int kPadFace4 = 14;
// Drawn as a hint only; button_pause::on_step polls the pad for restart alone.
constexpr int kPadStart = 2;

// Frame 0 stands in when there is no profile. The steps ask again each time, so a language change
// shows without recreating the button.
double language_frame() {
  const settings* s = rt::find<settings>();
  return s ? s->language_id : 0;
}

// Shows the profile's language and does not animate.
void language_look(rt::Instance& self, int sprite) {
  self.sprite_index = sprite;
  // The sprite's frames are languages, not an animation, so the runtime must not advance them.
  self.image_speed = 0;
  self.image_index = language_frame();
}

int sprite_of(const char* name) { return rt::sprite_id(name); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// button_11: the close button.

void button_11::on_create() {
  static SpriteAsset spr("spr_button_11");
  language_look(*this, spr.get());
}

void button_11::on_step() {
  image_index = language_frame();
  if (check_click(*this) == 1 || check_esc() == 1 || check_backspace() == 1 ||
      check_gpad_back() == 1)
    close_window();
}

void button_11::close_window() {
  // The click sounds also when the window may not close yet.
  button_sound();
  settings* s = rt::find<settings>();
  switch (btn_id) {
    case btn_close_options:
      if (global.virtual_keyboard_active != 0) return;
      hooks::close_options();
      if (s) s->pop_window_active = 0;
      options_close();
      rt::instance_destroy(this);
      return;
    case btn_close_leaderboards:
      if (global.player_name_pop != 0) return;
      hooks::close_leaderboards();  // the window, then its score buttons
      if (s) s->pop_window_active = 0;
      rt::instance_destroy(this);
      return;
    case btn_close_habitat: {
      // A refusal leaves window and button in place, so a later press can try again. Without a
      // profile the readiness cannot be read, which counts as not ready.
      if (!s || s->hab_window_ready != 1) return;
      hooks::close_habitat_services();
      rt::instance_destroy(this);
      return;
    }
    case btn_close_wheel: {
      if (!s || s->hab_window_ready != 1 || hooks::wheel_busy()) return;
      pause(0, pause_wheel);
      hooks::close_wheel();
      rt::instance_destroy(this);
      return;
    }
    default:
      return;
  }
}

// An absent wheel alpha counts as opaque, so the button stays visible.
double button_11::draw_alpha() const {
  if (btn_id != btn_close_wheel) return 1;
  return hooks::wheel_alpha().value_or(1);
}

void button_11::on_draw() {
  // With a wheel alpha of 0.5 and an image_alpha of 0.8 the sprite is drawn at 0.4, the tooltip
  // and pad hint at 0.5.
  const double alpha = draw_alpha();
  if (sprite_index >= 0)
    rt::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                        image_blend, alpha * image_alpha);
  const double cx = x + kCloseButtonWidth / 2;
  // The drawing alpha is shared state: unless it is put back, whatever is drawn next would inherit
  // the wheel's fade.
  const double before = rt::draw_get_alpha();
  rt::draw_set_alpha(alpha);
  tooltip(cx, y + 45, "Esc");
  if (btn_id == btn_close_habitat || btn_id == btn_close_wheel) draw_gpad_key(cx, y - 10, kPadFace2);
  rt::draw_set_alpha(before);
}


// ---------------------------------------------------------------------------------------------
// button_16: the name window's OK.

void button_16::on_create() {
  static SpriteAsset spr("spr_button_16");
  language_look(*this, spr.get());
}

void button_16::on_step() {
  image_index = language_frame();
  // While the virtual keyboard is up the button is hidden and the step ends here, so releasing the
  // pointer over it cannot confirm the name.
  visible = global.virtual_keyboard_active == 0;
  if (!visible || check_unclick(*this) != 1) return;
  settings* s = rt::find<settings>();
  // 1. The name as typed: no trimming, no check.
  if (const std::optional<std::string> typed = hooks::name_entry_text()) {
    // The name goes to the save file and to the live profile, so both agree without a reload. With
    // no typed text both keep the old name, yet the window still closes.
    ini_open_protect(kSaveFileName);
    rt::ini_write_string("settings", "player_name", *typed);
    ini_close_protect();
    if (s) s->player_name = *typed;
  }
  // 2, 3.
  global.player_name_pop = 0;
  hooks::close_name_entry();
  hooks::name_window_closed();
  if (s) s->pop_window_active = 0;
  // 4.
  button_sound();
  rt::instance_destroy(this);
}

void button_16::reflect(rt::Fields&) {}

// ---------------------------------------------------------------------------------------------
// button_pause: the touch pause button and the pause menu's home, restart and resume.

void button_pause::on_create() {
  btn_type = btn_kind_touch_pause;
  button_pressed = 0;
  button_action_done = 0;
  set_up = 0;
  image_speed = 0;
}

void button_pause::setup() {
  set_up = 1;
  switch (btn_type) {
    case btn_kind_touch_pause:
      x = 20;
      y = 55;
      language_look(*this, sprite_of("spr_button_pause"));
      break;
    case btn_kind_home:
      language_look(*this, sprite_of("btn_home"));
      break;
    case btn_kind_restart:
      language_look(*this, sprite_of("spr_btn_restart"));
      break;
    case btn_kind_resume:
      language_look(*this, sprite_of("spr_btn_resume"));
      break;
    default:
      break;
  }
  // Recorded after the switch, so the touch button stores 20, 55 and not the place where it was
  // created.
  btn_x = x;
  btn_y = y;
}

void button_pause::on_step() {
  // Cannot move to on_create: btn_type still holds the touch default there.
  if (set_up == 0) setup();
  image_index = language_frame();
  const pause_overlay* overlay = pause_ctrl();
  const bool paused = overlay && overlay->pause_active == 1;

  if (btn_type == btn_kind_touch_pause) {
    // Touch builds only.
    if (global.os_config == platform_desktop) {
      rt::instance_destroy(this);
      return;
    }
    visible = !paused && hooks::run_status().in_play();
  }
  if (!visible) return;

  if (check_click(*this) == 1) {
    button_pressed = 1;
    if (btn_type == btn_kind_touch_pause && !paused) button_action_done = 0;  // each press pauses
  }
  if (btn_type == btn_kind_restart && check_gpad_key(kPadFace4) == 1) button_pressed = 1;
  // button_pressed stays 1 after a press, so button_action_done is what stops the action from
  // repeating each step. Only the touch button clears it again, on its next click; home, restart
  // and resume act once per instance.
  if (button_pressed == 1 && button_action_done == 0) {
    action();
    button_action_done = 1;
  }
}

void button_pause::action() {
  switch (btn_type) {
    case btn_kind_touch_pause:
      pause(1, pause_menu);
      break;
    case btn_kind_home:
    case btn_kind_restart:
      // The planet room starts again; it opens with the hub menu, as the astronaut has landed.
      global.game_restarted = 1;
      // This only requests the restart, which runs once the cover is full. The button may keep
      // stepping until then, and a second request would start the cover again from 0.
      fadeout(fade_restart_room);
      break;
    case btn_kind_resume:
      pause(0, pause_menu);
      break;
    default:
      break;
  }
}

void button_pause::on_draw() {
  draw_self();
  if (btn_type == btn_kind_restart) draw_gpad_key(x + 100, y, kPadFace4);
  if (btn_type == btn_kind_resume) draw_gpad_key(x + 95, y + 70, kPadStart);
}


button_pause* button_pause_create(double x, double y, double depth, int kind) {
  auto* b = rt::instance_create_depth<button_pause>(x, y, depth);
  // Must be set before the first step; otherwise setup() would treat the button as the touch one,
  // move it to 20, 55 and, on desktop, on_step would destroy it.
  if (b) b->btn_type = kind;
  return b;
}

// ---------------------------------------------------------------------------------------------
// button_quit

void button_quit::on_create() {
  static SpriteAsset spr("spr_button_quit");
  language_look(*this, spr.get());
}

void button_quit::on_step() {
  image_index = language_frame();
  // Ends at once, with no fade and no saving at this point.
  if (check_click(*this) == 1) rt::game_end();
}

void button_quit::reflect(rt::Fields&) {}

}  // namespace game
