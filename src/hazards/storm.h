// Flocks of a run: the bug storm and the fairy swarm.
//
// The bug storm (swarm_storm) is a cloud of 70 bugs (swarm_eater), 542 x 176 px, that the run
// controller sends across the screen from the left. It drifts 3 px a frame backwards (to the
// right) on top of the world's scroll and does no damage; a bug that touches the flying
// astronaut traps him: the storm pulls him to its middle height, takes his forward speed and
// carries him back with it until the cloud has passed. With the storm perk (perk_stormnav) he
// keeps his thrust and only feels the pull and a drag of one thrust step a frame.
//
// The fairy swarm of planet 2 is six harmless fairies steered by four flocking operations
// (swarm_create, swarm_update, swarm_update_target, swarm_step). Every member derives from the
// swarm parent SWARM_DEMO_Parent, whose alarm 0 re-goals the member and whose step steers it.
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

struct swarm_storm : rt::Object<swarm_storm> {
  double move_speed = 3;
  double block_w = 542, block_h = 176;
  double storm_x1 = 0, storm_y1 = 0, storm_x2 = 0, storm_y2 = 0;
  int swarm_size = 70;
  int swarm_left = 70;
  int collision_astronaut = 0;
  double gui_w = 960;
  double screen_border_r = 906;  // gui_w - 54
  double astronaut_w = 54, astronaut_h = 72;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;

  void box();
  void trap();  // the trap rules, on the astronaut
};

struct swarm_eater : rt::Object<swarm_eater> {
  rt::Handle<swarm_storm> swarm_parent;
  double swarm_parent_x_origin = 0, swarm_parent_y_origin = 0;
  double x_origin = 0;
  double swing_y = 0;
  double swing_y_origin = 0, swing_y_diff = 0;
  int swing_y_time = 31, swing_y_duration = 30;
  int speckle_index = 0;

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

// A uniform whole number within half the storm's width around its y.
double swarm_eater_swing_y(const swarm_storm& storm);

// ---------------------------------------------------------------------------------------------
// The swarm parent: the flocking fields and behaviour every member inherits.
struct SWARM_DEMO_Parent : rt::Object<SWARM_DEMO_Parent> {
  double swarm_xstart = 0, swarm_ystart = 0;  // home
  double swarm_speed = 4, swarm_turn = 0.3, swarm_radius = 100;
  double swarm_turn_angle = 20;
  double swarm_time = 60;
  int swarm_shoot = 0;
  double swarm_dist = 0, swarm_spread = 0;
  std::string swarm_bullet;  // object fired, "" none
  double swarm_rof = 0;
  int swarm_can_shoot = 1;
  rt::InstId swarm_target = rt::noone;  // one instance followed ...
  std::string swarm_target_kind;        // ... or every instance of an object (its first one)
  double swarm_xgoto = 0, swarm_ygoto = 0;

  void on_alarm(int n) override;  // 0 re-goal, 1 the shot may come again
  void on_step() override;
  void reflect(rt::Fields& f) override;

  // Where the target stands; false when no instance of it exists.
  bool target_position(double& tx, double& ty) const;
};

struct fairy : SWARM_DEMO_Parent {
  void on_create() override;
  void on_draw() override;
};

// Flocking operations, run as one member.
// Makes count members of the object (a member kind: "fairy" or "SWARM_DEMO_Parent").
void swarm_create(const std::string& object, int count, double x, double y, double speed,
                  double turn, double radius, double turn_angle, double time, int shoot,
                  double dist, double spread, const std::string& bullet, double rof);
void swarm_update(SWARM_DEMO_Parent& m);                    // around the target or home
void swarm_update(SWARM_DEMO_Parent& m, double gx, double gy);  // around the point
// target: an instance id, or an object name; noone / "" for none.
void swarm_update_target(SWARM_DEMO_Parent& m, rt::InstId target, const std::string& kind,
                         int now);
void swarm_step(SWARM_DEMO_Parent& m);

// The collectibles' side: a planet-2 mineral's first frame may make the swarm around itself (a
// 20 % roll while none exists); taking it, or losing it while the hero flies, sends the swarm to
// the astronaut. The collectible reaches both by name.
struct junk;
void swarm_junk_first_frame(junk& j);
void swarm_junk_gone(double swarm_junk, bool taken);  // the piece's swarm_junk

// Every live swarm member, of any member kind.
std::vector<SWARM_DEMO_Parent*> swarm_members_all();

}  // namespace game
