// The campaign's tests in the real planet room, headless, for a player past the tutorial: the
// first start of the room lands the capsule, which opens by itself, and the run begins; a restart
// of the room after it is a return visit, with the hub menu up and no run yet.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "campaign/tutorial.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace game {

class PlanetRoomTest : public ::testing::Test {
 protected:
  kt::Game g;

  // The first start: the run under way (call under ASSERT_NO_FATAL_FAILURE).
  void start_run(uint64_t seed) {
    g.seed(seed);
    tutorial_switch(0);  // a player past the tutorial
    g.start_room("room_planet");
    ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
  }
  // Between runs: the planet room again, the hub menu up.
  void return_visit() {
    rt::room_restart();
    g.step(2);
  }
};

}  // namespace game
