// The rules by which the player's bindings change, and the storing of a typed text: the three
// keyboard actions (go left, go right, interact) are bound to characters, held in the profile as
// the character's code and in the save file as the character itself; "^" marks an action whose
// key another action took. The mouse and touch sides (key_reverse) live with the frame's options
// services (frame/options_services.h).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// What a typed text is for (text_entry_kind).
enum TextEntryKind {
  text_entry_name = 1,      // the player's name, at most 15 characters
  text_entry_goleft = 2,    // the go-left key, one character
  text_entry_goright = 3,   // the go-right key
  text_entry_interact = 4,  // the interact key
};
constexpr int kNameLimit = 15;
constexpr double kUnboundKeyCode = '^';

// 1 when the character may be bound: "A".."Z", "0".."9", " " and the signs - = \ ; ' , . / + *.
// The caller upper-cases first; anything else (lower case, "^", "") is 0.
int key_valid(const std::string& character);
// Stores a typed text: kind 1 the name (settings/player_name, as typed); kinds 2..4 the key (the
// code of its first character in the profile, the text under its save key), after which every
// other action bound to the same character is unbound. Other kinds store nothing.
void keyb_text_save(int kind, const std::string& text);
// Unbinds ("^", in the profile and the file) every action but kind bound to the character.
void key_duplicate(int kind, const std::string& character);
// The profile's code of the key of that kind (2..4), 0 for another kind.
double key_code_of(int kind);
// The text a key code shows: "Space" for a blank or an empty value, else the character.
std::string key_label(double code);

}  // namespace game
