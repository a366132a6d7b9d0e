/*
 * Changes the player's key bindings and name, writing each change to both the profile object and
 * the save file. A table ties each action to its save key and profile field, and saving, duplicate
 * removal and lookup all go through it. Storing a key ends with a pass that unbinds other actions
 * holding the same character. Without a profile object the text still reaches the file, but no
 * duplicates are removed.
 */
#include "options/key_binding.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "frame/save_file.h"
#include "frame/settings.h"

namespace game {

namespace {

struct KeyAction {
  int kind;
  const char* save_key;
  double settings::*code;
};
// A new action needs a row here; without one, action_of returns nullptr and its key is neither
// stored nor checked for duplicates.
constexpr KeyAction kKeyActions[] = {
    {text_entry_goleft, "keyb_goleft", &settings::keyb_goleft},
    {text_entry_goright, "keyb_goright", &settings::keyb_goright},
    {text_entry_interact, "keyb_interact", &settings::keyb_interact},
};

const KeyAction* action_of(int kind) {
  for (const KeyAction& a : kKeyActions)
    if (a.kind == kind) return &a;
  return nullptr;
}

// The code of a text's first character; an empty text gives 0.
double first_code(const std::string& text) { return rt::utf8_first(text); }

}  // namespace

int key_valid(const std::string& c) {
  // The size counts bytes, so a character beyond ASCII, such as a two-byte "é", is refused.
  if (c.size() != 1) return 0;
  const char ch = c[0];
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == ' ') return 1;
  return std::strchr("-=\\;',./+*", ch) != nullptr ? 1 : 0;
}

void keyb_text_save(int kind, const std::string& text) {
  settings* s = rt::find<settings>();
  if (kind == text_entry_name) {
    if (s) s->player_name = text;
    ini_open_protect(kSaveFileName);
    rt::ini_write_string("settings", "player_name", text);
    ini_close_protect();
    return;
  }
  const KeyAction* a = action_of(kind);
  if (!a) return;
  if (s) s->*(a->code) = first_code(text);
  ini_open_protect(kSaveFileName);
  rt::ini_write_string("settings", a->save_key, text);
  ini_close_protect();
  // This comes after the file is closed, because key_duplicate opens it again itself.
  key_duplicate(kind, text);
}

// If go-left holds "A" (65) and go-right is then set to "A", go-left gets 94 in the profile and
// "^" in the file. key_valid refuses "^", so the mark cannot clash with a key typed in the
// capture.
void key_duplicate(int kind, const std::string& character) {
  settings* s = rt::find<settings>();
  if (!s) return;
  const double code = first_code(character);
  std::vector<const KeyAction*> taken;
  bool any = false;
  for (const KeyAction& a : kKeyActions) {
    if (s->*(a.code) != code) continue;
    any = true;
    if (a.kind != kind) taken.push_back(&a);
  }
  if (!any) return;
  ini_open_protect(kSaveFileName);
  for (const KeyAction* a : taken) {
    s->*(a->code) = kUnboundKeyCode;
    rt::ini_write_string("settings", a->save_key, "^");
  }
  ini_close_protect();
}

double key_code_of(int kind) {
  const settings* s = rt::find<settings>();
  const KeyAction* a = action_of(kind);
  return s && a ? s->*(a->code) : 0;
}

std::string key_label(double code) {
  // The negated comparison also catches NaN, so the cast below sees only positive whole codes: 65
  // shows "A".
  if (code == ' ' || !(code > 0) || code != std::floor(code)) return "Space";
  return rt::utf8_char(static_cast<uint32_t>(code));
}

RT_REGISTER_SCRIPT("key_valid", [](const std::vector<rt::ScriptArg>& a) {
  return std::to_string(key_valid(a.empty() ? std::string() : a[0].text));
});
RT_REGISTER_SCRIPT("keyb_text_save", [](const std::vector<rt::ScriptArg>& a) {
  if (a.size() >= 2) keyb_text_save(static_cast<int>(a[0].number), a[1].text);
  return std::string();
});

}  // namespace game
