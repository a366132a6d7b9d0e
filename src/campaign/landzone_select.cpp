#include "campaign/landzone_select.h"

#include <string>

#include "campaign/orbit_menu.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "online/banner_ads.h"
#include "run/astro_draw.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(landzone_select);

namespace {

constexpr double kEps = 1e-9;
constexpr double kFigureW = 84, kFigureH = 144;
constexpr double kFigureScale = 0.62;  // the hero stands 73 px tall on the line
// Offsets from gui_w / 2: the hero figure's corner by position, the habitat markers 1..3.
constexpr double kFigureDx[4] = {229, 100, -37, -174};
constexpr double kMarkerDx[4] = {266.5, 137, 0, -137};
constexpr double kLineHalf = 266.5;

SpriteAsset spr_lock_sml("spr_lock_sml");
SpriteAsset spr_btn_back_2("spr_btn_back_2");
SpriteAsset spr_btn_ok_2("spr_btn_ok_2");
FontAsset font_arial_12("font_arial_12");
FontAsset font_arial_12B("font_arial_12B");
SoundAsset sound_zone_choice("sound_zone_choice");

// One marker: a white disc under a smaller disc of the marker's colour.
void marker(double x, double y, int color) {
  rt::draw_set_color(rt::c_white);
  rt::draw_circle(x, y, 8, false);
  rt::draw_set_color(color);
  rt::draw_circle(x, y, 6, false);
}

}  // namespace

double landzone_select::figure_x(int position) const {
  return global.gui_w / 2 + kFigureDx[position < 0 || position > 3 ? 0 : position];
}

void landzone_select::on_create() {
  in_orbit = rt::room_name() == "room_space" ? 1 : 0;
  bg_alpha_max = in_orbit == 1 ? 0.75 : 0.9;
  line_y = in_orbit == 1 ? kZoneLineY : ads_displace_height(kZoneLineY);
  ok_x = global.gui_w - 172;
  back_x = 30;
  ok_y = back_y = global.gui_h - 117;
  if (in_orbit == 0) ok_y = back_y = ads_displace_height(global.gui_h - 117);

  // The habitat locks of the current planet.
  settings* s = rt::find<settings>();
  const int planet = global.game_planet >= 1 && global.game_planet <= 3
                         ? static_cast<int>(global.game_planet)
                         : 1;
  zone_lock[0] = 0;
  for (int z = 1; z <= 3; ++z) {
    zone_lock[z] = s ? (s->planet_zone_lock[planet][z] != 0 ? 1 : 0) : 1;
    zone_color[z] =
        zone_lock[z] == 1 ? rt::make_color_rgb(255, 0, 0) : rt::make_color_rgb(0, 128, 0);
  }

  // The start, or after a run the furthest habitat of that run; never a locked one (a habitat
  // reached on the run is open, but a reset or an edited file may say otherwise).
  int start = 0;
  if (in_orbit == 0)
    if (const game_main* gm = rt::find<game_main>()) start = gm->habitats_reached;
  if (start < 0) start = 0;
  if (start > 3) start = 3;
  while (start > 0 && zone_lock[start] == 1) --start;
  astro_position = start;
  global.land_zone = astro_position + 1;
  for (int p = 0; p < 4; ++p) label_offset[p] = p == start ? 5 : 0;

  set_pop_window(1);
  astro_figure = astro_sprite_get(0);

  if (zone_lock[1] == 1 && zone_lock[2] == 1 && zone_lock[3] == 1) {
    auto_close = 1;
    confirmed = 1;
    alarm[landzone_alarm_confirm] = 1;
  }
}

void landzone_select::name_position(int position) {
  astro_position = position;
  global.land_zone = position + 1;
  button_sound();
}

void landzone_select::back() {
  if (in_orbit == 1) orbit_launch_undone();
  set_pop_window(0);
  button_sound();
  rt::instance_destroy(this);
}

