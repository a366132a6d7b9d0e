/*
 * Tests its conditions on every step and requests the change to the planet room once, when all of
 * them hold.
 */
#include "campaign/space_handover.h"

#include "campaign/dialog_ctrl.h"
#include "campaign/hooks.h"
#include "campaign/space_scene.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"

namespace game {

RT_REGISTER_OBJECT(space_to_planet_handover);


void space_to_planet_handover::on_step() {
  if (handover_done == 1 || hooks::open_ship_menu.bound()) return;
  const double step = global.game_progression_step;
  if (step < 3 || step > 5 || global.game_quota_mined >= global.game_quota) return;
  if (rt::instance_exists<dialog_ctrl>()) return;  // the briefing's last line closes first
  for (auto* w : rt::all<space_warp>())
    if (w->travel == 1) return;  // the travel warp ends first
  const int planet_room = rt::room_find("room_planet");
  if (planet_room < 0) return;
  // Set only after the room was found, so a failed lookup is tried again next step.
  handover_done = 1;
  global.planet_landed = 0;
  global.auto_fadein = 0;
  music_gaindown(0, 2000);
  rt::room_goto(planet_room);
}

}  // namespace game
