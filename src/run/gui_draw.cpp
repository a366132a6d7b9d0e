/*
 * Draws the heads-up display of a run and handles clicks on its upgrade icons, working from its
 * own copy of the controller's run values. In an unpaused step on_step refreshes that copy while
 * the run is ready and not over, then works out tints, tooltip text and icon positions, which
 * on_draw and mouse_press read later. During a pause the copy is left alone, so changes made to
 * the HUD's values last. transfer_pause hands them to the controller, and must do so before the
 * next unpaused step copies the controller's values over them.
 */
#include "run/gui_draw.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/hooks.h"

#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(gui_draw);

namespace {

// Without a settings object nothing counts as owned, so callers need no null check of their own.
bool owned(const settings* s, int id) { return s && s->upgrade_purchased[id] == 1; }

// Rounds down before the cast, so 12.9 gives "12" and -0.5 gives "-1", where the cast alone would
// give "0".
std::string format_whole(double v) { return std::to_string(static_cast<long long>(std::floor(v))); }

// Turns a key code into a one-character label, for example 65 into "A". Codes outside 1 to 255
// give an empty label, so the key is drawn blank.
std::string key_text(double code) {
  const int c = static_cast<int>(code);
  if (c <= 0 || c > 255) return "";
  return std::string(1, static_cast<char>(c));
}

}  // namespace

void gui_draw::reflect(rt::Fields& f) {
  reflect_values(f);
  GUI_DRAW_FIELDS(RT_REFLECT)
}

// Starts with the layout requested and the icon column unlocked, so the column is recalculated in
// each drawable step until it has slid into place.
void gui_draw::on_create() {
  red_color = rt::make_color_rgb(185, 3, 41);
  boost_color1 = rt::make_color_rgb(23, 138, 98);
  boost_color2 = rt::make_color_rgb(39, 173, 127);
  planet_color = planet_title_color();
  upgrades_names(catalogue);
  tooltip_upgrade = 0;
  tooltip_upgrade_line1.clear();
  tooltip_upgrade_line2.clear();
  upgrades_refresh = 1;
  upgrade_gui_lock = 0;
  movement_keys = 0;
  movement_keys_alpha = 0;
  // This offset is added both where the icons are drawn and where clicks are tested; the two must
  // stay in step, or clicks would miss the icons.
  upgrades_pause_move_y = global.os_config == platform_touch ? 64 : 0;
}

// Needs an existing game_main, which on_step checks before the call. The assignment copies just
// the RunValues part; the HUD's own fields keep their values.
void gui_draw::copy_run_values() {
  const auto* gm = rt::find<game_main>();
  static_cast<RunValues&>(*this) = *gm;
  const auto* a = rt::find<astronaut>();
  // Set after the bulk copy, because the live boost is held by the astronaut. Inside a building,
  // outside the running state or with no astronaut, the value is the full maximum.
  boost_avail = (status_gameplay == status_running && building_inside_id == 0 && a) ? a->boost_avail
                                                                        : global.boost_avail_max;
  if (const auto* s = rt::find<settings>()) volume_sound = s->volume_sound;
}

