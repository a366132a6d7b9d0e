#include "workshop/avatar.h"

#include <cmath>
#include <string>

#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/input_checks.h"
#include "frame/options_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"
#include "options/option_draw.h"
#include "run/astro_draw.h"
#include "workshop/window_parts.h"
#include "workshop/workshop.h"

namespace game {

RT_REGISTER_OBJECT(avatar);

namespace {

constexpr double kBoxHalf = 175;
constexpr double kFigureScale = 2;
// A figure's hit rectangle starts 64 px left of and 190 px above its drawing point.
constexpr double kHitDx = -64, kHitDy = -190, kHitW = 124, kHitH = 216;

SpriteAsset spr_avatar_window("spr_avatar_window");
SpriteAsset spr_brackets("spr_brackets");
FontAsset font_jls_30("font_jls_30");

settings* profile() { return rt::find<settings>(); }

bool keyboard_open() { return global.virtual_keyboard_active == 1; }

}  // namespace

avatar* avatar_win() { return subwindow_open<avatar>(sub_avatar); }

void avatar_close_win(avatar& window) { subwindow_close(window, sub_avatar); }

double avatar::box_left() const { return global.gui_w / 2 - kBoxHalf; }
double avatar::box_right() const { return global.gui_w / 2 + kBoxHalf; }

void avatar::on_create() {
  sprite_index = spr_avatar_window.get();
  // 1-2. The banner goes; the pop-in.
  upgrade_ads_onoff(0);
  bounce(*this, 1);
  // 3. The name as it stands, the caret's blink.
  const settings* s = profile();
  temporary_text = s ? s->player_name : std::string();
  native_keyboard_set_text(temporary_text);
  text_limit = 15;
  keyboard_type = text_entry_name;
  marker_visible = 1;
  alarm[avatar_alarm_caret] = rt::kRoomSpeed;
  // 4. The body chosen so far.
  origin_gender = s ? s->gender : 0;
}

void avatar::on_destroy() {
  const settings* s = profile();
  if (!s || s->gender == origin_gender) return;
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "gender", s->gender);
  ini_close_protect();
}

void avatar::on_alarm(int n) {
  if (n != avatar_alarm_caret) return;
  marker_visible = marker_visible == 1 ? 0 : 1;
  alarm[avatar_alarm_caret] = rt::kRoomSpeed;
}

void avatar::on_room_end() {
  const settings* s = profile();
  if (s && s->keyboard_parent == static_cast<double>(id())) text_entry_abandon();
}

void avatar::on_step() {
  // The name host's step: what was typed, and the name stored when the keyboard closes.
  text_entry_step(temporary_text, static_cast<size_t>(text_limit), text_entry_name);
  if (check_unclick(*this) != 1) return;
  const double px = rt::mouse_x(), py = rt::mouse_y();
  // 1. The name box opens a keyboard.
  if (!keyboard_open() && inside(px, py, box_left(), box_top(), box_right(), box_bottom()))
    text_entry_open(*this, temporary_text);
  // 2. A body, while no keyboard is open (so never in the release that opened one).
  settings* s = profile();
  if (keyboard_open() || !s) return;
  for (int g = 0; g <= 1; ++g) {
    const double left = figure_x(g) + kHitDx, top = figure_y() + kHitDy;
    if (!inside(px, py, left, top, left + kHitW, top + kHitH)) continue;
    s->gender = g;
    astro_suit_ini(*s, s->gender);
    astro_helmet_ini(*s, s->astro_helmet_number);
    button_sound();
  }
}

void avatar::on_draw() {
  const settings* s = profile();
  // 1. The frame with its pop-in, the title, Exit and Back.
  rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);
  draw_window_title(x, y, text_line(11, 3));
  draw_window_exit(x, y);
  draw_window_back(x, y);
  // 2. The two bare bodies, the brackets round the chosen one.
  smoothing_off();
  for (int g = 0; g <= 1; ++g) {
    rt::draw_sprite_ext(astro_sprite_get(0, g), 0, figure_x(g), figure_y(), kFigureScale,
                        kFigureScale, 0, rt::c_white, 1);
    rt::draw_sprite_ext(astro_sprite_get(1, g), 0, figure_x(g), figure_y(), kFigureScale,
                        kFigureScale, 0, rt::c_white, 1);
  }
  const int chosen = s && s->gender == 1 ? 1 : 0;
  rt::draw_sprite_ext(spr_brackets.get(), 0, figure_x(chosen) + kHitDx, figure_y() + kHitDy,
                      kFigureScale, kFigureScale, 0, rt::c_white, 1);
  smoothing_on();
  // 3. The veil while typing.
  if (keyboard_open()) draw_veil(0.75);
  // 4. The name box over it: white edges 3 px wide, black inside.
  draw_text_box(box_left(), box_top(), box_right(), box_bottom(), 3);
  // 5-7. The placeholder, the name, the caret.
  draw_name_text(box_left(), box_top(), box_right(), box_bottom(), temporary_text,
                 static_cast<size_t>(text_limit), text_line(7, 11), font_jls_30.get(),
                 keyboard_open(), marker_visible == 1);
}

RT_REGISTER_SCRIPT("avatar_win", [](const std::vector<rt::ScriptArg>&) -> std::string {
  avatar_win();
  return "";
});

}  // namespace game
