// The save fuzz target's seed corpus, replayed in every test run (the time-boxed fuzzing itself
// runs in tools/fuzz-save where clang is present).
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/game_frame_fixture.h"
#include "fuzz/save_fuzz.h"

namespace game::test {
namespace {

using SaveFuzzCorpus = GameFrameTest;

TEST_F(SaveFuzzCorpus, EverySeedKeepsTheInvariants) {
  start();
  frames(1);
  int seeds = 0;
  for (const auto& e : std::filesystem::directory_iterator(KELMAR_FUZZ_CORPUS)) {
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string input = ss.str();
    SCOPED_TRACE(e.path().filename().string());
    fuzz::save_fuzz_one(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ++seeds;
  }
  EXPECT_GE(seeds, 10);
}

}  // namespace
}  // namespace game::test
