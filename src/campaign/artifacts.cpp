/*
 * Shows how many of the ten pieces of each planet's artifact have been found, read from settings
 * at each draw. artifacts_win creates the window object and raises the pop-up flag; on_step
 * watches for the exit button, Esc or Backspace and closes the window, which lowers the flag
 * again. Drawing goes from back to front: a black backdrop, the window, the three planets'
 * pictures and counts, then the lights.
 */
#include "campaign/artifacts.h"

#include <cmath>
#include <string>
#include <vector>

#include "campaign/hub_menu.h"
#include "campaign/orbit_menu.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "online/banner_ads.h"

namespace game {

RT_REGISTER_OBJECT(artifacts);

namespace {

// The drawing and the click test share these offsets from the window's origin, so the button and
// its hit box move together.
constexpr double kExitDx = 325, kExitDy = 5, kExitW = 88, kExitH = 55;
// By planet 1..3: the artifact picture's place and the first light's (and the part line's) x.
constexpr double kArtDx[4] = {0, -273, -57, 154};
constexpr double kArtDy[4] = {0, 140, 140, 135};
constexpr double kPartDx[4] = {0, -276, -60, 150};
constexpr double kLightStep = 26;

SpriteAsset spr_window_5("spr_window_5");
SpriteAsset spr_btn_exit("spr_btn_exit");
SpriteAsset spr_display("spr_alien_artifacts_display");
SpriteAsset spr_artifacts("spr_alien_artifacts");
SpriteAsset spr_parts_sml("spr_alien_artifacts_parts_sml");
SpriteAsset spr_light("spr_alien_artifacts_light");
FontAsset font_jls_30("font_jls_30");
FontAsset font_arial_12("font_arial_12");

// The window's close, as the workshop closes its windows: pop_window_active 0, the banner back
// in the planet room, the window gone.
void artifacts_close(artifacts& self) {
  set_pop_window(0);
  upgrade_ads_onoff(1);
  rt::instance_destroy(&self);
}

}  // namespace

void artifacts_win() {
  // The window's y is its top edge, so it is raised by half this height: a sprite 400 px high
  // gives 421, and half of that is floored to 210.
  const double h = rt::sprite_get_height(spr_window_5.get()) + 21;
  double depth = -560;
  // One less than the menu's depth draws the window in front of it. If both menus exist, the
  // second check wins.
  if (const planet_menu* m = rt::find<planet_menu>()) depth = m->depth - 1;
  if (const menu_orbit* m = rt::find<menu_orbit>()) depth = m->depth - 1;
  rt::instance_create_depth<artifacts>(global.gui_w / 2, global.gui_h / 2 - std::floor(h / 2),
                                       depth);
  set_pop_window(1);
}

void artifacts::on_create() {
  sprite_index = spr_window_5.get();
  bounce(*this, 1);
}

void artifacts::on_step() {
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  const bool on_exit = point_in_box(mx, my, x + kExitDx, y + kExitDy, kExitW, kExitH);
  if ((check_click(*this) == 1 && on_exit) || check_esc() == 1 || check_backspace() == 1)
    artifacts_close(*this);
}

void artifacts::on_draw() {
  const settings* s = rt::find<settings>();
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);

  rt::draw_set_font(font_jls_30.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(x, y + 13, text_line(0, 4), rt::c_black, 1);
  rt::draw_sprite(spr_btn_exit.get(), language_now(), x + kExitDx, y + kExitDy);
  tooltip(x + 370, y + 50, "Esc");
  rt::draw_sprite(spr_display.get(), 0, x, y + 108);

  rt::draw_set_font(font_arial_12.get());
  rt::draw_set_halign(rt::fa_left);
  for (int p = 1; p <= 3; ++p) {
    // Without a settings object each planet counts as having no pieces. Only a count of exactly 10
    // shows the finished artifact.
    const double parts = s ? s->artifact_parts[p] : 0;
    const double px = x + kPartDx[p];
    if (parts == 10) {
      rt::draw_sprite(spr_artifacts.get(), p - 1, x + kArtDx[p], y + kArtDy[p]);
      rt::draw_text_color(px + 2, y + 257, "10% " + text_line(10, 3),
                          rt::make_color_rgb(255, 255, 0), 1);
    } else {
      rt::draw_sprite(spr_parts_sml.get(), p - 1, px, y + 262);
      rt::draw_text_color(px + 35, y + 264,
                          rt::real_to_text(parts) + "/10 " + text_line(10, 2), rt::c_white, 1);
    }
  }

  rt::draw_set_font(font_jls_30.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_text_color(x, y + 374, text_line(10, 1), rt::c_white, 1);

  // One light for each piece found, in two rows of five.
  for (int p = 1; p <= 3; ++p) {
    const int found = s ? static_cast<int>(s->artifact_parts[p]) : 0;
    // Piece 7 has column 6 % 5 = 1 and row 6 / 5 = 1, so it is drawn 26 px right of and 26 px
    // below the first light. The limit of 10 keeps to two rows whatever count is stored.
    for (int n = 1; n <= found && n <= 10; ++n)
      rt::draw_sprite(spr_light.get(), 0, x + kPartDx[p] + kLightStep * ((n - 1) % 5),
                      y + 300 + kLightStep * ((n - 1) / 5));
  }
  // Alignment and colour are shared draw state, so they are put back for whatever draws next.
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_color(rt::c_white);
}

RT_REGISTER_SCRIPT("artifacts_win", [](const std::vector<rt::ScriptArg>&) {
  artifacts_win();
  return std::string();
});

}  // namespace game
