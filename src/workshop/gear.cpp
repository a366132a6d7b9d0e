#include "workshop/gear.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/input_checks.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astro_draw.h"
#include "workshop/gear_unlock.h"
#include "workshop/workshop.h"

namespace game {

RT_REGISTER_OBJECT(gear);

namespace {

// The list area (the frame's hole), from the window's origin.
constexpr double kListL = -356, kListT = 192, kListR = 52, kListB = 414;
constexpr double kSquare = 138, kSquareStep = 135;
constexpr double kTrackLen = 157, kBarX = 80;
constexpr double kWheelStep = 0.2;
constexpr double kTabY = 104, kTabW = 181, kTabH = 57;
constexpr double kTabX[2] = {-189, -378};  // SUITS, HELMETS
// The colour squares (65 x 45), by slot - 1.
constexpr double kSquareX[4] = {192, 275, 194, 277};
constexpr double kSquareY[4] = {100, 100, 371, 371};
// The picker over the window.
constexpr double kPickerX = -298, kPickerY = 78, kPickerW = 419, kPickerH = 269, kCell = 38;
constexpr double kOkX = -80, kOkY = 391, kOkW = 142, kOkH = 61;
// The preview.
constexpr double kPreviewX = 268, kPreviewY = 344;
// Where a square's figure stands, from the square's top-left corner: the hero's layers hang from
// the point under his soles, and these points put our helmet and our suit (from the neck down)
// in the middle of the 138 px square at double size.
constexpr double kHelmetInSquareX = 69, kHelmetInSquareY = 222;
constexpr double kSuitInSquareX = 69, kSuitInSquareY = 135;

// The 77 colours, by row and column (R, G, B).
constexpr unsigned char kColorTable[kColorRows][kColorCols][3] = {
    {{112, 128, 144},
     {135, 205, 250},
     {0, 139, 139},
     {25, 25, 112},
     {217, 111, 214},
     {205, 92, 92},
     {255, 127, 80},
     {255, 140, 0},
     {60, 179, 113},
     {173, 254, 47},
     {255, 255, 0}},
    {{69, 130, 179},
     {176, 196, 222},
     {72, 61, 139},
     {0, 0, 254},
     {218, 112, 147},
     {240, 128, 128},
     {220, 20, 60},
     {255, 165, 0},
     {0, 250, 154},
     {0, 255, 0},
     {255, 224, 53}},
    {{0, 128, 128},
     {118, 95, 138},
     {0, 191, 254},
     {128, 0, 128},
     {250, 128, 114},
     {255, 182, 193},
     {233, 149, 121},
     {236, 41, 57},
     {128, 128, 0},
     {127, 255, 0},
     {255, 255, 102}},
    {{64, 224, 208},
     {122, 104, 237},
     {29, 143, 255},
     {138, 43, 226},
     {244, 164, 96},
     {255, 159, 122},
     {255, 20, 147},
     {128, 0, 0},
     {46, 139, 87},
     {50, 205, 50},
     {247, 222, 126}},
    {{169, 169, 169},
     {65, 105, 225},
     {173, 215, 230},
     {100, 149, 237},
     {0, 0, 128},
     {255, 0, 255},
     {178, 34, 34},
     {165, 41, 41},
     {255, 0, 0},
     {0, 254, 126},
     {0, 128, 0}},
    {{211, 211, 211},
     {106, 90, 204},
     {32, 178, 170},
     {0, 254, 254},
     {75, 0, 130},
     {199, 21, 133},
     {255, 105, 180},
     {210, 105, 30},
     {254, 68, 0},
     {144, 238, 144},
     {0, 138, 0}},
    {{255, 255, 255},
     {232, 232, 232},
     {211, 210, 210},
     {185, 185, 185},
     {157, 157, 157},
     {127, 127, 127},
     {99, 99, 99},
     {70, 70, 70},
     {44, 45, 45},
     {23, 23, 23},
     {0, 0, 0}},
};

SpriteAsset spr_window_5("spr_window_5");
SpriteAsset spr_difficulty_lock("spr_difficulty_lock");
SpriteAsset spr_helmet_lay[3] = {SpriteAsset("spr_helmet_lay_1"), SpriteAsset("spr_helmet_lay_2"),
                                 SpriteAsset("spr_helmet_lay_3")};
SpriteAsset spr_planet_select_new("spr_planet_select_new");
SpriteAsset spr_btn_gear_menu("spr_btn_gear_menu");
SpriteAsset spr_gear_bracket("spr_gear_bracket");
SpriteAsset spr_gear_color_picker("spr_gear_color_picker");
SpriteAsset spr_gear_color_picker_marker("spr_gear_color_picker_marker");
SpriteAsset spr_btn_ok("spr_btn_ok");
FontAsset font_jls_24("font_jls_24");

settings* profile() { return rt::find<settings>(); }

void fill(double x1, double y1, double x2, double y2, int colour) {
  rt::draw_set_color(colour);
  rt::draw_rectangle(x1, y1, x2, y2, false);
}

// The picked colour of a slot, in the profile.
double* picked_color(settings& s, int slot) {
  switch (slot) {
    case color_slot_helmet_1:
      return &s.picker_helmet_color_1;
    case color_slot_helmet_2:
      return &s.picker_helmet_color_2;
    case color_slot_suit_1:
      return &s.picker_suit_color_1;
    case color_slot_suit_2:
      return &s.picker_suit_color_2;
    default:
      return nullptr;
  }
}

// Wears a helmet in the profile and on the window (its recolour layers follow).
void wear_helmet(gear& w, settings& s, double helmet) {
  w.astro_helmet_number = helmet;
  s.astro_helmet_number = helmet;
  astro_helmet_ini(s, helmet);
}

}  // namespace

int picker_color_at(int row, int col) {
  if (row < 1 || row > kColorRows || col < 1 || col > kColorCols) return 0;
  const unsigned char* c = kColorTable[row - 1][col - 1];
  return rt::make_color_rgb(c[0], c[1], c[2]);
}

gear* gear_win() { return subwindow_open<gear>(sub_gear); }

void gear_close_win(gear& window) {
  // The gear and the colours in one open-write-close.
  if (const settings* s = profile()) {
    ini_open_protect(kSaveFileName);
    const std::pair<const char*, double> keys[] = {
        {"astro_suit_number", s->astro_suit_number},
        {"astro_helmet_number", s->astro_helmet_number},
        {"astro_suit_color1", s->astro_suit_color1},
        {"astro_suit_color2", s->astro_suit_color2},
        {"astro_helmet_color1", s->astro_helmet_color1},
        {"astro_helmet_color2", s->astro_helmet_color2},
        {"astro_helmet_color3", s->astro_helmet_color3},
        {"picker_suit_color_1", s->picker_suit_color_1},
        {"picker_suit_color_2", s->picker_suit_color_2},
        {"picker_helmet_color_1", s->picker_helmet_color_1},
        {"picker_helmet_color_2", s->picker_helmet_color_2},
    };
    for (const auto& [key, value] : keys) rt::ini_write_real("settings", key, value);
    ini_close_protect();
  }
  // The unlock states in a second; then the hub learns it, the banner comes back, the window goes.
  gear_unlock_save();
  subwindow_close(window, sub_gear);
}

void gear_reset(gear& w) {
  settings* s = profile();
  if (!s) return;
  // 1. The suit's layers take the picked suit colours.
  s->astro_suit_color1 = s->picker_suit_color_1;
  s->astro_suit_color2 = s->picker_suit_color_2;
  // 2-3. The worn helmet's recolour layers take the helmet colours, the third is white.
  astro_helmet_ini(w, s->astro_helmet_number);
  double layers[3];
  helmet_layer_colors(s->astro_helmet_number, s->picker_helmet_color_1, s->picker_helmet_color_2,
                      layers);
  s->astro_helmet_color1 = layers[0];
  s->astro_helmet_color2 = layers[1];
  s->astro_helmet_color3 = layers[2];
  // 4. The colour squares.
  w.color_square_color[0] = s->picker_helmet_color_1;
  w.color_square_color[1] = s->picker_helmet_color_2;
  w.color_square_color[2] = s->picker_suit_color_1;
  w.color_square_color[3] = s->picker_suit_color_2;
}

void gear_scrolling_init(gear& w) {
  w.list.reset();
  w.list.range = std::ceil(w.item_count() / 3.0) * kSquare - 207;
}

// ---- the window -------------------------------------------------------------------------------

int gear::item_count() const {
  return static_cast<int>(bracket_active == gear_tab_suits ? global.suit_count
                                                           : global.helmet_count);
}

double gear::square_x(int item) const { return x + kListL + kSquareStep * ((item - 1) % 3); }

double gear::square_y(int item) const {
  return y + kListT + kSquareStep * ((item - 1) / 3) + list.scroll_y_pos;
}

double gear::item_state(int item) const {
  const settings* s = profile();
  if (!s || item < 1) return 0;
  if (bracket_active == gear_tab_suits)
    return item <= kSuits ? s->gear_suit_unlock_status[item] : 0;
  return item <= kHelmets ? s->gear_helmet_unlock_status[item] : 0;
}

void gear::on_create() {
  sprite_index = spr_window_5.get();
  // 1. The banner goes.
  upgrade_ads_onoff(0);
  // 2. The worn gear and the wallet.
  settings* s = profile();
  if (s) {
    astro_suit_number = s->astro_suit_number;
    astro_helmet_number = s->astro_helmet_number;
  }
  wallet_string = format_number_comma(s ? s->soul_points : 0);
  for (int r = 1; r <= kColorRows; ++r)
    for (int c = 1; c <= kColorCols; ++c) picker_color[r][c] = picker_color_at(r, c);
  // 3. HELMETS, the picker closed, squares wait half a second.
  bracket_active = gear_tab_helmets;
  menu_btn_active[gear_tab_suits] = 0;
  menu_btn_active[gear_tab_helmets] = 1;
  color_pick = color_slot_closed;
  color_row = color_col = 0;
  click_startup = 0;
  alarm[gear_alarm_startup] = rt::kRoomSpeed / 2;
  // 4. The worn colours.
  gear_reset(*this);
  // 5-6. The grid (laid out from the scroll at each use), the pop-in.
  bounce(*this, 1);
  // 7. The frame with its hole, exactly the list area.
  frame_.make(412 + kListL, 5 + kListT, kListR - kListL, kListB - kListT);
  // 8. The body without its head for the suit squares: the body less its top-left 62 x 58.
  const int body = astro_sprite_get(0);
  headless_body_ = rt::surface_create(66, 118);
  if (headless_body_ >= 0 && body >= 0) {
    const double ox = 33 - rt::sprite_get_xoffset(body), oy = 102 - rt::sprite_get_yoffset(body);
    rt::surface_set_target(headless_body_);
    rt::draw_clear_alpha(rt::c_black, 0);
    const double sw = rt::sprite_get_width(body), sh = rt::sprite_get_height(body);
    rt::draw_sprite_part_ext(body, 0, 0, 58 - oy, sw, sh - (58 - oy), ox, 58, 1, 1, rt::c_white, 1);
    rt::draw_sprite_part_ext(body, 0, 62 - ox, 0, sw - (62 - ox), 58 - oy, 62, oy, 1, 1,
                             rt::c_white, 1);
    rt::surface_reset_target();
  }
  // 9-10. The suit table of the gender, the scroll.
  astro_suit_ini(*this, s ? s->gender : 0);
  list.track_top = y + kListT;
  list.track_len = kTrackLen;
  list.handle_x = x + kBarX;
  list.list_x1 = x + kListL;
  list.list_y1 = y + kListT;
  list.list_x2 = x + kListR;
  list.list_y2 = y + kListB;
  list.wheel_step = kWheelStep;
  gear_scrolling_init(*this);
}

void gear::on_destroy() {
  frame_.free();
  if (rt::surface_exists(headless_body_)) rt::surface_free(headless_body_);
  headless_body_ = -1;
}

void gear::on_alarm(int n) {
  if (n == gear_alarm_startup) click_startup = 1;
  if (n == gear_alarm_random) random_look();
}

void gear::choose_tab(int tab) {
  bracket_active = tab;
  menu_btn_active[gear_tab_suits] = tab == gear_tab_suits ? 1 : 0;
  menu_btn_active[gear_tab_helmets] = tab == gear_tab_helmets ? 1 : 0;
  button_sound();
  gear_scrolling_init(*this);
}

void gear::wear(int item) {
  settings* s = profile();
  if (!s) return;
  if (bracket_active == gear_tab_suits) {
    astro_suit_number = item;
    s->astro_suit_number = item;
    s->gear_suit_unlock_status[item] = 2;
  } else {
    wear_helmet(*this, *s, item);
    s->gear_helmet_unlock_status[item] = 2;
  }
  gear_reset(*this);
  button_sound();
}

// The hidden key's look: a suit and a helmet put on (and unlocked), four colours of the table.
void gear::random_look() {
  settings* s = profile();
  if (s) {
    const int suit = rt::irandom_range(1, kSuits);
    const int helmet = rt::irandom_range(1, kHelmets);
    astro_suit_number = suit;
    s->astro_suit_number = suit;
    wear_helmet(*this, *s, helmet);
    s->gear_suit_unlock_status[suit] = 2;
    s->gear_helmet_unlock_status[helmet] = 2;
    for (int slot :
         {color_slot_helmet_1, color_slot_helmet_2, color_slot_suit_1, color_slot_suit_2}) {
      const int row = rt::irandom_range(1, kColorRows);
      const int col = rt::irandom_range(1, kColorCols);
      *picked_color(*s, slot) = picker_color[row][col];
    }
    gear_reset(*this);
  }
  alarm[gear_alarm_random] = rt::kRoomSpeed / 2;
}

void gear::picker_step(bool press, bool release) {
  const double px = rt::mouse_x(), py = rt::mouse_y();
  const double ax = x + kPickerX, ay = y + kPickerY;
  if (press && inside(px, py, ax, ay, ax + kPickerW, ay + kPickerH)) {
    const int col = static_cast<int>(std::floor((px - ax) / kCell)) + 1;
    const int row = static_cast<int>(std::floor((py - ay) / kCell)) + 1;
    const double in_x = px - (ax + kCell * (col - 1)), in_y = py - (ay + kCell * (row - 1));
    settings* s = profile();
    if (s && row <= kColorRows && col <= kColorCols && in_x > 6 && in_x < kCell && in_y > 6 &&
        in_y < kCell) {
      color_row = row;
      color_col = col;
      if (double* c = picked_color(*s, static_cast<int>(color_pick))) *c = picker_color[row][col];
      gear_reset(*this);
    }
  }
  if (release && inside(px, py, x + kOkX - kOkW / 2, y + kOkY - kOkH / 2, x + kOkX + kOkW / 2,
                        y + kOkY + kOkH / 2)) {
    color_pick = color_slot_closed;
    button_sound();
  }
}

void gear::on_step() {
  const bool press = check_click(*this) == 1;
  const bool release = check_unclick(*this) == 1;
  const double px = rt::mouse_x(), py = rt::mouse_y();
  const bool closed = color_pick == color_slot_closed;

  // 1-2, 6. The list and the handle (nothing new is held while the picker is open).
  list.step(press, release, closed);

  if (closed) {
    // 3. The tabs, or the preview's helmet and body.
    if (press) {
      if (inside(px, py, x + kTabX[0], y + kTabY, x + kTabX[0] + kTabW, y + kTabY + kTabH) ||
          inside(px, py, x + 216, y + 266, x + 316, y + 358))
        choose_tab(gear_tab_suits);
      else if (inside(px, py, x + kTabX[1], y + kTabY, x + kTabX[1] + kTabW, y + kTabY + kTabH) ||
               inside(px, py, x + 216, y + 166, x + 316, y + 266))
        choose_tab(gear_tab_helmets);
      gear_reset(*this);
    }
    // 4. Wearing: the highest unlocked square under a release that did not drag the list, where
    // the list shows.
    if (release && click_startup == 1 && list.scroll_moving == 0 && list.pointer_in_list()) {
      for (int item = item_count(); item >= 1; --item) {
        const double sx = square_x(item), sy = square_y(item);
        if (item_state(item) != 0 && inside(px, py, sx, sy, sx + kSquare, sy + kSquare)) {
          wear(item);
          break;
        }
      }
    }
  }

  // 5. The colour picker: its own input while open, else a colour square opens it.
  if (!closed) {
    picker_step(press, release);
  } else if (release) {
    for (int k = 0; k < 4; ++k) {
      const double sx = x + kSquareX[k], sy = y + kSquareY[k];
      if (!inside(px, py, sx, sy, sx + 65, sy + 45)) continue;
      button_sound();
      color_pick = k + 1;
      settings* s = profile();
      const double* c = s ? picked_color(*s, k + 1) : nullptr;
      bool found = false;
      for (int r = 1; r <= kColorRows && !found && c; ++r)
        for (int col = 1; col <= kColorCols && !found; ++col)
          if (picker_color[r][col] == *c) {
            color_row = r;
            color_col = col;
            found = true;
          }
      break;
    }
  }

  // 7. The wheel, also under the picker.
  list.wheel();

  // The hidden key: a random look a second after the last press of R.
  if (rt::keyboard_check_pressed('R')) alarm[gear_alarm_random] = rt::kRoomSpeed;
}

// ---- drawing ----------------------------------------------------------------------------------

void gear::draw_square(int item) {
  const settings* s = profile();
  const double sx = square_x(item), sy = square_y(item);
  const bool suits = bracket_active == gear_tab_suits;
  const double worn = suits ? astro_suit_number : astro_helmet_number;
  fill(sx, sy, sx + kSquare, sy + kSquare, rt::c_black);
  const int ground =
      item == worn ? rt::make_color_rgb(158, 158, 158) : rt::make_color_rgb(60, 60, 60);
  fill(sx + 3, sy + 3, sx + kSquare - 3, sy + kSquare - 3, ground);
  rt::draw_set_color(rt::c_white);
  const double state = item_state(item);
  if (state == 0) {
    rt::draw_sprite(spr_difficulty_lock.get(), item, sx + kSquare / 2, sy + kSquare / 2);
  } else if (!suits && s) {
    double layers[3];
    helmet_layer_colors(item, s->picker_helmet_color_1, s->picker_helmet_color_2, layers);
    for (int k = 0; k < 3; ++k)
      rt::draw_sprite_ext(spr_helmet_lay[k].get(), item, sx + kHelmetInSquareX,
                          sy + kHelmetInSquareY, 2, 2, 0, static_cast<int>(layers[k]), 1);
  } else if (s) {
    const double fx = sx + kSuitInSquareX, fy = sy + kSuitInSquareY;
    if (rt::surface_exists(headless_body_))
      rt::draw_surface_ext(headless_body_, fx - 33 * 2, fy - 102 * 2, 2, 2, 0, rt::c_white, 1);
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(astro_suit_sprite[item][1])), 0, fx, fy,
                        2, 2, 0, static_cast<int>(s->picker_suit_color_1), 1);
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(astro_suit_sprite[item][2])), 0, fx, fy,
                        2, 2, 0, static_cast<int>(s->picker_suit_color_2), 1);
    rt::draw_sprite_ext(astro_sprite_get(1), 0, fx, fy, 2, 2, 0, rt::c_white, 1);
  }
  if (state == 1) rt::draw_sprite(spr_planet_select_new.get(), 0, sx + 41, sy + 23);
}

