// The start of a run: the capsule's hand-over (with a pending landing dialog first), planet_init
// and game_start, and the course set-up by landing zone (radiation_init, the first target).
#pragma once

#include "platform/rt.h"

namespace game {

struct capsule;
struct game_main;

// Run as the capsule. Mode 1: a pending landing dialog runs first, else mode 0 at once. Mode 0:
// the figure in the door goes, the door closes 1 second later, and planet_init runs.
void capsule_action(capsule& self, int mode);
// Saves the planet as game_difficulty, brings the capsule to the front 20 frames later, sends the
// session event, game_start, then the planet's music. The run starts at most once per visit of
// the planet room: a later call is ignored.
void planet_init();
// Creates the astronaut at the capsule with exit boost 21, switches the run on (status 2), builds
// the first room, and clears the single-use upgrades in the save file.
void game_start();
// The course fields for the current landing zone (rooms, level, counters, habitats reached).
void radiation_init(game_main& gm);
void radiation_init();
// The first target: the habitat closing the landing zone's zone.
void target_dist_init(game_main& gm);
void target_dist_init();
// Whole metres to the current target, rounded up.
double target_distance(const game_main& gm);
double target_distance();
// Saves game_difficulty = n (settings section) and sets the run controller's field, with its
// sunset time of 20000 for each block room of the course (bal_sunset_time_len).
void game_difficulty_set(double n);

}  // namespace game
