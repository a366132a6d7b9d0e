// The save fuzz target: one input is a save file's content. It goes through the unwrap, the INI
// parse and the profile load, and then through the store as a list of writes. On a broken
// invariant it prints what broke and aborts:
//   - nothing crashes (the sanitizers watch the rest);
//   - every loaded profile value is in its range;
//   - loading twice gives the same profile;
//   - a refused file is kept byte for byte: the file as it stands, or a kept copy;
//     an accepted file keeps its INI text through the wrap;
//   - the store round-trips every write it accepts.
// Runs in the storage folder and the started (headless) game that the caller set up:
// tools/fuzz_save (libFuzzer) or the corpus replay of the test suite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace game::fuzz {

void save_fuzz_one(const uint8_t* data, size_t size);

}  // namespace game::fuzz
