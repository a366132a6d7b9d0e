#include "frame/options_services.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"

namespace game {

NativeKeyboardLog& native_keyboard() {
  static NativeKeyboardLog log;
  return log;
}

void native_keyboard_show() {
  native_keyboard().shows++;
  native_keyboard().up = true;
}

void native_keyboard_hide() {
  native_keyboard().hides++;
  native_keyboard().up = false;
}

void options_close() {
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
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "tap_goleft", s->tap_goleft);
  rt::ini_write_real("settings", "tap_goright", s->tap_goright);
  ini_close_protect();
}

RT_REGISTER_SCRIPT_CALL("options_close", options_close);
RT_REGISTER_SCRIPT_CALL("key_reverse", key_reverse);

}  // namespace game