void landzone_select::on_step() {
  const int interact = check_interact();
  const int backspace = check_backspace();
  const int esc = check_esc();

  if (auto_close == 0 && bg_ready == 0) {
    bg_alpha += 0.05;
    if (bg_alpha >= bg_alpha_max - kEps) {
      bg_alpha = bg_alpha_max;
      bg_ready = 1;
      sound_play(sound_zone_choice.get(), 1);
    }
  }
  if (bg_ready == 0 || confirmed == 1) return;

  // Moves: the last one named in the frame wins.
  const int pos = static_cast<int>(astro_position);
  int named = -1;
  if (global.os_config == platform_desktop) {
    const bool toward_end = rt::keyboard_check_pressed(rt::vk_left) || check_gpad_key(8) == 1;
    const bool toward_start = rt::keyboard_check_pressed(rt::vk_right) || check_gpad_key(9) == 1;
    if (toward_end && pos < 3 && zone_lock[pos + 1] == 0) named = pos + 1;
    if (toward_start && pos > 0 && zone_lock[pos - 1] == 0) named = pos - 1;
  }
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  if (rt::mouse_check_button_pressed(rt::mb_left))
    for (int p = 0; p < 4; ++p)
      if (zone_lock[p] == 0 && point_in_box(mx, my, figure_x(p), figure_y(), kFigureW, kFigureH))
        named = p;
  if (named >= 0) name_position(named);

  // Confirm on the press of OK; Back on the release of Back.
  if ((rt::mouse_check_button_pressed(rt::mb_left) &&
       point_in_box(mx, my, ok_x, ok_y, kZoneButtonW, kZoneButtonH)) ||
      check_gpad_interact() == 1 || interact == 1) {
    confirmed = 1;
    alarm[landzone_alarm_confirm] = 1;
    button_sound();
  } else if ((rt::mouse_check_button_released(rt::mb_left) &&
              point_in_box(mx, my, back_x, back_y, kZoneButtonW, kZoneButtonH)) ||
             check_gpad_back() == 1 || backspace == 1 || esc == 1) {
    back();
    return;
  }

  for (int p = 0; p < 4; ++p) label_offset[p] = p == static_cast<int>(astro_position) ? 5 : 0;
}

void landzone_select::on_alarm(int n) {
  if (n != landzone_alarm_confirm) return;
  if (in_orbit == 1) {
    // The ship menu stays closed to input through the drop (pop_window_active stays 1).
    orbit_capsule_drop(rt::kRoomSpeed);
    rt::instance_destroy(this);
  } else {
    global.planet_landed = 1;
    fadeout(fade_land);
  }
}

void landzone_select::on_draw() {
  const double w = global.gui_w, y0 = line_y, cx = w / 2;
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(bg_alpha);
  rt::draw_rectangle(0, 0, w, global.gui_h, false);
  rt::draw_set_alpha(1);
  if (bg_ready == 0) return;

  // The course, from the end (left) to the start (right).
  const double x1 = cx - kLineHalf, x2 = cx + kLineHalf;
  rt::draw_set_color(rt::c_white);
  rt::draw_line_width(x1, y0, x2, y0, 4);
  marker(x2, y0, rt::make_color_rgb(0, 128, 0));
  rt::draw_set_color(rt::c_white);
  rt::draw_line_width(x1, y0 - 9, x1, y0 + 9, 4);
  for (int z = 1; z <= 3; ++z) {
    marker(cx + kMarkerDx[z], y0, static_cast<int>(zone_color[z]));
    if (zone_lock[z] == 1) rt::draw_sprite(spr_lock_sml.get(), 0, cx + kMarkerDx[z], y0 - 18);
  }

  // The hero standing on the line at the chosen zone.
  const settings* s = rt::find<settings>();
  const int pos = static_cast<int>(astro_position);
  draw_astro(figure_x(pos) + 37, y0 - 6, 0, kFigureScale, kFigureScale,
             s ? s->astro_suit_number : 1, s ? s->astro_helmet_number : 1,
             static_cast<int>(astro_figure), astro_sprite_get(1), 0, 1, 1);

  // The labels; the chosen one 5 px lower. The habitat labels are English in both languages.
  rt::draw_set_font(font_arial_12.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(1);
  for (int z = 1; z <= 3; ++z)
    rt::draw_text(cx + kMarkerDx[z], y0 + 22 + label_offset[z], "Habitat " + std::to_string(z));
  rt::draw_text(x2, y0 + 22 + label_offset[0], text_line(12, 1));
  rt::draw_text(x1, y0 + 22, text_line(12, 2));

  rt::draw_set_font(font_arial_12B.get());
  rt::draw_set_valign(rt::fa_bottom);
  rt::draw_set_color(rt::make_color_rgb(255, 255, 0));
  rt::draw_text(cx, y0 - 88, text_line(12, 3));
  rt::draw_set_valign(rt::fa_top);

  rt::draw_sprite(spr_btn_back_2.get(), language_now(), back_x, back_y);
  rt::draw_sprite(spr_btn_ok_2.get(), 0, ok_x, ok_y);
  draw_interact_hints(ok_x + 71, ok_y + 75, ok_y + 87);
  draw_key_hints(back_x + 71, back_y + 75, back_y + 87, "Esc", 12);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_halign(rt::fa_left);
}

}  // namespace game
