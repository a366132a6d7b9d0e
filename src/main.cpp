// Kelmar's Contract: the desktop game. The game's objects and rooms register themselves; main only
// picks the backend and runs the loop.
#include "platform/backend.h"
#include "platform/rt.h"

int main() {
  rt::set_backend(rt::make_sdl_backend());
  rt::RunConfig cfg;
  rt::runtime_init(cfg);
  rt::window_set_caption("Kelmar's Contract");
  const int code = rt::run_game_loop();
  rt::runtime_shutdown();
  return code;
}
