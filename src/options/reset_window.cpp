/*
 * Steps and paints a two-button confirmation window. Each step turns a click into one of two
 * outcomes by testing the mouse against rectangles offset from x and y: wipe the progress and
 * start the restart fade, or destroy the window. on_draw places the pictures at the same offsets,
 * so a button moved in one place must be moved in the other. Both ways of closing end in
 * on_destroy, which gives the options window its tab back.
 */
#include "options/reset_window.h"

#include <vector>

#include "frame/asset_ref.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/profile_reset.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "options/option_draw.h"
#include "options/options.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(reset_window);

namespace {

constexpr double kVeil = 0.75;
constexpr double kButtonW = 88, kButtonH = 55;
// on_draw scales the picture by 88/130 (about 0.68) across and 55/56 (about 0.98) down, so a
// picture of this size fills just the rectangle that on_reset tests.
constexpr double kResetPictureW = 130, kResetPictureH = 56;  // the options' Reset, drawn smaller here

struct ResetArt {
  SpriteAsset window{"spr_window_reset"};
  SpriteAsset reset{"spr_btn_reset"};
  SpriteAsset back{"spr_btn_back"};
  FontAsset f30{"font_jls_30"};
};
ResetArt& art() {
  static ResetArt a;
  return a;
}

// Doubles as the frame number of both button pictures; without a settings object frame 0 is drawn.
double language() {
  const settings* s = rt::find<settings>();
  return s ? s->language_id : 0;
}

}  // namespace

void reset_window::on_create() {
  sprite_index = art().window.get();
  image_speed = 0;
}

bool reset_window::on_reset(double px, double py) const {
  return px > x + 60 && px < x + 60 + kButtonW && py > y + 192 && py < y + 192 + kButtonH;
}

bool reset_window::on_back(double px, double py) const {
  return px > x - 148 && px < x - 148 + kButtonW && py > y + 192 && py < y + 192 + kButtonH;
}

void reset_window::on_step() {
  if (check_click(*this) == 1) {
    const double px = rt::mouse_x(), py = rt::mouse_y();
    if (on_reset(px, py)) {
      // Progress wiped in the file; the game restarts on it once the screen is black.
      button_sound();
      reset_profile();
      if (settings* s = rt::find<settings>()) {
        s->soul_points = 0;
        s->tutorial_mode = 1;
      }
      if (global.planet_landed == 1)
        if (game_main* gm = rt::find<game_main>()) gm->max_points = 0;
      fadeout(fade_restart_game);
    } else if (on_back(px, py)) {
      button_sound();
      rt::instance_destroy(this);
      // Leaves before the Esc test, which could otherwise destroy the same window a second time in
      // this step.
      return;
    }
  }
  if (check_esc() == 1) {
    if (settings* s = rt::find<settings>()) s->pop_window_active = 0;
    rt::instance_destroy(this);
  }
}

void reset_window::on_draw() {
  const double before = rt::draw_get_alpha();
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(kVeil);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_alpha(before);
  rt::draw_set_color(rt::c_white);
  draw_self();
  const int f = art().f30.get();
  draw_text_at(x, y + 3, option_text(0, 11), f, rt::c_black, rt::fa_center, rt::fa_top);
  rt::draw_sprite_ext(art().reset.get(), language(), x + 60, y + 192, kButtonW / kResetPictureW,
                      kButtonH / kResetPictureH, 0, rt::c_white, 1);
  rt::draw_sprite(art().back.get(), language(), x - 148, y + 192);
  draw_text_at(x, y + 100, option_text(7, 15), f, rt::c_white, rt::fa_center, rt::fa_middle);
}

void reset_window::on_destroy() {
  if (options* o = rt::find<options>()) o->section_id = options_tab_profile;
}

}  // namespace game
