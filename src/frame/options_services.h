// The profile operations of the options window that the game frame's own buttons use, and the
// stand-in of the native on-screen keyboard (an outside extension). The options window and the
// name entry are reached through frame/hooks.h.
#pragma once

#include "platform/rt.h"

namespace game {

// After the options window is destroyed by its close button: saves volume_music and
// volume_sound in settings (one open, two writes, one close) and hides the native on-screen
// keyboard when one is up (global.virtual_keyboard_active 1).
void options_close();
// The Reverse setting: swaps settings.tap_goleft and tap_goright and saves both.
void key_reverse();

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
