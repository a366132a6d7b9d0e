// Interim: until the ship menu in orbit with its launch, landing-zone choice and capsule drop is
// built (hooks::open_ship_menu unbound), the space room of steps 3 to 5 hands straight on to the
// planet room the way the capsule drop does (planet_landed 0, no fade-in at the planet room's
// start), once no conversation and no travel warp is running. The opening (steps 1 and 2) and
// the ending (step 6) play in the space room.
#pragma once

#include "platform/rt.h"

namespace game {

#define SPACE_TO_PLANET_HANDOVER_FIELDS(F)   \
  F(double, handover_done, , 0)

struct space_to_planet_handover : rt::Object<space_to_planet_handover> {
  RT_FIELDS(SPACE_TO_PLANET_HANDOVER_FIELDS)
  void on_step() override;
};

}  // namespace game
