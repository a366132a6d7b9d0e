/*
 * Polls input for the orbit screen and turns it into window openings, a launch or the end of the
 * game. The menu and the briefing's button both end in space_launch, which does no waiting itself:
 * it sets an alarm on space_orbit and leaves the rest to that object. The landing-zone choice then
 * answers through orbit_capsule_drop or orbit_launch_undone, and the second must reverse what
 * space_launch changed. The pop-window flag is shared by the menu and its windows: while it is set
 * the menu ignores its buttons, and whoever closes a window has to clear it.
 */
#include "campaign/orbit_menu.h"

#include <cmath>
#include <string>
#include <vector>

#include "campaign/artifacts.h"
#include "campaign/hooks.h"
#include "campaign/landzone_select.h"
#include "campaign/orbit_view.h"
#include "campaign/planet_select.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/screen.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "workshop/upgrades.h"

namespace game {

RT_REGISTER_OBJECT(menu_orbit);
RT_REGISTER_OBJECT(btn_launch);
RT_REGISTER_OBJECT(exit_window);

namespace {

// Repeated steps of 0.05 are not exact in binary, so menu_alpha is compared with 0 and 1 within
// this margin.
constexpr double kEps = 1e-9;
// The exit window's buttons, from its top centre.
constexpr double kExitBtnDx = 60, kBackBtnDx = -148, kWinBtnDy = 192, kWinBtnW = 88, kWinBtnH = 55;

struct ButtonArt {
  const char* sprite;
  bool by_language;
};
// Rows follow the OrbitButton values, as do those of kButtonBox; the same index picks the picture,
// the box and the action in press.
constexpr ButtonArt kButtonArt[kOrbitButtons] = {
    {"spr_btn_options_2", false}, {"spr_btn_leaderboards_3", false}, {"spr_btn_planets_2", false},
    {"spr_btn_alien", false},     {"spr_btn_the_shop", true},        {"spr_btn_launch_big", true},
};
// Each row is x, y, width, height. The launch row, for example, spans x 21 to 196 and y 422 to
// 524. No two boxes overlap, so the search order in button_at does not matter.
constexpr double kButtonBox[kOrbitButtons][4] = {
    {21, 130, 82, 71}, {114, 130, 82, 71}, {21, 215, 82, 71},
    {114, 215, 82, 71}, {21, 300, 175, 109}, {21, 422, 175, 102},
};

SpriteAsset spr_new_tag("spr_new_tag");
SpriteAsset spr_logo_sml("spr_logo_sml");
SpriteAsset spr_btn_launch("spr_btn_launch");
SpriteAsset spr_window_exit("spr_window_exit");
// The exit window's own pair of buttons, alike in size and look.
SpriteAsset spr_exit_window_exit("spr_exit_window_exit");
SpriteAsset spr_exit_window_back("spr_exit_window_back");
FontAsset font_arial_12("font_arial_12");
FontAsset font_jls_30("font_jls_30");

// The array is built on the first call and kept. The index is not checked and must be 0 to 5; a
// new button needs an entry here as well as in both tables.
int button_sprite(int i) {
  static SpriteAsset art[kOrbitButtons] = {
      SpriteAsset(kButtonArt[0].sprite), SpriteAsset(kButtonArt[1].sprite),
      SpriteAsset(kButtonArt[2].sprite), SpriteAsset(kButtonArt[3].sprite),
      SpriteAsset(kButtonArt[4].sprite), SpriteAsset(kButtonArt[5].sprite)};
  return art[i].get();
}

void open_exit_window() {
  rt::instance_create_depth<exit_window>(global.gui_w / 2, 80, kDepthExitWindow);
  set_pop_window(1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
void menu_orbit::on_create() {
  depth = kDepthShipMenu;
  for (int i = 0; i < kOrbitButtons; ++i) {
    btn_x[i] = kButtonBox[i][0];
    btn_y[i] = kButtonBox[i][1];
    btn_w[i] = kButtonBox[i][2];
    btn_h[i] = kButtonBox[i][3];
  }
  menu_alpha = 1;
  menu_fade = 0;
  menu_click_active = 1;
  upgrades_new = upgrades_get_new();
}

int menu_orbit::button_at(double px, double py) const {
  for (int i = 0; i < kOrbitButtons; ++i)
    if (point_in_box(px, py, btn_x[i], btn_y[i], btn_w[i], btn_h[i])) return i;
  return -1;
}

void menu_orbit::press(int button) {
  switch (button) {
    case orbit_options:
      hooks::open_options();
      break;
    case orbit_leaderboards:
      hooks::open_leaderboards(global.gui_w / 2, global.gui_h / 2 - 241, depth - 1);
      break;
    case orbit_planets:
      planet_select_open();
      break;
    case orbit_artifacts:
      artifacts_win();
      break;
    case orbit_shop:
      hooks::open_workshop();
      break;
    case orbit_launch:
      menu_orbit_launch();
      break;
    // A click beside the buttons arrives as -1 and leaves here, before the click sound.
    default:
      return;
  }
  button_sound();
}

void menu_orbit::on_step() {
  // The key counts only while the menu is fully opaque; during a fade it reads as 0.
  interact = std::abs(menu_alpha - 1) < kEps ? check_interact() : 0;
  if (menu_click_active == 1 && pop_window_open() == 0) {
    if (rt::mouse_check_button_pressed(rt::mb_left)) press(button_at(rt::mouse_x(), rt::mouse_y()));
    // The mouse press above may already have launched or opened a window, so both conditions are
    // tested afresh; otherwise a click and a key in one frame could act twice.
    if (interact == 1 && menu_click_active == 1 && pop_window_open() == 0) {
      menu_orbit_launch();
      button_sound();
    }
    if (global.gamepad_active == 1 && menu_click_active == 1 && pop_window_open() == 0 &&
        check_gpad_interact() == 1)
      menu_orbit_launch();
  }
  if (menu_fade == 1) {
    // From 1 the fade takes 20 steps, one a frame; the last one sets alpha to exactly 0 and ends
    // the fade.
    menu_alpha -= 0.05;
    if (menu_alpha <= kEps) {
      menu_alpha = 0;
      menu_fade = 0;
    }
  }
  // The exit window: Esc a frame later, Backspace at once.
  if (pop_window_open() == 0 && global.virtual_keyboard_active == 0) {
    // exit_window itself closes on Esc, so opening it in the same frame could let one key press do
    // both. It does not read Backspace, which therefore needs no delay.
    if (check_esc() == 1) {
      alarm[menu_alarm_exit] = 1;
    } else if (check_backspace() == 1) {
      open_exit_window();
    }
  }
}

void menu_orbit::on_alarm(int n) {
  // Another window may have opened during the frame of waiting, so the flag is checked again.
  if (n == menu_alarm_exit && pop_window_open() == 0) open_exit_window();
}

void menu_orbit::on_draw() {
  const settings* s = rt::find<settings>();
  const double a = menu_alpha, lang = language_now();
  for (int i = 0; i < kOrbitButtons; ++i)
    rt::draw_sprite_ext(button_sprite(i), kButtonArt[i].by_language ? lang : 0, btn_x[i], btn_y[i],
                        1, 1, 0, rt::c_white, a);
  // The tag positions here and below are fixed numbers at the top right corners of the planets and
  // leaderboards buttons; they do not follow changes to kButtonBox.
  if (s && (s->planet_new[2] == 1 || s->planet_new[3] == 1))
    rt::draw_sprite_ext(spr_new_tag.get(), 0, 107, 213, 1, 1, 0, rt::c_white, a);
  if (s && s->max_points_new == 1)
    rt::draw_sprite_ext(spr_new_tag.get(), 0, 200, 128, 1, 1, 0, rt::c_white, a);
  rt::draw_set_alpha(a);
  if (upgrades_new > 0) hooks::draw_upgrades_new(185, 308, upgrades_new);
  rt::draw_sprite_ext(spr_logo_sml.get(), 0, 110, 21, 1, 1, 0, rt::c_white, a);
  rt::draw_set_alpha(a);
  draw_wallet(*this);
  rt::draw_set_font(font_arial_12.get());
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_valign(rt::fa_bottom);
  rt::draw_text_color(global.gui_w - 5, global.gui_h - 5, global.game_version, rt::c_white, a);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_alpha(a);
  draw_interact_hints(108, 502, 514);
  // Draw alpha and colour are shared by everything drawn later, so they are put back.
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
void btn_launch::on_create() {
  depth = kDepthShipMenu;
  sprite_index = spr_btn_launch.get();
  // The sprite's frames are language versions, not an animation, so playback is stopped and the
  // frame is set by hand.
  image_speed = 0;
  image_index = language_now();
}

void btn_launch::on_step() {
  const bool pad = global.gamepad_active == 1 && check_gpad_interact() == 1;
  if (check_interact() == 1 || pad || check_click(*this) == 1) {
    space_launch(*this);
    button_sound();
    rt::instance_destroy(this);
  }
}

void btn_launch::on_draw() {
  // Read again at each draw, so a language change shows at once.
  image_index = language_now();
  draw_self();
  draw_interact_hints(x + 87, y + 80, y + 92);
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
void exit_window::on_create() { sprite_index = spr_window_exit.get(); }

// Clicks count only when they hit the window's own sprite first. With x as the centre, Back covers
// x - 148 to x - 60 and Exit x + 60 to x + 148.
void exit_window::on_step() {
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  if (check_click(*this) == 1) {
    if (point_in_box(mx, my, x + kExitBtnDx, y + kWinBtnDy, kWinBtnW, kWinBtnH)) {
      rt::game_end();
      return;
    }
    if (point_in_box(mx, my, x + kBackBtnDx, y + kWinBtnDy, kWinBtnW, kWinBtnH)) {
      // Destroying the window does not clear the flag; without this call the menu would stay deaf
      // to input.
      set_pop_window(0);
      rt::instance_destroy(this);
      return;
    }
  }
  if (check_esc() == 1) {
    set_pop_window(0);
    rt::instance_destroy(this);
  }
}

void exit_window::on_draw() {
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(0.75);
  // Drawn 10 px past each screen edge so that no undimmed border remains.
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_alpha(1);
  draw_self();
  rt::draw_set_font(font_jls_30.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(x, y + 3, text_line(0, 12), rt::c_black, 1);
  rt::draw_sprite(spr_exit_window_exit.get(), language_now(), x + kExitBtnDx, y + kWinBtnDy);
  rt::draw_sprite(spr_exit_window_back.get(), language_now(), x + kBackBtnDx, y + kWinBtnDy);
  rt::draw_text_color(x, y + 100, text_line(7, 16), rt::c_white, 1);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
void ship_menu_open() { rt::instance_create_depth<menu_orbit>(0, 0, kDepthShipMenu); }

void launch_button_place(double x, double y) {
  rt::instance_create_depth<btn_launch>(x, y, kDepthShipMenu);
}

void launch_button_place() { launch_button_place(global.gui_w / 2 - 92, global.gui_h - 158); }

void space_launch(rt::Instance& caller) {
  // The type check must precede the cast: btn_launch also calls this and has no menu_fade.
  if (caller.kind() == typeid(menu_orbit)) static_cast<menu_orbit&>(caller).menu_fade = 1;
  space_orbit* orbit = rt::find<space_orbit>();
  if (orbit) {
    orbit->planet_title_fade = 1;
    orbit->alarm[orbit_alarm_zones] = rt::kRoomSpeed;
  }
  // A global that outlasts the room; orbit_launch_undone has to set it back to 1.
  global.auto_fadein = 0;
  music_gaindown(0, 2000);
}

void menu_orbit_launch() {
  if (rt::room_name() != "room_space") {
    rt::instance_create_depth<landzone_select>(0, 0, kDepthLandzone);
    return;
  }
  menu_orbit* menu = rt::find<menu_orbit>();
  if (!menu) return;
  // Cleared here because space_launch only starts the fade; the fading menu would otherwise accept
  // a second launch.
  menu->menu_click_active = 0;
  if (space_orbit* orbit = rt::find<space_orbit>()) fullscreen_actions(*orbit, 4);
  space_launch(*menu);
}

void orbit_capsule_drop(int frames) {
  // Setting the alarm again replaces an earlier wait; without a space_orbit nothing happens.
  if (space_orbit* o = rt::find<space_orbit>()) o->alarm[orbit_alarm_drop] = frames;
}

// Back in the landing-zone choice. Besides the menu and the title, the music comes back and the
// next room fades in again; where the briefing's launch button had gone, it stands there again,
// so that the orbit never stays without a way on.
void orbit_launch_undone() {
  // The menu survives a launch merely faded, so it is restored in place, at full alpha even if the
  // fade was still running. btn_launch destroys itself on launch and must be created anew, but
  // only if none stands there.
  if (menu_orbit* m = rt::find<menu_orbit>()) {
    m->menu_alpha = 1;
    m->menu_fade = 0;
    m->menu_click_active = 1;
  } else if (!rt::instance_exists<btn_launch>()) {
    launch_button_place();
  }
  if (space_orbit* o = rt::find<space_orbit>()) {
    o->planet_title_alpha = 1;
    o->planet_title_fade = 0;
  }
  global.auto_fadein = 1;
  music_gaindown(1, 500);
}

RT_REGISTER_SCRIPT_CALL("menu_orbit_launch", menu_orbit_launch);

}  // namespace game
