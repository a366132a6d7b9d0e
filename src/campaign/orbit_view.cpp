/*
 * Animates the ship's sway, the endless star band, the title's fades and the capsule's fall over
 * the current planet. Alarms switch a stage on through a flag or a field, on_step moves whatever
 * is switched on once a frame, and on_draw paints from the same fields. The intro runs as a chain
 * from on_create to the intro alarm to the title alarm; a drop runs from its alarm through
 * on_step's fall to the alarm that changes the room.
 */
#include "campaign/orbit_view.h"

#include "campaign/landzone_select.h"
#include "campaign/orbit_menu.h"
#include "campaign/progression_contract.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/widgets.h"

namespace game {

RT_REGISTER_OBJECT(space_orbit);

namespace {

constexpr double kEps = 1e-9;
constexpr double kHover = 120;       // frames of one sway
constexpr double kStarStep = 0.25;   // px a frame
constexpr double kDropStep = 20;     // px a frame

SpriteAsset spr_stars("spr_stars_orbit_1");
SpriteAsset spr_glow("spr_orbit_planet_glow");
SpriteAsset spr_planet("spr_orbit_planet");
SpriteAsset spr_capsule("spr_capsule_2_sml");
SpriteAsset spr_capsule_glow("spr_capsule_sml_glow");
SpriteAsset spr_ship("spr_ship");
SoundAsset sound_pod_drop("sound_pod_drop_1");
FontAsset font_jls_30("font_jls_30");
FontAsset font_arial_12("font_arial_12");

// Truncates first and checks afterwards, so 3.7 counts as planet 3 while 0 or 4 falls back to 1.
// The result indexes planet_name and, less one, the planet sprites' frames, so it has to stay
// within 1..3.
int planet_now() {
  const int p = static_cast<int>(global.game_planet);
  return p >= 1 && p <= 3 ? p : 1;
}

// The colour of the planet's air.
int glow_colour(int planet) {
  return planet == 1 ? rt::make_color_rgb(213, 111, 71) : rt::make_color_rgb(149, 216, 241);
}

}  // namespace

void space_orbit::on_create() {
  depth = kDepthOrbit;
  ship_rest_y = global.gui_h / 2 - 21;
  ship_y = ship_rest_y;
  star_x[0] = 0;
  star_x[1] = global.gui_w;
  star_right = 1;
  capsule_x = global.gui_w / 2;
  capsule_y = 260;
  fullscreen_actions(*this, 1);
  // main_menu is still 0 here. A builder has until this alarm fires to set it to 1, and the intro
  // case then ends without doing anything.
  alarm[orbit_alarm_intro] = rt::kRoomSpeed;
}

void space_orbit::on_step() {
  // The ship sways 10 px up and down, 121 frames each way.
  if (draw_orbit == 1) {
    hover_time += 1;
    // Each way starts where the other ended: rest - 10 plus 20 is rest + 10, and the way back
    // takes the same 20 off. Changing one distance alone would make the ship jump at the turn.
    if (hover_time > kHover) {
      hover_time = 0;
      hover_dir = 1 - hover_dir;
    }
    ship_y = hover_dir == 0 ? tween_2(hover_time, ship_rest_y - 10, 20, kHover)
                            : tween_2(hover_time, ship_rest_y + 10, -20, kHover);
  }

  // The star band: when the right copy has passed the left edge, the other one takes its place
  // a screen further right.
  star_x[0] -= kStarStep;
  star_x[1] -= kStarStep;
  const int right = star_right == 0 ? 0 : 1;
  if (star_x[right] <= 0) {
    // The new place is taken from the other copy, not from a fixed number, so the two stay one
    // screen apart and no gap opens between them.
    star_x[1 - right] = star_x[right] + global.gui_w;
    star_right = 1 - right;
  }

  if (planet_title_fade == 1) {
    planet_title_alpha -= 0.05;
    // Twenty steps of 0.05 can leave a tiny remainder instead of 0; the tolerance counts it as
    // finished.
    if (planet_title_alpha <= kEps) {
      planet_title_alpha = 0;
      planet_title_fade = 0;
    }
  }

  if (capsule_launch == 1) {
    if (capsule_sound == 0) {
      capsule_sound = 1;
      sound_play(sound_pod_drop.get(), 1);
    }
    capsule_y += kDropStep;
    // In a view 480 px high the fall from 260 ends on its 19th step, at 640, the first value past
    // 630. The flag must be cleared together with setting the alarm, or each further frame would
    // set the alarm again and the room change would never come.
    if (capsule_y > global.gui_h + 150) {
      capsule_launch = 0;
      alarm[orbit_alarm_to_planet] = rt::kRoomSpeed;
    }
  }

  fullscreen_actions(*this, 2);
}

void space_orbit::on_alarm(int n) {
  switch (n) {
    case orbit_alarm_intro:  // the intro: out of white, the ship hovering, the title 3 s later
      if (main_menu == 1) break;
      fade_color(rt::c_white);
      fadein();
      draw_orbit = 1;
      alarm[orbit_alarm_title] = 3 * rt::kRoomSpeed;
      break;
    case orbit_alarm_title:
      planet_title_alpha += 0.05;
      if (planet_title_alpha >= 1 - kEps)
        planet_title_alpha = 1;
      else
        alarm[orbit_alarm_title] = 1;
      break;
    case orbit_alarm_drop:
      capsule_launch = 1;
      break;
    case orbit_alarm_to_planet:  // the planet room, with no fade (the capsule lands by itself there)
      rt::room_goto_next();
      break;
    case orbit_alarm_zones:
      rt::instance_create_depth<landzone_select>(0, 0, kDepthLandzone);
      break;
    default:
      break;
  }
}

void space_orbit::on_draw() {
  const double w = global.gui_w, h = global.gui_h;
  const int planet = planet_now();
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::make_color_rgb(42, 28, 44));
  rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  // The band is one screen wide whatever the window's shape.
  const int stars = spr_stars.get();
  const double sx = stars >= 0 ? w / rt::sprite_get_width(stars) : 1;
  const double sy = stars >= 0 ? h / rt::sprite_get_height(stars) : 1;
  for (double x : star_x) rt::draw_sprite_ext(stars, 0, x, 0, sx, sy, 0, rt::c_white, 1);
  rt::draw_sprite_ext(spr_glow.get(), planet - 1, w / 2, h, 1, 1, 0, glow_colour(planet), 0.6);
  rt::draw_sprite(spr_planet.get(), planet - 1, w / 2, h);
  if (capsule_launch == 1) {
    rt::draw_sprite(spr_capsule.get(), 0, capsule_x, capsule_y);
    if (capsule_y > h - 135) rt::draw_sprite(spr_capsule_glow.get(), 0, capsule_x, capsule_y + 25);
  }
  // Drawn after the capsule, so that the capsule comes out from behind the ship.
  rt::draw_sprite(spr_ship.get(), 0, w / 2, ship_y);

  const settings* s = rt::find<settings>();
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_font(font_jls_30.get());
  rt::draw_text_color(w - 60, h - 180, s ? s->planet_name[planet] : std::string(), rt::c_white,
                      planet_title_alpha);
  rt::draw_set_font(font_arial_12.get());
  rt::draw_text_color(w - 60, h - 140, planet_class_line(planet), rt::c_white,
                      planet_title_alpha);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_alpha(1);
  if (s && s->quota_active == 1) draw_quota(-20, 20);
  rt::draw_set_color(rt::c_white);  // the fullscreen hint reads white over the dark of space
  fullscreen_actions(*this, 3);
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
}

}  // namespace game
