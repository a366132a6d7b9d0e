/*
 * Shows the map of three planets over a star field and lets the player pick one, read about it and
 * travel there. A click goes through select(), which stores the planet and rebuilds its texts;
 * on_step then derives colours, button state and animation from that choice, and on_draw types the
 * texts out up to the shared character count. Picking a planet only changes what is shown: the
 * current planet stays in global.game_planet, and Travel passes the choice on in
 * global.travel_planet. Opening creates the emitter and the map together, and closing has to
 * remove both along with the stars.
 */
#include "campaign/planet_select.h"

#include <cmath>
#include <string>
#include <vector>

#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "online/banner_ads.h"

namespace game {

RT_REGISTER_OBJECT(planet_select);
RT_REGISTER_OBJECT(star_emitter);
RT_REGISTER_OBJECT(star);

namespace {

constexpr double kEps = 1e-9;
constexpr double kButtonW = 175, kButtonH = 71;
constexpr double kTravelX = 39, kTravelY = 347, kExitX = 39, kExitY = 436;
// By planet 1..3: the centre's distance from the right edge, its y, the half size of the hit box
// and how far under the centre "YOU ARE HERE" stands.
constexpr double kFromRight[4] = {0, 165, 172, 479};
// Entry 0 in these tables is a filler, so that they can be indexed directly by planet 1..3.
constexpr double kCentreY[4] = {0, 129, 331, 298};
constexpr double kHalf[4] = {0, 44, 86, 100};
constexpr double kHereBelow[4] = {0, 34, 84, 94};

const int kSpace = rt::make_color_rgb(31, 21, 33);
const int kGreen = rt::make_color_rgb(98, 202, 6);
const int kRed = rt::make_color_rgb(168, 16, 0);
const int kYellow = rt::make_color_rgb(255, 255, 0);

SpriteAsset spr_system("spr_planet_select_system");
SpriteAsset spr_triangle("spr_triangle_planet");
SpriteAsset spr_lock("spr_difficulty_lock");
SpriteAsset spr_new("spr_planet_select_new");
SpriteAsset spr_parts_sml("spr_alien_artifacts_parts_sml");
SpriteAsset spr_artifact[4] = {SpriteAsset("spr_planet_artifact_1"),
                               SpriteAsset("spr_planet_artifact_1"),
                               SpriteAsset("spr_planet_artifact_2"),
                               SpriteAsset("spr_planet_artifact_3")};
SpriteAsset spr_travel[2] = {SpriteAsset("spr_btn_travel"), SpriteAsset("spr_btn_travel_es")};
SpriteAsset spr_exit("spr_btn_exit_2");
SpriteAsset spr_sun("spr_planet_select_sun");
FontAsset font_jls_50("font_jls_50");
FontAsset font_arial_12("font_arial_12");
SoundAsset sound_planet_select("sound_planet_select");

// Checks the range before truncating, so 2.9 gives 2 but 3.5 falls back to 1. The result can index
// the planet tables directly.
int planet_of(double p) { return p >= 1 && p <= 3 ? static_cast<int>(p) : 1; }

// Without a settings object the planet counts as locked.
bool planet_open(const settings* s, int planet) { return s && s->game_diff_lock[planet] == 0; }

}  // namespace

// Measured from the right edge, where on_draw also anchors the map picture, so planets and picture
// move together when the view's width changes. In an 800 px view planet 2 is at 628.
double planet_select::centre_x(int planet) { return global.gui_w - kFromRight[planet_of(planet)]; }
double planet_select::centre_y(int planet) { return kCentreY[planet_of(planet)]; }
double planet_select::half_size(int planet) { return kHalf[planet_of(planet)]; }

void planet_select::select(int planet, bool with_sound) {
  const settings* s = rt::find<settings>();
  planet = planet_of(planet);
  planet_selected = planet;
  string_copy_count = 0;
  const bool open = planet_open(s, planet);
  status_text = text_line(9, open ? 10 : 11);
  zones_unlocked = 0;
  if (open) {
    // The first zone comes with the planet and has no lock of its own; entries 1..3 stand for the
    // others. Two of them unlocked give 3, shown as "3 / 4". A locked planet shows 0.
    zones_unlocked = 1;
    for (int z = 1; z <= 3; ++z)
      if (s->planet_zone_lock[planet][z] == 0) zones_unlocked += 1;
  }
  const std::string letter = s ? s->planet_class[planet] : std::string();
  class_line = language_now() == 1 ? text_line(9, 2) + " " + text_line(9, 1) + " " + letter
                                   : text_line(9, 1) + " " + letter + " " + text_line(9, 2);
  if (with_sound) sound_play(sound_planet_select.get(), 1);
}

void planet_select::on_create() {
  set_pop_window(1);
  const settings* s = rt::find<settings>();
  for (int p = 1; p <= 3; ++p) artifact_frame[p] = s && s->artifact_parts[p] == 10 ? 0 : 1;
  select(planet_of(global.game_planet), true);
}

void planet_select::on_step() {
  // The release that follows a press on Exit closes, wherever it is.
  if (close_object == 1 && rt::mouse_check_button_released(rt::mb_left)) {
    // Closing destroys this object, so the step must end here and touch no more fields.
    planet_select_close();
    return;
  }
  if (check_backspace() == 1 || check_esc() == 1) {
    planet_select_close();
    return;
  }
  const settings* s = rt::find<settings>();
  const int sel = planet_of(planet_selected);
  if (rt::mouse_check_button_pressed(rt::mb_left)) {
    const double mx = rt::mouse_x(), my = rt::mouse_y();
    if (point_in_box(mx, my, kTravelX, kTravelY, kButtonW, kButtonH)) {
      button_sound();
      // The click sounds even when Travel is disabled, but the fade starts only for an open planet
      // other than the current one. travel_planet is stored first, so that it is in place whenever
      // the fade's action runs.
      if (planet_open(s, sel) && sel != planet_of(global.game_planet)) {
        global.travel_planet = sel;
        fadeout(fade_travel);
      }
    }
    if (point_in_box(mx, my, kExitX, kExitY, kButtonW, kButtonH)) close_object = 1;
    for (int p = 1; p <= 3; ++p) {
      const double r = half_size(p);
      if (point_in_box(mx, my, centre_x(p) - r, centre_y(p) - r, 2 * r, 2 * r)) select(p, true);
    }
  }

  // The pulse of the triangles: out by 1 a frame past 10, back by 0.5 a frame below 0.
  if (tri_dir == 1) {
    // After the first swing the offset repeats between -0.5 and 10.5: 11 frames out, 22 frames
    // back.
    tri_offset += 1;
    if (tri_offset > 10) tri_dir = 0;
  } else {
    tri_offset -= 0.5;
    if (tri_offset < 0) tri_dir = 1;
  }

  // Read again because a click above may have changed the selection; with the older value the
  // colours would lag one frame. The current planet is open but cannot be travelled to, so its
  // status is green while its triangles are red and Travel is disabled.
  const int now = planet_of(planet_selected);
  const bool open = planet_open(s, now);
  const bool disabled = !open || now == planet_of(global.game_planet);
  triangle_color = disabled ? kRed : kGreen;
  travel_frame = disabled ? 1 : 0;
  status_color = open ? kGreen : kRed;

  if (string_copy_count < 100) string_copy_count += 1;
  sun_angle -= 0.2;
  if (sun_angle < 0) sun_angle += 360;
}

void planet_select::on_draw() {
  const settings* s = rt::find<settings>();
  const int sel = planet_of(planet_selected);
  const double w = global.gui_w;

  rt::draw_sprite(spr_system.get(), 0, w, 0);

  // The triangles around the selected planet.
  const double cx = centre_x(sel), cy = centre_y(sel), r = half_size(sel), d = tri_offset;
  const int tri = static_cast<int>(triangle_color);
  // The offset is added away from the centre on all four sides, so the triangles spread and close
  // together. The unrotated picture belongs on the right, and the angles turn it for the other
  // sides.
  rt::draw_sprite_ext(spr_triangle.get(), 0, cx + r + d, cy, 1, 1, 0, tri, 1);
  rt::draw_sprite_ext(spr_triangle.get(), 0, cx - r - d, cy, 1, 1, 180, tri, 1);
  rt::draw_sprite_ext(spr_triangle.get(), 0, cx, cy - r - d, 1, 1, 90, tri, 1);
  rt::draw_sprite_ext(spr_triangle.get(), 0, cx, cy + r + d, 1, 1, 270, tri, 1);

  for (int p = 2; p <= 3; ++p) {
    if (!planet_open(s, p)) rt::draw_sprite(spr_lock.get(), 0, centre_x(p), centre_y(p));
    if (s && s->planet_new[p] == 1) rt::draw_sprite(spr_new.get(), 0, centre_x(p), centre_y(p));
  }

  // The instruction and the current planet's mark, each over a shadow in the space colour.
  rt::draw_set_font(font_arial_12.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  const std::string hint = text_line(9, 12);
  rt::draw_text_color(w / 2 + 2, global.gui_h - 50 + 2, hint, kSpace, 1);
  rt::draw_text_color(w / 2, global.gui_h - 50, hint, kYellow, 1);
  const int here = planet_of(global.game_planet);
  const double hy = centre_y(here) + kHereBelow[here];
  rt::draw_text_color(centre_x(here) + 2, hy + 2, text_line(9, 13), kSpace, 1);
  rt::draw_text_color(centre_x(here), hy, text_line(9, 13), rt::c_white, 1);

  // The selected planet's texts, typed out.
  const size_t n = static_cast<size_t>(string_copy_count);
  auto typed = [n](double x, double y, const std::string& text, int color) {
    rt::draw_text_color(x, y, literal_text(rt::utf8_prefix(text, n)), color, 1);
  };
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_font(font_jls_50.get());
  const std::string name = s ? s->planet_name[sel] : std::string();
  typed(32, 22, name, rt::c_black);
  typed(30, 20, name, rt::c_white);
  rt::draw_set_font(font_arial_12.get());
  typed(35, 87, class_line, rt::c_black);
  typed(33, 85, class_line, rt::c_white);
  typed(60, 130, text_line(9, 3) + ": ", rt::c_white);
  typed(133, 130, status_text, static_cast<int>(status_color));
  typed(60, 165, text_line(9, 4) + ": " + rt::real_to_text(zones_unlocked) + " / 4", rt::c_white);
  typed(60, 220, text_line(9, 5) + ": ", rt::c_white);
  rt::draw_sprite(spr_artifact[sel].get(), artifact_frame[sel], 190, 235);
  if (artifact_frame[sel] == 1) {
    typed(228, 205, text_line(9, 9), rt::c_white);
    rt::draw_sprite(spr_parts_sml.get(), sel - 1, 235, 232);
  }
  // Planet 1 has no planet before it to unlock it, so the hint starts at 2: locked planet 2 names
  // habitat #1, planet 3 names #2.
  if (sel >= 2 && !planet_open(s, sel)) {
    typed(60, 280, text_line(9, 6), rt::c_white);
    typed(60, 310, text_line(9, 7) + " #" + std::to_string(sel - 1) + " " + text_line(9, 8),
          rt::c_white);
  }

  // The two buttons handle language differently: Travel needs its frames for enabled and disabled
  // and so has a picture per language, while Exit uses the frame itself for the language.
  rt::draw_sprite(spr_travel[language_now() == 1 ? 1 : 0].get(), travel_frame, kTravelX, kTravelY);
  rt::draw_sprite(spr_exit.get(), language_now(), kExitX, kExitY);
  rt::draw_sprite_ext(spr_sun.get(), 0, w, 0, 1, 1, sun_angle, rt::c_white, 1);
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
void star_emitter::on_create() {
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  for (int i = 0; i < 90; ++i) {
    star* st = rt::instance_create_depth<star>(0, 0, depth - 1);
    if (!st) continue;
    // A head start by the distance from the centre, as if the field had been running.
    const double dist = rt::point_distance(st->x, st->y, cx, cy);
    // This replaces the values star::on_create has just set, using the position it picked. A star
    // 100 px out with growth 0.008 gets radius 1 and speed 4. The speed components must follow,
    // since they still hold the starting speed of 1.
    st->radius = dist * 0.01;
    st->speed = dist * st->growth * 5;
    st->hspeed = rt::lengthdir_x(st->speed, st->direction);
    st->vspeed = rt::lengthdir_y(st->speed, st->direction);
  }
}

void star_emitter::on_step() {
  // With 3 new stars a frame and a life of 3 seconds, the number alive levels off at about nine
  // times kRoomSpeed. Raising either figure raises the drawing load in proportion.
  for (int i = 0; i < 3; ++i) rt::instance_create_depth<star>(0, 0, depth - 1);
}

void star_emitter::on_draw() {
  rt::draw_set_color(kSpace);
  rt::draw_set_alpha(1);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_color(rt::c_white);
}

void star::on_create() {
  const double w = global.gui_w, h = global.gui_h;
  x = rt::random_range(w / 4, 3 * w / 4);
  y = rt::random_range(h / 4, 3 * h / 4);
  radius = 0.5;
  speed = 1;
  growth = rt::random_range(0.005, 0.01);
  accumulator = 0;
  // Pointing from the centre through the star's own place makes every path lead outwards.
  direction = rt::point_direction(w / 2, h / 2, x, y);
  hspeed = rt::lengthdir_x(speed, direction);
  vspeed = rt::lengthdir_y(speed, direction);
  alarm[star_alarm_end] = 3 * rt::kRoomSpeed;
}

void star::on_step() {
  // The accumulator grows evenly, so the speed grows with the square of the time. With growth
  // 0.01, after 60 frames the accumulator is 0.6, the speed 1 + 0.01 * 1830 = 19.3 and the radius
  // about 4.2.
  accumulator += growth;
  speed += accumulator;
  radius += accumulator / 5;
  hspeed = rt::lengthdir_x(speed, direction);
  vspeed = rt::lengthdir_y(speed, direction);
}

void star::on_alarm(int n) {
  if (n == star_alarm_end) rt::instance_destroy(this);
}

void star::on_draw() {
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(0.25);
  rt::draw_circle(x, y, radius, false);
  rt::draw_set_alpha(1);
}

// ---------------------------------------------------------------------------------------------
void planet_select_open() {
  // The emitter puts its stars one depth in front of itself, so the map has to be two in front to
  // cover them.
  rt::instance_create_depth<star_emitter>(0, 0, kDepthStarField);
  rt::instance_create_depth<planet_select>(0, 0, kDepthStarField - 2);
}

void starfield_destroy() {
  // Removing the stars alone would not be enough, as the emitter adds more on each step.
  rt::instance_destroy_all<star_emitter>();
  rt::instance_destroy_all<star>();
}

void planet_select_close() {
  planet_select* ps = rt::find<planet_select>();
  // Without an open selection nothing may run: clearing the window flag here could release a
  // screen that another window is holding.
  if (!ps) return;
  set_pop_window(0);
  starfield_destroy();
  button_sound();
  ads_show();
  rt::instance_destroy(ps);
}

RT_REGISTER_SCRIPT("planet_select_open", [](const std::vector<rt::ScriptArg>&) {
  planet_select_open();
  return std::string();
});
RT_REGISTER_SCRIPT("planet_select_close", [](const std::vector<rt::ScriptArg>&) {
  planet_select_close();
  return std::string();
});

}  // namespace game
