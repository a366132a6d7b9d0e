/*
 * Sets the campaign step in memory and in the save file together, or has a hook build its scene.
 */
#include "frame/progression.h"

#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/save_file.h"

namespace game {

void game_progression_action(int operation, int step) {
  if (operation == 2) {  // back to the opening
    operation = 0;
    step = 1;
  }
  if (operation == 0) {
    global.game_progression_step = step;
    // A store the caller still holds open is closed here first, so don't call this between its
    // open and close.
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("progression", "game_progression_step", step);
    ini_close_protect();
    return;
  }
  if (operation == 1) hooks::progression_scene();
}

RT_REGISTER_SCRIPT("game_progression_action", [](const std::vector<rt::ScriptArg>& a) {
  // Missing or text arguments count as 0, so a call without arguments saves step 0.
  auto n = [&a](size_t i) { return i < a.size() && !a[i].is_text ? static_cast<int>(a[i].number) : 0; };
  game_progression_action(n(0), n(1));
  return std::string();
});

}  // namespace game