// The steps build on each other: the copy decides draw_gui and supplies the status, distance and
// HUD position that the later steps test. The layout comes before the mouse test, so a click is
// checked against this step's positions.
void gui_draw::on_step() {
  const auto* s = rt::find<settings>();
  const auto* gm = rt::find<game_main>();
  const bool paused = pause_active_now();

  // 1. The copy.
  draw_gui = 0;
  // A pause shows the HUD with the last copied values, whatever the run status is.
  if (paused) {
    draw_gui = 1;
  } else if (gm && gm->status_gameplay < status_over && gm->game_ready == 1) {
    draw_gui = 1;
    copy_run_values();
  }

  // 2. The controls help, until one run has scrolled 2 metres.
  if (draw_gui == 1 && status_gameplay < status_over && game_ready == 1 && global.show_keys == 1) {
    movement_keys = 1;
    movement_keys_alpha = 1;
    if (distance_traveled > 200) {
      // 200 units are 2 metres at 0.01 metres per unit. Clearing show_keys on the next line stops
      // this block from running again; otherwise the alarm would be re-armed in each step and
      // never fire.
      alarm[hud_alarm_keys] = rt::kRoomSpeed;
      global.show_keys = 0;
    }
  }
  // Once the alarm has cleared movement_keys, the help fades by 0.02 a step, so it is gone after
  // about 50 steps.
  if (movement_keys == 0 && movement_keys_alpha > 0)
    movement_keys_alpha = std::max(0.0, movement_keys_alpha - 0.02);

  // 3. Pair tints: the permanent upgrade wins.
  for (int p = 1; p <= 6; ++p) {
    // The tint's catalogue position is the upgrade id plus one: for pair 1, upgrade 1 reads
    // position 2 and upgrade 7 reads position 8. The second test must come last so that its colour
    // replaces the first.
    if (owned(s, p)) upgrade_icon_color[p] = catalogue.upgrade_color[2 + p - 1];
    if (owned(s, p + 6)) upgrade_icon_color[p] = catalogue.upgrade_color[8 + p - 1];
  }

  // 4. The tooltip's label from the catalogue.
  if (tooltip_upgrade != 0 && tooltip_upgrade_line1.empty()) {
    // Stays as the label if no catalogue position matches. As it is not empty, it also keeps the
    // search from being repeated in each step.
    tooltip_upgrade_line1 = "failed";
    tooltip_upgrade_line2.clear();
    for (int pos = 1; pos <= 14; ++pos) {
      if (catalogue.upgrade_ini_num[pos] == tooltip_upgrade) {
        tooltip_upgrade_line1 = catalogue.upgrade_title_line1[pos];
        tooltip_upgrade_line2 = catalogue.upgrade_title_line2[pos];
        break;
      }
    }
  }

  // 5. The icon column.
  if (!paused && (upgrades_refresh == 1 || tooltip_upgrade != 0) && draw_gui == 1 &&
      status_gameplay < status_over && game_ready == 1)
    upgrade_layout();

  // 8. A left press anywhere may open a tooltip.
  if (rt::mouse_check_button_pressed(rt::mb_left)) mouse_press();
}

// Gives each owned pair p and p+6 one shared row and packs the rows without gaps. The draw arrays
// are indexed by row from 1, the position arrays by upgrade id. Owning only pairs 2 and 5 gives
// rows at y 80 and 121.
void gui_draw::upgrade_layout() {
  const auto* s = rt::find<settings>();
  int count = 0;
  double y = 80;
  double x = 10;
  if (upgrade_gui_lock == 0) {
    // The column slides in sideways along with the top bar: hud_top_y of -45 puts it at x -35, and
    // 0 puts it at its final 10. The lock needs exactly 0 and then holds for the life of this HUD.
    x = 10 + hud_top_y;
    if (x == 10) upgrade_gui_lock = 1;
  }
  tooltip_x = x + 48;
  tooltip_y = 55;
  for (int p = 1; p <= 6; ++p) {
    if (!owned(s, p) && !owned(s, p + 6)) continue;
    ++count;
    upgrade_draw_index[count] = p - 1;
    upgrade_draw_x[count] = x;
    upgrade_draw_y[count] = y;
    upgrade_draw_color[count] = upgrade_icon_color[p];
    upgrade_pos_x[p] = upgrade_pos_x[p + 6] = x;
    upgrade_pos_y[p] = upgrade_pos_y[p + 6] = y;
    y += 41;
    // y already points at the next row here, so the tooltip sits 16 below the top of its own row:
    // for the first row, 80 + 41 - 25 = 96.
    if (tooltip_upgrade == p || tooltip_upgrade == p + 6) tooltip_y = y - 25;
  }
  upgrades_purchased = count;
  // Until the column is locked the request stays set. Afterwards a layout runs only while a
  // tooltip is open or when upgrades_refresh is set to 1 again.
  upgrades_refresh = upgrade_gui_lock == 1 ? 0 : 1;
}

void gui_draw::mouse_press() {
  // Clicks count only once the column has stopped moving, and not in the hub or inside a building.
  if (upgrade_gui_lock != 1 || status_gameplay != status_running) return;
  const rt::View& v = rt::view();
  // Icon positions are relative to the view, so the mouse's room position is converted before
  // comparing.
  const double mx = rt::mouse_x() - v.x;
  const double my = rt::mouse_y() - v.y;
  if (mx >= 100) return;
  const auto* s = rt::find<settings>();
  for (int id = 1; id <= 12; ++id) {
    if (!owned(s, id)) continue;
    const double top = upgrade_pos_y[id] + upgrades_pause_move_y;
    // Rows are 41 apart and the click area is 38 high, so a click hits one row at most. If both
    // upgrades of a pair are owned they share that row, and upgrade_tooltip is called for p and
    // then for p+6.
    if (mx > upgrade_pos_x[id] && mx < upgrade_pos_x[id] + 42 && my > top && my < top + 38)
      upgrade_tooltip(id);
  }
}

