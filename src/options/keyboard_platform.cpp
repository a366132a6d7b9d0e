// The key capture of the options' KEYBOARD view.
#include "options/keyboard_platform.h"

#include <string>

#include "frame/globals.h"
#include "frame/options_services.h"
#include "frame/settings.h"
#include "options/key_binding.h"

namespace game {

RT_REGISTER_OBJECT(keyboard_platform);

namespace {

constexpr int kOpenAlarm = 0;
constexpr int kCaretAlarm = 1;

// Only the bytes a to z change, so multi-byte UTF-8 characters pass through intact.
std::string ascii_upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

void keyboard_platform::on_create() {
  global.virtual_keyboard_active = 0;
  temporary_text.clear();
  marker_visible = 1;
  // Opening waits for the alarm because the creator sets keyboard_type only after on_create has
  // run.
  alarm[kOpenAlarm] = 1;
  alarm[kCaretAlarm] = rt::kRoomSpeed / 2;
}

void keyboard_platform::on_alarm(int n) {
  if (n == kCaretAlarm) {
    marker_visible = marker_visible == 1 ? 0 : 1;
    alarm[kCaretAlarm] = rt::kRoomSpeed;
    return;
  }
  // If virtual_keyboard_active was raised during the wait, nothing is opened here.
  if (n != kOpenAlarm || global.virtual_keyboard_active != 0) return;
  // One frame after the press: the keyboard opens holding the action's key.
  global.virtual_keyboard_active = 1;
  settings* s = rt::find<settings>();
  if (s) s->keyboard_system = keyboard_native;
  // An unbound action starts with "^" as its text; a code of 0 starts empty.
  const double code = key_code_of(static_cast<int>(keyboard_type));
  temporary_text = code > 0 ? rt::utf8_char(static_cast<uint32_t>(code)) : std::string();
  text_limit = 1;
  native_keyboard_show();
}

void keyboard_platform::on_step() {
  const settings* s = rt::find<settings>();
  if (!s || s->keyboard_system != keyboard_native) return;
  // A valid key is taken and closes the keyboard; anything else is ignored.
  if (native_keyboard_key_pressed() == 1) {
    // key_valid accepts capitals only, so a typed "q" must become "Q" before the test.
    const std::string c = ascii_upper(native_keyboard_last_char());
    if (key_valid(c) == 1) {
      temporary_text = c;
      native_keyboard_set_text(c);
      native_keyboard_hide();
    }
  }
  const bool returned = native_keyboard_return_pressed() == 1;
  if (returned) native_keyboard_hide();
  // A taken key, Return and hiding by the player all end here. Storing happens once, since the
  // object then destroys itself; if no valid key came, temporary_text still holds the text it
  // opened with.
  if (native_keyboard_did_hide() != 1 && !returned) return;
  keyb_text_save(static_cast<int>(keyboard_type), temporary_text);
  global.virtual_keyboard_active = 0;
  if (settings* p = rt::find<settings>()) p->keyboard_system = keyboard_none;
  rt::view().y = 0;
  rt::instance_destroy(this);
}

void keyboard_platform::on_room_end() { text_entry_abandon(); }

void keyboard_platform::on_draw() {
  if (global.virtual_keyboard_active != 1 || marker_visible != 1) return;
  rt::draw_set_color(rt::c_white);
  // The caret stands above the text point: with text_y at 300 it runs from 260 to 295.
  rt::draw_line_width(text_x, text_y - 40, text_x, text_y - 5, 3);
}

}  // namespace game
