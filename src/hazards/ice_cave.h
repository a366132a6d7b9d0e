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

struct ice_cave : rt::Object<ice_cave> {
  double build_origin_x = 0;    // x at creation
  double build_origin_pos = 0;  // game_main.distance_traveled at creation
  double ice_pick_floor = 408;  // where falling icicles land
  double gui_w = 960, gui_h = 540;
  rt::Handle<ice_cave_pick> ice_pick_inst[kIcicles + 1];  // [1..12]
  std::vector<int> ice_pick_list_base;  // 1..12
  std::vector<int> ice_pick_list;       // candidates of the coming volley
  int ice_picks_dropping = 0;           // icicles of the volley not back yet; 0 none running
  rt::Handle<ice_cave_bg> cave_bg_inst;
  int cave_layout = 0;  // 1 or 2 once the obstacle is built

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_destroy() override;
  void reflect(rt::Fields& f) override;

  void clear_and_place();
  void volley();
  void watchdog();
};

struct ice_cave_bg : rt::Object<ice_cave_bg> {
  rt::Handle<ice_cave> parent_cave;
  int bg_color = 0;  // RGB(17, 57, 78)
  double bg_rectangle_w = 288;
  double bg_rectangle_x_add = 164;
  double bg_left_pos = 216;
  double bg_right_pos = -216;
  double cave_w = kIceCaveW;
  double gui_h = 540;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

struct ice_cave_pick : rt::Object<ice_cave_pick> {
  rt::Handle<ice_cave> parent_cave;
  double cave_pos_x = 0;
  double y_pos_base = 11;
  int ice_pick_active = 1;    // it can hit: hanging, shaking or falling
  int selected_for_drop = 0;  // chosen by a volley, until it is back in place
  int shake = 0, drop = 0;
  int drop_timer = 0, drop_duration = 30;
  double shake_x = 0;
  double reset_buffer_base = -100, reset_buffer = 0;
  int reset_active = 0;       // the re-entry runs
  int drop_shards = 0;        // a shatter is due at destroy_x, destroy_y
  double destroy_x = 0, destroy_y = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void reflect(rt::Fields& f) override;

  void shatter_at_here();  // inactive, a shatter due where it is, re-entry in 2 s
  void start_volley();     // chosen by a volley: shake, fall after 15 to 30 frames
};

struct ice_cave_pick_shard : rt::Object<ice_cave_pick_shard> {
  int horz_direction = 0;  // 0 flies left, 1 right
  double speed_horz = 1;
  double rotation_speed = 10;
  double vert_dist_up = -64, vert_dist_down = 128;
  int tween_timer_limit = 15;
  int tween_timer = 0, tween_phase = 0;
  int shard_index = 0;
  double shard_alpha = 1;
  double shard_origin_x = 0, build_origin_pos = 0, y_start = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// The distance between two instances' bounding boxes (0 when they overlap).
double bbox_distance(const rt::Instance& a, const rt::Instance& b);

}  // namespace game