void gear::draw_picker() {
  rt::draw_set_alpha(0.9);
  fill(0, 0, global.gui_w, global.gui_h, rt::make_color_rgb(51, 51, 51));
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
  rt::draw_sprite(spr_gear_color_picker.get(), 0, x + kPickerX, y + kPickerY);
  rt::draw_sprite(spr_btn_ok.get(), 0, x + kOkX, y + kOkY);
  rt::draw_sprite(spr_gear_color_picker_marker.get(), 0, x + kPickerX + kCell * (color_col - 1),
                  y + kPickerY + kCell * (color_row - 1));
}

void gear::on_draw() {
  // 1-2. The list's grey ground.
  smoothing_off();
  fill(x - 381, y + 167, x + 77, y + 439, rt::make_color_rgb(81, 81, 81));
  rt::draw_set_color(rt::c_white);
  // 3. The squares that reach into the list area.
  for (int item = 1; item <= item_count(); ++item) {
    const double sy = square_y(item);
    if (sy + kSquare > y + kListT && sy < y + kListB) draw_square(item);
  }
  // 4-5. The overflow bands, the frame.
  draw_overflow_bands(x + kListL - 15, x + kListR + 15);
  frame_.draw(x, y);
  smoothing_on();
  // 6. The chrome.
  draw_window_title(x, y, text_line(0, 6));
  draw_window_exit(x, y);
  draw_window_back(x, y);
  draw_window_wallet(x, y, wallet_string);
  // 7. The tabs.
  rt::draw_set_font(font_jls_24.get());
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  for (int tab : {gear_tab_suits, gear_tab_helmets}) {
    const double tx = x + kTabX[tab], ty = y + kTabY;
    rt::draw_sprite(spr_btn_gear_menu.get(), menu_btn_active[tab], tx, ty);
    rt::draw_text_color(tx + 18, ty + 12, text_line(11, tab == gear_tab_suits ? 4 : 5), rt::c_white,
                        1);
  }
  // 8. The colour squares in their black frames.
  for (int k = 0; k < 4; ++k) {
    const double sx = x + kSquareX[k], sy = y + kSquareY[k];
    fill(sx - 4, sy - 5, sx + 65 + 4, sy + 45 + 4, rt::c_black);
    fill(sx, sy, sx + 65, sy + 45, static_cast<int>(color_square_color[k]));
  }
  // 9. The scroll bar and its handle.
  list.draw();
  // 10. The picker, under the preview.
  if (color_pick != color_slot_closed) draw_picker();
  // 11. The hero in what he wears, undimmed.
  smoothing_off();
  draw_astro(x + kPreviewX, y + kPreviewY, 0, 2, 2, astro_suit_number, astro_helmet_number,
             astro_sprite_get(0), astro_sprite_get(1), 0, 0, 1);
  rt::draw_sprite(spr_gear_bracket.get(), bracket_active, x + kPreviewX,
                  y + (bracket_active == gear_tab_suits ? 304 : 214));
  smoothing_on();
}

RT_REGISTER_SCRIPT("gear_win", [](const std::vector<rt::ScriptArg>&) -> std::string {
  gear_win();
  return "";
});

}  // namespace game
