// The workshop's tests: the planet room between runs (the hub menu up), the workshop opened over
// it, and the places on the screen where its windows take the pointer (a 960 x 540 GUI: the
// windows' origin is (480, 31)).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "workshop/avatar.h"
#include "workshop/gear.h"
#include "workshop/upgrades_window.h"
#include "workshop/workshop.h"

namespace game {

// The windows' origin and the places their buttons and tiles take presses.
constexpr double kWinX = 480, kWinY = 31;
constexpr double kExitPx = kWinX + 370, kExitPy = kWinY + 30;
constexpr double kBackPx = kWinX + 275, kBackPy = kWinY + 30;
// The centre of tile i of the hub (0 appearance, 1 upgrades, 2 avatar).
inline double tile_px(int i) { return 480 - 249 + 188 * i + 61; }
constexpr double kTilePy = 270 - 61 + 61;
constexpr int kStartupFrames = 31;  // windows take their first click after 0.5 s

class WorkshopTest : public ::testing::Test {
 protected:
  kt::Game g;

  void SetUp() override {
    g.seed(4);
    tutorial_switch(0);  // a player past the tutorial: no first-landing conversation
    g.start_room("room_planet");
    ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
    // Between runs: the planet room again, with the hub menu.
    rt::room_restart();
    g.step(2);
  }

  settings& prof() { return *rt::find<settings>(); }
  workshop* hub() { return rt::find<workshop>(); }
  upgrades* shop() { return rt::find<upgrades>(); }
  gear* wardrobe() { return rt::find<gear>(); }

  // A click of the mouse: press, a frame, release, a frame.
  void click(double x, double y) { g.click(x, y); }
  void open_hub() {
    ASSERT_TRUE(workshop_win());
    g.step(kStartupFrames);
  }
  void open_tile(int i) {
    open_hub();
    click(tile_px(i), kTilePy);
    g.step(kStartupFrames);
  }
  std::string file() { return g.file(); }
  bool saved(const std::string& key_value) { return file().find(key_value) != std::string::npos; }
};

}  // namespace game
