// The sound effects, each a finished, levelled buffer.
#pragma once

#include "dsp.h"

namespace synth {

// The jetpack's hiss sits this far under the common loudness: it plays for most of a run.
constexpr double kJetpackLoudness = kLoudness - 12.0;

Buffer fx_collect_gem();
Buffer fx_collect_air();
Buffer fx_collect_heart();
Buffer fx_collect_artifact();
Buffer fx_collect_reward();
Buffer fx_arrival_chime();
Buffer fx_low_air();
Buffer fx_shield_down();
Buffer fx_shield_up();
Buffer fx_slap();
Buffer fx_air_loop();
Buffer fx_geiger_loop();
Buffer fx_capsule_descent();
Buffer fx_capsule_landing();
Buffer fx_door();
Buffer fx_hatch_chime();
Buffer fx_service_button();
Buffer fx_launch_engine();
Buffer fx_habitat_unlocked();
Buffer fx_logo_sting();
Buffer fx_arrival();
Buffer fx_zone_choice();
Buffer fx_planet_select();
Buffer fx_wake_up();
Buffer fx_button_press();
Buffer fx_pop();
Buffer fx_wheel_open();
Buffer fx_wheel_turn_loop();
Buffer fx_ding_loop();
Buffer fx_pod_drop();
Buffer fx_fanfare();
Buffer fx_fight_start();
Buffer fx_fight_hit();
Buffer fx_fight_defeat();
Buffer fx_icicle();
Buffer fx_fish_volley();
Buffer fx_enemy_vanish();
Buffer fx_satellite_float_loop();
Buffer fx_satellite_grant();

}  // namespace synth
