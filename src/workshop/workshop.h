// The workshop hub `workshop`: the shop's front window between runs, opened by the shop buttons of
// the ship menu, the planet hub menu and the points screen. It covers the screen, shows the wallet
// and three tiles (APPEARANCE, UPGRADES, AVATAR) that open the gear, upgrades and avatar windows
// one step in front of it; it owns those windows' Exit and Back buttons and every way of closing
// them. While it exists the profile's pop_window_active holds the screens behind it.
//
// Its UPGRADES tile carries the count of upgrades the wallet buys, its APPEARANCE tile a tag while
// a suit or helmet is new; both are counted every frame.
#pragma once

#include "platform/rt.h"
#include "run/upgrade_rules.h"
#include "workshop/window_parts.h"

namespace game {

constexpr int kWorkshopTiles = 3;

#define WORKSHOP_FIELDS(F)                                                              \
  F(double, upgrades_window_active, , 0) /* which sub-window is open (at most one) */   \
  F(double, gear_window_active, , 0)                                                    \
  F(double, avatar_window_active, , 0)                                                  \
  F(double, window_closed, , sub_none) /* the sub-window that has just closed */        \
  F(double, click_startup, , 0)        /* 0 for the first 0.5 s */                      \
  F(double, click_active, , 0)         /* a press over the hub waits for its release */ \
  F(double, upgrades_new, , 0)         /* the badge: upgrades the wallet buys */        \
  F(double, gear_count, , 0)           /* suits and helmets in state 1 (new) */         \
  F(double, tile_x, [kWorkshopTiles], {})                                               \
  F(double, tile_y, [kWorkshopTiles], {})                                               \
  F(double, tile_color, [kWorkshopTiles], {})

// The hub's alarms: its tiles take releases half a second after the opening; a sub-window closed
// a frame ago, and its flag clears.
constexpr int workshop_alarm_startup = 0;
constexpr int workshop_alarm_closed = 1;

struct workshop : rt::Object<workshop> {
  RT_FIELDS(WORKSHOP_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  // The sub-window open now (the first of upgrades, gear, avatar whose flag is set).
  int open_subwindow() const;
  // The flag of a sub-window (upgrades_window_active ...), by its code.
  double* window_flag(int code);
  // Closes the open sub-window (its own close, which saves what it keeps).
  void close_subwindow();

 private:
  UpgradeCatalogue catalogue_;  // rebuilt every frame for the badge
};

// Opens the hub in front of the screen that asked and sets pop_window_active: 100 steps in front of
// the points screen after a run, one step in front of the planet hub menu before one, and in the
// space room at -1000, in front of the ship menu and its windows. Callers check pop_window_active
// first. True when opened.
bool workshop_win();
// Run as the window that closes (the hub, or the artifacts window as its own close):
// pop_window_active 0, the banner shown again, the window destroyed.
void workshop_close_win(rt::Instance& window);

// The count badge centred at (x, y): a black and a red rounded square, the count in white.
void draw_the_shop_new(double x, double y, double count);
void draw_upgrades_new(double x, double y, double count);

// The hub's draw depth, for a window it opens one step in front of it (the hub of the room, or
// the depth the hub would take).
double workshop_depth();

// A sub-window's opening: made at the windows' origin one step in front of the hub, whose flag
// for it is set.
template <class Window>
Window* subwindow_open(int code) {
  auto* w = rt::instance_create_depth<Window>(workshop_window_x(), workshop_window_y(),
                                              workshop_depth() - 1);
  if (workshop* hub = rt::find<workshop>())
    if (double* flag = hub->window_flag(code)) *flag = 1;
  return w;
}
// A sub-window's closing, run as the window: the hub learns which one closed (its alarm 1 clears
// the flag a frame later), the banner comes back, the window goes. False without a hub.
bool subwindow_close(rt::Instance& window, int code);

}  // namespace game
