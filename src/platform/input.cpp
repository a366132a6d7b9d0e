// Input state: held keys and buttons, the edges of the current frame, the typed character,
// pointers (mouse and touch) and pads. Backends and scripts feed it through input_feed.
#include "platform/input.h"

#include <cmath>
#include <functional>

#include "platform/core.h"
#include "platform/core_internal.h"
#include "platform/window.h"

namespace rt {
namespace {

constexpr int kKeys = 256;
constexpr int kButtons = 4;  // index by MouseButton 1..3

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
  double value[gp_button_count] = {};
  double axis[gp_axis_count] = {};
  double deadzone = 0.15;
};

struct State {
  bool down[kKeys] = {};
  bool pressed[kKeys] = {};
  bool released[kKeys] = {};
  int any_down = 0;
  bool any_pressed = false, any_released = false;
  std::string lastchar;
  int lastkey = 0;
  Pointer ptr[kMaxTouch];
  Pad pads[kMaxPads];
  bool os_paused = false;
};

State& st() {
  static State s;
  return s;
}

bool key_ok(int k) { return k > 1 && k < kKeys; }
bool dev_ok(int d) { return d >= 0 && d < kMaxTouch; }
bool pad_ok(int s) { return s >= 0 && s < kMaxPads; }
bool btn_ok(int b) { return b >= 0 && b < gp_button_count; }

bool pointer_any(const bool* v) { return v[mb_left] || v[mb_right] || v[mb_middle]; }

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
  if (s.down[key]) --s.any_down;
  s.down[key] = s.pressed[key] = s.released[key] = false;
}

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
  return std::fabs(v) < p.deadzone ? 0 : v;
}
void gamepad_set_axis_deadzone(int slot, double dz) {
  if (pad_ok(slot)) st().pads[slot].deadzone = dz < 0 ? 0 : dz;
}

bool os_is_paused() { return st().os_paused; }

void set_pad_number_map(std::function<int(int)> map) { pad_map() = std::move(map); }

int pad_button_from_number(int number) {
  if (pad_map()) return pad_map()(number);
  // The game's default table, until it registers its own.
  static const int table[15] = {-1,          gp_shoulderlb, gp_shoulderl, gp_shoulderrb,
                                gp_shoulderr, gp_select,     gp_start,     gp_padu,
                                gp_padl,     gp_padr,       gp_padd,      gp_face1,
                                gp_face2,    gp_face3,      gp_face4};
  return number >= 1 && number <= 14 ? table[number] : -1;
}

void input_reset() { st() = State{}; }

// ---- feeding ----
namespace input_feed {

void key_down(int key) {
  State& s = st();
  if (!key_ok(key)) return;
  if (!s.down[key]) {
    s.down[key] = true;
    s.pressed[key] = true;
    ++s.any_down;
    s.any_pressed = true;
  }
  s.lastkey = key;
}

void key_up(int key) {
  State& s = st();
  if (!key_ok(key) || !s.down[key]) return;
  s.down[key] = false;
  s.released[key] = true;
  --s.any_down;
  s.any_released = true;
}

void text(const std::string& utf8_char) {
  if (!utf8_char.empty()) st().lastchar = utf8_char;
}

void mouse_move_gui(double gx, double gy) {
  st().ptr[0].gx = gx;
  st().ptr[0].gy = gy;
}

void mouse_button(int device, int button, bool down) {
  if (!dev_ok(device) || button < 1 || button >= kButtons) return;
  Pointer& p = st().ptr[device];
  if (down && !p.down[button]) p.pressed[button] = true;
  if (!down && p.down[button]) p.released[button] = true;
  p.down[button] = down;
}

void touch(int device, bool down, double gx, double gy) {
  if (!dev_ok(device)) return;
  st().ptr[device].gx = gx;
  st().ptr[device].gy = gy;
  mouse_button(device, mb_left, down);
}

void pad_connect(int slot, bool connected) {
  if (!pad_ok(slot)) return;
  Pad& p = st().pads[slot];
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
  const bool down = value > 0.5;
  if (down && !p.down[button]) p.pressed[button] = true;
  if (!down && p.down[button]) p.released[button] = true;
  p.down[button] = down;
  p.value[button] = value < 0 ? 0 : value > 1 ? 1 : value;
}

void os_pause() { st().os_paused = true; }

void end_frame() {
  State& s = st();
  for (int k = 0; k < kKeys; ++k) s.pressed[k] = s.released[k] = false;
  s.any_pressed = s.any_released = false;
  for (Pointer& p : s.ptr)
    for (int b = 0; b < kButtons; ++b) p.pressed[b] = p.released[b] = false;
  for (Pad& p : s.pads)
    for (int b = 0; b < gp_button_count; ++b) p.pressed[b] = p.released[b] = false;
  s.os_paused = false;
}

}  // namespace input_feed
}  // namespace rt
