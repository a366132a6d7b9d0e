/*
 * Runs the shop's front window: it opens the hub, counts what is new, reads the input and starts
 * or closes the gear, upgrades and avatar windows. The hub and its sub-windows share one flag per
 * window, set when a window opens and cleared by an alarm after it closes; those flags decide what
 * Back, backspace and a tile's release may do. Settings hold the pop-up lock, the wallet and the
 * unlock states, and the code copes with settings being absent. Other screens get in through the
 * hooks and the script registered at the end.
 */
#include "workshop/workshop.h"

#include <cmath>
#include <string>

#include "campaign/hooks.h"
#include "campaign/hub_menu.h"
#include "campaign/orbit_menu.h"
#include "campaign/points_screen.h"
#include "campaign/screen_links.h"
#include "frame/analytics.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/game_main.h"
#include "workshop/avatar.h"
#include "workshop/gear.h"
#include "workshop/upgrades.h"
#include "workshop/upgrades_window.h"

namespace game {

RT_REGISTER_OBJECT(workshop);

namespace {

// In front of the screens of a room that has no points screen, hub menu or ship menu to stand
// before.
constexpr double kFallbackDepth = -1000;

SpriteAsset spr_workshop_window("spr_workshop_window");
SpriteAsset spr_btn_habitat_serv("spr_btn_habitat_serv");
SpriteAsset spr_btn_square("spr_btn_square");
SpriteAsset spr_workshop_icon("spr_workshop_icon");
SpriteAsset spr_new_tag("spr_new_tag");
FontAsset font_arial_12B("font_arial_12B");
FontAsset font_arial_12("font_arial_12");

// Both tables are indexed by tile, 0 gear, 1 upgrades, 2 avatar, the same order on_step uses to
// choose a window and on_draw to choose an icon. Reordering one means reordering all of them.
const char* const kTileEvent[kWorkshopTiles] = {"Gear", "Upgrades", "Avatar"};
const int kTileText[kWorkshopTiles] = {1, 2, 3};  // text [11, n]

// The depth of the screen the hub stands in front of, less its step.
double depth_in_front() {
  // A smaller depth lies further in front, so a points screen at -500 puts the hub at -600. Past
  // status 3 the planet menu is not consulted: without a points screen the result is the fallback.
  if (rt::room_name() == "room_planet") {
    const game_main* gm = rt::find<game_main>();
    if (gm && gm->status_gameplay > 3) {
      if (const points_screen* ps = rt::find<points_screen>()) return ps->depth - 100;
    } else if (const planet_menu* pm = rt::find<planet_menu>()) {
      return pm->depth - 1;
    }
    return kFallbackDepth;
  }
  // Any other room: one step in front of its ship menu.
  if (const menu_orbit* m = rt::find<menu_orbit>()) return m->depth - 1;
  return kFallbackDepth;
}

// The black square reaches 17 px from the centre and the red one 15, which leaves a 2 px rim. The
// caller's colour is restored, but the font stays changed and the alignment ends at left and top
// whatever it was before, so callers that need other settings must set them again.
void badge(double x, double y, double count) {
  const int keep = rt::draw_get_color();
  rt::draw_set_color(rt::c_black);
  rt::draw_roundrect(x - 17, y - 17, x + 17, y + 17, 8, false);
  rt::draw_set_color(rt::make_color_rgb(165, 16, 0));
  rt::draw_roundrect(x - 15, y - 15, x + 15, y + 15, 7, false);
  rt::draw_set_font(font_arial_12.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_set_color(rt::c_white);
  rt::draw_text(x + 1, y + 1, rt::real_to_text(std::floor(count)));
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(keep);
}

}  // namespace

// An open hub answers with its own depth; otherwise the depth is worked out from the room, so a
// window opened without the hub still lands in front of the right screen.
double workshop_depth() {
  if (const workshop* w = rt::find<workshop>()) return w->depth;
  return depth_in_front();
}

bool workshop_win() {
  workshop* w = rt::instance_create_depth<workshop>(workshop_window_x(), workshop_window_y(),
                                                    depth_in_front());
  if (!w) return false;
  // Set only once the hub exists: a failed creation returns earlier and leaves the lock untouched,
  // since no window would be there to release it.
  if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
  return true;
}

// Releases the pop-up lock, which subwindow_close leaves alone because the hub is still up after a
// sub-window goes.
void workshop_close_win(rt::Instance& window) {
  if (settings* s = rt::find<settings>()) s->pop_window_active = 0;
  upgrade_ads_onoff(1);
  rt::instance_destroy(&window);
}

void draw_the_shop_new(double x, double y, double count) { badge(x, y, count); }
void draw_upgrades_new(double x, double y, double count) { badge(x, y, count); }

void workshop::on_create() {
  sprite_index = spr_workshop_window.get();
  // 1. The banner goes.
  upgrade_ads_onoff(0);
  // 2. The tiles, placed from the GUI's centre.
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  // Left edges relative to the centre, 188 px apart. With tiles 123 px wide the row runs from -249
  // to 250, so it sits centred with 65 px gaps.
  const double left[kWorkshopTiles] = {-249, -61, 127};
  const int colour[kWorkshopTiles][3] = {{227, 121, 51}, {161, 82, 151}, {33, 119, 168}};
  for (int i = 0; i < kWorkshopTiles; ++i) {
    tile_x[i] = cx + left[i];
    tile_y[i] = cy - 61;
    tile_color[i] = rt::make_color_rgb(colour[i][0], colour[i][1], colour[i][2]);
  }
  upgrades_window_active = gear_window_active = avatar_window_active = 0;
  window_closed = sub_none;
  click_active = 0;
  upgrades_new = gear_count = 0;
  // 3. Tiles wait half a second.
  click_startup = 0;
  // Counted in steps: half the room speed is half a second, and on_alarm then sets click_startup.
  alarm[workshop_alarm_startup] = rt::kRoomSpeed / 2;
  // 4. The pop-in.
  bounce(*this, 1);
}

// Returns a pointer into the hub so that opening and closing can write the flag through one
// lookup. Unknown codes and sub_none give null, which callers must check.
double* workshop::window_flag(int code) {
  switch (code) {
    case sub_upgrades:
      return &upgrades_window_active;
    case sub_gear:
      return &gear_window_active;
    case sub_avatar:
      return &avatar_window_active;
    default:
      return nullptr;
  }
}

// The hub's flag is not cleared here but by the alarm set below, so for the rest of this frame the
// hub still counts the window as open and a release cannot open another.
bool subwindow_close(rt::Instance& window, int code) {
  workshop* hub = rt::find<workshop>();
  if (hub) {
    hub->window_closed = code;
    hub->alarm[workshop_alarm_closed] = 1;
  }
  upgrade_ads_onoff(1);
  rt::instance_destroy(&window);
  return hub != nullptr;
}

int workshop::open_subwindow() const {
  if (upgrades_window_active == 1) return sub_upgrades;
  if (gear_window_active == 1) return sub_gear;
  if (avatar_window_active == 1) return sub_avatar;
  return sub_none;
}

void workshop::close_subwindow() {
  // A flag may outlive its window by a frame, so each window is looked up before it is closed.
  if (gear_window_active == 1)
    if (gear* g = rt::find<gear>()) gear_close_win(*g);
  if (upgrades_window_active == 1)
    if (upgrades* u = rt::find<upgrades>()) upgrades_close_win(*u);
  if (avatar_window_active == 1)
    if (avatar* a = rt::find<avatar>()) avatar_close_win(*a);
}

void workshop::on_step() {
  // 1-2. The counts, every frame.
  upgrades_new = upgrades_get_new(catalogue_);
  const settings* s = rt::find<settings>();
  int n = 0;
  if (s) {
    // Slots count from 1, and the loop stops at the smaller of the game's count and the array's
    // limit, which keeps the index in range.
    for (int h = 1; h <= static_cast<int>(global.helmet_count) && h <= kHelmets; ++h)
      if (s->gear_helmet_unlock_status[h] == 1) ++n;
    for (int u = 1; u <= static_cast<int>(global.suit_count) && u <= kSuits; ++u)
      if (s->gear_suit_unlock_status[u] == 1) ++n;
  }
  gear_count = n;

  // 3. This frame's input: a release counts only after a press over the hub.
  const bool press = check_click(*this) == 1;
  bool release = false;
  if (press) click_active = 1;
  // Without the earlier press, the release of the click that opened the hub could fall on a tile
  // and open it at once.
  if (check_unclick(*this) == 1 && click_active == 1) {
    release = true;
    click_active = 0;
  }
  const double px = rt::mouse_x(), py = rt::mouse_y();

  // 4. Closing, never while a text keyboard is open.
  if (global.virtual_keyboard_active == 0) {
    const bool sub_open = open_subwindow() != sub_none;
    if (press &&
        inside(px, py, x + kExitDx, y + kExitDy, x + kExitDx + kExitW, y + kExitDy + kExitH)) {
      button_sound();
      // The sub-window goes first, while the hub it reports to still exists.
      close_subwindow();
      workshop_close_win(*this);
      // The hub has just been destroyed, so the rest of the step must not run on it.
      return;
    }
    if (press && sub_open &&
        inside(px, py, x + kBackDx, y + kBackDy, x + kBackDx + kBackW, y + kBackDy + kBackH)) {
      button_sound();
      close_subwindow();
    } else if (check_esc() == 1) {
      // Escape leaves the whole workshop, sub-window included, whereas backspace goes back one
      // level at a time.
      close_subwindow();
      workshop_close_win(*this);
      return;
    } else if (check_backspace() == 1) {
      if (sub_open) {
        close_subwindow();
      } else {
        workshop_close_win(*this);
        return;
      }
    }
  }

  // 5. A tile's release opens its window.
  if (click_startup == 1 && open_subwindow() == sub_none && release) {
    for (int i = 0; i < kWorkshopTiles; ++i) {
      // The hit area is the 123 px square alone; the caption drawn 139 px below the tile's top
      // does not respond.
      if (!inside(px, py, tile_x[i], tile_y[i], tile_x[i] + 123, tile_y[i] + 123)) continue;
      if (i == 0) gear_win();
      if (i == 1) upgrades_win();
      if (i == 2) avatar_win();
      analytics_event_send(std::string("Store: ") + kTileEvent[i], {});
      break;
    }
  }
}

void workshop::on_alarm(int n) {
  if (n == workshop_alarm_startup) click_startup = 1;
  // A code without a flag, such as the initial sub_none, yields null and changes nothing.
  if (n == workshop_alarm_closed)
    if (double* flag = window_flag(static_cast<int>(window_closed))) *flag = 0;
}

void workshop::on_draw() {
  const settings* s = rt::find<settings>();
  // 1-2. Black over everything, the frame with its pop-in.
  draw_black_screen();
  rt::draw_sprite_ext(sprite_index, 0, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);
  // 3-5. Title, Exit, the wallet (formatted anew every frame).
  draw_window_title(x, y, text_line(0, 5));
  draw_window_exit(x, y);
  // Without settings the wallet reads as 0.
  draw_window_wallet(x, y, format_number_comma(s ? s->soul_points : 0));
  // 6. The tiles.
  rt::draw_set_font(font_arial_12B.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  for (int i = 0; i < kWorkshopTiles; ++i) {
    // Tiles are drawn at their stored places and full size, so the frame's pop-in scale does not
    // move or stretch them.
    const double tx = tile_x[i], ty = tile_y[i];
    rt::draw_sprite(spr_btn_habitat_serv.get(), 0, tx, ty);
    rt::draw_sprite_ext(spr_btn_square.get(), i == 1 ? 1 : 0, tx + 4, ty + 4, 1, 1, 0,
                        static_cast<int>(tile_color[i]), 1);
    rt::draw_sprite(spr_workshop_icon.get(), i, tx + 4, ty + 4);
    rt::draw_set_font(font_arial_12B.get());
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    rt::draw_text_color(tx + 66, ty + 139, text_line(11, kTileText[i]), rt::c_white, 1);
  }
  rt::draw_set_halign(rt::fa_left);
  // Gear shows a plain tag however many items are new, while upgrades shows its number.
  if (gear_count > 0) rt::draw_sprite(spr_new_tag.get(), 0, tile_x[0] + 133, tile_y[0] - 1);
  if (upgrades_new > 0) draw_upgrades_new(tile_x[1] + 120, tile_y[1] + 5, upgrades_new);
}

// ---- the campaign's screens reach the workshop through their hooks ----------------------------

RT_BIND_HOOK(hooks::open_workshop, [] { return workshop_win(); });
RT_BIND_HOOK(hooks::draw_upgrades_new,
             [](double x, double y, double count) { draw_upgrades_new(x, y, count); });
RT_BIND_HOOK(hooks::draw_the_shop_new,
             [](double x, double y, double count) { draw_the_shop_new(x, y, count); });

// Scripts receive the result as text, "1" when the hub opened and "0" when it did not.
RT_REGISTER_SCRIPT("workshop_win", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return workshop_win() ? "1" : "0";
});

}  // namespace game
