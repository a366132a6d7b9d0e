// The profile operations of the options window that the game frame's own buttons use, and the
// native on-screen keyboard (an outside extension, ours over the runtime's text keyboard). The options window and the
// name entry are reached through frame/hooks.h.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// After the options window is destroyed by its close button: saves volume_music and
// volume_sound in settings (one open, two writes, one close) and hides the native on-screen
// keyboard when one is up (global.virtual_keyboard_active 1).
void options_close();
// The Reverse setting: swaps settings.tap_goleft and tap_goright and saves both.
void key_reverse();

// The native on-screen keyboard's nine operations, over the runtime's text keyboard
// (platform/text_input.h): on a desktop the keyboard itself, typed through the player's layout.
// Each report (text changed, Return, hidden, key typed) is true once after its event.
void native_keyboard_set_text(const std::string& text);
std::string native_keyboard_get_text();
void native_keyboard_show();
// Hides it; native_keyboard_did_hide then reports 1 once.
void native_keyboard_hide();
int native_keyboard_text_changed();
int native_keyboard_return_pressed();
int native_keyboard_did_hide();
int native_keyboard_key_pressed();
std::string native_keyboard_last_char();

}  // namespace game
