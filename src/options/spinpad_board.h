// The carousel keyboard (spinpad): the game's own on-screen keyboard, used by the text-entry hosts
// on Android and Windows Phone. One row of square keys forms a ring that the player drags
// sideways; it coasts after a flick and wraps round endlessly; a short tap on a key types it.
// Below the ring an action row holds the key-set toggle, shift, space, delete and enter.
//   spinpad_ctrl   one per room where text can be typed (placed in the space and planet rooms;
//                  made on first use elsewhere): the board's state and a one-step mailbox
//   spinpad_board  the ring, made while the keyboard is open, drawn in front of every window
// The board keeps the whole typed text; the host reads it, cuts it to its limit and hands the
// cut text back. Only the enter key closes it (spinpad_close), storing the host's text.
#pragma once

#include <string>
#include <vector>

#include "platform/rt.h"

namespace game {

// spinpad_key_set and spinpad_case.
constexpr double spinpad_letters = 1, spinpad_signs = 2;
constexpr double spinpad_lower = 1, spinpad_upper = 2;

#define SPINPAD_CTRL_FIELDS(F)                                                             \
  F(double, spinpad_active, , 0)                                                           \
  F(rt::InstId, spinpad_instance, , rt::noone)                                             \
  F(double, spinpad_board_depth, , -2000)                                                  \
  F(std::string, spinpad_acu_string_temp, , {}) /* the mailbox: "" when empty */            \
  F(double, spinpad_debug_mode, , 0)

struct spinpad_ctrl : rt::Object<spinpad_ctrl> {
  RT_FIELDS(SPINPAD_CTRL_FIELDS)

  void on_step() override;
  void on_draw() override {}
};

// The board's geometry comes from the room's width W; the key set lives in key_string and
// key_x (one entry a key).
#define SPINPAD_BOARD_FIELDS(F)                                                            \
  F(double, key_w, , 96) /* floor(W / 10): ten keys across; also the key height */          \
  F(double, key_separation, , 3)                                                           \
  F(double, key_border_size, , 3)                                                          \
  F(double, board_center_h, , 480) /* W / 2 */                                              \
  F(double, board_center_v, , 330)                                                         \
  F(double, board_size, , 1060) /* W + 100 */                                               \
  F(double, board_grab_buffer, , 30)                                                       \
  F(double, board_slide_buffer, , 8)                                                       \
  F(double, board_slide_auto_max, , 30)                                                    \
  F(double, board_slide_auto_quot, , 0.2)                                                  \
  F(double, key_count, , 0)                                                                \
  F(double, key_border_right, , 0)                                                         \
  F(double, key_border_left, , 0)                                                          \
  F(double, key_char_1, , spinpad_letters) /* the shown set */                              \
  F(double, key_cap_type, , spinpad_lower)                                                 \
  F(std::string, spinpad_acu_string, , {}) /* the typed text */                             \
  F(double, board_slide_count, , 0) /* the uncommitted drag */                              \
  F(double, board_slide_auto_count, , 0) /* the signed ring speed, px a step */             \
  F(double, board_slide_auto_running, , 0) /* a fast press: it types nothing */             \
  F(double, key_selected_id, , -1)                                                         \
  F(std::string, key_selected_string, , {})                                                \
  F(double, key_selected_open, , 1)                                                        \
  F(double, key_selected_show, , 0)                                                        \
  F(double, key_action_open, , 1)                                                          \
  F(double, key_selected, , 0)                                                             \
  F(double, key_delete_selected, , 0)                                                      \
  F(double, key_space_selected, , 0)                                                       \
  F(double, key_enter_selected, , 0)                                                       \
  F(double, key_shift_selected, , 0)                                                       \
  F(double, key_set_selected, , 0)                                                         \
  F(double, slide_on, , 0) /* the press slides the ring */                                  \
  F(double, slide_start_x, , 0)                                                            \
  F(double, slide_steps, , 0)                                                              \
  F(double, choice_x, , 0) /* where the press chooses its key */                            \
  F(double, choice_y, , 0)                                                                 \
  F(double, choice_set, , 0)                                                               \
  F(double, pointer_prev_x, , 0) /* the pointer's x a step ago */                           \
  F(double, pointer_prev_set, , 0)                                                         \
  F(double, preview_off, , 0) /* the preview stays hidden for the rest of the press */

struct spinpad_board : rt::Object<spinpad_board> {
  SPINPAD_BOARD_FIELDS(RT_MEMBER)
  std::vector<std::string> key_string;
  std::vector<double> key_x;  // each key's committed centre x
  void reflect(rt::Fields& f) override;

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  void spinpad_keys(double set);
  void spinpad_startpos();
  void spinpad_move_key(double slide);
  // Where the action keys stand (their centres), and whether the room point is in the grab band.
  double action_y() const { return board_center_v + key_w + key_separation + board_grab_buffer; }
  double action_x(int k) const { return board_center_h + (k - 2) * (key_w + key_separation); }
  bool in_band(double y) const;
  // The character a key types now (the case for letters, the string for signs).
  std::string key_char(int i) const;
};

// The host's operations.
void spinpad_load();
void spinpad_set_acu_string(const std::string& text);
std::string spinpad_get_acu_string();
int spinpad_is_clicked();
void spinpad_close();

// The two key sets: 26 letter keys ("aA" .. "zZ"), 29 keys of digits and signs.
const std::vector<std::string>& spinpad_key_set(double set);

}  // namespace game
