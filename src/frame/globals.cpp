#include "frame/globals.h"

namespace game {

Globals global;

void Globals::reflect(rt::Fields& f) { GLOBALS_FIELDS(RT_REFLECT) }


void globals_reset() { global = Globals{}; }

namespace {
// Registered once at load, so that every program that links the game (the game itself, the
// scenario runner, the tests) reads the globals by name and starts every game from the defaults.
const bool registered = [] {
  rt::set_globals_reflector([](rt::Fields& f) { global.reflect(f); });
  rt::set_game_start_hook(globals_reset);
  return true;
}();
}  // namespace

}  // namespace game
