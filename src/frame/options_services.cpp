/*
 * Saves the settings that the frame's own buttons change, each time between ini_open_protect and
 * ini_close_protect, and forwards the native keyboard's calls to the runtime's text input.
 */
#include "frame/options_services.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"

namespace game {

void native_keyboard_set_text(const std::string& text) { rt::text_input_set_text(text); }
std::string native_keyboard_get_text() { return rt::text_input_text(); }
void native_keyboard_show() { rt::text_input_show(); }
void native_keyboard_hide() { rt::text_input_hide(); }
int native_keyboard_text_changed() { return rt::text_input_changed() ? 1 : 0; }
int native_keyboard_return_pressed() { return rt::text_input_return_pressed() ? 1 : 0; }
int native_keyboard_did_hide() { return rt::text_input_did_hide() ? 1 : 0; }
int native_keyboard_key_pressed() { return rt::text_input_key_pressed() ? 1 : 0; }
std::string native_keyboard_last_char() { return rt::text_input_last_char(); }

void options_close() {
  // Without a settings instance the save file is not even opened, but the keyboard below is still
  // hidden.
  if (const settings* s = rt::find<settings>()) {
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("settings", "volume_music", s->volume_music);
    rt::ini_write_real("settings", "volume_sound", s->volume_sound);
    ini_close_protect();
  }
  if (global.virtual_keyboard_active == 1) native_keyboard_hide();
}

void key_reverse() {
  settings* s = rt::find<settings>();
  if (!s) return;
  std::swap(s->tap_goleft, s->tap_goright);
  // Both values are saved after the swap. With 1 and 2 swapped and just the left one written, the
  // file would hold 2 and 2, and the next load would lose a side.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "tap_goleft", s->tap_goleft);
  rt::ini_write_real("settings", "tap_goright", s->tap_goright);
  ini_close_protect();
}

RT_REGISTER_SCRIPT_CALL("options_close", options_close);
RT_REGISTER_SCRIPT_CALL("key_reverse", key_reverse);

}  // namespace game
