// The ice cave of planet 3: a rock-and-ice vault that hangs from the top of the screen, 616 x 435
// px, and scrolls with the world. Its body stops the astronaut and hits him directly on every
// frame of contact. Twelve icicles hang from its ceiling; in volleys of three they shake, fall,
// shatter into six shards and slide back into place. Fifteen frames after its creation, while it
// is still ahead of the screen, it clears the level blocks and the high collectibles out of its
// area and puts three level blocks of its own (J, U, X) in one of two layouts.
//
// Objects: ice_cave (the cave and its volleys), ice_cave_bg (the dark backdrop behind the blocks),
// ice_cave_pick (one icicle), ice_cave_pick_shard (one shard).
//
// Alarms of ice_cave: 0 clear-and-place, 1 the next volley, 2 the volley's watchdog.
// Alarms of ice_cave_pick: 0 the end of the shake (the fall starts), 1 the start of the re-entry.
#pragma once

#include <vector>

#include "platform/rt.h"

namespace game {

struct ice_cave_pick;
struct ice_cave_bg;

constexpr double kIceCaveW = 616, kIceCaveH = 435;
constexpr int kIcicles = 12;

#define ICE_CAVE_FIELDS(F)                                                                 \
  F(double, build_origin_x, , 0) /* x at creation */                                       \
  F(double, build_origin_pos, , 0) /* game_main.distance_traveled at creation */           \
  F(double, ice_pick_floor, , 408) /* where falling icicles land */                        \
  F(double, gui_w, , 960)                                                                  \
  F(double, gui_h, , 540)                                                                  \
  F(rt::Handle<ice_cave_pick>, ice_pick_inst, [kIcicles + 1], {}) /* [1..12] */            \
  F(int, ice_picks_dropping, , 0) /* icicles of the volley not back yet; 0 none running */ \
  F(rt::Handle<ice_cave_bg>, cave_bg_inst, , {})                                           \
  F(int, cave_layout, , 0) /* 1 or 2 once the obstacle is built */

// The cave's alarms.
enum IceCaveAlarm : int {
  cave_alarm_place = 0,     // its spot is cleared and it is built
  cave_alarm_volley = 1,    // three icicles are picked to fall
  cave_alarm_watchdog = 2,  // a volley not back in time is called back
};

struct ice_cave : rt::Object<ice_cave> {
  std::vector<int> ice_pick_list_base;  // 1..12
  std::vector<int> ice_pick_list;       // candidates of the coming volley
  RT_FIELDS(ICE_CAVE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_destroy() override;

  void clear_and_place();
  void volley();
  void watchdog();
};

#define ICE_CAVE_BG_FIELDS(F)                 \
  F(rt::Handle<ice_cave>, parent_cave, , {})  \
  F(int, bg_color, , 0) /* RGB(17, 57, 78) */ \
  F(double, bg_rectangle_w, , 288)            \
  F(double, bg_rectangle_x_add, , 164)        \
  F(double, bg_left_pos, , 216)               \
  F(double, bg_right_pos, , -216)             \
  F(double, cave_w, , kIceCaveW)              \
  F(double, gui_h, , 540)

struct ice_cave_bg : rt::Object<ice_cave_bg> {
  RT_FIELDS(ICE_CAVE_BG_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

#define ICE_CAVE_PICK_FIELDS(F)                                                      \
  F(rt::Handle<ice_cave>, parent_cave, , {})                                         \
  F(double, cave_pos_x, , 0)                                                         \
  F(double, y_pos_base, , 11)                                                        \
  F(int, ice_pick_active, , 1) /* it can hit: hanging, shaking or falling */         \
  F(int, selected_for_drop, , 0) /* chosen by a volley, until it is back in place */ \
  F(int, shake, , 0)                                                                 \
  F(int, drop, , 0)                                                                  \
  F(int, drop_timer, , 0)                                                            \
  F(int, drop_duration, , 30)                                                        \
  F(double, shake_x, , 0)                                                            \
  F(double, reset_buffer_base, , -100)                                               \
  F(double, reset_buffer, , 0)                                                       \
  F(int, reset_active, , 0) /* the re-entry runs */                                  \
  F(int, drop_shards, , 0) /* a shatter is due at destroy_x, destroy_y */            \
  F(double, destroy_x, , 0)                                                          \
  F(double, destroy_y, , 0)

// An icicle's alarms.
enum IceCavePickAlarm : int {
  pick_alarm_fall = 0,     // the shake ends, the fall begins
  pick_alarm_reentry = 1,  // it slides back in
};

struct ice_cave_pick : rt::Object<ice_cave_pick> {
  RT_FIELDS(ICE_CAVE_PICK_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;

  void shatter_at_here();  // inactive, a shatter due where it is, re-entry in 2 s
  void start_volley();     // chosen by a volley: shake, fall after 15 to 30 frames
};

#define ICE_CAVE_PICK_SHARD_FIELDS(F)                     \
  F(int, horz_direction, , 0) /* 0 flies left, 1 right */ \
  F(double, speed_horz, , 1)                              \
  F(double, rotation_speed, , 10)                         \
  F(double, vert_dist_up, , -64)                          \
  F(double, vert_dist_down, , 128)                        \
  F(int, tween_timer_limit, , 15)                         \
  F(int, tween_timer, , 0)                                \
  F(int, tween_phase, , 0)                                \
  F(int, shard_index, , 0)                                \
  F(double, shard_alpha, , 1)                             \
  F(double, shard_origin_x, , 0)                          \
  F(double, build_origin_pos, , 0)                        \
  F(double, y_start, , 0)

struct ice_cave_pick_shard : rt::Object<ice_cave_pick_shard> {
  RT_FIELDS(ICE_CAVE_PICK_SHARD_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace game
