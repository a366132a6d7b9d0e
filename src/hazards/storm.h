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

struct astronaut;

#define SWARM_STORM_FIELDS(F)                        \
  F(double, move_speed, , 3)                         \
  F(double, block_w, , 542)                          \
  F(double, block_h, , 176)                          \
  F(double, storm_x1, , 0)                           \
  F(double, storm_y1, , 0)                           \
  F(double, storm_x2, , 0)                           \
  F(double, storm_y2, , 0)                           \
  F(int, swarm_size, , 70)                           \
  F(int, swarm_left, , 70)                           \
  F(int, collision_astronaut, , 0)                   \
  F(int, storm_holding, , 0) /* this storm trapped him */ \
  F(double, gui_w, , 960)                            \
  F(double, screen_border_r, , 906) /* gui_w - 54 */ \
  F(double, astronaut_w, , 54)                       \
  F(double, astronaut_h, , 72)

struct swarm_storm : rt::Object<swarm_storm> {
  RT_FIELDS(SWARM_STORM_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  void box();
  void trap();  // the trap rules, on the astronaut
  void release(astronaut* a);  // lets him go if this storm held him
};

#define SWARM_EATER_FIELDS(F)                    \
  F(rt::Handle<swarm_storm>, swarm_parent, , {}) \
  F(double, swarm_parent_x_origin, , 0)          \
  F(double, swarm_parent_y_origin, , 0)          \
  F(double, x_origin, , 0)                       \
  F(double, swing_y, , 0)                        \
  F(double, swing_y_origin, , 0)                 \
  F(double, swing_y_diff, , 0)                   \
  F(int, swing_y_time, , 31)                     \
  F(int, swing_y_duration, , 30)                 \
  F(int, speckle_index, , 0)

// The eater's alarm: the next frame of its speckles.
constexpr int eater_alarm_speckle = 0;

struct swarm_eater : rt::Object<swarm_eater> {
  RT_FIELDS(SWARM_EATER_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// A uniform whole number within half the storm's width around its y.
double swarm_eater_swing_y(const swarm_storm& storm);

// ---------------------------------------------------------------------------------------------
// The swarm parent: the flocking fields and behaviour every member inherits.
#define SWARM_DEMO_PARENT_FIELDS(F)                                                                \
  F(double, swarm_xstart, , 0) /* home */                                                          \
  F(double, swarm_ystart, , 0)                                                                     \
  F(double, swarm_speed, , 4)                                                                      \
  F(double, swarm_turn, , 0.3)                                                                     \
  F(double, swarm_radius, , 100)                                                                   \
  F(double, swarm_turn_angle, , 20)                                                                \
  F(double, swarm_time, , 60)                                                                      \
  F(int, swarm_shoot, , 0)                                                                         \
  F(double, swarm_dist, , 0)                                                                       \
  F(double, swarm_spread, , 0)                                                                     \
  F(std::string, swarm_bullet, , {}) /* object fired, "" none */                                   \
  F(double, swarm_rof, , 0)                                                                        \
  F(int, swarm_can_shoot, , 1)                                                                     \
  F(rt::InstId, swarm_target, , rt::noone) /* one instance followed ... */                         \
  F(std::string, swarm_target_kind, , {}) /* ... or every instance of an object (its first one) */ \
  F(double, swarm_xgoto, , 0)                                                                      \
  F(double, swarm_ygoto, , 0)

// A swarm member's alarms.
enum SwarmAlarm : int {
  swarm_alarm_regoal = 0,  // a new goal
  swarm_alarm_reload = 1,  // the shot may come again
};

struct SWARM_DEMO_Parent : rt::Object<SWARM_DEMO_Parent> {
  RT_FIELDS(SWARM_DEMO_PARENT_FIELDS)

  void on_alarm(int n) override;
  void on_step() override;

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
