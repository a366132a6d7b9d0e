// The per-frame input checks every screen reads its keys, mouse, touch and pad through. Each
// answers 1 or 0 for an edge of the current frame (went down / went up), never a held state.
// Only check_interact changes anything: when it fires it consumes the last typed character.
//
// Pad checks use pad slot 0 and answer 0 unless global.gamepad_active is 1 (set by the profile at
// every room start).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// The left button went down this frame (a touch began) with the pointer, in room coordinates,
// inside the instance's collision mask. Invisible instances are tested all the same.
int check_click(const rt::Instance& self);
// The left button went up this frame inside the instance's mask.
int check_unclick(const rt::Instance& self);
int check_esc();
// Backspace went down (Android's back key arrives as Backspace).
int check_backspace();
// The bound interact key was typed this frame: some key went down and the last typed character,
// in upper case, is the bound key's character (the pause overlay's copy while the planet room is
// paused, else the profile's). Firing clears the last typed character.
int check_interact();
// The key whose code is the character's code went up this frame ("1".."6": main-row digits).
int check_key_unpress(const std::string& character);
// A bound key (keyb_goleft, keyb_goright, keyb_interact of the profile: a character code) is the
// physical key that types that character on the player's layout; "^" (unbound) and 0 are no
// key. Held, went down this frame, went up this frame.
bool bound_key_held(double code);
bool bound_key_pressed(double code);
bool bound_key_released(double code);
int check_gpad_interact();  // face button 1 went down
int check_gpad_back();      // face button 2 went down
// The pad button of that gamepad_button_number (1..14) went down.
int check_gpad_key(int button_number);

// The game's own pad numbering 1..14 (the save file's bindings and the hints) to the runtime's
// pad button: 1 Select, 2 Start, 3/4 left/right shoulder, 5 right trigger, 6 left trigger,
// 7..10 d-pad down, left, right, up, 11..14 face buttons 1..4. Any other number gives
// kNoPadButton, which no check matches.
constexpr int kNoPadButton = -1;
int gamepad_key(int button_number);
// The inverse, for tools: the number of a runtime pad button, 0 when it has none.
int gamepad_button_number_of(int pad_button);

// Draws the glyph `spr_gamepad_<n>`, frame 0, at (x, y) in the current layer and alpha; nothing
// while no pad is active or for a number outside 1..14.
void draw_gpad_key(double x, double y, int button_number);

// The interact key a check_interact call would test now (a character code).
double interact_key_now();

}  // namespace game
