// The contract: the bar that shows the gems delivered against the quota, and the end of a
// contract, which writes the next cycle ("NEW GAME+") into the save file. The steps themselves
// are game_progression_action (frame/progression.h); the scenes of the steps are space_scene.
#pragma once

namespace game {

// The percentage of the quota delivered, in whole per cent: floor(mined * 100 / quota), 0 for a
// quota of 0, at most 100.
int contract_percent(double mined, double quota);

// The contract bar with its anchor at (gui_w + dx, dy), drawn while settings.quota_active is 1,
// at the alpha the caller has set.
void draw_quota(double dx, double dy);

// Closes the finished contract: step 1, one more game finished, and in the save file the next
// cycle (the 50,000 bonus on the wallet, planets and zones locked again, the tutorial off, no
// gems delivered, planet 1, no deaths). In memory only the step and game_finished change; the
// start-up after the credits reads the rest back.
void game_complete_reset();

}  // namespace game
