// Delayed actions: the opening of the campaign chains a few steps with one-second pauses. A
// caller schedules a step by number with delay_action(1, frames, id); a short-lived delay_timer
// counts the frames and carries the step out. Scheduled in frame N with a delay of D frames, the
// step runs in frame N + 1 + D. A room change before then drops it.
#pragma once

#include "frame/frame_timer.h"
#include "platform/rt.h"

namespace game {

// Code set delay_action_id.
enum DelayActionId {
  delay_name_entry = 1,   // the player-name window, with intro 1 (hooks::open_name_entry)
  delay_wake_dialog = 2,  // the spotlights lose their black screen; the wake-up dialog opens
                          // (the campaign's hooks::delay_wake_dialog)
  delay_menu_music = 3,   // sound 38 and the menu music
};

#define DELAY_TIMER_FIELDS(F)                                                    \
  F(int, time_delay, , 1) /* frames to wait after the first frame, at least 1 */ \
  F(int, action_id, , 0) /* the delay_action_id to carry out */                  \
  F(FrameTimer, first, , {})                                                     \
  F(FrameTimer, second, , {})

struct delay_timer : rt::Object<delay_timer> {
  RT_FIELDS(DELAY_TIMER_FIELDS)

  void on_create() override;
  void on_begin_step() override;
  void on_draw() override {}
};

// kind 1: schedule `id` after `frames`; kind 2: carry out `id` now (frames ignored).
void delay_action(int kind, int frames, int id);

}  // namespace game
