// Kelmar's Contract: the desktop game. The game's objects and rooms register themselves; main only
// picks the backend and runs the loop.
#include <cstdio>
#include <utility>

#include "platform/backend.h"
#include "platform/rt.h"

int main() {
  rt::Backend backend = rt::make_sdl_backend();
  if (!backend.platform) {
    std::fprintf(stderr, "kelmar: no window could be opened (is there a display?)\n");
    return 1;
  }
  rt::set_backend(std::move(backend));
  rt::RunConfig cfg;
  rt::runtime_init(cfg);
  rt::window_set_caption("Kelmar's Contract");
  const int code = rt::run_game_loop();
  rt::runtime_shutdown();
  return code;
}
