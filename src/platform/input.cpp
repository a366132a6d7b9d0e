// Input state: held keys and buttons, the edges of the current frame, the typed character,
// pointers (mouse and touch) and pads. Backends and scripts feed it through input_feed.
#include "platform/input.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "platform/core.h"
#include "platform/core_internal.h"
#include "platform/text_input.h"
#include "platform/window.h"

namespace rt {
namespace {

constexpr int kKeys = 256;
// One more than the highest button, so a button number is the index itself and slot 0 stays
// unused.
constexpr int kButtons = 4;  // index by MouseButton 1..3

// down lasts as long as the button is held; pressed and released are edges that end_frame clears.
// The position is in GUI units.
struct Pointer {
  double gx = 0, gy = 0;
  bool down[kButtons] = {};
  bool pressed[kButtons] = {};
  bool released[kButtons] = {};
};

struct Pad {
  bool connected = false;
  bool down[gp_button_count] = {};
  bool pressed[gp_button_count] = {};
  bool released[gp_button_count] = {};
  // Meaningful for the two triggers; gamepad_button_value answers for other buttons from down.
  double value[gp_button_count] = {};
  double axis[gp_axis_count] = {};
  double deadzone = 0.15;
};

struct KeyEdges {
  bool down = false, pressed = false, released = false;
};

struct State {
  bool down[kKeys] = {};
  bool pressed[kKeys] = {};
  bool released[kKeys] = {};
  // Physical keys by scan code; a key that has no code above counts for "any key" here.
  std::unordered_map<int, KeyEdges> scans;
  std::unordered_map<int, bool> scan_only;  // scan -> it went down without a code (vk_nokey)
  int pending_scan = 0;                     // the last key down this frame, not yet typed
  std::unordered_map<uint32_t, int> learned;  // character -> the physical key that typed it
  // Counts held keys, each once: by key code when it has one, otherwise through scan_only. Each
  // change of a held state has to adjust it, or "any key" sticks.
  int any_down = 0;
  bool any_pressed = false, any_released = false;
  std::string lastchar;
  int lastkey = 0;
  Pointer ptr[kMaxTouch];
  Pad pads[kMaxPads];
  bool os_paused = false;
  int wheel_up = 0, wheel_down = 0;  // notches this frame
};

State& st() {
  static State s;
  return s;
}

// Guards the indexes into the key arrays. Codes 0 and 1 are refused, so a key fed with code 0 is
// followed by its scan code alone.
bool key_ok(int k) { return k > 1 && k < kKeys; }

// Added to a key's character to make its scan code on the default layout: A is 65536 + 65 = 65601.
constexpr int kDefaultScanBase = 0x10000;

std::function<std::vector<int>(int)>& layout() {
  static std::function<std::vector<int>(int)> f;
  return f;
}

// The physical keys that type c: the layout's, and the one that typed it last here.
std::vector<int> keys_of_char(int c) {
  std::vector<int> keys;
  // An installed layout replaces the default one completely, even when it returns no key.
  if (layout()) {
    keys = layout()(c);
  } else if (const int scan = input_feed::default_scan(c)) {
    keys.push_back(scan);
  }
  const State& s = st();
  // Looks under both cases, so a key learned from "a" also answers for "A"; beyond ASCII just the
  // exact character is tried. The same key may be listed twice, which does not matter to
  // char_state.
  for (int v : {c, c < 128 ? std::toupper(c) : c, c < 128 ? std::tolower(c) : c}) {
    auto it = s.learned.find(static_cast<uint32_t>(v));
    if (it != s.learned.end()) keys.push_back(it->second);
  }
  return keys;
}

// m picks which flag to read: down, pressed or released. One matching key is enough, so a
// character found on two keys responds to both.
bool char_state(int c, bool KeyEdges::*m) {
  if (c <= 0) return false;
  const State& s = st();
  for (int scan : keys_of_char(c)) {
    auto it = s.scans.find(scan);
    if (it != s.scans.end() && it->second.*m) return true;
  }
  return false;
}
bool dev_ok(int d) { return d >= 0 && d < kMaxTouch; }
bool pad_ok(int s) { return s >= 0 && s < kMaxPads; }
bool btn_ok(int b) { return b >= 0 && b < gp_button_count; }

bool pointer_any(const bool* v) { return v[mb_left] || v[mb_right] || v[mb_middle]; }

// m picks the array to read. mb_any and mb_none are answered before the range check because they
// are questions about all three buttons, not indexes.
template <class Member>
bool pointer_state(int device, int button, Member m) {
  if (!dev_ok(device)) return false;
  const bool* v = st().ptr[device].*m;
  if (button == mb_any) return pointer_any(v);
  if (button == mb_none) return !pointer_any(v);
  if (button < 1 || button >= kButtons) return false;
  return v[button];
}

std::function<int(int)>& pad_map() {
  static std::function<int(int)> f;
  return f;
}

}  // namespace

// ---- keyboard ----
bool keyboard_check(int key) {
  State& s = st();
  if (key == vk_anykey) return s.any_down > 0;
  if (key == vk_nokey) return s.any_down == 0;
  return key_ok(key) && s.down[key];
}
bool keyboard_check_pressed(int key) {
  State& s = st();
  if (key == vk_anykey) return s.any_pressed;
  // "No key" has no edges, so pressed and released are false for it.
  if (key == vk_nokey) return false;
  return key_ok(key) && s.pressed[key];
}
bool keyboard_check_released(int key) {
  State& s = st();
  if (key == vk_anykey) return s.any_released;
  if (key == vk_nokey) return false;
  return key_ok(key) && s.released[key];
}
const std::string& keyboard_lastchar() { return st().lastchar; }
void keyboard_set_lastchar(const std::string& c) { st().lastchar = c; }
int keyboard_lastkey() { return st().lastkey; }
void keyboard_clear(int key) {
  State& s = st();
  if (!key_ok(key)) return;
  // Takes the key out of the count here; the later key_up finds it not down and does not subtract
  // again. The scan entry and any_pressed are left as they are.
  if (s.down[key]) --s.any_down;
  s.down[key] = s.pressed[key] = s.released[key] = false;
}

bool keyboard_check_char(int c) { return char_state(c, &KeyEdges::down); }
bool keyboard_check_char_pressed(int c) { return char_state(c, &KeyEdges::pressed); }
bool keyboard_check_char_released(int c) { return char_state(c, &KeyEdges::released); }

// ---- mouse and touch ----
bool device_mouse_check_button(int device, int button) {
  return pointer_state(device, button, &Pointer::down);
}
bool device_mouse_check_button_pressed(int device, int button) {
  if (button == mb_none) return false;
  return pointer_state(device, button, &Pointer::pressed);
}
bool device_mouse_check_button_released(int device, int button) {
  if (button == mb_none) return false;
  return pointer_state(device, button, &Pointer::released);
}
double device_mouse_x_to_gui(int device) { return dev_ok(device) ? st().ptr[device].gx : 0; }
double device_mouse_y_to_gui(int device) { return dev_ok(device) ? st().ptr[device].gy : 0; }

double device_mouse_x(int device) {
  const View& v = view();
  const double gw = display_get_gui_width();
  // Scales from GUI to view: with a view 640 wide at x 100 and a GUI 1280 wide, GUI x 200 becomes
  // 100 + 200 * 0.5 = 200. A GUI without width uses a scale of 1.
  const double scale = gw > 0 ? v.w / gw : 1.0;
  return v.x + device_mouse_x_to_gui(device) * scale;
}
double device_mouse_y(int device) {
  const View& v = view();
  const double gh = display_get_gui_height();
  const double scale = gh > 0 ? v.h / gh : 1.0;
  return v.y + device_mouse_y_to_gui(device) * scale;
}
double mouse_x() { return device_mouse_x(0); }
double mouse_y() { return device_mouse_y(0); }
double mouse_gui_x() { return device_mouse_x_to_gui(0); }
double mouse_gui_y() { return device_mouse_y_to_gui(0); }

// ---- pads ----
bool gamepad_is_supported() { return true; }
int gamepad_get_device_count() { return kMaxPads; }
bool gamepad_is_connected(int slot) { return pad_ok(slot) && st().pads[slot].connected; }
bool gamepad_button_check(int slot, int b) {
  return pad_ok(slot) && btn_ok(b) && st().pads[slot].down[b];
}
bool gamepad_button_check_pressed(int slot, int b) {
  return pad_ok(slot) && btn_ok(b) && st().pads[slot].pressed[b];
}
bool gamepad_button_check_released(int slot, int b) {
  return pad_ok(slot) && btn_ok(b) && st().pads[slot].released[b];
}
double gamepad_button_value(int slot, int b) {
  if (!pad_ok(slot) || !btn_ok(b)) return 0;
  const Pad& p = st().pads[slot];
  if (b == gp_shoulderlb || b == gp_shoulderrb) return p.value[b];
  return p.down[b] ? 1 : 0;
}
double gamepad_axis_value(int slot, int axis) {
  if (!pad_ok(slot) || axis < 0 || axis >= gp_axis_count) return 0;
  const Pad& p = st().pads[slot];
  const double v = p.axis[axis];
  // Values inside the dead zone become 0 and the others pass unscaled: with 0.15, 0.1 gives 0 and
  // 0.2 stays 0.2.
  return std::fabs(v) < p.deadzone ? 0 : v;
}
void gamepad_set_axis_deadzone(int slot, double dz) {
  if (pad_ok(slot)) st().pads[slot].deadzone = dz < 0 ? 0 : dz;
}

bool os_is_paused() { return st().os_paused; }

int mouse_wheel_up() { return st().wheel_up; }
int mouse_wheel_down() { return st().wheel_down; }

void set_pad_number_map(std::function<int(int)> map) { pad_map() = std::move(map); }

int pad_button_from_number(int number) {
  // A registered map answers alone; the table is not consulted for numbers it rejects.
  if (pad_map()) return pad_map()(number);
  // The game's default table, until it registers its own.
  static const int table[15] = {-1,          gp_shoulderlb, gp_shoulderl, gp_shoulderrb,
                                gp_shoulderr, gp_select,     gp_start,     gp_padu,
                                gp_padl,     gp_padr,       gp_padd,      gp_face1,
                                gp_face2,    gp_face3,      gp_face4};
  // Numbers start at 1, so entry 0 is just a filler: 11 gives gp_face1, while 0 and 15 give -1.
  return number >= 1 && number <= 14 ? table[number] : -1;
}

void input_reset() {
  // Drops held keys, learned characters, pad connections and dead zones. The layout and the pad
  // number map live outside State and survive.
  st() = State{};
  text_input_reset();
}

// ---- feeding ----
namespace input_feed {

namespace {

// A key fed without a scan code: the default layout's key of that code, when the code is a
// character (a letter, a digit, the space, or a sign a backend passes as its code) and not one of
// the codes the arrows and Delete share with "%", "&", "'", "(" and ".".
int scan_or_default(int key, int scan) {
  if (scan != 0) return scan;
  const bool shared = (key >= vk_left && key <= vk_down) || key == vk_delete;
  return key >= vk_space && key < 127 && !shared ? default_scan(key) : 0;
}

// Backspace, Return and Esc belong to the text keyboard while it is shown.
bool text_keyboard_takes(int key) {
  // True means the key is used up: key_down then records nothing, so the game does not see it. Its
  // key_up needs no such test, since a key that is not down is ignored there.
  if (!text_input_shown()) return false;
  switch (key) {
    case vk_backspace: text_feed::erase(); return true;
    case vk_enter: text_feed::enter(); return true;
    case vk_escape: text_feed::dismiss(); return true;
    default: return false;
  }
}

}  // namespace

void key_down(int key, int scan) {
  State& s = st();
  if (text_keyboard_takes(key)) return;
  scan = scan_or_default(key, scan);
  if (scan != 0) {
    KeyEdges& e = s.scans[scan];
    // A repeated down of a held key makes no new edge.
    if (!e.down) {
      e.down = e.pressed = true;
      // A key without a code is counted here because the part below returns early for it. One with
      // a code is counted below, so no key counts twice.
      if (!key_ok(key)) {
        s.scan_only[scan] = true;
        ++s.any_down;
        s.any_pressed = true;
      }
    }
    // Also set for a repeat, so that the text that follows is tied to the right key.
    s.pending_scan = scan;
  }
  if (!key_ok(key)) return;
  if (!s.down[key]) {
    s.down[key] = true;
    s.pressed[key] = true;
    ++s.any_down;
    s.any_pressed = true;
  }
  s.lastkey = key;
}

void key_up(int key, int scan) {
  State& s = st();
  scan = scan_or_default(key, scan);
  if (scan != 0) {
    auto it = s.scans.find(scan);
    if (it != s.scans.end() && it->second.down) {
      // The entry stays until end_frame, so the release can still be read in this frame.
      it->second.down = false;
      it->second.released = true;
      // erase returns 1 just when the key went down without a code, which pairs this decrement
      // with the increment in key_down.
      if (s.scan_only.erase(scan)) {
        --s.any_down;
        s.any_released = true;
      }
    }
  }
  if (!key_ok(key) || !s.down[key]) return;
  s.down[key] = false;
  s.released[key] = true;
  --s.any_down;
  s.any_released = true;
}

// Held Backspace goes on erasing in the text keyboard; repeats of other keys change nothing.
void key_repeat(int key) {
  if (key == vk_backspace && text_input_shown()) text_feed::erase();
}

void text(const std::string& utf8_char) {
  if (utf8_char.empty()) return;
  State& s = st();
  if (s.pending_scan != 0) {
    // Remembers which key typed the character, for keyboard_check_char. Clearing pending_scan
    // afterwards keeps a second character from being tied to the same key press.
    if (const uint32_t cp = utf8_first(utf8_char)) s.learned[cp] = s.pending_scan;
    s.pending_scan = 0;
  }
  // While the text keyboard is shown it gets the character, and lastchar keeps its old value.
  if (text_input_shown()) {
    text_feed::typed(utf8_char);
    return;
  }
  s.lastchar = utf8_char;
}

void set_layout(std::function<std::vector<int>(int c)> keys_of_char) {
  layout() = std::move(keys_of_char);
}

int default_scan(int c) {
  // A US keyboard: each shifted sign is on the key of the unshifted one below it.
  static const char kShifted[] = "~!@#$%^&*()_+{}|:\"<>?";
  // Runs in step with kShifted: "!" is at index 1 there and "1" at index 1 here, so both give the
  // key of "1". Letters of either case give the upper-case key.
  static const char kUnshifted[] = "`1234567890-=[]\\;',./";
  int key = 0;
  if (c >= 'a' && c <= 'z') key = c - 'a' + 'A';
  else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') key = c;
  else if (c > 32 && c < 127 && std::strchr(kUnshifted, c)) key = c;
  else if (c > 32 && c < 127 && std::strchr(kShifted, c)) key = kUnshifted[std::strchr(kShifted, c) - kShifted];
  return key ? kDefaultScanBase + key : 0;
}

// Moves pointer 0, which touch point 0 shares.
void mouse_move_gui(double gx, double gy) {
  st().ptr[0].gx = gx;
  st().ptr[0].gy = gy;
}

void mouse_button(int device, int button, bool down) {
  if (!dev_ok(device) || button < 1 || button >= kButtons) return;
  Pointer& p = st().ptr[device];
  // The edges compare with the old state, so they must be set before down is overwritten. A press
  // and release within one frame leaves both edges set.
  if (down && !p.down[button]) p.pressed[button] = true;
  if (!down && p.down[button]) p.released[button] = true;
  p.down[button] = down;
}

void touch(int device, bool down, double gx, double gy) {
  if (!dev_ok(device)) return;
  // The position is stored before the button changes, on lifting too. A touch acts as the left
  // button of its own pointer.
  st().ptr[device].gx = gx;
  st().ptr[device].gy = gy;
  mouse_button(device, mb_left, down);
}

void pad_connect(int slot, bool connected) {
  if (!pad_ok(slot)) return;
  Pad& p = st().pads[slot];
  // Connecting and disconnecting both wipe the pad, so held buttons vanish without a released
  // edge. The dead zone is a setting of the game and is carried over.
  const double dz = p.deadzone;
  p = Pad{};
  p.deadzone = dz;
  p.connected = connected;
}

void pad_button(int slot, int button, bool down) {
  if (!pad_ok(slot) || !btn_ok(button)) return;
  Pad& p = st().pads[slot];
  if (!p.connected) return;
  if (down && !p.down[button]) p.pressed[button] = true;
  if (!down && p.down[button]) p.released[button] = true;
  p.down[button] = down;
  // Keeps the analogue value in line when a trigger arrives as a plain button.
  if (button == gp_shoulderlb || button == gp_shoulderrb) p.value[button] = down ? 1 : 0;
}

void pad_axis(int slot, int axis, double value) {
  if (!pad_ok(slot) || axis < 0 || axis >= gp_axis_count) return;
  st().pads[slot].axis[axis] = value < -1 ? -1 : value > 1 ? 1 : value;
}

void pad_trigger(int slot, int button, double value) {
  if (!pad_ok(slot) || (button != gp_shoulderlb && button != gp_shoulderrb)) return;
  Pad& p = st().pads[slot];
  if (!p.connected) return;
  // Exactly 0.5 still counts as up. The value itself is kept, limited to 0..1, for
  // gamepad_button_value.
  const bool down = value > 0.5;
  if (down && !p.down[button]) p.pressed[button] = true;
  if (!down && p.down[button]) p.released[button] = true;
  p.down[button] = down;
  p.value[button] = value < 0 ? 0 : value > 1 ? 1 : value;
}

void mouse_wheel(int notches) {
  if (notches > 0) st().wheel_down += notches;
  // notches is negative here, so subtracting adds: -2 raises wheel_up by 2.
  if (notches < 0) st().wheel_up -= notches;
}

void os_pause() { st().os_paused = true; }

// Clears the edges and leaves held states alone, so it has to run after the frame's code has read
// them.
void end_frame() {
  State& s = st();
  for (int k = 0; k < kKeys; ++k) s.pressed[k] = s.released[k] = false;
  for (auto it = s.scans.begin(); it != s.scans.end();) {
    it->second.pressed = it->second.released = false;
    // Entries of keys no longer held are dropped; erase returns the next iterator, which keeps the
    // loop valid.
    it = it->second.down ? std::next(it) : s.scans.erase(it);
  }
  // A character arriving in a later frame is not tied to this frame's key.
  s.pending_scan = 0;
  s.any_pressed = s.any_released = false;
  for (Pointer& p : s.ptr)
    for (int b = 0; b < kButtons; ++b) p.pressed[b] = p.released[b] = false;
  for (Pad& p : s.pads)
    for (int b = 0; b < gp_button_count; ++b) p.pressed[b] = p.released[b] = false;
  s.os_paused = false;
  s.wheel_up = s.wheel_down = 0;
}

}  // namespace input_feed
}  // namespace rt