void gui_draw::on_alarm(int n) {
  if (n == hud_alarm_keys) movement_keys = 0;
  if (n == hud_alarm_tooltip) {
    tooltip_upgrade = 0;
    // The empty first line is what makes on_step look up the text of the next tooltip.
    tooltip_upgrade_line1.clear();
    tooltip_upgrade_line2.clear();
  }
  if (n == hud_alarm_red_flash) health_screen_fill = 0;
}

void gui_draw::on_draw() {
  if (draw_gui != 1) return;
  static const int font_b = rt::font_id("font_arial_12B");
  static const int font_n = rt::font_id("font_arial_12");
  static const int spr_bars = rt::sprite_id("spr_bars_sml");
  static const int spr_heart = rt::sprite_id("spr_heart");
  static const int spr_icons = rt::sprite_id("spr_upgrades_gui");
  static const int spr_arrow = rt::sprite_id("spr_upgrade_arrow");
  static const int spr_warning = rt::sprite_id("spr_warning_hit");
  const rt::View& v = rt::view();
  const double vx = v.x, vy = v.y;
  // Adding S to vy cancels the view's y, so the top bar's height follows hud_top_y alone. The
  // icons and the tooltip do not use S.
  const double S = hud_top_y - vy;
  // Tested again although draw_gui is set, because a pause sets draw_gui without looking at the
  // run status.
  const bool run_on = status_gameplay < status_over && game_ready == 1;
  const bool paused = pause_active_now();

  if (run_on) {
    // Air and boost bars under their frame.
    rt::draw_set_alpha(1);
    rt::draw_set_color(rt::c_black);
    rt::draw_rectangle(vx + 127, vy + 4 + S, vx + 197, vy + 32 + S, false);
    rt::draw_rectangle(vx + 237, vy + 4 + S, vx + 307, vy + 32 + S, false);
    // Scales to a 70-pixel bar and rounds up, so a trace of air still shows one pixel: 0.5 of 100
    // gives ceil(0.35) = 1. A maximum of zero gives an empty bar instead of a division by zero.
    const double air_w = global.air_avail_max > 0 ? std::ceil(70 * air_avail / global.air_avail_max) : 0;
    if (air_w > 0) {
      rt::draw_set_color(rt::make_color_rgb(97, 166, 244));
      rt::draw_rectangle(vx + 127, vy + 4 + S, vx + 127 + air_w, vy + 32 + S, false);
      rt::draw_set_color(rt::make_color_rgb(124, 183, 250));
      rt::draw_rectangle(vx + 127, vy + 4 + S, vx + 127 + air_w, vy + 4 + 15 + S, false);
    }
    double boost_w = 70;
    if (status_gameplay == status_running && building_inside_id == 0)
      boost_w = global.boost_avail_max > 0 ? std::ceil(70 * boost_avail / global.boost_avail_max) : 0;
    if (boost_w > 0) {
      rt::draw_set_color(static_cast<int>(boost_color1));
      rt::draw_rectangle(vx + 237, vy + 4 + S, vx + 237 + boost_w, vy + 32 + S, false);
      rt::draw_set_color(static_cast<int>(boost_color2));
      rt::draw_rectangle(vx + 237, vy + 4 + S, vx + 237 + boost_w, vy + 4 + 15 + S, false);
    }
    rt::draw_sprite(spr_bars, 0, vx, vy + S);

    // Metres to the target.
    rt::draw_set_font(font_b);
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_bottom);
    rt::draw_text_color(vx + 30, vy + 30 + S, format_whole(target_distance) + "m", rt::c_black, 1);

    // Gem points, outlined in white, and the multiplier badge.
    const std::string pts = format_whole(parts_taken);
    // The outline is six white copies shifted by two pixels; the black text must be drawn after
    // them to stay on top.
    static const int offs[6][2] = {{-2, -2}, {-2, 0}, {-2, 2}, {2, 2}, {2, 0}, {2, -2}};
    for (const auto& o : offs)
      rt::draw_text_color(vx + parts_taken_x + o[0], vy + 32 + S + o[1], pts, rt::c_white, 1);
    rt::draw_text_color(vx + parts_taken_x, vy + 32 + S, pts, rt::c_black, 1);
    // Measured with the bold font set above, so the badge moves right as the number grows: a width
    // of 40 puts it from x 400 to 450.
    parts_taken_w = rt::string_width(pts);
    if (multiplier_value != 1) {
      const double x1 = 360 + parts_taken_w;
      rt::draw_set_color(rt::make_color_rgb(128, 0, 128));
      rt::draw_roundrect(vx + x1, vy + 3 + S, vx + x1 + 50, vy + 39 + S, 8, false);
      rt::draw_set_halign(rt::fa_center);
      rt::draw_set_valign(rt::fa_middle);
      rt::draw_text_color(vx + x1 + 25, vy + 22 + S, std::to_string(multiplier_value) + "x",
                          rt::c_white, 1);
    }

    // Hearts, heart 1 on the right.
    for (int i = 1; i <= static_cast<int>(global.health_max); ++i)
      rt::draw_sprite(spr_heart, health_left >= i ? 0 : 1, vx + global.gui_w - 7 - 49 * (i - 1),
                      vy + 7 + S);

    // Upgrade icons and the tooltip.
    if (!paused && upgrades_purchased > 0) {
      for (int k = 1; k <= upgrades_purchased && k <= 6; ++k)
        rt::draw_sprite_ext(spr_icons, upgrade_draw_index[k], vx + upgrade_draw_x[k],
                            vy + upgrade_draw_y[k] + upgrades_pause_move_y, 1, 1, 0,
                            static_cast<int>(upgrade_draw_color[k]), 1);
    }
    if (!paused && tooltip_upgrade != 0) {
      const double Y = tooltip_y + upgrades_pause_move_y;
      const int pc = static_cast<int>(planet_color);
      rt::draw_sprite_ext(spr_arrow, 0, vx + tooltip_x, vy + Y, 1, 1, 0, pc, 1);
      rt::draw_set_font(font_n);
      rt::draw_set_halign(rt::fa_left);
      rt::draw_set_valign(rt::fa_top);
      rt::draw_text_color(vx + tooltip_x + 20, vy + Y - 25, tooltip_upgrade_line1, pc, 1);
      rt::draw_text_color(vx + tooltip_x + 20, vy + Y, tooltip_upgrade_line2, pc, 1);
    }
  }

  // The hit warning at the screen edges and the red flash.
  if (status_gameplay == status_running) {
    // The warning gets stronger as the counter runs down: 30 left of 120 gives an alpha of 0.75, a
    // full counter gives 0 and draws nothing. An active shield with life left replaces this value
    // with its own.
    double a = global.health_counter_base > 0 ? 1 - health_counter / global.health_counter_base : 0;
    if (global.perk_shield == 1 && perk_shield_life > 0 && global.perk_shield_life_base > 0)
      a = 1 - perk_shield_life / global.perk_shield_life_base;
    if (a > 0) {
      rt::draw_sprite_ext(spr_warning, 0, vx, vy, 1, 1, 0, rt::c_white, a);
      // The horizontal scale of -1 mirrors the same sprite for the right edge.
      rt::draw_sprite_ext(spr_warning, 0, vx + global.gui_w, vy, -1, 1, 0, rt::c_white, a);
    }
    if (health_screen_fill == 1) {
      rt::draw_set_alpha(0.75);
      rt::draw_set_color(static_cast<int>(red_color));
      rt::draw_rectangle(vx - 10, vy - 10, vx + v.w + 10, vy + v.h + 10, false);
      // Draw alpha persists between calls, so it is put back before anything else is drawn.
      rt::draw_set_alpha(1);
    }
  }

  if (run_on && movement_keys_alpha > 0) draw_controls_help(vx, vy);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
}

