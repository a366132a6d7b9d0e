// The story's dialog bar: one conversation (text_group 1..9) in a dark strip along the bottom of
// the screen, a line at a time, with the speaker's name tag and talking portrait. The player
// dismisses each line with the interact key, pad face button 1 or a press on the bar; the line's
// dialog action (click_action) runs then, and the last line's action closes the bar and moves the
// game on. The lines are the conversation table of frame/conversations.h.
//
// Timing: created in frame N with wait_time W, the bar, the name tag and the first line start in
// frame N + 1 + W; a line rises into place over 20 frames and only then takes a dismissal; a
// closing action fades the bar out and the controller is gone some 10 frames later.
//
// Opening one: dialog_open(group, wait) (or create it and set text_group and wait_time in the same
// frame). settings.dialog_jump_id, when set before the first line, skips that many rows once.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// Code set click_action.
enum ClickAction {
  click_next_line = 0,
  click_close = 1,
  click_end_opening = 2,
  click_show_contract = 3,
  click_ready_launch = 4,
  click_first_landing_start = 5,
  click_point_gem = 6,
  click_point_air = 7,
  click_pointers_off = 8,
  click_first_death_over = 9,
  click_first_habitat_open = 10,
  click_contract_done = 11,
  click_half_quota_start = 12,
  click_wake_spotlight = 13,
  click_name_entry = 14,
  click_launch_platform_go = 15,
  click_store_hint_over = 16,
};

// Code set line_status of a text slot.
enum LineStatus { line_hidden = 0, line_incoming = 1, line_placed = 2, line_outgoing = 3 };

constexpr int kDialogRowsMax = 12;

#define DIALOG_CTRL_FIELDS(F)                                                             \
  F(double, text_group, , 1)                                                              \
  F(double, wait_time, , 4 * rt::kRoomSpeed)                                              \
  F(double, text_number, , -1)                                                            \
  F(double, click_action, , -1)                                                           \
  /* the loaded conversation (text_config): speaker, action and line by row */            \
  F(double, row_count, , 0)                                                               \
  F(double, row_speaker, [kDialogRowsMax], {})                                            \
  F(double, row_action, [kDialogRowsMax], {})                                             \
  F(std::string, row_text, [kDialogRowsMax], {})                                          \
  F(double, bar_view_status, , 0) /* 0 not shown yet, 1 fading in, 2 shown, 3 closing */  \
  F(double, bar_alpha, , 0.8)                                                             \
  F(double, bar_alpha_vis, , 0)                                                           \
  F(double, bar_nametag_alpha, , 0)                                                       \
  F(int, bar_color, , 0)                                                                  \
  F(double, pos_x1, , 0)                                                                  \
  F(double, pos_y1, , 437)                                                                \
  F(double, pos_x2, , 960)                                                                \
  F(double, pos_y2, , 540)                                                                \
  F(double, portrait_char, , 0)                                                           \
  F(double, portrait_x, , 0)                                                              \
  F(double, portrait_y, , 452)                                                            \
  F(double, portrait_view_status, , 0)                                                    \
  F(double, portrait_view_alpha, , 0)                                                     \
  F(double, portrait_sprite, [2], {-1, -1})                                               \
  F(double, dialog_image_index, , 0)                                                      \
  F(std::string, bar_nametag_name, [2], {})                                               \
  F(double, text_default_x, [2], {})                                                      \
  F(double, text_default_y, , 492)                                                        \
  /* the two line slots: 0 the current line, 1 the incoming one */                        \
  F(std::string, text_string, [2], {})                                                    \
  F(double, text_x, [2], {})                                                              \
  F(double, text_y, [2], {})                                                              \
  F(double, text_alpha, [2], {})                                                          \
  F(double, text_status, [2], {}) /* line_status */                                       \
  F(double, text_align, [2], {}) /* 0 left (the AI), 1 right (the hero) */                \
  F(double, btn_next_x, , 0)                                                              \
  F(double, btn_next_y, , 469)                                                            \
  F(double, btn_next_y_base, , 469)                                                       \
  F(double, btn_next_anim, , 0) /* 0 moving down, 1 moving up */                          \
  F(double, first_frame, , 1)

// The dialog bar's alarms.
enum DialogCtrlAlarm : int {
  dialog_alarm_wait = 0,         // the wait before the first line starts
  dialog_alarm_line = 1,         // the next line comes in
  dialog_alarm_next_button = 3,  // the next-line button bobs
  dialog_alarm_talk = 4,         // the portrait's mouth
};

struct dialog_ctrl : rt::Object<dialog_ctrl> {
  RT_FIELDS(DIALOG_CTRL_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

  void start_line();
  void dismiss();
};

// Opens a conversation: a dialog_ctrl with that group and wait (frames).
dialog_ctrl* dialog_open(int text_group, int wait_time);
// Fills the controller's rows for its text_group in the profile's language and contract.
void dialog_text_load(dialog_ctrl& self, int text_group);
// The speaker of every dialog bar; the portrait moves beside that speaker's side of the line.
void dialog_set_char(int speaker);
// Position 0: the bar along the bottom of the screen.
void dialog_set_pos(dialog_ctrl& self, int position);
// Carries out the controller's click_action.
void dialog_action(dialog_ctrl& self);

// A player name as drawn text: a "#" in it is a character, never a line break.
std::string drawn_name(const std::string& name);

}  // namespace game
