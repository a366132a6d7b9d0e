// The save fuzz target for clang's libFuzzer (tools/fuzz-save builds and runs it): the headless
// game is started once in a fresh storage folder (in memory where /dev/shm exists), then every
// input runs through save_fuzz_one.
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fuzz/save_fuzz.h"
#include "platform/headless/script.h"

namespace {
std::unique_ptr<rt::script::Runner> g_game;  // removes its storage folder at exit
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  struct stat st;
  if (!std::getenv("TMPDIR") && ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode))
    ::setenv("TMPDIR", "/dev/shm", 1);
  g_game = std::make_unique<rt::script::Runner>();
  g_game->frames(1);  // the boot room: the start-up globals the profile reads
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  game::fuzz::save_fuzz_one(data, size);
  return 0;
}