// Shows thumb icons on touch systems and in browsers, and a table of keys and mouse buttons on
// desktop systems. Without settings it draws nothing, as the bindings come from there.
void gui_draw::draw_controls_help(double vx, double vy) {
  static const int font_b = rt::font_id("font_arial_12B");
  static const int font_n = rt::font_id("font_arial_12");
  const double A = movement_keys_alpha;
  const auto* s = rt::find<settings>();
  if (!s) return;
  const rt::OsType os = rt::os_type();
  const bool keyboard_system = !rt::os_browser() &&
      (os == rt::os_windows || os == rt::os_linux || os == rt::os_macosx);
  if (!keyboard_system) {
    static const int spr_thumb = rt::sprite_id("spr_thumb_keys");
    rt::draw_sprite_ext(spr_thumb, s->tap_goright - 1, vx + 75, vy + global.gui_h - 75, 1, 1, 0,
                        rt::c_white, A);
    rt::draw_sprite_ext(spr_thumb, s->tap_goleft - 1, vx + global.gui_w - 75,
                        vy + global.gui_h - 75, 1, 1, 0, rt::c_white, A);
    return;
  }
  static const int spr_key = rt::sprite_id("spr_keyb_key");
  static const int spr_mouse = rt::sprite_id("spr_mouse_icon_white");
  static const int spr_pad[5] = {rt::sprite_id("spr_gamepad_8"), rt::sprite_id("spr_gamepad_9"),
                                 rt::sprite_id("spr_gamepad_11"), rt::sprite_id("spr_gamepad_5"),
                                 rt::sprite_id("spr_gamepad_6")};
  const bool pad = global.gamepad_active == 1;
  const double col[4] = {124, 210, 296, 382};
  const double row_title = 148;
  const double row_pad = 205;
  // An active gamepad adds a row of icons under the titles, so the key and mouse rows move down to
  // make room.
  const double row_keys = pad ? 259 : 207;
  const double row_mouse = pad ? 332 : 277;

  rt::draw_set_alpha(0.5 * A);
  rt::draw_set_color(rt::c_black);
  // The box is wider with a gamepad because only then is the fourth column at 382 used; without
  // one it ends at 356.
  rt::draw_rectangle(vx + 78, vy + 133, vx + 78 + (pad ? 361 : 278), vy + 133 + (pad ? 257 : 206), false);
  rt::draw_set_alpha(1);

  rt::draw_set_font(font_b);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  const std::string titles[4] = {s->lang_text_line[4][17], s->lang_text_line[4][18],
                                 s->lang_text_line[4][3], s->lang_text_line[4][9]};
  for (int c = 0; c < (pad ? 4 : 3); ++c)
    rt::draw_text_color(vx + col[c], vy + row_title, titles[c], rt::c_white, A);

  if (pad) {
    for (int c = 0; c < 3; ++c)
      rt::draw_sprite_ext(spr_pad[c], 0, vx + col[c], vy + row_pad, 1, 1, 0, rt::c_white, A);
    rt::draw_sprite_ext(spr_pad[3], 0, vx + col[3] - 17, vy + row_pad, 1, 1, 0, rt::c_white, A);
    rt::draw_sprite_ext(spr_pad[4], 0, vx + col[3] + 17, vy + row_pad, 1, 1, 0, rt::c_white, A);
  }
  const double keys[3] = {s->keyb_goleft, s->keyb_goright, s->keyb_interact};
  rt::draw_set_font(font_n);
  for (int c = 0; c < 3; ++c) {
    rt::draw_sprite_ext(spr_key, 0, vx + col[c], vy + row_keys, 1, 1, 0, rt::c_white, A);
    rt::draw_text_color(vx + col[c], vy + row_keys - 14, key_text(keys[c]), rt::c_black, A);
  }
  // The two mouse icons always use opposite subimages, so swapping the tap setting swaps the
  // pictures between the first two columns.
  const bool straight = s->tap_goleft == 1;
  rt::draw_sprite_ext(spr_mouse, straight ? 0 : 1, vx + col[0], vy + row_mouse, 1, 1, 0, rt::c_white, A);
  rt::draw_sprite_ext(spr_mouse, straight ? 1 : 0, vx + col[1], vy + row_mouse, 1, 1, 0, rt::c_white, A);
}

// The reverse of copy_run_values, passing the HUD's values to the controller. It does nothing if
// either object is missing.
void transfer_pause() {
  const gui_draw* hud = rt::find<gui_draw>();
  game_main* gm = rt::find<game_main>();
  if (hud && gm) gm->take_handover(*hud);
}

// ---- what the pause reaches of the HUD (frame/hooks.h) ----
RT_BIND_HOOK(hooks::hud_top, [](double y) {
  // Writes straight into the HUD, since on_step makes no copy during a pause that could bring in a
  // new position.
  if (gui_draw* hud = rt::find<gui_draw>()) hud->hud_top_y = y;
});
RT_BIND_HOOK(hooks::activate_hud, [] { rt::instance_activate_object<gui_draw>(); });
RT_BIND_HOOK(hooks::pause_handover, transfer_pause);

RT_REGISTER_SCRIPT_CALL("transfer_pause", transfer_pause);

}  // namespace game
