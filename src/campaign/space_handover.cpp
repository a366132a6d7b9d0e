#include "campaign/space_handover.h"

#include "campaign/space_scene.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(space_to_planet_handover);


void space_to_planet_handover::on_step() {
  if (handover_done == 1) return;
  // The contract is complete: the ending plays in the space room, and the planet room would
  // only send the game back here.
  if (global.game_progression_step >= 6 || global.game_quota_mined >= global.game_quota) return;
  for (auto* w : rt::all<space_warp>())
    if (w->travel == 1) return;  // the travel warp ends first
  const int planet_room = rt::room_find("room_planet");
  if (planet_room < 0) return;
  handover_done = 1;
  global.planet_landed = 0;
  global.auto_fadein = 0;
  music_gaindown(0, 2000);
  rt::room_goto(planet_room);
}

}  // namespace game
