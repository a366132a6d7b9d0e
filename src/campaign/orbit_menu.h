// The ship menu in orbit `menu_orbit`, the briefing's single launch button `btn_launch`, the exit
// window `exit_window` and the launch.
//
// From step 3 on the ship menu stands over the orbit view: options, leaderboards, planets,
// artifacts, the shop and the launch, with the wallet, the small logo and the version. Esc (a
// frame later) or Backspace (at once) opens the exit window, whose Exit ends the game. At the end
// of the contract briefing the launch button stands in its place for the rest of that visit.
//
// A launch: the menu and the planet title fade out, the music falls silent, the landing-zone
// choice opens 1 s later, its confirmation drops the capsule, and the planet room follows. In the
// planet room the same command (the points screen's launch) only opens the landing-zone choice.
#pragma once

#include "platform/rt.h"

namespace game {

// Draw depths in the space room (a lower depth draws in front): the ship menu and the launch
// button over the orbit view and under the travel warp (900); the windows the menu opens one step
// in front of it; the landing-zone choice and the exit window in front of everything.
constexpr double kDepthShipMenu = 940;
constexpr double kDepthLandzone = -800;
constexpr double kDepthExitWindow = -800;

enum OrbitButton {
  orbit_options = 0,
  orbit_leaderboards = 1,
  orbit_planets = 2,
  orbit_artifacts = 3,
  orbit_shop = 4,
  orbit_launch = 5,
};
constexpr int kOrbitButtons = 6;

// The ship menu's alarm: Esc opens the exit window a frame later.
enum MenuOrbitAlarm : int { menu_alarm_exit = 1 };

#define MENU_ORBIT_FIELDS(F)                                                              \
  F(double, btn_x, [kOrbitButtons], {})                                                   \
  F(double, btn_y, [kOrbitButtons], {})                                                   \
  F(double, btn_w, [kOrbitButtons], {})                                                   \
  F(double, btn_h, [kOrbitButtons], {})                                                   \
  F(double, menu_alpha, , 1)                                                              \
  F(double, menu_fade, , 0)         /* fading out after a launch */                       \
  F(double, menu_click_active, , 1) /* 0 from a launch on (the choice's Back: 1 again) */ \
  F(double, upgrades_new, , 0)      /* counted once, at creation */                       \
  F(double, interact, , 0)          /* the last reading of the interact key */            \
  F(double, wallet_x, , 116)                                                              \
  F(double, wallet_y, , 361)

struct menu_orbit : rt::Object<menu_orbit> {
  RT_FIELDS(MENU_ORBIT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

  int button_at(double px, double py) const;  // strict bounds; -1 for none
  void press(int button);
};

struct btn_launch : rt::Object<btn_launch> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

struct exit_window : rt::Object<exit_window> {
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

// The ship menu over the orbit view (the scene of steps 3 to 5).
void ship_menu_open();
// The briefing's last line: the launch button at (x, y), in place of the ship menu for the rest
// of this visit of the space room.
void launch_button_place(double x, double y);
// The same at the launch button's own place, above the bottom centre of the screen.
void launch_button_place();

// The launch command. In the space room, run as the ship menu: its clicks stop, the fullscreen
// hint's wait ends and space_launch runs. In any other room it opens the landing-zone choice and
// does nothing else.
void menu_orbit_launch();
// The launch in orbit, run as its caller (the ship menu or the launch button): the menu and the
// planet title fade out, the next room starts without a fade-in, the landing-zone choice opens
// in 1 s, and the music fades to silence over 2 s.
void space_launch(rt::Instance& caller);

// What the landing-zone choice asks of the orbit: the capsule drop `frames` from now (its
// confirmation), or the launch undone (its Back): the menu and the planet title back, or the
// launch button where the briefing's had been.
void orbit_capsule_drop(int frames);
void orbit_launch_undone();

}  // namespace game
