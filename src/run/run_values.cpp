/*
 * Builds the empty state a shown copy of the run's values starts from, and copies a pause's
 * results back while leaving the receiver's other values as they were.
 */
#include "run/run_values.h"

namespace game {

RunValues RunValues::blank() {
  RunValues v;
// type{} ignores the table's initial values, so health_left is 0 here, not 3.
#define RUN_VALUES_ZERO(type, name, extent, ...) v.name = type{};
  RUN_VALUES_FIELDS(RUN_VALUES_ZERO)
#undef RUN_VALUES_ZERO
  v.radiation_sound = -1;
  return v;
}

void RunValues::take_handover(const RunValues& from) {
  multiplier_value = from.multiplier_value;
  multiplier_precount = from.multiplier_precount;
  air_avail = from.air_avail;
  parts_taken = from.parts_taken;
  health_left = from.health_left;
  health_counter = from.health_counter;
  perk_shield_life = from.perk_shield_life;
  perk_shield_off_count = from.perk_shield_off_count;
  health_slap_play = from.health_slap_play;
  health_hit = from.health_hit;
  radiation_sound = from.radiation_sound;
  radiation_sound_gain_max = from.radiation_sound_gain_max;
  gravity_force = from.gravity_force;
}

}  // namespace game
