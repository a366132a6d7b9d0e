// The landing capsule: at every start of the planet room it falls from above the screen, lands
// with a short camera shake, opens its door with the hero standing inside, and hands over to the
// run start. It stays where it landed and scrolls off with the world. `capsule_bg` is the inside
// seen through the open door, drawn behind the capsule.
//
// Frames of spr_capsule: 0 falling, 1 landed and shut, 2..9 the door opening, 10 the inside.
#pragma once

#include "platform/rt.h"

namespace game {

struct capsule_bg;

// The capsule's alarms.
enum CapsuleAlarm : int {
  capsule_alarm_entry = 0,     // the descent begins
  capsule_alarm_landed = 1,    // the touchdown's shake is over
  capsule_alarm_open = 2,      // the door opens (it waits for the touchdown)
  capsule_alarm_sound = 5,     // the next sound of the descent and the landing
  capsule_alarm_behind = 6,    // the capsule goes behind the astronaut (the run's start)
  capsule_alarm_close = 7,     // the door closes (Play in the hub menu)
};

#define CAPSULE_FIELDS(F)                                                           \
  F(double, entry_active, , 0)                                                      \
  F(double, entry_speed, , 35)                                                      \
  F(double, capsule_floor, , 476)                                                   \
  F(double, build_origin_pos, , 0)                                                  \
  F(double, build_origin_x, , 0)                                                    \
  F(double, open_ready, , 0)                                                        \
  F(double, open_auto, , 0)                                                         \
  F(double, door_active, , 0)                                                       \
  F(double, door_open, , 0)                                                         \
  F(double, door_close, , 0)                                                        \
  F(double, animation_count, , 0)                                                   \
  F(double, draw_astronaut, , 1)                                                    \
  F(double, astronaut_x, , 0)                                                       \
  F(double, astronaut_y, , 0)                                                       \
  F(double, astronaut_sprite, , -1)                                                 \
  F(double, capsule_sound_step, , 1)                                                \
  F(double, drop_blur_y, [5], {})                                                   \
  F(double, handed_over, , 0) /* capsule_action has been called for this opening */ \
  F(rt::Handle<capsule_bg>, backdrop, , {})

struct capsule : rt::Object<capsule> {
  RT_FIELDS(CAPSULE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

#define CAPSULE_BG_FIELDS(F)                                                \
  F(rt::Handle<capsule>, owner, , {}) /* a removed capsule reads as none */

struct capsule_bg : rt::Object<capsule_bg> {
  RT_FIELDS(CAPSULE_BG_FIELDS)
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace game
