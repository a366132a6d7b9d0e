#include "workshop/upgrades_window.h"

#include <cmath>
#include <string>

#include "campaign/hooks.h"
#include "campaign/screen_links.h"
#include "frame/analytics.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "workshop/upgrades.h"
#include "workshop/workshop.h"

namespace game {

RT_REGISTER_OBJECT(upgrades);

namespace {

constexpr double kHoleW = 713, kHoleH = 327;
constexpr double kBarClosed = 81, kBarOpen = 125, kBarDiv = 8, kBarHalf = 341;
constexpr double kScrollRange = 1016;  // 81 x 14 + 125 - 81 x 3
constexpr double kTrackLen = 220;
constexpr double kWheelHop = 0.05;

SpriteAsset spr_window_5("spr_window_5");
SpriteAsset spr_upgrade_bars("spr_upgrade_bars");
SpriteAsset spr_btn_upgrades_sml("spr_btn_upgrades_sml");
SpriteAsset spr_coin_sml("spr_coin_sml");
SpriteAsset spr_upgrades_steps("spr_upgrades_steps");
SpriteAsset spr_upgrades_buy("spr_upgrades_buy");
SpriteAsset spr_upgrades_check_2("spr_upgrades_check_2");
FontAsset font_jls_24("font_jls_24");
FontAsset font_arial_12("font_arial_12");
FontAsset font_arial_12B("font_arial_12B");

settings* profile() { return rt::find<settings>(); }

std::string whole(double v) { return rt::real_to_text(std::floor(v + 1e-9)); }

}  // namespace

upgrades* upgrades_win() { return subwindow_open<upgrades>(sub_upgrades); }

void upgrades_close_win(upgrades& window) {
  // Opened on its own, it held the screen behind it.
  if (!subwindow_close(window, sub_upgrades))
    if (settings* s = profile()) s->pop_window_active = 0;
}


void upgrades::on_create() {
  sprite_index = spr_window_5.get();
  // 1. The banner goes.
  upgrade_ads_onoff(0);
  // 2. Every bar closed, the list at its top.
  const settings* s = profile();
  wallet_string = format_number_comma(s ? s->soul_points : 0);
  window_hole_x = x - 824.0 / 2 + 35;
  window_hole_y = y + 107;
  bar_top_y = y + 104;
  bar_center_x = x - 20;
  for (double& b : bar_open) b = 0;
  list.range = kScrollRange;
  list.track_top = window_hole_y + 20;
  list.track_len = kTrackLen;
  list.handle_x = window_hole_x + kHoleW + 28;
  list.list_x1 = window_hole_x;
  list.list_y1 = window_hole_y;
  list.list_x2 = window_hole_x + kHoleW;
  list.list_y2 = window_hole_y + kHoleH;
  list.wheel_step = kWheelHop;
  list.reset();
  // 3. Bars wait half a second.
  click_startup = 0;
  alarm[upgrades_alarm_startup] = rt::kRoomSpeed / 2;
  // 4. The catalogue, on the window.
  upgrades_cost(catalogue);
  layout();
  // 5-6. The pop-in, and the frame with its hole (picture pixels).
  bounce(*this, 1);
  frame_.make(35, 107, kHoleW, kHoleH);
}

void upgrades::on_destroy() { frame_.free(); }

void upgrades::on_alarm(int n) {
  if (n == upgrades_alarm_startup) click_startup = 1;
}

double upgrades::bar_height(int position) const {
  return bar_open[position] == 1 ? kBarOpen : kBarClosed;
}

bool upgrades::fully_bought(int position) const {
  const int id = static_cast<int>(catalogue.upgrade_ini_num[position]);
  return upgrade_entry(profile(), id) >= catalogue.upgrade_levels[position];
}

void upgrades::layout() {
  bar_y[1] = bar_top_y + list.scroll_y_pos;
  for (int i = 2; i <= kUpgradeCount; ++i) bar_y[i] = bar_y[i - 1] + bar_height(i - 1) + kBarDiv;
}

void upgrades::on_step() {
  const bool press = check_click(*this) == 1;
  const bool release = check_unclick(*this) == 1;
  list.step(press, release, true);
  // A bar acts on a release that did not drag the list, at its place of the last frame, and only
  // where it shows through the hole.
  if (click_startup == 1 && release && list.scroll_moving == 0 && list.pointer_in_list())
    click_bar(rt::mouse_x(), rt::mouse_y());
  list.wheel();
  layout();

  // Opened without the hub (the difficulty screen), the window closes itself.
  if (!rt::find<workshop>() && global.virtual_keyboard_active == 0) {
    const double px = rt::mouse_x(), py = rt::mouse_y();
    const bool on_exit = press && inside(px, py, x + kExitDx, y + kExitDy, x + kExitDx + kExitW,
                                         y + kExitDy + kExitH);
    const bool on_back = press && inside(px, py, x + kBackDx, y + kBackDy, x + kBackDx + kBackW,
                                         y + kBackDy + kBackH);
    if (on_exit || on_back) button_sound();
    if (on_exit || on_back || check_esc() == 1 || check_backspace() == 1) upgrades_close_win(*this);
  }
}

void upgrades::click_bar(double px, double py) {
  for (int i = 1; i <= kUpgradeCount; ++i) {
    if (!inside(px, py, x - kBarHalf, bar_y[i], x + kBarHalf, bar_y[i] + bar_height(i))) continue;
    if (bar_open[i] == 1 && !fully_bought(i)) {
      const settings* s = profile();
      const bool affordable = s && s->soul_points > catalogue.upgrade_cost[i];
      if (affordable && inside(px, py, x + 224, bar_y[i] + 66, x + 335, bar_y[i] + 113)) buy(i);
      return;
    }
    for (double& b : bar_open) b = 0;
    bar_open[i] = 1;
    button_sound();
    return;
  }
}

void upgrades::buy(int position) {
  settings* s = profile();
  if (!s) return;
  const int id = static_cast<int>(catalogue.upgrade_ini_num[position]);
  const double price = catalogue.upgrade_cost[position];
  // 1-2. The level raised in memory, then booked: analytics, the save file, the wallet, the run.
  s->upgrade_purchased[id] += 1;
  const double level = s->upgrade_purchased[id];
  purchase_upgrade(id, price, level);
  // 3-4. The wallet shown, the text log's line.
  wallet_string = format_number_comma(s->soul_points);
  analytics_txt(analytics_log_upgrade,
                whole(level) + "," + whole(price) + "," + whole(s->soul_points));
  // 5-6. The next level's price; the bar stays open.
  upgrades_cost(catalogue);
  button_sound();
}

// ---- drawing ----------------------------------------------------------------------------------

void upgrades::draw_bar(int i) {
  const settings* s = profile();
  const int id = static_cast<int>(catalogue.upgrade_ini_num[i]);
  const double owned = upgrade_entry(s, id);
  const bool done = fully_bought(i);
  const bool levelled_entry = catalogue.upgrade_levels[i] > 1;
  const double by = bar_y[i];
  const double icon_x = bar_center_x - kBarHalf;
  const double title_x = icon_x + 104, title_y = by + 24;
  const double coin_x = bar_center_x + 262, coin_y = by + 30;

  rt::draw_sprite(spr_upgrade_bars.get(), bar_open[i], bar_center_x, by);
  // The icon, untinted.
  rt::draw_sprite(spr_btn_upgrades_sml.get(), catalogue.upgrade_img_index[i - 1], icon_x, by + 6);
  // The title, with the next level for a levelled upgrade still to buy.
  std::string title = catalogue.upgrade_title[i];
  if (levelled_entry && !done) title += " ( " + text_line(7, 4) + " " + whole(owned + 1) + " )";
  // A title too long for its bar (a long name with its level, or in Spanish) is narrowed to end
  // clear of the price, or of the check mark once all is bought.
  rt::draw_set_font(font_arial_12B.get());
  const std::string price = format_number_comma(catalogue.upgrade_cost[i]);
  const double title_end = done ? bar_center_x + 240 : coin_x - 5 - rt::string_width(price) - 14;
  rt::draw_set_font(font_jls_24.get());
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  const double title_w = rt::string_width(title);
  if (title_w > title_end - title_x) {
    rt::draw_set_color(rt::c_white);
    rt::draw_text_transformed(title_x, title_y, title, (title_end - title_x) / title_w, 1, 0);
  } else {
    rt::draw_text_color(title_x, title_y, title, rt::c_white, 1);
  }
  if (!done) rt::draw_sprite(spr_coin_sml.get(), 0, coin_x, coin_y);
  if (bar_open[i] == 1) {
    const double desc_x = title_x + 3, desc_y = title_y + 46 - (levelled_entry ? 10 : 0);
    rt::draw_set_font(font_arial_12.get());
    rt::draw_text_color(desc_x, desc_y, catalogue.upgrade_desc[i], rt::c_white, 1);
    if (levelled_entry)
      for (int k = 0; k < 5; ++k)
        rt::draw_sprite(spr_upgrades_steps.get(), k < owned ? 1 : 0, desc_x + 57 * k, desc_y + 35);
    if (!done) rt::draw_sprite(spr_upgrades_buy.get(), 0, coin_x - 43, coin_y + 82);
  }
  if (!done) {
    // The price is yellow whether or not the wallet covers it.
    rt::draw_set_font(font_arial_12B.get());
    rt::draw_set_halign(rt::fa_right);
    rt::draw_text_color(coin_x - 5, coin_y - 1, price, workshop_yellow(), 1);
    rt::draw_set_halign(rt::fa_left);
  }
  if (owned == catalogue.upgrade_levels[i])
    rt::draw_sprite(spr_upgrades_check_2.get(), 1, bar_center_x + 252, by + 22);
}

void upgrades::on_draw() {
  const double hx = window_hole_x, hy = window_hole_y;
  // 1-2. Black over everything, the list's grey ground.
  draw_black_screen();
  rt::draw_set_color(rt::make_color_rgb(81, 81, 81));
  rt::draw_rectangle(hx - 5, hy - 5, hx + kHoleW + 5, hy + 332, false);
  rt::draw_set_color(rt::c_white);
  // 3-4. The bars that reach into the hole (the others lie wholly under the frame).
  for (int i = 1; i <= kUpgradeCount; ++i)
    if (bar_y[i] + bar_height(i) > hy && bar_y[i] < hy + kHoleH) draw_bar(i);
  // 5-6. The chrome.
  smoothing_off();
  draw_overflow_bands(hx - 5, hx + kHoleW + 5);
  frame_.draw(x, y);
  smoothing_on();
  draw_window_title(x, y, text_line(0, 7));
  draw_window_exit(x, y);
  draw_window_back(x, y);
  draw_window_wallet(x, y, wallet_string);
  list.draw();
}

// The difficulty screen's upgrades button: the window on its own, holding that screen's input
// (pop_window_active) until it closes itself.
RT_BIND_HOOK(hooks::open_upgrades, [] {
  if (upgrades_win())
    if (settings* s = profile()) s->pop_window_active = 1;
});

RT_REGISTER_SCRIPT("upgrades_win", [](const std::vector<rt::ScriptArg>&) -> std::string {
  upgrades_win();
  return "";
});

}  // namespace game
