// The campaign's progression step (global.game_progression_step, saved in the profile's
// progression section). The fade controller and the run's end move it on; the campaign's space
// room builds the scene of each step.
#pragma once

namespace game {

// operation 0: global.game_progression_step = step, saved in progression; operation 1: builds
// the space-room scene of the current step (step is not used; the campaign provides the scenes);
// operation 2: back to step 1 (the opening of the next contract), saved as in operation 0.
void game_progression_action(int operation, int step);

}  // namespace game
