#include "frame/buttons.h"

#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/pause.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "hazards/hazard_seam.h"
#include "options/options_services.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(button_11);
RT_REGISTER_OBJECT(button_16);
RT_REGISTER_OBJECT(button_pause);
RT_REGISTER_OBJECT(button_quit);

namespace {

constexpr int kPadFace2 = 12;  // gamepad_button_number of face button 2
constexpr int kPadFace4 = 14;
constexpr int kPadStart = 2;

double language_frame() {
  const settings* s = rt::find<settings>();
  return s ? s->language_id : 0;
}

// Shows the profile's language and does not animate.
void language_look(rt::Instance& self, int sprite) {
  self.sprite_index = sprite;
  self.image_speed = 0;
  self.image_index = language_frame();
}

// Windows of other screens, by their registered names (none while they are not in this build).
void destroy_all_named(const char* name) {
  const rt::ObjectKind* k = rt::object_kind(name);
  if (!k) return;
  for (rt::Instance* i : rt::all_of_kind(k->type)) rt::instance_destroy(i);
}

// The in-run window of that win_id (2 habitat services, 3 wheel of luck), or nullptr.
rt::Instance* window_with_id(double win_id) {
  const rt::ObjectKind* k = rt::object_kind("window");
  if (!k) return nullptr;
  for (rt::Instance* i : rt::all_of_kind(k->type)) {
    double id = 0;
    if (hazard_seam::get_field(i, "win_id", id) && id == win_id) return i;
  }
  return nullptr;
}

double field_of(rt::Instance* inst, const char* name, double def) {
  double v = def;
  if (inst) hazard_seam::get_field(inst, name, v);
  return v;
}

// Runs a game function registered by name (the services window's own operations).
void call_named(const char* name, std::vector<rt::ScriptArg> args = {}) {
  if (const rt::ScriptFn* fn = rt::script_function(name)) (*fn)(args);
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
      destroy_all_named("options");
      if (s) s->pop_window_active = 0;
      options_close();
      rt::instance_destroy(this);
      return;
    case btn_close_leaderboards:
      if (global.player_name_pop != 0) return;
      destroy_all_named("leaderboards");
      if (s) s->pop_window_active = 0;
      destroy_all_named("button_subscore");
      rt::instance_destroy(this);
      return;
    case btn_close_habitat: {
      if (!s || s->hab_window_ready != 1) return;
      call_named("habitat_exit");  // runs as the services window
      rt::ScriptArg with_window;
      with_window.number = 1;
      call_named("destroy_hab_services", {with_window});
      rt::instance_destroy(this);
      return;
    }
    case btn_close_wheel: {
      rt::Instance* wheel = window_with_id(3);
      if (!s || s->hab_window_ready != 1 || field_of(wheel, "marker_status", 0) != 0) return;
      pause(0, pause_wheel);
      const double spin = field_of(wheel, "spin_btn", 0);
      if (spin > 0) rt::instance_destroy(rt::instance_by_id(static_cast<rt::InstId>(spin)));
      rt::instance_destroy(wheel);
      rt::instance_destroy(this);
      return;
    }
    default:
      return;
  }
}

double button_11::draw_alpha() const {
  if (btn_id != btn_close_wheel) return 1;
  return field_of(window_with_id(3), "alpha_all", 1);
}

void button_11::on_draw() {
  const double alpha = draw_alpha();
  if (sprite_index >= 0)
    rt::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                        image_blend, alpha * image_alpha);
  const double cx = x + kCloseButtonWidth / 2;
  const double before = rt::draw_get_alpha();
  rt::draw_set_alpha(alpha);
  tooltip(cx, y + 45, "Esc");
  if (btn_id == btn_close_habitat || btn_id == btn_close_wheel) draw_gpad_key(cx, y - 10, kPadFace2);
  rt::draw_set_alpha(before);
}

void button_11::reflect(rt::Fields& f) { RT_FIELD(f, btn_id); }

// ---------------------------------------------------------------------------------------------
// button_16: the name window's OK.

void button_16::on_create() {
  static SpriteAsset spr("spr_button_16");
  language_look(*this, spr.get());
}

void button_16::on_step() {
  image_index = language_frame();
  visible = global.virtual_keyboard_active == 0;
  if (!visible || check_unclick(*this) != 1) return;
  settings* s = rt::find<settings>();
  // 1. The name as typed: no trimming, no check.
  const rt::ObjectKind* k = rt::object_kind("player_name_entry");
  rt::Instance* win = k ? rt::find_kind(k->type) : nullptr;
  std::string typed;
  if (win && rt::field_get("player_name_entry.temporary_text", typed)) {
    ini_open_protect(kSaveFileName);
    rt::ini_write_string("settings", "player_name", typed);
    ini_close_protect();
    if (s) s->player_name = typed;
  }
  // 2, 3.
  global.player_name_pop = 0;
  rt::instance_destroy(win);
  if (game_main* gm = rt::find<game_main>()) gm->name_window_active = 0;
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
  btn_x = x;
  btn_y = y;
}

void button_pause::on_step() {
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
    const game_main* gm = rt::find<game_main>();
    visible = !paused && gm && (gm->status_gameplay == 2 || gm->status_gameplay == 3);
  }
  if (!visible) return;

  if (check_click(*this) == 1) {
    button_pressed = 1;
    if (btn_type == btn_kind_touch_pause && !paused) button_action_done = 0;  // each press pauses
  }
  if (btn_type == btn_kind_restart && check_gpad_key(kPadFace4) == 1) button_pressed = 1;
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

void button_pause::reflect(rt::Fields& f) {
  RT_FIELD(f, btn_type);
  RT_FIELD(f, button_pressed);
  RT_FIELD(f, button_action_done);
  RT_FIELD(f, btn_x);
  RT_FIELD(f, btn_y);
}

button_pause* button_pause_create(double x, double y, double depth, int kind) {
  auto* b = rt::instance_create_depth<button_pause>(x, y, depth);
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
  if (check_click(*this) == 1) rt::game_end();
}

void button_quit::reflect(rt::Fields&) {}

}  // namespace game
