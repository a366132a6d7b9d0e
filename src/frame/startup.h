// Start-up: the boot controller `intro_ctrl` (platform class, game-wide globals, the save file,
// the campaign globals, the player id, banner and text-log switches), the screen controller
// `screen_ctrl` (analytics sinks, "GameStart", score-board switches, screen_init) and the logo
// splash `ombrix`. The boot room holds the two controllers; the logo room holds the splash.
#pragma once

#include "platform/rt.h"

namespace game {

// The platform class of a system: 2 on Android, iOS and Windows Phone, 1 on every other system
// (browser or not).
double platform_class_of(rt::OsType os);

// Creation does the whole boot sequence and asks for the next room; it keeps no state.
struct intro_ctrl : rt::Object<intro_ctrl> {
  void on_create() override;
};

// Creation starts the analytics sinks, sends "GameStart", sets the score-board switches and runs
// screen_init, before the first frame is drawn.
struct screen_ctrl : rt::Object<screen_ctrl> {
  void on_create() override;
};

// The studio logo's alarms.
enum OmbrixAlarm : int {
  ombrix_alarm_sting = 0,  // its sound
  ombrix_alarm_leave = 1,  // the fade to the next room
};

// The studio logo: sound 46 after 15 frames, fadeout(3) after 4 seconds, the logo at the centre of
// the GUI every frame.
struct ombrix : rt::Object<ombrix> {
  void on_create() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// Sets the global game_version to "1.0.6".
void game_version();
// Makes sure the player has an id: settings/playerID, or a new random one (0 to 90,000,000),
// saved.
void TrackingStartup();

}  // namespace game
