// Input, answered per frame: pressed/released are edges of the current frame, check is held.
// The backend feeds events before each frame's events; headless scripts feed the same calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

// Key codes: letters and digits are their upper-case character codes ('A', '7').
enum Key {
  vk_nokey = 0,
  vk_backspace = 8,
  vk_tab = 9,
  vk_enter = 13,
  vk_shift = 16,
  vk_control = 17,
  vk_alt = 18,
  vk_escape = 27,
  vk_space = 32,
  vk_left = 37,
  vk_up = 38,
  vk_right = 39,
  vk_down = 40,
  vk_delete = 46,
  vk_f1 = 112, vk_f2, vk_f3, vk_f4, vk_f5, vk_f6, vk_f7, vk_f8, vk_f9, vk_f10, vk_f11, vk_f12,
  vk_anykey = 1,
};
bool keyboard_check(int key);
bool keyboard_check_pressed(int key);
bool keyboard_check_released(int key);
// The last typed character ("" for none); kept until another character is typed or cleared.
const std::string& keyboard_lastchar();
void keyboard_set_lastchar(const std::string& c);
int keyboard_lastkey();
void keyboard_clear(int key);  // forget the key's state and edges this frame

// Keys by the character they type: the physical key that types the character (a Unicode code
// point; a letter in either case) on the player's keyboard layout, with or without Shift, or the
// number pad's key of that sign. So "'", ",", "-", "." and shifted signs such as "+" are the keys
// that show them, whatever code the key has above (the arrows and Delete share codes with some
// signs). Held, went down this frame, went up this frame.
bool keyboard_check_char(int c);
bool keyboard_check_char_pressed(int c);
bool keyboard_check_char_released(int c);

// Mouse and touch. Device 0 is the mouse (and the first touch point); 1.. further touch points.
enum MouseButton { mb_none = 0, mb_left = 1, mb_right = 2, mb_middle = 3, mb_any = -1 };
constexpr int kMaxTouch = 5;
bool device_mouse_check_button(int device, int button);
bool device_mouse_check_button_pressed(int device, int button);
bool device_mouse_check_button_released(int device, int button);
double device_mouse_x_to_gui(int device);
double device_mouse_y_to_gui(int device);
double device_mouse_x(int device);  // room coordinates (through view 0)
double device_mouse_y(int device);
inline bool mouse_check_button(int b) { return device_mouse_check_button(0, b); }
inline bool mouse_check_button_pressed(int b) { return device_mouse_check_button_pressed(0, b); }
inline bool mouse_check_button_released(int b) { return device_mouse_check_button_released(0, b); }
double mouse_x();  // room coordinates
double mouse_y();
double mouse_gui_x();
double mouse_gui_y();
// Notches of the mouse wheel turned this frame: up (away from the player) and down (towards).
int mouse_wheel_up();
int mouse_wheel_down();

// Gamepads. Buttons by the runtime's codes below; axes -1..1 after the dead zone.
enum PadButton {
  gp_face1 = 0, gp_face2, gp_face3, gp_face4, gp_shoulderl, gp_shoulderr, gp_shoulderlb,
  gp_shoulderrb, gp_select, gp_start, gp_stickl, gp_stickr, gp_padu, gp_padd, gp_padl, gp_padr,
  gp_button_count
};
enum PadAxis { gp_axislh = 0, gp_axislv, gp_axisrh, gp_axisrv, gp_axis_count };
constexpr int kMaxPads = 4;
bool gamepad_is_supported();
int gamepad_get_device_count();
bool gamepad_is_connected(int slot);
bool gamepad_button_check(int slot, int button);
bool gamepad_button_check_pressed(int slot, int button);
bool gamepad_button_check_released(int slot, int button);
double gamepad_button_value(int slot, int button);  // triggers 0..1, others 0 or 1
double gamepad_axis_value(int slot, int axis);
void gamepad_set_axis_deadzone(int slot, double dz);

// The operating system paused the game (app sent to the background) this frame.
bool os_is_paused();

// The game's gamepad button numbers (1..14, as stored in the save file) to PadButton codes, for
// scripts ("pad_press 11"). The game registers its table once; until then a default table is used.
void set_pad_number_map(std::function<int(int)> number_to_button);
int pad_button_from_number(int number);  // -1 when the number names no button

// ---- feeding input (backends and scripts) ----
namespace input_feed {
// A key went down or up. key is the code above (vk_nokey for a key that has none: a sign key);
// scan is the backend's number of the physical key (its scan code), 0 when it has none: a key
// fed without one is taken as the default layout's key of that code (letters, digits, space,
// signs passed as their character; not the codes the arrows and Delete share with signs).
// While the text keyboard is shown (text_input.h), Backspace, Return and Esc go to it instead.
void key_down(int key, int scan = 0);
void key_up(int key, int scan = 0);
// The system repeats a held key (only the text keyboard's Backspace uses repeats).
void key_repeat(int key);
// A typed character: the last typed character, or the text keyboard's while it is shown. Typed
// right after a key went down, it also teaches which physical key types it (shifted signs).
void text(const std::string& utf8_char);
// The keyboard layout: the physical keys (scan codes) that type a character, unshifted or
// shifted, and the number pad's. A backend installs its own; without one the default layout is
// a US keyboard over the scan codes of default_scan.
void set_layout(std::function<std::vector<int>(int c)> keys_of_char);
// The default layout's scan code of the key that types c (0 for none): scripts and tests.
int default_scan(int c);
void mouse_move_gui(double gx, double gy);  // GUI coordinates; room coordinates follow from view 0
void mouse_button(int device, int button, bool down);
void touch(int device, bool down, double gx, double gy);
void mouse_wheel(int notches);  // positive: down (towards the player), negative: up
void pad_connect(int slot, bool connected);
void pad_button(int slot, int button, bool down);
void pad_axis(int slot, int axis, double value);
void pad_trigger(int slot, int button, double value);  // gp_shoulderlb / gp_shoulderrb
void os_pause();
void end_frame();  // clears edges after a frame (called by the loop)
}  // namespace input_feed

}  // namespace rt
