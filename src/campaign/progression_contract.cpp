/*
 * Works out how much of the quota has been delivered, draws it as a bar, and writes the next
 * cycle's starting values to the save file. The bar's fill and its printed percentage are computed
 * separately from the same two globals, and both stop at the full quota. Two registered scripts
 * make the percentage and the reset callable by name.
 */
#include "campaign/progression_contract.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "frame/globals.h"
#include "frame/progression.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "platform/rt.h"

namespace game {

int contract_percent(double mined, double quota) {
  if (quota <= 0) return 0;
  // Whole numbers: 29,000 of 50,000 is 58, where a binary product would give 57.999...
  const int64_t m = static_cast<int64_t>(std::llround(std::max(0.0, mined)));
  const int64_t q = static_cast<int64_t>(std::llround(quota));
  // Multiplying before dividing keeps the fraction: 29,000 * 100 / 50,000 is 58, while 29,000 /
  // 50,000 would already be 0 in whole numbers.
  const int64_t p = m * 100 / q;
  // Delivering 60,000 of 50,000 gives 120, which is shown as 100.
  return static_cast<int>(p > 100 ? 100 : p);
}

void draw_quota(double dx, double dy) {
  const settings* s = rt::find<settings>();
  if (!s || s->quota_active != 1) return;
  static const int bar = rt::sprite_id("spr_quota_bar");
  static const int font = rt::font_id("font_arial_12B");
  const double ax = global.gui_w + dx, ay = dy;
  const double f = global.game_quota > 0
                       ? std::min(1.0, std::max(0.0, global.game_quota_mined / global.game_quota))
                       : 0;
  const int color_before = rt::draw_get_color();
  // Picture 1 lies under the coloured fill and picture 0 over it, so these draws must keep their
  // order.
  if (bar >= 0) rt::draw_sprite(bar, 1, ax, ay);
  rt::draw_set_color(rt::make_color_rgb(107, 194, 105));
  // The full bar is 205 px wide: at 0.58 the fill is 118.9 px and ends at ax - 102.1.
  if (f > 0) rt::draw_rectangle(ax - 221, ay + 43, ax - 221 + 205 * f, ay + 73, false);
  if (bar >= 0) rt::draw_sprite(bar, 0, ax, ay);
  rt::draw_set_font(font);
  rt::draw_set_valign(rt::fa_middle);
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_color(rt::c_black);
  rt::draw_text(ax - 24, ay + 58,
                std::to_string(contract_percent(global.game_quota_mined, global.game_quota)) + "%");
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_color(rt::c_white);
  rt::draw_text(ax - 135, ay + 99, format_number_comma(global.game_quota) + " " + s->lang_text_line[7][3]);
  rt::draw_text(ax - 135, ay + 19, s->lang_text_line[7][2]);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(color_before);
}

void game_complete_reset() {
  game_progression_action(2, 0);
  settings* s = rt::find<settings>();
  double finished = 0, wallet = 0;
  if (s) {
    // Counted in memory first, so the file receives the same number as the running profile.
    s->game_finished += 1;
    finished = s->game_finished;
    wallet = s->soul_points;
  }
  // The fallback reads and all the writes below depend on this file being open, so they stay
  // between the open and close calls.
  ini_open_protect(kSaveFileName);
  if (!s) {  // no profile in this room: the file's own values
    finished = rt::ini_read_real("progression", "game_finished", 0) + 1;
    wallet = rt::ini_read_real("settings", "soul_points", 200);
  }
  // With neither a profile nor a stored wallet, the default 200 becomes 50,200.
  rt::ini_write_real("settings", "soul_points", wallet + 50000);
  rt::ini_write_real("settings", "game_diff_lock_1", 0);
  rt::ini_write_real("settings", "game_diff_lock_2", 1);
  rt::ini_write_real("settings", "game_diff_lock_3", 1);
  rt::ini_write_real("settings", "tutorial_mode", 0);
  rt::ini_write_real("progression", "planet_new_2", 0);
  rt::ini_write_real("progression", "planet_new_3", 0);
  rt::ini_write_real("progression", "game_progression_step", 1);
  rt::ini_write_real("progression", "game_quota_mined", 0);
  rt::ini_write_real("progression", "game_planet", 1);
  rt::ini_write_real("progression", "game_finished", finished);
  rt::ini_write_real("progression", "death_count", 0);
  for (int p = 1; p <= 3; ++p)
    for (int z = 1; z <= 3; ++z)
      rt::ini_write_real("progression",
                         "planet_zone_lock_" + std::to_string(p) + "_" + std::to_string(z), 1);
  ini_close_protect();
}

RT_REGISTER_SCRIPT("game_complete_reset", [](const std::vector<rt::ScriptArg>&) {
  game_complete_reset();
  return std::string();
});
// A missing or text argument counts as 0, so a call without a quota returns "0".
RT_REGISTER_SCRIPT("contract_percent", [](const std::vector<rt::ScriptArg>& a) {
  auto n = [&a](size_t i) { return i < a.size() && !a[i].is_text ? a[i].number : 0.0; };
  return std::to_string(contract_percent(n(0), n(1)));
});

}  // namespace game
