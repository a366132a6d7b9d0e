// The upgrades window `upgrades`: the workshop's shop of the 14 upgrades. The catalogue stands as
// a scrolled list of bars behind a frame with a hole; one bar is open at a time, and the open
// bar's buy button sells its upgrade while the wallet is above the price. The list scrolls by a
// drag, by its handle and by the mouse wheel.
//
// Bars act on the release of a click that did not drag the list, and only where they show: inside
// the hole, never through the frame around it. The hub (workshop.h) closes the window; opened
// without a hub (the difficulty screen) it takes its own Exit, Back, Esc and Backspace.
#pragma once

#include <string>

#include "platform/rt.h"
#include "run/upgrade_rules.h"
#include "workshop/window_parts.h"

namespace game {

#define UPGRADES_FIELDS(F)                                                                  \
  F(std::string, wallet_string, , {}) /* the wallet with separators (opening, purchases) */ \
  F(double, window_hole_x, , 0)       /* the hole: 713 x 327 from here */                   \
  F(double, window_hole_y, , 0)                                                             \
  F(double, bars_total, , kUpgradeCount)                                                    \
  F(double, bar_open, [kUpgradeCount + 1], {}) /* 1 for the open bar */                     \
  F(double, bar_y, [kUpgradeCount + 1], {})    /* each bar's top at the present scroll */   \
  F(double, bar_top_y, , 0)                                                                 \
  F(double, bar_center_x, , 0)                                                              \
  F(double, click_startup, , 0) /* 0 for the first 0.5 s */                                 \
  F(ScrollList, list, , {})                                                                 \
  F(UpgradeCatalogue, catalogue, , {})

// The upgrades window's alarm: its bars take releases half a second after the opening.
constexpr int upgrades_alarm_startup = 0;

struct upgrades : rt::Object<upgrades> {
  RT_FIELDS(UPGRADES_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

  // A bar's height: 125 open, 81 closed.
  double bar_height(int position) const;
  // Whether the upgrade at that display position is bought to its last level.
  bool fully_bought(int position) const;

 private:
  void layout();
  void click_bar(double px, double py);
  void buy(int position);
  void draw_bar(int position);
  HoleFrame frame_;
};

// Opens the window one step in front of the hub and sets the hub's upgrades_window_active.
upgrades* upgrades_win();
// Run as the window: the hub learns it closed (its alarm 1 clears the flag a frame later), the
// banner comes back, the window goes.
void upgrades_close_win(upgrades& window);

}  // namespace game
