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

struct capsule : rt::Object<capsule> {
  double entry_active = 0;
  double entry_speed = 35;
  double capsule_floor = 476;
  double build_origin_pos = 0, build_origin_x = 0;
  double open_ready = 0, open_auto = 0;
  double door_active = 0, door_open = 0, door_close = 0;
  double animation_count = 0;
  double draw_astronaut = 1;
  double astronaut_x = 0, astronaut_y = 0;
  double astronaut_sprite = -1;
  double capsule_sound_step = 1;
  double drop_blur_y[5] = {};
  double handed_over = 0;  // capsule_action has been called for this opening
  rt::Handle<capsule_bg> backdrop;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

struct capsule_bg : rt::Object<capsule_bg> {
  rt::Handle<capsule> owner;  // a removed capsule reads as none
  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace game
