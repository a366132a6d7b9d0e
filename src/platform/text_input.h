// The text keyboard: the system's way of typing a text (the keyboard itself on a desktop, typed
// through the player's layout with its dead keys and composed letters as the window layer
// delivers them; the on-screen keyboard elsewhere). A screen that takes a name shows it, reads
// what was typed, and hides it.
//
// While it is shown it keeps a text: every typed character is added to it (control characters
// are refused), Backspace takes the last character off, Return is reported, and Esc hides it (the
// player's own way of putting a keyboard away). Those three keys belong to it while it is up: the
// game sees no press of them, and typed characters do not become the last typed character of the
// ordinary input (so typing a name never acts as a game key).
//
// Each event is reported once: a report is raised by its event and answers true to the first
// query after it, which lowers it. Showing the keyboard lowers every report left from before.
//
// Backends feed it without knowing it: input_feed::text, and input_feed::key_down of Backspace,
// Return and Esc, reach it on their own (input.h). A backend whose key events repeat (a held
// Backspace) passes the repeats to input_feed::key_repeat. text_feed below is the same thing
// for a backend that would rather feed it directly.
#pragma once

#include <cstdint>
#include <string>

namespace rt {

void text_input_show();
// Hides it; the hidden report rises when it was shown.
void text_input_hide();
bool text_input_shown();
// Replaces the text (no change report: the caller knows it).
void text_input_set_text(const std::string& utf8);
const std::string& text_input_text();

// The reports, each true once after its event.
bool text_input_changed();         // the text changed by typing or Backspace
bool text_input_return_pressed();  // Return was pressed
bool text_input_did_hide();        // hidden, by the player or by text_input_hide
bool text_input_key_pressed();     // a character was typed
// The character typed last (UTF-8), kept until the next one.
const std::string& text_input_last_char();

namespace text_feed {
// One typed character (UTF-8); refused when it is a control character or not valid UTF-8.
void typed(const std::string& utf8_char);
void erase();    // Backspace
void enter();    // Return
void dismiss();  // the player put the keyboard away
}  // namespace text_feed

// UTF-8 helpers for texts counted in characters.
// A character that text entry refuses: C0 and C1 controls, DEL, and the line and paragraph
// separators.
bool is_control_char(uint32_t code_point);
// The code points of a text; invalid bytes give U+FFFD. false when the text is not valid UTF-8.
bool utf8_valid(const std::string& s);
size_t utf8_length(const std::string& s);
// The first n characters.
std::string utf8_prefix(const std::string& s, size_t n);
// Without its last character.
std::string utf8_drop_last(const std::string& s);
// The UTF-8 text of one code point ("" for none or a surrogate).
std::string utf8_char(uint32_t code_point);
// The code point of the first character (0 for an empty or invalid text).
uint32_t utf8_first(const std::string& s);

}  // namespace rt
