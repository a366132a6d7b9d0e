/*
 * Starts a run on the planet, from the capsule's action to the first target. capsule_action leads
 * to planet_init, which stores the difficulty and calls game_start; that creates the astronaut,
 * resets the clock, lays out the rooms and sets the target. game_ready, set in game_start, is the
 * shared guard that keeps a second call from starting the run again.
 */
#include "run/run_start.h"

#include <cmath>

#include "frame/save_file.h"
#include "run/astronaut.h"
#include "run/capsule.h"
#include "run/course.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/run_links.h"
#include "run/upgrade_rules.h"

namespace game {

void capsule_action(capsule& self, int mode) {
  if (mode == 1) {
    if (hooks::landing_dialog() == 1) return;  // the dialog's closing action starts the run
    capsule_action(self, 0);
    return;
  }
  const auto* gm = rt::find<game_main>();
  if (gm && gm->game_ready == 1) return;  // the run of this visit has started already
  self.draw_astronaut = 0;
  self.alarm[capsule_alarm_close] = rt::kRoomSpeed;
  planet_init();
}

void game_difficulty_set(double n) {
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "game_difficulty", n);
  ini_close_protect();
  if (auto* gm = rt::find<game_main>()) {
    gm->game_difficulty = static_cast<int>(n);
    gm->bal_sunset_time_len = 20000 * gm->bal_block_rooms;
  }
}

void planet_init() {
  auto* gm = rt::find<game_main>();
  if (!gm || gm->game_ready == 1) return;  // at most once per visit of the planet room
  game_difficulty_set(global.game_planet);
  for (auto* c : rt::all<capsule>()) c->alarm[capsule_alarm_behind] = 20;
  analytics_game_session(0);
  game_start();
  music_start(2);
}

void game_start() {
  auto* gm = rt::find<game_main>();
  if (!gm || gm->game_ready == 1) return;
  auto* a = rt::instance_create<astronaut>(global.gui_w / 2, gm->floor_pos);
  if (a) {
    const auto* cap = rt::find<capsule>();
    // The boost starts from the capsule's position, or from the astronaut's own when there is no
    // capsule.
    a->exit_boost(cap ? cap->x : a->x, cap ? cap->y : a->y, 21);
  }
  gm->status_gameplay = status_running;
  gm->game_playtime = 0;
  gm->game_playtime_prev = rt::current_time();
  gm->building_inside_id = 0;
  gm->game_ready = 1;
  if (const auto* s = rt::find<settings>()) analytics_txt(1, rt::real_to_text(s->soul_points));
  // Must come before target_dist_init, which uses the block_level set here to pick the target and
  // its room count.
  radiation_init(*gm);
  if (gm->game_first_block == 0) block_new();
  target_dist_init(*gm);
  gm->building_inside_id = 0;
  if (a) a->image_xscale = 1;
  purchase_reset_single_upgrade();
  if (auto* hud = rt::find<gui_draw>()) hud->upgrades_refresh = 1;
}

void radiation_init(game_main& gm) {
  const int zone = static_cast<int>(global.land_zone);
  const auto* s = rt::find<settings>();
  const int planet = static_cast<int>(global.game_planet);
  // Four zones are assumed when the settings are absent, the planet is not 1 to 3 or its zone
  // count is not positive.
  const int zones = (s && planet >= 1 && planet <= 3 && s->planet_zones[planet] > 0)
                        ? static_cast<int>(s->planet_zones[planet]) : 4;
  auto rooms_of_zone = [&gm](int i) {
    return static_cast<int>(gm.bal_block_room_habitat_lvl[i <= 2 ? i : 3]);
  };
  // Zones from 3 on share the room count of level 3. With counts 5, 6 and 7 and four zones, the
  // total is 25; starting in zone 3 skips 11, which leaves 14 rooms, level 3 and 2 habitats
  // reached.
  int total = 0, skipped = 0;
  for (int i = 1; i <= zones; ++i) {
    total += rooms_of_zone(i);
    if (i < zone) skipped += rooms_of_zone(i);
  }
  gm.block_room_width = 960;
  gm.block_border_x = -960;
  gm.block_room_limit = 0;
  gm.block_level = std::min(std::max(zone, 1), 3);
  gm.block_rooms_created = 1;
  gm.block_rooms_created_total = 1;
  gm.bal_block_rooms = total;
  gm.block_room_count = total - skipped;
  gm.habitats_reached = zone - 1;
}

void radiation_init() {
  if (auto* gm = rt::find<game_main>()) radiation_init(*gm);
}

void target_dist_init(game_main& gm) {
  gm.target_count = gm.block_level;
  // Five rooms put the target at 480 + 4800 = 5280 px.
  gm.target_pos[gm.block_level] = 480 + 960 * gm.bal_block_room_habitat_lvl[gm.block_level];
  gm.target_distance = target_distance(gm);
}

void target_dist_init() {
  if (auto* gm = rt::find<game_main>()) target_dist_init(*gm);
}

double target_distance(const game_main& gm) {
  const int n = gm.target_count;
  // A target index outside the array gives 0 instead of reading past its ends.
  if (n < 0 || n >= game_main::kTargets) return 0;
  // Whole metres, rounded up: dividing by 100 keeps 5280 px at exactly 53 m.
  return std::ceil((gm.target_pos[n] - gm.distance_traveled) / 100.0);
}

double target_distance() {
  const auto* gm = rt::find<game_main>();
  return gm ? target_distance(*gm) : 0;
}

RT_REGISTER_SCRIPT_CALL("planet_init", planet_init);
RT_REGISTER_SCRIPT_CALL("game_start", game_start);
RT_REGISTER_SCRIPT("target_distance", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return rt::real_to_text(target_distance());
});

}  // namespace game
