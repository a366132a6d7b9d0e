#include "campaign/space_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/dialog_ctrl.h"
#include "campaign/orbit_menu.h"
#include "campaign/orbit_view.h"
#include "campaign/progression_contract.h"
#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/delay.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/save_file.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/input_checks.h"
#include "frame/texts.h"
#include "frame/widgets.h"
#include "run/astro_draw.h"

namespace game {

RT_REGISTER_OBJECT(space_main);
RT_REGISTER_OBJECT(space_warp);
RT_REGISTER_OBJECT(spotlight);

namespace {

// A small generator of our own for the look of the scenes, so that drawing never moves the
// game's random sequence.
struct LookRandom {
  uint32_t state;
  explicit LookRandom(uint32_t seed) : state(seed ? seed : 1) {}
  double next() {  // [0, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / 16777216.0;
  }
};

constexpr double kPi = 3.14159265358979323846;


}  // namespace

// ---------------------------------------------------------------------------------------------
void space_main::on_create() {
  depth = 1000;  // the starfield is the back of every scene
  screen_init();
  LookRandom r(0x5EED5);
  for (int i = 0; i < kStars; ++i) {
    star_x[i] = r.next();
    star_y[i] = r.next();
    star_size[i] = r.next() < 0.85 ? 1 + r.next() : 2 + r.next() * 1.5;
    star_phase[i] = r.next() * 2 * kPi;
  }
}

void space_main::on_room_start() {
  screen_init();
  global.planet_landed = 0;
  game_progression_action(1, static_cast<int>(global.game_progression_step));
  if (global.warp_engage == 1) {
    space_warp* w = rt::instance_create<space_warp>(0, 0);
    space_warp_inst = w;
    warp_inst_id = static_cast<double>(space_warp_inst.id());
    if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
    global.warp_engage = 0;
  }
  // The opening has its own theme; every other scene the menu track.
  if (global.game_progression_step == 1)
    music_story("music_opening");
  else
    music_start(1);
}

void space_main::on_step() { star_time += 1; }

void space_main::on_draw() {
  const double w = global.gui_w, h = global.gui_h;
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  for (int i = 0; i < kStars; ++i) {
    const double twinkle = 0.55 + 0.45 * std::sin(star_phase[i] + star_time * 0.03 * star_size[i]);
    const int tint = star_size[i] > 2 ? rt::make_color_rgb(200, 220, 255) : rt::c_white;
    rt::draw_set_color(tint);
    rt::draw_set_alpha(twinkle);
    rt::draw_circle(star_x[i] * w, star_y[i] * h, star_size[i] * 0.6, false);
  }
  rt::draw_set_alpha(1);
}


// ---------------------------------------------------------------------------------------------
void space_warp::on_create() {
  depth = 900;  // in front of the orbit view (950), behind the spotlight (700)
  visible = false;  // shown once the last row first sways right, 30 frames on
  allow_start = 0;
  alarm[warp_alarm_start] = 2 * rt::kRoomSpeed;
  fullscreen_actions(*this, 1);
  // The rows' offsets zigzag between 0 and 30 in steps of 5; a row climbs while its flag is 1.
  double off = 0, step = 5;
  for (int r = 1; r <= kRows; ++r) {
    if (off + step > 30 || off + step < 0) step = -step;
    row_offset[r] = off;
    row_dir[r] = (off == 0 || step > 0) && off != 30 ? 1 : 0;
    off += step;
  }
  const bool title = global.game_progression_step == 1;
  language_select = title ? 1 : 0;
  title_screen_active = title ? 1 : 0;
  travel = global.warp_engage == 1 ? 1 : 0;
  if (travel == 1) alarm[warp_alarm_end] = 3 * rt::kRoomSpeed;
  for (int i = 0; i < kStreaks; ++i) {
    streak_x[i] = rt::irandom_range(20, static_cast<int>(global.gui_w) - 20);
    streak_y[i] = rt::irandom_range(20, static_cast<int>(global.gui_h) - 20);
    streak_speed[i] = rt::irandom_range(5, 10);
  }
}

void space_warp::start_title() {
  title_screen_hide = 1;
  fullscreen_actions(*this, 4);
}

void space_warp::on_alarm(int n) {
  if (n == warp_alarm_end) {  // the travel warp's end: out to white
    fade_color(rt::c_white);
    fadeout(fade_end_warp);
  } else if (n == warp_alarm_start) {
    allow_start = 1;
  }
}

void space_warp::on_step() {
  const double gw = global.gui_w, gh = global.gui_h;
  // 1. Shown once the last row sways right.
  if (!visible && row_dir[kRows] == 1) visible = true;
  // 2. The sway.
  for (int r = 1; r <= kRows; ++r) {
    row_offset[r] += row_dir[r] == 1 ? 0.5 : -0.5;
    const double first_x = row_offset[r] - 30;
    if (first_x >= 0) row_dir[r] = 0;
    if (first_x <= -30) row_dir[r] = 1;
  }
  // 3. The streaks.
  for (int i = 0; i < kStreaks; ++i) {
    streak_x[i] -= streak_speed[i];
    if (streak_x[i] < -100) {
      streak_x[i] = gw + 10;
      streak_y[i] = rt::irandom_range(20, static_cast<int>(gh) - 20);
      streak_speed[i] = rt::irandom_range(5, 10);
    }
  }
  // 4. The title fades, then the wake-up conversation opens.
  if (title_screen_hide == 1) {
    title_screen_alpha -= 0.05;
    if (title_screen_alpha <= 1e-9) {
      title_screen_alpha = 0;
      title_screen_active = 0;
      title_screen_hide = 0;
      dialog_open(1, 3 * rt::kRoomSpeed);
    }
  }
  // 5. The fullscreen hint counts down behind a closed language choice only.
  if (language_select == 0) fullscreen_actions(*this, 2);
  // 6-7. The start: face button 1, a press or a touch anywhere.
  const bool can_start = title_screen_active == 1 && title_screen_hide == 0 && allow_start == 1 &&
                         language_select == 0;
  if (can_start && ((global.gamepad_active == 1 && check_gpad_interact() == 1) ||
                    rt::mouse_check_button_pressed(rt::mb_left)))
    start_title();
  // 8. The language choice answers releases (mouse or touch) only.
  if (language_select == 1 && rt::mouse_check_button_released(rt::mb_left)) {
    const double mx = rt::mouse_gui_x(), my = rt::mouse_gui_y();
    settings* s = rt::find<settings>();
    for (int lang = 0; lang < 2; ++lang) {
      const double lx = gw / 2 + (lang == 0 ? -80 : 80);
      if (std::abs(mx - lx) < 50 && my > 175 && my < 213) {
        if (s) s->language_id = lang;
        button_sound();
      }
    }
    if (std::abs(mx - gw / 2) < 75 && my > 265 && my < 335) {
      language_text(s ? s->language_id : 0, 1);
      language_select = 0;
      button_sound();
    }
  }
}

void space_warp::on_draw() {
  static const int tunnel = rt::sprite_id("spr_space_warp");
  static const int ship = rt::sprite_id("spr_ship");
  static const int logo = rt::sprite_id("spr_logo");
  static const int ok = rt::sprite_id("spr_btn_ok");
  static const int font_small = rt::font_id("font_arial_12");
  static const int font_big = rt::font_id("font_roboto26");
  const double gw = global.gui_w, gh = global.gui_h;
  rt::draw_set_alpha(1);
  // 1. The tunnel.
  if (tunnel >= 0)
    for (int r = 1; r <= kRows; ++r)
      for (int i = 1; i <= kPieces; ++i)
        rt::draw_sprite(tunnel, r - 1, 297 * (i - 1) - 30 + row_offset[r], 27 * (r - 1));
  // 2. The streaks.
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(0.75);
  for (int i = 0; i < kStreaks; ++i)
    rt::draw_line_width(streak_x[i], streak_y[i], streak_x[i] + 100, streak_y[i], 3);
  rt::draw_set_alpha(1);
  // 3. The ship.
  if (ship >= 0) rt::draw_sprite(ship, 0, gw / 2, gh / 2);
  // 4. The title.
  const settings* s = rt::find<settings>();
  if (title_screen_active == 1) {
    rt::draw_set_color(rt::c_black);
    rt::draw_set_alpha(0.6 * title_screen_alpha);
    rt::draw_rectangle(-10, -10, gw + 10, gh + 10, false);
    rt::draw_set_alpha(title_screen_alpha);
    if (logo >= 0) rt::draw_sprite(logo, 0, gw / 2, gh / 2 - 94);
    if (s) {
      const std::string verb = s->lang_text_line[7][global.os_config == platform_touch ? 9 : 8];
      rt::draw_set_font(font_small);
      rt::draw_set_halign(rt::fa_center);
      rt::draw_set_valign(rt::fa_top);
      rt::draw_set_color(rt::c_white);
      rt::draw_text(gw / 2, gh - 100, verb + " " + s->lang_text_line[7][10]);
    }
    draw_gpad_key(gw / 2, gh - 50, 11);
    rt::draw_set_alpha(1);
  }
  // 5. The fullscreen hint.
  fullscreen_actions(*this, 3);
  // 6. The language choice over everything.
  if (language_select == 1) {
    rt::draw_set_alpha(1);
    rt::draw_set_color(rt::c_black);
    rt::draw_rectangle(-10, -10, gw + 10, gh + 10, false);
    rt::draw_set_font(font_big);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    const int yellow = rt::make_color_rgb(255, 255, 0);
    const int lang = s && s->language_id == 1 ? 1 : 0;
    rt::draw_text_color(gw / 2, 100, "Select a Language", rt::c_white, 1);
    rt::draw_text_color(gw / 2 - 80, 175, "English", lang == 0 ? yellow : rt::c_white, 1);
    rt::draw_text_color(gw / 2 + 80, 175, "Espa\xc3\xb1ol", lang == 1 ? yellow : rt::c_white, 1);
    if (ok >= 0) rt::draw_sprite(ok, 0, gw / 2, 300);
  }
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(rt::c_white);
}


// ---------------------------------------------------------------------------------------------
void spotlight::on_create() {
  depth = 700;
  text_group = 7;
  black_screen = 0;
  astronaut_sprite = astro_sprite_get(0);
  body_details_sprite = astro_sprite_get(1);
  alarm[spotlight_alarm_dialog] = 1;
}

void spotlight::on_alarm(int n) {
  if (n != spotlight_alarm_dialog) return;
  const int group = static_cast<int>(text_group);
  dialog_open(group, (group == 1 ? 1 : 3) * rt::kRoomSpeed);
}

void spotlight::on_step() {
  // A gender chosen in the name window shows at once.
  astronaut_sprite = astro_sprite_get(0);
  body_details_sprite = astro_sprite_get(1);
}

void spotlight::on_draw() {
  static const int cone = rt::sprite_id("spr_spotlight_astronaut");
  const double w = global.gui_w, h = global.gui_h;
  const double hx = w - 240, hy = 324;
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(false);
  if (cone >= 0) rt::draw_sprite(cone, 0, hx, 0);
  // The hero: suit 1 in his colours, no helmet, jetpack or low-air face.
  draw_astro(hx, hy, 0, 1, 1, 1, 1, static_cast<int>(astronaut_sprite),
             static_cast<int>(body_details_sprite), 0, 0, 0);
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(true);
  if (black_screen == 1) {
    rt::draw_set_color(rt::c_black);
    rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  }
}


// ---------------------------------------------------------------------------------------------
namespace {

// game_progression_action 1: the scene of the current campaign step.
void progression_scene() {
  switch (static_cast<int>(global.game_progression_step)) {
    case 1:
      if (!rt::instance_exists<space_warp>()) rt::instance_create<space_warp>(0, 0);
      break;
    case 2:  // the briefing: the orbit view's intro, the conversation 5 s later
      rt::instance_create<space_orbit>(0, 0);
      dialog_open(2, 5 * rt::kRoomSpeed);
      music_gaindown(0, 0);
      delay_action(1, rt::kRoomSpeed, delay_menu_music);
      break;
    case 3:
    case 4:
    case 5:  // the ship menu over the orbit view
      if (space_orbit* o = rt::instance_create<space_orbit>(0, 0)) {
        o->draw_orbit = 1;
        o->planet_title_alpha = 1;
        o->main_menu = 1;
      }
      if (settings* s = rt::find<settings>()) s->quota_active = 1;
      ship_menu_open();
      break;
    case 6:  // the ending
      rt::instance_create<spotlight>(0, 0);
      break;
    default:
      break;
  }
}

// Fade action 11: the end of the opening; the cover is black again and the next step's scene is
// built in place.
void end_opening(fade_ctrl& fc) {
  rt::instance_destroy_all<space_warp>();
  rt::instance_destroy_all<spotlight>();
  fc.fade_color = rt::c_black;
  game_progression_action(0, 2);
  game_progression_action(1, static_cast<int>(global.game_progression_step));
}

// Fade action 13: the end of the travel warp.
void end_warp(fade_ctrl&) {
  global.warp_engage = 0;
  if (settings* s = rt::find<settings>()) s->pop_window_active = 0;
  if (space_main* sm = rt::find<space_main>()) {
    rt::instance_destroy(sm->space_warp_inst.get());
    sm->space_warp_inst.reset();
  }
  sound_play(rt::sound_number(snd_arrival), 1);
  fadein();
}

// Fade action 15: the wake-up scene, the hero in a spotlight on black.
void wake_up(fade_ctrl& fc) {
  if (spotlight* sp = rt::instance_create<spotlight>(0, 0)) {
    sp->text_group = 1;
    sp->black_screen = 1;
  }
  if (settings* s = rt::find<settings>()) s->dialog_jump_id = 1;
  fc.fade_alpha = 0;
}

// Delayed action 2: the spotlights lose their black screen; the wake-up dialog opens.
void wake_dialog() {
  rt::with<spotlight>([](spotlight& s) { s.black_screen = 0; });
  if (settings* s = rt::find<settings>()) s->dialog_jump_id = 2;
  dialog_open(1, 2 * rt::kRoomSpeed);
  sound_play(rt::sound_number(snd_wake_up), 1);
}

}  // namespace

RT_BIND_HOOK(hooks::progression_scene, progression_scene);
RT_BIND_HOOK(hooks::fade_end_opening, end_opening);
RT_BIND_HOOK(hooks::fade_end_warp, end_warp);
RT_BIND_HOOK(hooks::fade_wake_up, wake_up);
RT_BIND_HOOK(hooks::delay_wake_dialog, wake_dialog);

}  // namespace game
