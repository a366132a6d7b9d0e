#include "campaign/space_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/delay.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/save_file.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "run/astro_draw.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(space_main);
RT_REGISTER_OBJECT(space_warp);
RT_REGISTER_OBJECT(space_orbit);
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

int planet_now() {
  const int p = static_cast<int>(global.game_planet);
  return p >= 1 && p <= 3 ? p : 1;
}

// The planet's sky colour from the profile's planet table.
int planet_sky(int planet) {
  const settings* s = rt::find<settings>();
  return s ? static_cast<int>(s->planet_bg_color[planet]) : rt::c_gray;
}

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
  music_start(1);
  if (global.warp_engage == 1) {
    space_warp* w = rt::instance_create<space_warp>(0, 0);
    space_warp_inst = w;
    warp_inst_id = static_cast<double>(space_warp_inst.id());
    if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
    global.warp_engage = 0;
  } else {
    game_progression_action(1, static_cast<int>(global.game_progression_step));
  }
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
  depth = 900;
  travel = global.warp_engage == 1 ? 1 : 0;
  if (travel == 1) end_timer.start(3 * rt::kRoomSpeed);
  LookRandom r(0xA11CE);
  for (int i = 0; i < kStreaks; ++i) {
    streak_angle[i] = r.next() * 2 * kPi;
    streak_dist[i] = r.next();
    streak_speed[i] = 0.006 + r.next() * 0.012;
  }
}

void space_warp::on_begin_step() {
  // The end of the travel warp fades out to white, so that the room comes out of white. (The
  // cover is white from here: the room's own fade-in, long over, has set it back to black.)
  if (end_timer.tick()) {
    fade_color(rt::c_white);
    fadeout(fade_end_warp);
  }
}

void space_warp::on_step() {
  warp_time += 1;
  const double pace = travel == 1 ? 2.5 : 1;
  for (int i = 0; i < kStreaks; ++i) {
    streak_dist[i] += streak_speed[i] * pace * (0.3 + streak_dist[i]);
    if (streak_dist[i] > 1.2) streak_dist[i] -= 1.2;
  }
}

void space_warp::on_draw() {
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  const double reach = std::sqrt(cx * cx + cy * cy);
  // The tunnel's rings, pulsing outwards.
  for (int k = 0; k < 6; ++k) {
    const double t = std::fmod(warp_time * 0.004 + k / 6.0, 1.0);
    rt::draw_set_color(rt::make_color_rgb(70, 110, 255));
    rt::draw_set_alpha(0.35 * t);
    rt::draw_circle(cx, cy, reach * t * t, true);
  }
  // The streaks of light rushing past.
  for (int i = 0; i < kStreaks; ++i) {
    const double d = streak_dist[i];
    const double r1 = reach * d * d, r2 = reach * (d + 0.08) * (d + 0.08);
    const double ca = std::cos(streak_angle[i]), sa = std::sin(streak_angle[i]);
    rt::draw_set_color(i % 3 == 0 ? rt::make_color_rgb(160, 200, 255) : rt::c_white);
    rt::draw_set_alpha(d > 1 ? 0 : 0.25 + 0.75 * d);
    rt::draw_line_width(cx + ca * r1, cy + sa * r1, cx + ca * r2, cy + sa * r2, 1 + 2.5 * d);
  }
  // The bright eye of the tunnel.
  rt::draw_set_alpha(1);
  rt::draw_circle_color(cx, cy, 46, rt::c_white, rt::c_black, false);
}


// ---------------------------------------------------------------------------------------------
void space_orbit::on_create() {
  depth = 800;
  fade_timer.start(rt::kRoomSpeed);
}

void space_orbit::on_begin_step() {
  if (fade_timer.tick() && scene == 1) {
    fade_color(rt::c_white);
    fadein();
  }
}

void space_orbit::on_step() { spin += 0.0015; }

void space_orbit::on_draw() {
  const int planet = planet_now();
  const double w = global.gui_w, h = global.gui_h;
  const double r = h * 0.95;
  const double cx = w / 2, cy = h + r * 0.55;
  const int sky = planet_sky(planet);
  const int shade = rt::merge_color(sky, rt::c_black, 0.6);
  // The thin air around the planet.
  rt::draw_set_alpha(0.35);
  rt::draw_circle_color(cx, cy, r + 22, sky, rt::c_black, false);
  rt::draw_set_alpha(1);
  // The planet: its shadow tone, then nested discs that light it from the upper left.
  rt::draw_set_color(shade);
  rt::draw_circle(cx, cy, r, false);
  constexpr int kLayers = 6;
  for (int k = 1; k <= kLayers; ++k) {
    rt::draw_set_color(rt::merge_color(shade, sky, static_cast<double>(k) / kLayers));
    rt::draw_circle(cx - r * 0.035 * k, cy - r * 0.05 * k, r * (1 - 0.08 * k), false);
  }
  // Cloud bands drifting with the planet's turn, each within the disc.
  rt::draw_set_color(rt::c_white);
  for (int k = 0; k < 5; ++k) {
    const double by = cy - r * (0.62 + 0.07 * k);
    const double half = std::sqrt(std::max(0.0, r * r - (by - cy) * (by - cy)));
    const double bx = cx + std::cos(spin + k * 1.3) * half * 0.3;
    rt::draw_set_alpha(0.16);
    rt::draw_ellipse(bx - half * 0.5, by - 7, bx + half * 0.5, by + 7, false);
  }
  rt::draw_set_alpha(1);
}


// ---------------------------------------------------------------------------------------------
void spotlight::on_create() {
  depth = 700;
  text_group = 7;
  black_screen = 0;
  dialog_timer.start(1);
}

void spotlight::on_begin_step() {
  if (dialog_timer.tick()) {
    dialog_open(text_group, (text_group == 1 ? 1 : 3) * rt::kRoomSpeed);
    dialog_opened = 1;
  }
}

void spotlight::on_step() { light_time += 1; }

void spotlight::on_draw() {
  const double w = global.gui_w, h = global.gui_h;
  const double cx = w / 2, hero_y = h * 0.5 + 90, floor_y = hero_y;
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  // The beam from above and its pool of light on the floor.
  const double flicker = 0.13 + 0.015 * std::sin(light_time * 0.11);
  rt::draw_set_color(rt::make_color_rgb(255, 246, 220));
  rt::draw_set_alpha(flicker);
  rt::draw_triangle(cx - 30, -10, cx + 30, -10, cx + 150, floor_y, false);
  rt::draw_triangle(cx - 30, -10, cx + 150, floor_y, cx - 150, floor_y, false);
  rt::draw_set_alpha(0.3);
  rt::draw_ellipse(cx - 150, floor_y - 22, cx + 150, floor_y + 22, false);
  rt::draw_set_alpha(1);
  // The hero: suit 1 in his colours, no helmet, jetpack or low-air face.
  const settings* s = rt::find<settings>();
  draw_astro(cx, hero_y, 0, 1, 1, 1, s ? s->astro_helmet_number : 1, astro_sprite_get(0),
             astro_sprite_get(1), 0, 0, 0);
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
    case 2:
      if (space_orbit* o = rt::instance_create<space_orbit>(0, 0)) o->scene = 1;
      dialog_open(2, 5 * rt::kRoomSpeed);
      music_gaindown(0, 0);
      delay_action(1, rt::kRoomSpeed, delay_menu_music);
      break;
    case 3:
    case 4:
    case 5:
      if (space_orbit* o = rt::instance_create<space_orbit>(0, 0)) o->scene = 1;
      break;
    case 6:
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
