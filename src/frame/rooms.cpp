// The room order of the game. Placements are created in the order listed at every room start;
// a placement whose object kind is not part of this build is skipped by the runtime.
//   room_boot    the boot and screen controllers; leaves at once for the next room
//   room_logo    the studio logo, which fades to the next room after 4 seconds
//   room_space   the ship in orbit: title, campaign scenes, menus
//   room_planet  a run on the current planet
// Both rooms where a name can be typed hold the carousel keyboard's controller.
#include "platform/rt.h"

namespace game {

namespace {

// Depths: a lower depth draws in front. The HUD stands above the world and above the pause
// overlay's frozen screen copy (-100); the points screen and the touch pause button above it.
constexpr double kDepthWorld = 0;
constexpr double kDepthShadow = 10;
constexpr double kDepthPauseOverlay = -100;
constexpr double kDepthHud = -500;
constexpr double kDepthPointsScreen = -600;
constexpr double kDepthPauseButton = -700;
constexpr double kDepthFade = -10000;

int add_rooms() {
  rt::RoomDef boot;
  boot.name = "room_boot";
  boot.placements = {{"intro_ctrl", 0, 0, kDepthWorld}, {"screen_ctrl", 0, 0, kDepthWorld}};
  rt::room_add(boot);

  rt::RoomDef logo;
  logo.name = "room_logo";
  logo.placements = {{"settings", 0, 0, kDepthWorld},
                     {"fade_ctrl", 0, 0, kDepthFade},
                     {"ombrix", 0, 0, kDepthWorld}};
  rt::room_add(logo);

  rt::RoomDef space;
  space.name = "room_space";
  space.placements = {{"settings", 0, 0, kDepthWorld},
                      {"fade_ctrl", 0, 0, kDepthFade},
                      {"space_main", 0, 0, kDepthWorld},
                      {"spinpad_ctrl", 0, 0, kDepthWorld}};
  rt::room_add(space);

  // The profile first, then the run controller, then the terrain controller (the floor tiles read
  // the run's scroll when they are laid).
  rt::RoomDef planet;
  planet.name = "room_planet";
  planet.placements = {{"settings", 0, 0, kDepthWorld},
                       {"fade_ctrl", 0, 0, kDepthFade},
                       {"game_main", 0, 0, kDepthWorld},
                       {"terrain_ctrl", 0, 0, kDepthWorld},
                       {"astronaut_shadow", 0, 0, kDepthShadow},
                       {"gui_draw", 0, 0, kDepthHud},
                       {"pause_overlay", 0, 0, kDepthPauseOverlay},
                       {"points_screen", 0, 0, kDepthPointsScreen},
                       {"cutscene_01", 0, 0, kDepthWorld},
                       {"spinpad_ctrl", 0, 0, kDepthWorld},
                       {"button_pause", 20, 55, kDepthPauseButton}};
  return rt::room_add(planet);
}

const int rooms_added = add_rooms();

}  // namespace

}  // namespace game
