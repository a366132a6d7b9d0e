// Kelmar's Contract: the desktop game. The game's objects and rooms register themselves; main only
// picks the backend and runs the loop.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/rt.h"

namespace {

// The start-up check: the parts of the game still missing are the hooks that nothing binds
// (platform/hook.h); they are listed once, so that a build never hides one.
void list_unbound_hooks() {
  const std::vector<std::string> missing = rt::unbound_hooks();
  if (missing.empty()) return;
  std::fprintf(stderr, "kelmar: not in this build yet (%zu):", missing.size());
  for (const std::string& name : missing) std::fprintf(stderr, " %s", name.c_str());
  std::fprintf(stderr, "\n");
}

}  // namespace

int main() {
  list_unbound_hooks();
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
