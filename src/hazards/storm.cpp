/*
 * Runs two kinds of flock: a bug cloud that traps the astronaut, and swarm members that hover
 * around a mineral, a point or the astronaut. The storm moves and its bugs place themselves from
 * its x; a touching bug only raises collision_astronaut, which the storm's step turns into trap or
 * release and then clears. Bugs leaving on the right count swarm_left down, and at zero the storm
 * ends. A swarm member accelerates towards its own scattered goal each step, and its alarm draws a
 * new goal around its target or, without one, its home. Scripts and run hooks call the same
 * flocking functions.
 */
#include "hazards/storm.h"

#include <algorithm>
#include <cmath>

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "hazards/collision_multiple.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/hooks.h"
#include "run/junk.h"

namespace game {

RT_REGISTER_OBJECT(swarm_storm);
RT_REGISTER_OBJECT(swarm_eater);
RT_REGISTER_OBJECT(SWARM_DEMO_Parent);
RT_REGISTER_OBJECT(fairy);

namespace {

// The cloud's haze behind its bugs, the bugs in front of the astronaut they trap.
constexpr double kStormDepth = -8;
constexpr double kBugDepth = -10;
constexpr double kFairyDepth = -12;

int spr(const char* name) { return rt::sprite_id(name); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The storm.


double swarm_eater_swing_y(const swarm_storm& storm) {
  const int half = static_cast<int>(storm.block_w / 2);
  return rt::irandom_range(static_cast<int>(storm.y) - half, static_cast<int>(storm.y) + half);
}

// Centres the box on x and y: 542 px wide at x = 400 spans 129 to 671. It has to run again after
// each move, because trap reads storm_x2.
void swarm_storm::box() {
  storm_x1 = x - block_w / 2;
  storm_y1 = y - block_h / 2;
  storm_x2 = x + block_w / 2;
  storm_y2 = y + block_h / 2;
}

void swarm_storm::on_create() {
  depth = kStormDepth;
  game_main* gm = run_controller();
  gui_w = gm ? gm->gui_w : global.gui_w;
  screen_border_r = gui_w - astronaut_w;
  swarm_left = swarm_size;
  box();
  if (gm) gm->swarm_storm = 1;
  // Half extents are 271 and 88 at the default size, so a storm at (0, 300) scatters its bugs over
  // x -271..271 and y 212..388.
  const int hw = static_cast<int>(block_w / 2), hh = static_cast<int>(block_h / 2);
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  for (int i = 0; i < swarm_size; ++i) {
    const double bx = rt::irandom_range(cx - hw, cx + hw);
    const double by = rt::irandom_range(cy - hh, cy + hh);
    auto* b = rt::instance_create_depth<swarm_eater>(bx, by, kBugDepth);
    if (!b) continue;
    // The link must be in place before the bug's first step, since a bug without a living storm
    // destroys itself. The saved storm position is what later turns the storm's travel into the
    // bug's own.
    b->swarm_parent = this;
    b->swarm_parent_x_origin = x;
    b->swarm_parent_y_origin = y;
    b->x_origin = bx;
    b->swing_y = swarm_eater_swing_y(*this);
  }
}

void swarm_storm::on_step() {
  game_main* gm = run_controller();
  x += move_speed + extra_horz_speed();
  box();
  astronaut* a = rt::find<astronaut>();
  if (swarm_left <= 0) {
    if (gm) gm->swarm_storm = 0, gm->storm_active = 0;
    // A storm that goes while it holds him lets him go: left trapped he would never fall again.
    release(a);
    rt::instance_destroy(this);
    return;
  }
  // While the run is not running, inside a building or after his death, neither trap nor release
  // is called, so an existing hold stays as it was.
  if (gm && a && gm->status_gameplay == status_running && gm->building_inside_id == 0 &&
      a->astro_alive == 1) {
    if (collision_astronaut == 1)
      trap();
    else
      release(a);
  }
  // Clearing the flag after use means the hold has to be renewed by a touch before each storm
  // step; one step without a touch releases him.
  collision_astronaut = 0;
}

// Only the storm that set storm_trapped clears it, and only while no other storm holds him.
void swarm_storm::release(astronaut* a) {
  if (storm_holding == 0) return;
  storm_holding = 0;
  if (!a) return;
  // With two storms holding him, the first to let go drops only its own storm_holding; the second
  // then finds no other holder and clears storm_trapped.
  for (const swarm_storm* other : rt::all<swarm_storm>())
    if (other != this && other->storm_holding == 1) return;
  a->storm_trapped = 0;
}

void swarm_storm::trap() {
  astronaut* a = rt::find<astronaut>();
  if (!a) return;
  const bool perk = global.perk_stormnav == 1;
  a->storm_trapped = 1;
  storm_holding = 1;
  if (!perk) a->horz_speed = 0;
  // The height he is drawn to is 36 px past the storm's y. He moves at most 3 px a frame and
  // min/max stop him exactly there: from 100 towards 104 he goes to 103, then 104.
  const double mid = y + astronaut_h / 2;
  if (a->y < mid)
    a->y = std::min(a->y + 3, mid);
  else if (a->y > mid)
    a->y = std::max(a->y - 3, mid);
  if (a->x > screen_border_r) a->x = screen_border_r;
  // Without the perk, horz_speed is already 0 here. If he is within 54 px of the cloud's right
  // edge or beyond it, his position is moved back directly; elsewhere in the cloud a speed of -3
  // carries him.
  if (!perk && a->x > storm_x2 - astronaut_w) {
    a->x -= 3;
  } else if (!perk) {
    a->horz_speed = -3;
  } else if (a->horz_speed > -3) {
    a->horz_speed -= a->boost_horz_quot;
  }
}

void swarm_storm::on_draw() {
  // A faint whirl of dust that holds the cloud together; the bugs carry the shape.
  static const int haze = spr("spr_swarm_storm");
  if (haze >= 0) rt::draw_sprite_ext(haze, 0, x, y, 1, 1, 0, rt::c_white, 0.55);
}

// ---------------------------------------------------------------------------------------------
// A storm bug.


void swarm_eater::on_create() {
  static const int own = spr("spr_swarm_eater");
  static const int other = spr("spr_swarm_bug_2");
  sprite_index = global.game_planet == 1 ? own : other;
  image_speed = 0.5;
  image_index = rt::irandom(3);
  // A time beyond the duration makes the first step take the branch that draws a new swing, so no
  // tween runs before its origin and difference are set.
  swing_y_time = 31;
  swing_y_duration = 30;
  alarm[eater_alarm_speckle] = 5;
}

void swarm_eater::on_alarm(int n) {
  if (n != eater_alarm_speckle) return;
  speckle_index = (speckle_index + 1) % 3;
  alarm[eater_alarm_speckle] = 2;
}

void swarm_eater::on_step() {
  swarm_storm* s = swarm_parent.get();
  // The storm can go before its bugs do; any that remain remove themselves here on their next
  // step.
  if (!s) {
    rt::instance_destroy(this);
    return;
  }
  // Keeps the bug's sideways place in the cloud: created at 150 with the storm at 100, it stands
  // at 210 once the storm has reached 160.
  x = x_origin + (s->x - swarm_parent_x_origin);

  // Time counts from 0 up to and including the duration, so a duration of 10 gives 11 tween
  // frames, and the frame after them draws the next swing.
  if (swing_y_time <= swing_y_duration) {
    swing_y_time += 1;
    y = tween_1(swing_y_time, swing_y_origin, swing_y_diff, swing_y_duration);
  } else {
    const double top = swarm_parent_y_origin - s->block_h / 2;
    const double bottom = swarm_parent_y_origin + s->block_h / 2;
    // Limits the swing to the storm's height, taken from its y at creation. With that y at 300 the
    // band is 212..388; a bug at 250 gets up = 39 and down = 138, so its difference lies in
    // -39..138.
    const int up = static_cast<int>(std::floor(std::fabs(y - top))) + 1;
    const int down = static_cast<int>(std::floor(std::fabs(bottom - y)));
    swing_y_origin = y;
    swing_y_diff = rt::irandom_range(-up, down);
    swing_y_duration = rt::irandom_range(10, 30);
    swing_y_time = 0;
  }

  const double gui_w = s->gui_w;
  if (x > gui_w + 20) {
    // Each bug is counted off once, on its way out past gui_w + 20 (980 on a 960 px screen). The
    // storm waits for this count to reach zero before it ends.
    s->swarm_left -= 1;
    rt::instance_destroy(this);
    return;
  }

  const game_main* gm = run_controller();
  astronaut* a = rt::find<astronaut>();
  // The distance check comes first so that the touch test runs only for bugs near him. The bug
  // just sets a flag, so several touching at once still cause a single pull per storm step.
  if (gm && a && gm->astronaut_flying_02 == 1 && gm->astronaut_colission_on == 1 && x > 200 &&
      bbox_distance(*this, *a) < 75 && rt::instances_touch(*this, *a, true))
    s->collision_astronaut = 1;
}

void swarm_eater::on_draw() {
  static const int speckle = spr("spr_swarm_speckle");
  if (sprite_index >= 0) draw_self();
  if (speckle >= 0) rt::draw_sprite_ext(speckle, speckle_index, x, y, 1, 1, 0, rt::c_white, 0.35);
}

// ---------------------------------------------------------------------------------------------
// The swarm parent and its flocking operations.


bool SWARM_DEMO_Parent::target_position(double& tx, double& ty) const {
  // An instance id takes precedence over a kind, and an id that no longer exists does not fall
  // back to the kind. On false, tx and ty are left unchanged.
  const rt::Instance* t = nullptr;
  if (swarm_target != rt::noone) {
    t = rt::instance_by_id(swarm_target);
  } else if (!swarm_target_kind.empty()) {
    if (const rt::ObjectKind* k = rt::object_kind(swarm_target_kind)) t = rt::find_kind(k->type);
  }
  if (!t) return false;
  tx = t->x;
  ty = t->y;
  return true;
}

void SWARM_DEMO_Parent::on_alarm(int n) {
  // swarm_update sets this same alarm again, which keeps the re-goaling going for as long as the
  // member lives.
  if (n == swarm_alarm_regoal) swarm_update(*this);
  if (n == swarm_alarm_reload) swarm_can_shoot = 1;
}

void SWARM_DEMO_Parent::on_step() { swarm_step(*this); }

void fairy::on_create() {
  sprite_index = spr("spr_fairy");
  image_speed = 0.5;
  depth = kFairyDepth;
}

void fairy::on_draw() {
  // A soft halo first, then the fairy.
  static const int glow = spr("spr_fairy_glow");
  if (glow >= 0) rt::draw_sprite_ext(glow, 0, x, y, 1, 1, 0, rt::c_white, 0.6);
  if (sprite_index >= 0) draw_self();
}

namespace {

// An even spread from -radius to radius: with 100, a draw of 30 gives 70 and a draw of 180 gives
// -80. Used once per axis, it covers a square, not a circle.
double scatter(double radius) { return radius - rt::random_range(0, 2 * radius); }

void regoal_timer(SWARM_DEMO_Parent& m) {
  // Waits between one and two times swarm_time, so 60 gives 60 to 120 frames and members drift out
  // of step. The minimum of 1 covers a swarm_time of zero.
  m.alarm[swarm_alarm_regoal] = std::max(1, static_cast<int>(m.swarm_time + rt::random_range(0, m.swarm_time)));
}

}  // namespace

void swarm_create(const std::string& object, int count, double x, double y, double speed,
                  double turn, double radius, double turn_angle, double time, int shoot,
                  double dist, double spread, const std::string& bullet, double rof) {
  const rt::ObjectKind* k = rt::object_kind(object);
  if (!k) return;
  for (int i = 0; i < count; ++i) {
    const double px = x + scatter(radius), py = y + scatter(radius);
    rt::Instance* inst = rt::instance_create_kind(k->type, px, py);
    auto* m = dynamic_cast<SWARM_DEMO_Parent*>(inst);
    if (!m) {
      // The kind is the same for the whole call, so the first instance that is no member ends it.
      rt::instance_destroy(inst);  // not a swarm member kind
      return;
    }
    m->swarm_speed = speed;
    m->swarm_turn = turn;
    m->swarm_radius = radius;
    m->swarm_turn_angle = turn_angle;
    m->swarm_time = time;
    m->swarm_shoot = shoot;
    m->swarm_dist = dist;
    m->swarm_spread = spread;
    m->swarm_bullet = bullet;
    m->swarm_rof = rof;
    m->swarm_can_shoot = 1;
    // Home is the centre passed in, not the member's scattered starting place, so members without
    // a target gather around a common point.
    m->swarm_xstart = x;
    m->swarm_ystart = y;
    m->swarm_target = rt::noone;
    m->swarm_target_kind.clear();
    m->swarm_xgoto = x + scatter(radius);
    m->swarm_ygoto = y + scatter(radius);
    // The first new goal comes after a random wait of up to about kRoomSpeed frames, so the
    // members do not all turn together.
    m->alarm[swarm_alarm_regoal] = 1 + static_cast<int>(rt::random_range(0, rt::kRoomSpeed));
  }
}

// The target is left as it is, so this goal lasts only until the alarm set here fires; after that
// the member returns to its target or home unless the caller repeats the call.
void swarm_update(SWARM_DEMO_Parent& m, double gx, double gy) {
  const double dx = scatter(m.swarm_radius), dy = scatter(m.swarm_radius);
  m.swarm_xgoto = gx + dx;
  m.swarm_ygoto = gy + dy;
  regoal_timer(m);
}

void swarm_update(SWARM_DEMO_Parent& m) {
  const double dx = scatter(m.swarm_radius), dy = scatter(m.swarm_radius);
  double tx = 0, ty = 0;
  if (m.target_position(tx, ty)) {
    m.swarm_xgoto = tx + dx;
    m.swarm_ygoto = ty + dy;
  } else {
    // A target that has disappeared is forgotten, and the member goes back to the area around its
    // home.
    m.swarm_target = rt::noone;
    m.swarm_target_kind.clear();
    m.swarm_xgoto = m.swarm_xstart + dx;
    m.swarm_ygoto = m.swarm_ystart + dy;
  }
  regoal_timer(m);
}

void swarm_update_target(SWARM_DEMO_Parent& m, rt::InstId target, const std::string& kind,
                         int now) {
  bool exists = false;
  if (target != rt::noone)
    exists = rt::instance_by_id(target) != nullptr;
  else if (const rt::ObjectKind* k = kind.empty() ? nullptr : rt::object_kind(kind))
    exists = rt::find_kind(k->type) != nullptr;
  // A missing target, or none at all, clears the old one and returns even when now is 1. The
  // present goal stays until the alarm fires, and then home takes over.
  if (!exists) {
    m.swarm_target = rt::noone;
    m.swarm_target_kind.clear();
    return;
  }
  m.swarm_target = target;
  m.swarm_target_kind = target != rt::noone ? std::string() : kind;
  if (now == 1) swarm_update(m);
}

void swarm_step(SWARM_DEMO_Parent& m) {
  // Adds a push of swarm_turn towards the goal, then scales the speed back to swarm_speed. Moving
  // at (4, 0) with a push of 0.3 at right angles gives length 4.011, scaled to about (3.99, 0.30),
  // so members turn in wide curves and overshoot their goals.
  const double dir = rt::point_direction(m.x, m.y, m.swarm_xgoto, m.swarm_ygoto);
  m.hspeed += rt::lengthdir_x(m.swarm_turn, dir);
  m.vspeed += rt::lengthdir_y(m.swarm_turn, dir);
  const double sp = std::hypot(m.hspeed, m.vspeed);
  if (sp > m.swarm_speed && sp > 0) {
    m.hspeed *= m.swarm_speed / sp;
    m.vspeed *= m.swarm_speed / sp;
  }
  m.image_angle = 0;

  if (m.swarm_shoot != 1 || m.swarm_can_shoot != 1 || m.swarm_bullet.empty()) return;
  double tx = 0, ty = 0;
  if (!m.target_position(tx, ty)) return;
  // The smallest angle between the target's direction and image_angle, which is 0 here: a
  // direction of 350 gives 890 mod 360 = 170, minus 180 is -10, so 10. Adding 540 keeps the value
  // positive before fmod.
  double diff = std::fabs(std::fmod(rt::point_direction(m.x, m.y, tx, ty) - m.image_angle + 540.0,
                                    360.0) - 180.0);
  if (diff >= m.swarm_spread || rt::point_distance(m.x, m.y, tx, ty) >= m.swarm_dist) return;
  m.swarm_can_shoot = 0;
  m.alarm[swarm_alarm_reload] = std::max(1, static_cast<int>(m.swarm_rof));
  if (rt::Instance* b = rt::instance_create(m.swarm_bullet, m.x, m.y))
    b->hspeed = rt::lengthdir_x(m.swarm_speed, m.image_angle);
}

std::vector<SWARM_DEMO_Parent*> swarm_members_all() {
  std::vector<SWARM_DEMO_Parent*> out = rt::all<SWARM_DEMO_Parent>();
  for (fairy* f : rt::all<fairy>()) out.push_back(f);
  return out;
}

namespace {
// The members a habitat leads: those of the swarm parent, else the fairies.
std::vector<SWARM_DEMO_Parent*> habitat_swarm() {
  // Unlike swarm_members_all, this leaves the fairies out as soon as one member of the parent type
  // exists.
  std::vector<SWARM_DEMO_Parent*> m = rt::all<SWARM_DEMO_Parent>();
  if (!m.empty()) return m;
  for (fairy* f : rt::all<fairy>()) m.push_back(f);
  return m;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// The fairy swarm around a mineral of planet 2.

void swarm_junk_first_frame(junk& j) {
  settings* s = rt::find<settings>();
  if (global.game_planet != 2 || !s || s->swarm_active != 0) return;
  if (j.junk_type != 0 || j.is_reward != 0) return;
  // Values 1 to 20 pass, 20 in 100. The roll comes last, so pieces that cannot qualify use up no
  // random number.
  if (rt::irandom_range(1, 100) >= 21) return;
  swarm_create("fairy", 6, j.x, j.y, 4, 0.3, 100, 20, rt::kRoomSpeed, 0, 0, 0, "", 0);
  // Following the mineral by id lets the goals move with it, whereas the home set by swarm_create
  // stays at the place where it first stood.
  for (SWARM_DEMO_Parent* m : swarm_members_all()) swarm_update_target(*m, j.id(), "", 1);
  s->swarm_active = 1;
  // Marks the piece, so that swarm_junk_gone can tell its end from that of any other mineral.
  j.swarm_junk = 1;
}

void swarm_junk_gone(double swarm_junk, bool taken) {
  if (swarm_junk != 1) return;
  const game_main* gm = run_controller();
  const astronaut* a = rt::find<astronaut>();
  if (!a) return;
  // A taken piece skips these conditions; a lost one sends the swarm on only if he is alive and
  // outside buildings. Otherwise the members find their target gone at the next alarm and go home.
  if (!taken && (!gm || gm->building_inside_id != 0 || a->astro_alive != 1)) return;
  for (SWARM_DEMO_Parent* m : swarm_members_all()) swarm_update_target(*m, a->id(), "", 1);
}

// ---------------------------------------------------------------------------------------------
// The operations by name, for scenarios.

namespace {

double arg_num(const std::vector<rt::ScriptArg>& a, size_t i, double def = 0) {
  // A missing argument or one of the wrong type becomes the default, so scripts may leave out
  // trailing values.
  return i < a.size() && !a[i].is_text ? a[i].number : def;
}
std::string arg_text(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() && a[i].is_text ? a[i].text : std::string();
}
SWARM_DEMO_Parent* member_arg(const std::vector<rt::ScriptArg>& a, size_t i) {
  rt::Instance* inst = rt::instance_by_id(static_cast<rt::InstId>(arg_num(a, i)));
  return dynamic_cast<SWARM_DEMO_Parent*>(inst);
}

// A target given by id (a number) or by object name (a text).
void target_arg(const std::vector<rt::ScriptArg>& a, size_t i, rt::InstId& id, std::string& kind) {
  // Both outputs are reset first, so a missing argument, an empty text or a number of zero or less
  // means no target and releases the member.
  id = rt::noone;
  kind.clear();
  if (i >= a.size()) return;
  if (a[i].is_text)
    kind = a[i].text;
  else if (a[i].number > 0)
    id = static_cast<rt::InstId>(a[i].number);
}

}  // namespace

// swarm_create (object, count, x, y, speed, turn, radius, turn angle, time, shoot, distance,
// spread, bullet, rate of fire)
RT_REGISTER_SCRIPT("swarm_create", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  swarm_create(arg_text(a, 0), static_cast<int>(arg_num(a, 1)), arg_num(a, 2), arg_num(a, 3),
               arg_num(a, 4), arg_num(a, 5), arg_num(a, 6), arg_num(a, 7), arg_num(a, 8),
               static_cast<int>(arg_num(a, 9)), arg_num(a, 10), arg_num(a, 11), arg_text(a, 12),
               arg_num(a, 13));
  return "";
});

// swarm_update (member, [goal x, goal y])
RT_REGISTER_SCRIPT("swarm_update", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  SWARM_DEMO_Parent* m = member_arg(a, 0);
  if (!m) return "";
  if (a.size() >= 3)
    swarm_update(*m, arg_num(a, 1), arg_num(a, 2));
  else
    swarm_update(*m);
  return "";
});

// swarm_update_target (member, target, now) on one member, or (target, now) on every member.
RT_REGISTER_SCRIPT("swarm_update_target", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  rt::InstId id;
  std::string kind;
  // The argument count selects the form: with three or more the first is a member, with fewer the
  // first is already the target.
  if (a.size() >= 3) {
    SWARM_DEMO_Parent* m = member_arg(a, 0);
    if (!m) return "";
    target_arg(a, 1, id, kind);
    swarm_update_target(*m, id, kind, static_cast<int>(arg_num(a, 2)));
    return "";
  }
  target_arg(a, 0, id, kind);
  for (SWARM_DEMO_Parent* m : swarm_members_all())
    swarm_update_target(*m, id, kind, static_cast<int>(arg_num(a, 1)));
  return "";
});

// swarm_junk_first_frame (piece), swarm_junk_gone (its swarm_junk, taken): the collectibles' side.
RT_REGISTER_SCRIPT("swarm_junk_first_frame", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  if (auto* j = dynamic_cast<junk*>(rt::instance_by_id(static_cast<rt::InstId>(arg_num(a, 0)))))
    swarm_junk_first_frame(*j);
  return "";
});
// (a destroyed piece is gone from every lookup, so it hands over its swarm_junk instead of itself)
RT_REGISTER_SCRIPT("swarm_junk_gone", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  swarm_junk_gone(arg_num(a, 0), arg_num(a, 1) != 0);
  return "";
});

// The run's side (run/hooks.h).
RT_BIND_HOOK(hooks::swarm_bring, [](double x, double y) {
  // The point becomes the fairies' home, and with no target set they keep circling it until
  // another hook directs them.
  swarm_create("fairy", 6, x, y, 4, 0.3, 100, 20, rt::kRoomSpeed, 0, 0, 0, "", 0);
  return true;
});
RT_BIND_HOOK(hooks::swarm_goal_all, [](double gx, double gy) {
  for (SWARM_DEMO_Parent* m : habitat_swarm()) swarm_update(*m, gx, gy);
});
RT_BIND_HOOK(hooks::swarm_release_all, [] {
  for (SWARM_DEMO_Parent* m : habitat_swarm()) swarm_update_target(*m, rt::noone, "", 0);
});
RT_BIND_HOOK(hooks::swarm_follow, [](rt::InstId target) {
  for (SWARM_DEMO_Parent* m : swarm_members_all()) swarm_update_target(*m, target, "", 1);
});
RT_BIND_HOOK(hooks::swarm_junk_first_frame, swarm_junk_first_frame);
RT_BIND_HOOK(hooks::swarm_junk_gone, swarm_junk_gone);

}  // namespace game
