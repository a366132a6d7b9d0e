// Interim: until the space room's landing-zone choice and capsule drop are built, the space room
// hands straight on to the planet room the way the capsule drop does (planet_landed 0, no fade-in
// at the planet room's start), so that a run can be played from the game's start. A travel warp
// that is open at the space room's start runs to its end first; once the contract is complete
// the space room keeps the game for its ending.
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
