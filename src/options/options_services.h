// What the game frame uses of the options window and of text entry (the window itself comes with
// the options screens).
#pragma once

#include "platform/rt.h"

namespace game {

// After the options window is destroyed by its close button: saves volume_music and
// volume_sound in settings (one open, two writes, one close) and hides the native on-screen
// keyboard when one is up (global.virtual_keyboard_active 1).
void options_close();
// The Reverse setting: swaps settings.tap_goleft and tap_goright and saves both.
void key_reverse();
// Opens the player-name window `player_name_entry` at (x, y) and sets its `intro`; returns it,
// or nullptr while the window's object does not exist in this build.
rt::Instance* player_name_entry_open(double x, double y, int intro);

// The native on-screen keyboard (an outside extension): a recording stand-in.
struct NativeKeyboardLog {
  int shows = 0;
  int hides = 0;
  bool up = false;
};
NativeKeyboardLog& native_keyboard();
void native_keyboard_show();
void native_keyboard_hide();

}  // namespace game
