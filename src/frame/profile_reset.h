// The profile reset of the options window's reset confirmation: progress, the record, the wallet,
// the name, the gear and the upgrades go back to a new game's values in the save file; the
// player's settings (volumes, language, bindings, colours, gender, rate status, player id) stay.
// The hero goes back to suit 1 and helmet 1 in the kept picked colours: the worn helmet layer
// colours are derived again for helmet 1 (frame/hero_tables.h).
// The caller then restarts the game (fade action 6) and start-up reloads the profile.
#pragma once

namespace game {

// One open of the save file, the writes, one close. In memory only upgrade_purchased[1..14] of
// the profile is cleared.
void reset_profile();

}  // namespace game
