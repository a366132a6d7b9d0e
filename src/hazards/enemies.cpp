/*
 * Keeps the table of looks, sizes and speeds for the foes and runs the wandering enemies from
 * creation to removal. on_create picks a path by enemyID; on_step then tests for contact, moves x
 * and hands y to that path's own method. The roll and jump alarms only set flags and targets,
 * which the step methods act on later. Once death_shake is nonzero the step merely scrolls the
 * enemy, while the fade alarm takes it away and pays the reward. Leaving the screen or fading out
 * clears game_main's enemy_active.
 */
#include "hazards/enemies.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/spawn_seam.h"
#include "frame/widgets.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/reward.h"

namespace game {

RT_REGISTER_OBJECT(enemy_01);
RT_REGISTER_OBJECT(enemy_02);
RT_REGISTER_OBJECT(enemy_03);
RT_REGISTER_OBJECT(enemy_04);
RT_REGISTER_OBJECT(enemy_05);

namespace {

// The fade takes 0.1 off image_alpha each time, and binary rounding can leave five steps down from
// 1 slightly above 0.5. Without this margin its tests could pass a frame late.
constexpr double kEps = 1e-6;

// Names are indexed by tier - 1. A kind with one look repeats its name three times, so lookups
// need no special case.
struct KindRow {
  const char* world[3];
  const char* fight[3];
  double scale;
  double w, h;  // the fight box: figure size times the scale
};

// Kinds 1..6 (row 0 unused).
const KindRow kRows[kEnemyKinds + 1] = {
    {{"", "", ""}, {"", "", ""}, 1, 0, 0},
    {{"spr_enemy_01_sml", "spr_enemy_01b_sml", "spr_enemy_01c_sml"},
     {"spr_enemy_01_fight", "spr_enemy_01b_fight", "spr_enemy_01c_fight"}, 3, 354, 282},
    {{"spr_enemy_02_sml", "spr_enemy_02_sml", "spr_enemy_02_sml"},
     {"spr_enemy_02_fight", "spr_enemy_02_fight", "spr_enemy_02_fight"}, 3, 131 * 3, 48 * 3},
    {{"spr_enemy_03_sml", "spr_enemy_03_sml", "spr_enemy_03_sml"},
     {"spr_enemy_03_fight", "spr_enemy_03_fight", "spr_enemy_03_fight"}, 2, 154 * 2, 140 * 2},
    {{"spr_enemy_04_sml", "spr_enemy_04_sml", "spr_enemy_04_sml"},
     {"spr_enemy_04_fight", "spr_enemy_04_fight", "spr_enemy_04_fight"}, 3, 90 * 3, 90 * 3},
    {{"spr_enemy_05_sml", "spr_enemy_05b_sml", "spr_enemy_05c_sml"},
     {"spr_enemy_05_fight", "spr_enemy_05b_fight", "spr_enemy_05c_fight"}, 3, 85 * 3, 83 * 3},
    {{"spr_fish", "spr_fish_b", "spr_fish_c"},
     {"spr_fish", "spr_fish_b", "spr_fish_c"}, 3, 128 * 3, 78 * 3},
};

// Bounds the row index: kind 0 reads row 1 and kind 9 reads row 6.
int clamp_kind(int kind) { return std::clamp(kind, 1, kEnemyKinds); }
int clamp_tier(int tier) { return std::clamp(tier, 1, 3); }

// Ids resolved once per name.
int sprite_of(const char* name) {
  struct Slot {
    const char* name;
    int id;
  };
  static std::vector<Slot> cache;
  // Compares pointers, not characters, which works because the names passed in are the literals
  // held in kRows. A name built at run time would miss the cache and leave a pointer that may
  // dangle.
  for (const Slot& s : cache)
    if (s.name == name) return s.id;
  const int id = rt::sprite_id(name);
  cache.push_back({name, id});
  return id;
}

int spr_jump() {
  static const int s = rt::sprite_id("spr_enemy_03_sml_jump");
  return s;
}
int spr_spark() {
  static const int s = rt::sprite_id("spr_enemy_spark");
  return s;
}

// Per kind: speed, animation speed, own floor below the run's floor line.
struct Motion {
  double speed, anim, floor_below;
};
// on_create indexes this by enemyID without a clamp. Kind 6 has no row, so it must not be made as
// a wandering_enemy.
const Motion kMotion[6] = {{0, 0, 0}, {3, 0.5, 40}, {1, 0.25, 40}, {7, 0.5, 71}, {14, 0.8, 71}, {5, 0, 40}};

int roll_seconds() { return rt::irandom_range(2, 4) * rt::kRoomSpeed; }

}  // namespace

int enemy_tier_for(int kind, int habitats_reached) {
  // The fish's count is its tier, while the others are one ahead: with 1 habitat reached the fish
  // is tier 1 and enemy_01 tier 2.
  if (kind == 6) return clamp_tier(habitats_reached);
  return clamp_tier(habitats_reached + 1);
}

int enemy_tier(int kind) {
  const gui_draw* hud = rt::find<gui_draw>();
  // Without a HUD the count is 0, which gives tier 1 for every kind.
  return enemy_tier_for(kind, hud ? hud->habitats_reached : 0);
}

const char* enemy_world_sprite_name(int kind, int tier) {
  return kRows[clamp_kind(kind)].world[clamp_tier(tier) - 1];
}
const char* enemy_fight_sprite_name(int kind, int tier) {
  return kRows[clamp_kind(kind)].fight[clamp_tier(tier) - 1];
}
int enemy_world_sprite(int kind, int tier) { return sprite_of(enemy_world_sprite_name(kind, tier)); }
int enemy_fight_sprite(int kind, int tier) {
  const int s = sprite_of(enemy_fight_sprite_name(kind, tier));
  return s >= 0 ? s : enemy_world_sprite(kind, tier);  // a fish without its own fight art
}
double enemy_scale_of(int kind) { return kRows[clamp_kind(kind)].scale; }
double enemy_w_of(int kind) { return kRows[clamp_kind(kind)].w; }
double enemy_h_of(int kind) { return kRows[clamp_kind(kind)].h; }

void enemy_settings(rt::Instance& caller, int mode, int kind) {
  kind = clamp_kind(kind);
  const int tier = enemy_tier(kind);
  if (mode == 1) {
    caller.sprite_index = enemy_world_sprite(kind, tier);
    spawn_seam::set_fields(&caller, {{"sprite_index_dead", double(enemy_fight_sprite(kind, tier))}});
    return;
  }
  // The box is centred on (ex, ey) and floored to whole pixels. With a GUI of 800 x 500, kind 1
  // (354 x 282) has its centre at 250, 250, x from 73 to 427 and y from 109 to 391.
  const double w = enemy_w_of(kind), h = enemy_h_of(kind);
  const double ex = global.gui_w / 4 + 50, ey = global.gui_h / 2;
  const double x1 = std::floor(ex - w / 2), y1 = std::floor(ey - std::floor(h / 2));
  spawn_seam::set_fields(&caller, {{"enemy_sprite_index", double(enemy_fight_sprite(kind, tier))},
                                    {"enemy_scale", enemy_scale_of(kind)},
                                    {"enemy_w", w},
                                    {"enemy_h", h},
                                    {"enemy_life_max", kEnemyLifeBase * tier},
                                    {"enemy_x", ex},
                                    {"enemy_y", ey},
                                    {"enemy_x1", x1},
                                    {"enemy_x2", std::floor(x1 + w)},
                                    {"enemy_y1", y1},
                                    {"enemy_y2", std::floor(y1 + h)}});
}

// ---------------------------------------------------------------------------------------------
void wandering_enemy::on_create() {
  const int k = enemyID;
  enemy_settings(*this, 1, k);
  image_speed = kMotion[k].anim;
  image_xscale = 1;
  image_alpha = 1;
  move_speed_base = kMotion[k].speed;
  move_speed = move_speed_base;
  move_speed_next = move_speed;
  const game_main* gm = rt::find<game_main>();
  const double run_floor = gm ? gm->floor_pos : global.gui_h - 54;
  floor_pos = run_floor - kMotion[k].floor_below;
  // For kind 4 floor_pos is a random flying height instead, from y 100 down to 71 px above the
  // run's floor.
  if (k == 4) floor_pos = rt::irandom_range(100, static_cast<int>(run_floor - 71));
  tween_time = 0;
  switch (k) {
    case 1:
    case 5:
      // The first rise is 250 px from whatever y the enemy was created at, since y is not set
      // here.
      up = 1;
      tween_time_max = 30;
      tween_up_end = 250;
      break;
    case 2:
      y = 0;
      down = 1;
      tween_time_max = 75;
      tween_down_end = floor_pos;
      break;
    case 3:
      y = floor_pos;
      tween_time_max = 30;
      tween_up_end = floor_pos - 100;
      break;
    case 4:
      y = floor_pos;
      trail_on = 1;
      break;
    default:
      break;
  }
  // Taken after the switch, so that origin_y matches the y kinds 2, 3 and 4 were just given.
  origin_x = x;
  origin_y = y;
  // Kinds 3 and 4 get no roll because turns() reverses them at the edges.
  if (k == 1 || k == 2 || k == 5) alarm[enemy_alarm_roll] = roll_seconds();
  if (k == 5) {
    // Slots not yet given a place stand where the enemy was made, off screen.
    for (int i = 1; i <= ghost_count_max; ++i) {
      ghost_img_x[i] = x;
      ghost_img_y[i] = y;
      ghost_img_alpha[i] = 0;
    }
    alarm[enemy_alarm_ghosts] = 1;
  }
}

void wandering_enemy::contact() {
  const game_main* gm = rt::find<game_main>();
  astronaut* a = rt::find<astronaut>();
  if (!gm || !a || fight_mode != 0) return;
  if (gm->astronaut_flying_02 != 1 || gm->astronaut_colission_on != 1) return;
  if (!rt::instances_touch(*this, *a)) return;
  // Not cleared in this class, so a touch that still holds after the fight cannot open a second
  // one.
  fight_mode = 1;
  image_speed = 0;
  // Stored before pause() so that the fight can find its enemy from the start.
  if (pause_overlay* p = pause_ctrl()) p->enemy_fight_inst = static_cast<double>(id());
  pause(1, pause_fight);
}

void wandering_enemy::on_step() {
  contact();
  const double scroll = extra_horz_speed();
  if (death_shake == 0) {
    x += move_speed + scroll;
    switch (enemyID) {
      case 1:
      case 5:
        swoop();
        break;
      case 2:
        sweep();
        break;
      case 3:
        run_and_jump();
        turns();
        break;
      case 4:
        turns();
        break;
      default:
        break;
    }
  } else {
    x += scroll;
    // origin_x follows the scroll because fade() puts x back to it; otherwise the fading enemy
    // would stand still while the world moves.
    origin_x = x;
    sprite_index = static_cast<int>(sprite_index_dead);
    image_index = 1;
    image_speed = 0;
  }
  // turns() may have destroyed the enemy this frame; a destroyed kind 4 must not add sparks.
  if (is_destroyed()) return;
  if (enemyID == 4) sparks_step();
  leave();
}

// One frame of a vertical phase: y moves from origin_y by `amount` along `ease` over
// tween_time_max frames; false (nothing moved) once the phase has run its last frame.
bool wandering_enemy::phase_step(double amount, double (*ease)(double, double, double, double)) {
  // The last frame is included: with tween_time_max 30 the phase moves at times 0 to 30, and time
  // 30 lands on the full amount.
  if (tween_time > tween_time_max) return false;
  y = origin_y + ease(tween_time, 0, amount, tween_time_max);
  tween_time += 1;
  return true;
}

// The end of a phase: the next one starts where this one stopped.
void wandering_enemy::phase_switch(int rising) {
  origin_y = y;
  up = rising;
  down = rising == 1 ? 0 : 1;
  // The curve starts with no movement at time 0, so y does not jump at the turn.
  tween_time = 0;
}

// Kinds 1 and 5: rises and descents of 30 frames between y 100 and the own floor.
void wandering_enemy::swoop() {
  if (up == 1) {
    // y grows downwards, so a rise is a negative amount.
    if (phase_step(-tween_up_end, tween_2)) return;
    phase_switch(0);
    double amount = rt::irandom_range(100, static_cast<int>(floor_pos));
    // Cuts the descent short at the floor: from y 300 with floor_pos 446, a roll of 200 becomes
    // 146.
    if (origin_y + amount > floor_pos) amount = floor_pos - origin_y;
    tween_down_end = amount;
    apply_roll();
  } else if (down == 1) {
    if (phase_step(tween_down_end, tween_2)) return;
    phase_switch(1);
    double amount = rt::irandom_range(100, static_cast<int>(floor_pos));
    // Keeps the rise below y 100: from y 250 a roll of 200 would reach 50, so it becomes 150.
    if (origin_y - amount < 100) amount = origin_y - 100;
    tween_up_end = amount;
    apply_roll();
  }
}

// Kind 2: full sweeps of 75 frames between the top of the world and its own floor.
void wandering_enemy::sweep() {
  if (tween_time <= tween_time_max) {
    // Works from floor_pos, not origin_y. With floor_pos 400, a third of the way through (25 of
    // 75) d is 100, so y is 100 going down or 300 going up.
    const double d = tween_2(tween_time, 0, floor_pos, tween_time_max);
    y = down == 1 ? d : floor_pos - d;
    tween_time += 1;
  } else {
    down = down == 1 ? 0 : 1;
    up = down == 1 ? 0 : 1;
    tween_time = 0;
    apply_roll();
  }
}

// Kind 3: on its line, with jumps up to y 100 (a sine rise and a quadratic fall).
void wandering_enemy::run_and_jump() {
  // Handled on the frame after landing, to put the running figure and its animation back in place
  // of the jump picture.
  if (jump_ended == 1) {
    jump_ended = 0;
    enemy_settings(*this, 1, enemyID);
    image_speed = 0.5;
  }
  if (jumping != 1) return;
  sprite_index = spr_jump();
  image_index = 0;
  image_speed = 0;
  // When the rise has finished, phase_switch sets down to 1, so the test below begins the fall in
  // this same frame.
  if (up == 1 && !phase_step(-tween_up_end, tween_2)) {
    phase_switch(0);
    // The drop is measured from the top actually reached, so the fall ends exactly on floor_pos.
    tween_down_end = floor_pos - origin_y;
  }
  if (down == 1 && !phase_step(tween_down_end, tween_3)) {
    origin_y = y;
    down = 0;
    jumping = 0;
    // Readies the next jump: rising floor_pos - 100 from floor_pos tops out at y 100.
    tween_up_end = floor_pos - 100;
    jump_ended = 1;
  }
}

// Kinds 3 and 4: a turn for every frame spent beyond an edge; they leave after 4 or 6 turns.
void wandering_enemy::turns() {
  const double right = global.gui_w + 100;
  int side = 0;
  if (x > right) side = -1;
  else if (x < -100) side = 1;
  if (side != 0) {
    switch_count += 1;
    move_speed = side * move_speed_base;
    image_xscale = side;
    if (enemyID == 3) {
      // Rolls 4 to 10 pass, so 7 turns in 10 set a jump 15, 30 or 45 frames ahead.
      if (rt::irandom_range(1, 10) >= 4) alarm[enemy_alarm_jump] = 15 * rt::irandom_range(1, 3);
    } else {
      const game_main* gm = rt::find<game_main>();
      const double run_floor = gm ? gm->floor_pos : global.gui_h - 54;
      y = rt::irandom_range(100, static_cast<int>(run_floor - 71));
      origin_y = y;
    }
  }
  const int leave_after = enemyID == 3 ? 4 : 6;
  // The count alone is not enough: an enemy that reaches it at the left edge crosses once more and
  // goes out at the right.
  if (switch_count >= leave_after && x > right) {
    if (game_main* gm = rt::find<game_main>()) gm->enemy_active = 0;
    rt::instance_destroy(this);
  }
}

void wandering_enemy::apply_roll() {
  // Called only as a vertical phase ends, so a rolled direction waits for the turning point. The
  // next roll is timed from here, so rolls cannot pile up.
  if (direction_time_done != 1) return;
  move_speed = move_speed_next;
  // Kind 2 faces its new way when the move changes; kinds 1 and 5 already turned their picture at
  // the roll.
  if (enemyID == 2) image_xscale = move_speed_next >= 0 ? 1 : -1;
  direction_time_done = 0;
  alarm[enemy_alarm_roll] = roll_seconds();
}

void wandering_enemy::leave() {
  if (enemyID == 3 || enemyID == 4) return;
  // Only the right edge counts. On the left, the roll in on_alarm sends any enemy with x below 0
  // back to the right.
  if (x > global.gui_w + 100) {
    if (game_main* gm = rt::find<game_main>()) gm->enemy_active = 0;
    rt::instance_destroy(this);
  }
}

void wandering_enemy::on_alarm(int n) {
  switch (n) {
    case enemy_alarm_roll: {
      const bool go_right = x < 0 || rt::irandom(1) == 0;
      move_speed_next = go_right ? move_speed_base : -move_speed_base;
      if (enemyID != 2) image_xscale = go_right ? 1 : -1;
      direction_time_done = 1;
      break;
    }
    case enemy_alarm_fade:
      fade();
      break;
    case enemy_alarm_ghosts:
      // Runs from the oldest slot down, so each place is copied before it is overwritten.
      // Opacities are 0.8, 0.6, 0.4 and 0.2 from newest to oldest.
      for (int i = ghost_count_max; i >= 2; --i) {
        ghost_img_x[i] = ghost_img_x[i - 1];
        ghost_img_y[i] = ghost_img_y[i - 1];
        ghost_img_alpha[i] = 1 - 0.2 * i;
      }
      ghost_img_x[1] = x;
      ghost_img_y[1] = y;
      ghost_img_alpha[1] = 0.8;
      alarm[enemy_alarm_ghosts] = 2;
      break;
    case enemy_alarm_jump:
      // A jump that falls due in mid-air or after the fight is dropped, not postponed.
      if (jumping == 0 && death_shake == 0) {
        jumping = 1;
        up = 1;
        down = 0;
        tween_time = 0;
        origin_y = y;
      }
      break;
    default:
      break;
  }
}

// After the fight: back to where the fight found it, fading by 0.1 a frame; the reward at the half.
void wandering_enemy::fade() {
  x = origin_x;
  y = origin_y;
  image_alpha -= 0.1;
  if (enemyID == 3) {
    jumping = 0;
    jump_ended = 0;
    // Stops a pending jump from firing during the fade.
    alarm[enemy_alarm_jump] = -1;
    sprite_index = static_cast<int>(sprite_index_dead);
    image_index = 1;
    image_speed = 0;
  }
  if (enemyID == 4) {
    trail_on = 0;
    sparks.clear();
  }
  // Tested before the flag is set below, so payment comes one call after the half. From alpha 1,
  // the fifth call reaches 0.5 and sets reward_due, the sixth pays at 0.4 and the tenth destroys
  // the enemy.
  if (reward_due == 1) {
    reward_due = 0;
    sound_play(rt::sound_number(snd_enemy_vanish), 1);
    game_main* gm = rt::find<game_main>();
    if (gm) gm->enemy_active = 0;
    // enemy_active drops either way, but the reward needs the astronaut to have health left.
    if (gm && gm->health_left > 0) reward_create(this, 5, x, y, 1);
  }
  if (reward_created == 0 && image_alpha <= 0.5 + kEps) {
    reward_created = 1;
    reward_due = 1;
  }
  if (image_alpha <= kEps) {
    rt::instance_destroy(this);
    return;
  }
  alarm[enemy_alarm_fade] = 1;
}

// Kind 4: 25 sparks a frame just behind it, orange fading to dark red, falling a little.
void wandering_enemy::sparks_step() {
  // Existing sparks age even when no new ones are made, so a trail that stops dies out by itself.
  for (EnemySpark& s : sparks) {
    s.vs += 0.02;
    s.x += s.hs;
    s.y += s.vs;
    s.life -= 1;
  }
  sparks.erase(std::remove_if(sparks.begin(), sparks.end(), [](const EnemySpark& s) { return s.life <= 0; }),
               sparks.end());
  if (trail_on != 1 || death_shake == 1) return;
  const double back = image_xscale >= 0 ? x - 25 : x + 25;
  for (int i = 0; i < 25; ++i) {
    EnemySpark s;
    // Facing left, back lies to the right of x; min and max keep the range in order.
    s.x = rt::random_range(std::min(x, back), std::max(x, back));
    s.y = rt::random_range(y - 50, y + 50);
    const double speed = rt::random_range(0.8, 1.0), dir = rt::irandom(359);
    s.hs = rt::lengthdir_x(speed, dir);
    s.vs = rt::lengthdir_y(speed, dir);
    // life_max divides in on_draw, so it must stay above 0. With lives up to 15, at most 25 x 15 =
    // 375 sparks exist at once.
    s.life = s.life_max = rt::irandom_range(5, 15);
    sparks.push_back(s);
  }
}

void wandering_enemy::on_draw() {
  if (sprite_index < 0) return;
  // Ghosts are drawn first so that the enemy itself lies on top.
  if (enemyID == 5)
    for (int i = 1; i <= ghost_count_max; ++i)
      if (ghost_img_alpha[i] > 0)
        rt::draw_sprite_ext(sprite_index, image_index, ghost_img_x[i], ghost_img_y[i], image_xscale, 1, 0,
                            rt::c_white, ghost_img_alpha[i]);
  rt::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, image_blend, image_alpha);
  if (enemyID == 4 && !sparks.empty() && spr_spark() >= 0) {
    static const int c1 = rt::make_color_rgb(255, 158, 5), c2 = rt::make_color_rgb(163, 29, 43);
    for (const EnemySpark& s : sparks) {
      // The share of life used up: a spark with 3 of 12 frames left has t 0.75, mostly dark red
      // and at opacity 0.25.
      const double t = 1 - static_cast<double>(s.life) / s.life_max;
      rt::draw_sprite_ext(spr_spark(), 0, s.x, s.y, 1, 1, 0, rt::merge_color(c1, c2, t), 1 - t);
    }
  }
}


}  // namespace game
