// The name hosts' side of text entry: opening the keyboard of the system, reading what was typed,
// and ending the entry when the native keyboard closes (the carousel ends it with its enter key).
#include <string>

#include "frame/globals.h"
#include "frame/options_services.h"
#include "frame/settings.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"
#include "options/spinpad_board.h"

namespace game {

double keyboard_for_system() {
  const rt::OsType os = rt::os_type();
  return os == rt::os_android || os == rt::os_winphone ? keyboard_carousel : keyboard_native;
}

void text_entry_open(rt::Instance& host, const std::string& text) {
  settings* s = rt::find<settings>();
  global.virtual_keyboard_active = 1;
  const double system = keyboard_for_system();
  if (s) s->keyboard_system = system;
  if (system == keyboard_carousel) {
    spinpad_set_acu_string(text);
    spinpad_load();
  } else {
    native_keyboard_set_text(text);
    native_keyboard_show();
  }
  if (s) s->keyboard_parent = static_cast<double>(host.id());
}

namespace {

void end_entry(const std::string& text, int kind) {
  keyb_text_save(kind, text);
  global.virtual_keyboard_active = 0;
  if (settings* s = rt::find<settings>()) s->keyboard_system = keyboard_none;
}

}  // namespace

bool text_entry_step(std::string& text, size_t limit, int kind) {
  if (global.virtual_keyboard_active != 1) return false;
  const settings* s = rt::find<settings>();
  const double system = s ? s->keyboard_system : keyboard_none;
  const bool carousel = system == keyboard_carousel;
  // The text first, so that what was typed in the frame of the Return counts.
  if (carousel ? spinpad_is_clicked() == 1 : native_keyboard_text_changed() == 1) {
    std::string typed = carousel ? spinpad_get_acu_string() : native_keyboard_get_text();
    if (rt::utf8_length(typed) > limit) {
      typed = rt::utf8_prefix(typed, limit);
      if (carousel) spinpad_set_acu_string(typed);
      else native_keyboard_set_text(typed);
    }
    text = typed;
  }
  if (system != keyboard_native) return false;
  if (native_keyboard_return_pressed() == 1) {
    native_keyboard_hide();
    native_keyboard_did_hide();  // our own hiding: the entry ends here, once
    end_entry(text, kind);
    return true;
  }
  if (native_keyboard_did_hide() == 1) {
    end_entry(text, kind);
    return true;
  }
  return false;
}

void text_entry_abandon() {
  if (global.virtual_keyboard_active != 1) return;
  native_keyboard_hide();
  native_keyboard_did_hide();
  global.virtual_keyboard_active = 0;
}

}  // namespace game
