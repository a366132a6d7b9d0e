/*
 * Turns the runtime's mouse, keyboard and pad state into the game's own checks. For interact,
 * interact_key_now picks the code, char_of makes it text, and check_interact compares that with
 * the last typed character; the bound_key functions instead pass the code through bound_char to
 * the runtime. check_gpad_key translates the game's button number through gamepad_key before
 * asking. The scripts registered at the end call the same functions, so a scripted check_interact
 * uses up the typed character too.
 */
#include "frame/input_checks.h"

#include <cmath>

#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/settings.h"

namespace game {

namespace {

constexpr double kUnboundKey = '^';  // the save file's marker of an unbound key

bool pad_on() { return global.gamepad_active == 1; }

// The UTF-8 text of a character code ("" for codes that are no character).
std::string char_of(double code) {
  // Written as !(code > 0) so that NaN is turned away as well, since it fails every ordering test.
  // A fraction such as 69.5 is refused, not cut to 69.
  if (!(code > 0) || code >= 0x110000 || code != std::floor(code)) return {};
  return rt::utf8_char(static_cast<uint32_t>(code));
}

// Bytes of a multi-byte UTF-8 character lie outside a to z, so an accented letter passes through
// unchanged.
std::string ascii_upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// gamepad_button_number 1..14 -> runtime pad button.
constexpr int kPadTable[15] = {
    kNoPadButton,   rt::gp_select,   rt::gp_start,    rt::gp_shoulderl, rt::gp_shoulderr,
    rt::gp_shoulderrb, rt::gp_shoulderlb, rt::gp_padd, rt::gp_padl,     rt::gp_padr,
    rt::gp_padu,    rt::gp_face1,    rt::gp_face2,    rt::gp_face3,     rt::gp_face4,
};

}  // namespace

int check_click(const rt::Instance& self) {
  if (!rt::mouse_check_button_pressed(rt::mb_left)) return 0;
  return rt::instance_point_in_mask(self, rt::mouse_x(), rt::mouse_y()) ? 1 : 0;
}

int check_unclick(const rt::Instance& self) {
  if (!rt::mouse_check_button_released(rt::mb_left)) return 0;
  return rt::instance_point_in_mask(self, rt::mouse_x(), rt::mouse_y()) ? 1 : 0;
}

int check_esc() { return rt::keyboard_check_pressed(rt::vk_escape) ? 1 : 0; }

int check_backspace() { return rt::keyboard_check_pressed(rt::vk_backspace) ? 1 : 0; }

double interact_key_now() {
  const settings* s = rt::find<settings>();
  // With no settings instance the code is 0, which char_of turns into no text, so check_interact
  // answers 0.
  double key = s ? s->keyb_interact : 0;
  // While the planet room is paused the overlay's copy, taken when the pause began, counts.
  if (const pause_overlay* p = pause_ctrl())
    if (p->pause_active == 1 && rt::room_name() == "room_planet") key = p->keyb_interact;
  return key;
}

int check_interact() {
  if (!rt::keyboard_check_pressed(rt::vk_anykey)) return 0;
  const double key = interact_key_now();
  // An unbound key ("^") is no key: typing a caret must not act as interact.
  if (key == kUnboundKey) return 0;
  const std::string want = char_of(key);
  if (want.empty()) return 0;
  // Only the typed side is upper-cased, so the bound code must be the capital: 69 matches both e
  // and E, while 101 would match neither.
  if (ascii_upper(rt::keyboard_lastchar()) != want) return 0;
  // One press counts once: a second call in the same frame finds no typed character left to match.
  rt::keyboard_set_lastchar("");
  return 1;
}

int check_key_unpress(const std::string& character) {
  if (character.empty()) return 0;
  // Only the first byte counts, so "12" asks about key 49 just as "1" does. The cast keeps a byte
  // above 127 from becoming a negative key code.
  return rt::keyboard_check_released(static_cast<unsigned char>(character[0])) ? 1 : 0;
}

namespace {
int bound_char(double code) {
  // The caret needs its own test because 94 is otherwise a valid character code. The 0 returned
  // here is what the bound_key functions take as no key.
  if (!(code > 0) || code == kUnboundKey || code != std::floor(code) || code >= 0x110000) return 0;
  return static_cast<int>(code);
}
}  // namespace

bool bound_key_held(double code) {
  const int c = bound_char(code);
  return c != 0 && rt::keyboard_check_char(c);
}
bool bound_key_pressed(double code) {
  const int c = bound_char(code);
  return c != 0 && rt::keyboard_check_char_pressed(c);
}
bool bound_key_released(double code) {
  const int c = bound_char(code);
  return c != 0 && rt::keyboard_check_char_released(c);
}

int check_gpad_interact() {
  return pad_on() && rt::gamepad_button_check_pressed(0, rt::gp_face1) ? 1 : 0;
}

int check_gpad_back() {
  return pad_on() && rt::gamepad_button_check_pressed(0, rt::gp_face2) ? 1 : 0;
}

int check_gpad_key(int button_number) {
  if (!pad_on()) return 0;
  const int b = gamepad_key(button_number);
  return b != kNoPadButton && rt::gamepad_button_check_pressed(0, b) ? 1 : 0;
}

int gamepad_key(int button_number) {
  // Slot 0 of the table is a filler, so the number is the index: 11 reads face button 1. The range
  // test guards the 15-entry array.
  return button_number >= 1 && button_number <= 14 ? kPadTable[button_number] : kNoPadButton;
}

int gamepad_button_number_of(int pad_button) {
  // Starting at 1 skips the filler, so kNoPadButton gives 0 and not a match.
  for (int n = 1; n <= 14; ++n)
    if (kPadTable[n] == pad_button) return n;
  return 0;
}

void draw_gpad_key(double x, double y, int button_number) {
  if (!pad_on() || button_number < 1 || button_number > 14) return;
  static SpriteAsset glyphs[15] = {
      SpriteAsset(""),               SpriteAsset("spr_gamepad_1"),  SpriteAsset("spr_gamepad_2"),
      SpriteAsset("spr_gamepad_3"),  SpriteAsset("spr_gamepad_4"),  SpriteAsset("spr_gamepad_5"),
      SpriteAsset("spr_gamepad_6"),  SpriteAsset("spr_gamepad_7"),  SpriteAsset("spr_gamepad_8"),
      SpriteAsset("spr_gamepad_9"),  SpriteAsset("spr_gamepad_10"), SpriteAsset("spr_gamepad_11"),
      SpriteAsset("spr_gamepad_12"), SpriteAsset("spr_gamepad_13"), SpriteAsset("spr_gamepad_14"),
  };
  const int glyph = glyphs[button_number].get();
  if (glyph < 0) return;
  rt::draw_sprite_ext(glyph, 0, x, y, 1, 1, 0, rt::c_white, rt::draw_get_alpha());
}

// Scripts name pad buttons by the game's own numbers ("pad_press 11").
namespace {
const bool pad_numbers_registered = [] {
  rt::set_pad_number_map(gamepad_key);
  return true;
}();
}  // namespace

// ---- for scenarios ----
namespace {
int arg_int(const std::vector<rt::ScriptArg>& a, size_t i) {
  // A missing or text argument becomes 0, outside 1..14, so check_gpad_key answers 0 and
  // gamepad_key gives -1.
  return i < a.size() && !a[i].is_text ? static_cast<int>(a[i].number) : 0;
}
std::string answer(int v) { return std::to_string(v); }
}  // namespace

RT_REGISTER_SCRIPT("check_esc", [](const std::vector<rt::ScriptArg>&) { return answer(check_esc()); });
RT_REGISTER_SCRIPT("check_backspace",
                   [](const std::vector<rt::ScriptArg>&) { return answer(check_backspace()); });
RT_REGISTER_SCRIPT("check_interact",
                   [](const std::vector<rt::ScriptArg>&) { return answer(check_interact()); });
RT_REGISTER_SCRIPT("check_key_unpress", [](const std::vector<rt::ScriptArg>& a) {
  if (a.empty()) return answer(0);
  // A digit may come as text or as a number: 1 is turned into "1" before the check.
  return answer(check_key_unpress(a[0].is_text ? a[0].text
                                               : std::to_string(static_cast<int>(a[0].number))));
});
RT_REGISTER_SCRIPT("check_gpad_interact",
                   [](const std::vector<rt::ScriptArg>&) { return answer(check_gpad_interact()); });
RT_REGISTER_SCRIPT("check_gpad_back",
                   [](const std::vector<rt::ScriptArg>&) { return answer(check_gpad_back()); });
RT_REGISTER_SCRIPT("check_gpad_key", [](const std::vector<rt::ScriptArg>& a) {
  return answer(check_gpad_key(arg_int(a, 0)));
});
RT_REGISTER_SCRIPT("gamepad_key", [](const std::vector<rt::ScriptArg>& a) {
  return answer(gamepad_key(arg_int(a, 0)));
});

}  // namespace game
