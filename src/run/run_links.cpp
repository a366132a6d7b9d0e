/*
 * Wraps the hit-stop and answers small questions about the pause and the title colours from the
 * state of other objects.
 */
#include "run/run_links.h"

#include <cmath>
#include <string>
#include <utility>

#include "frame/pause.h"
#include "run/game_main.h"

namespace game {

double game_sleep(double ms) {
  const double before = rt::current_time();
  rt::game_sleep(std::round(ms));
  // This is the measured time, which can differ from ms.
  return rt::current_time() - before;
}

int pause_active_now() {
  const pause_overlay* p = pause_ctrl();
  return p && p->pause_active == 1 ? 1 : 0;
}

int planet_title_color() {
  if (rt::room_name() == "room_space") return rt::c_white;
  const auto* gm = rt::find<game_main>();
  // Without a game_main only the planet number decides here.
  if (global.game_planet == 2 || (gm && gm->status_gameplay == status_over)) return rt::c_white;
  return rt::c_black;
}

int planet_title_color_rev() {
  return planet_title_color() == rt::c_white ? rt::c_black : rt::c_white;
}

RT_REGISTER_SCRIPT("game_sleep", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  return rt::real_to_text(game_sleep(a.empty() ? 0 : a[0].number));
});

}  // namespace game
