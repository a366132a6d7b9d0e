// The launch: the command of the ship menu in orbit and of the points screen's launch button.
#pragma once

namespace game {

// Draw depths of the windows over the campaign's screens (a lower depth draws in front).
constexpr double kDepthLandzone = -800;

// The launch command. In the planet room it opens the landing-zone choice and does nothing else.
void menu_orbit_launch();

// What the landing-zone choice asks of the orbit view in the space room: the capsule drop `frames`
// from now (its confirmation), or the launch undone (its Back).
void orbit_capsule_drop(int frames);
void orbit_launch_undone();

}  // namespace game
