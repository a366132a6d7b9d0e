// Text entry: the windows that take typed text (text-entry hosts) and the keyboard each opens.
// A host keeps the text being typed, draws it, and opens a keyboard: the game's own carousel
// keyboard (options/spinpad_board.h) on Android and Windows Phone, the native keyboard
// (frame/options_services.h, ours over the runtime's text keyboard) everywhere else. When the
// keyboard closes, the host stores the text with keyb_text_save.
//   player_name_entry  the player-name window (the name and the hero's body), opened by the
//                      opening scene and by the leaderboard's submit; its OK is button_16
//   keyboard_platform  the key capture of the options' KEYBOARD view: one key for one action
// While a keyboard is open the global virtual_keyboard_active is 1 and the profile's
// keyboard_system says which one (1 the carousel, 2 the native keyboard).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// keyboard_system values.
constexpr double keyboard_none = 0;
constexpr double keyboard_carousel = 1;
constexpr double keyboard_native = 2;

// The keyboard a host opens on this system: the carousel on Android and Windows Phone, the
// native keyboard elsewhere.
double keyboard_for_system();

// The protocol of a name host (the name window, the workshop's avatar window). A host has the
// named fields temporary_text and keyboard_type (its text_entry_kind), which the carousel reads
// when its enter key stores the text.
// Opens this system's keyboard holding the text, for that host (the profile's keyboard_parent).
void text_entry_open(rt::Instance& host, const std::string& text);
// Each step of the host: while a keyboard is open, what was typed (cut to the limit and handed
// back to the keyboard when longer) reaches text; when the native keyboard closes (Return, or the
// player hiding it) the text is stored (keyb_text_save with kind) and the entry ends. True in the
// step in which the entry ended.
bool text_entry_step(std::string& text, size_t limit, int kind);
// The host leaves with its room while its keyboard is open: the keyboard is put away (nothing is
// stored) and virtual_keyboard_active falls, so that the next room's windows take input again.
void text_entry_abandon();

constexpr double kNameWindowDepth = -1500;  // in front of every window that can open it

#define PLAYER_NAME_ENTRY_FIELDS(F)                                                       \
  F(std::string, temporary_text, , {}) /* the name being typed, at most text_limit long */ \
  F(double, text_limit, , 15)                                                             \
  F(double, keyboard_type, , 1) /* text_entry_kind: the name */                           \
  F(double, marker_visible, , 1) /* the caret's blink phase */                            \
  F(double, intro, , 0) /* 1: opened by the opening scene */                              \
  F(double, gender_open, , 0) /* the profile's gender at the opening */                   \
  F(rt::InstId, btn_ok, , rt::noone)

struct player_name_entry : rt::Object<player_name_entry> {
  RT_FIELDS(PLAYER_NAME_ENTRY_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void on_room_end() override;

  // Name box and figures (GUI pixels).
  double box_left() const;
  double box_top() const { return y + 100; }
  double box_right() const;
  double box_bottom() const { return y + 150; }
  double figure_x(int gender) const { return x + (gender == 0 ? -66 : 66); }
  double figure_y() const { return y + 282; }
};

// The key capture: created by the options one depth step in front of them, with keyboard_type
// (2, 3 or 4), text_x and text_y set right after; a frame later it opens a keyboard holding the
// action's key. A valid typed key (key_valid, after upper-casing) is taken and closes it; an
// invalid one is ignored. When the keyboard closes (the key taken, Return, the player's hiding)
// it stores its text with keyb_text_save and goes: Return before any valid key stores the old key.
#define KEYBOARD_PLATFORM_FIELDS(F)                                              \
  F(std::string, temporary_text, , {})                                           \
  F(double, text_limit, , 1)                                                     \
  F(double, keyboard_type, , 2) /* text_entry_kind of the action */              \
  F(double, marker_visible, , 1)                                                 \
  F(double, text_x, , 0) /* the caret's place: the captured key's drawing point */ \
  F(double, text_y, , 0)

struct keyboard_platform : rt::Object<keyboard_platform> {
  RT_FIELDS(KEYBOARD_PLATFORM_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_room_end() override;
};

// The player-name window at (x, y); nullptr when it cannot be made.
player_name_entry* player_name_entry_open(double x, double y, int intro);

}  // namespace game
