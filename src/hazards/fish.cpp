/*
 * Drives a sea hazard of three linked objects: a lure that swims to and fro, a fish that leaps up
 * beneath it, and the ring of shots the fish scatters at the top of its leap. The lure creates the
 * fish at the bottom of a dive; the fish follows the lure's x and tells it when the leap is over.
 * Touching the fish opens the fight, which hands control back by setting the fish's fade alarm,
 * and the end of that fade removes the lure as well. The run's travelled distance shifts the lure
 * and the shots so that they move with the world.
 */
#include "hazards/fish.h"

#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/pause.h"
#include "frame/widgets.h"
#include "hazards/collision_multiple.h"
#include "hazards/enemies.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/reward.h"

namespace game {

RT_REGISTER_OBJECT(fish_light);
RT_REGISTER_OBJECT(fish);
RT_REGISTER_OBJECT(fish_bullet);

namespace {

constexpr int kAlarmDive = 0, kAlarmTurn = 2;  // the lure's
constexpr int kAlarmHalfFade = 3;              // the fish's
static_assert(kFishAlarmFade == enemy_alarm_fade, "the fight's end starts the same timer on every foe");
// Sinking 65 px at 2 px a step takes 33 steps and a full crossing 151, so 140 keeps the lure down
// for a while and starts its rise before the next turn.
constexpr int kDiveFrames = 140;
constexpr double kFishStartY = 518;
constexpr double kDiveBottom = 65;  // below the water line
constexpr double kEps = 1e-9;

// Callers use differences of this value, so the constant 0 without a run controller means no
// drift.
double scroll_now() {
  const game_main* gm = run_controller();
  return gm ? gm->distance_traveled : 0;
}

int hud_habitats() {
  if (const gui_draw* hud = rt::find<gui_draw>()) return hud->habitats_reached;
  const game_main* gm = run_controller();
  return gm ? gm->habitats_reached : 0;
}

}  // namespace

int fish_tier_sprite(int part, int habitats_reached) {
  static const char* names[3][3] = {{"spr_fish_lamp", "spr_fish_lamp_b", "spr_fish_lamp_c"},
                                    {"spr_fish", "spr_fish_b", "spr_fish_c"},
                                    {"spr_fish_bullet", "spr_fish_bullet_b", "spr_fish_bullet_c"}};
  // A count of 1 picks the first tier, 2 the second and 3 or more the third. An unknown part or a
  // count below 1 gives -1.
  if (part < 0 || part > 2 || habitats_reached < 1) return -1;
  const int tier = habitats_reached >= 3 ? 2 : habitats_reached - 1;
  return rt::sprite_id(names[part][tier]);
}

// Looks for a count of 0 habitats (never met in play): the first tier's.
static int tier_sprite_or_first(int part, int habitats_reached) {
  const int spr = fish_tier_sprite(part, habitats_reached);
  return spr >= 0 ? spr : fish_tier_sprite(part, 1);
}

// ---- the lure --------------------------------------------------------------------------------

void fish_light::on_create() {
  game_main* gm = run_controller();
  depth = kFishDepth;
  water_level_y = 420;
  y = water_level_y;
  build_origin_pos = scroll_now();
  updated_pos = pre_updated_pos = 0;
  origin_x = swim_origin_x = x;
  swim_distance_base = 774;
  swim_distance = swim_distance_base;
  // Starts at -1 because on_step adds 1 before using it, so the first step is at time 0.
  swim_distance_time = -1;
  swim_distance_time_max = 150;
  swim_direction = 1;
  underwater = fish_create = fish_active = 0;
  fish_inst.reset();
  const int habitats = gm ? gm->habitats_reached : 0;
  sprite_index = tier_sprite_or_first(0, habitats);
  lamp_color = habitats >= 3   ? rt::make_color_rgb(255, 201, 74)
               : habitats == 2 ? rt::make_color_rgb(255, 155, 240)
                               : rt::make_color_rgb(143, 243, 255);
  image_speed = 0;
  image_index = 0;
  // Held for the lure's whole life and released in on_destroy, whichever way the lure goes.
  if (gm) gm->fish_obstacle_active = 1;
}

void fish_light::turn() {
  swim_direction = swim_direction == 1 ? 0 : 1;
  if (swim_direction == 1) {
    swim_distance = swim_distance_base;
    swim_origin_x = origin_x;
  } else {
    swim_distance = -swim_distance_base;
    // origin_x is the drifting left end of the stretch. With it at 100, the swim right ends at
    // 874; the swim left then starts from 100 + 774 = 874 and covers -774, so x does not jump at
    // the turn.
    swim_origin_x = origin_x + swim_distance_base;
  }
  swim_distance_time = -1;
  // True for 1 to 74, so 74 turns in 100 bring a dive. fish_create is set on each turn but is only
  // spent at the bottom of a dive.
  if (rt::irandom_range(1, 100) < 75) {
    underwater = 1;
    alarm[kAlarmDive] = kDiveFrames;
  }
  fish_create = 1;
  alarm[kAlarmTurn] = 1;
}

void fish_light::on_step() {
  const game_main* gm = run_controller();
  // 1. The stretch drifts with the world.
  updated_pos = scroll_now() - build_origin_pos;
  // Only the change since the last step is added: a scroll from 100 to 103 moves both origins 3 px
  // right. x needs no shift of its own, being worked out anew from swim_origin_x below.
  if (updated_pos != pre_updated_pos) {
    swim_origin_x += updated_pos - pre_updated_pos;
    origin_x += updated_pos - pre_updated_pos;
  }
  pre_updated_pos = updated_pos;

  // 2. The swim.
  swim_distance_time += 1;
  x = tween_2(swim_distance_time, swim_origin_x, swim_distance, swim_distance_time_max);

  // 3. A turn at the end of the stretch, and maybe a dive.
  if (swim_distance_time >= swim_distance_time_max) turn();

  // 4. Depth, only while the run is on.
  if (gm && gm->status_gameplay == status_running) {
    const double bottom = water_level_y + kDiveBottom;
    if (underwater == 1) {
      y = std::fmin(bottom, y + 2);
      // The lure stays at the bottom for many steps, so fish_create limits it to one fish per
      // turn, and fish_active holds a new one back while the last is still out.
      if (y >= bottom && fish_create == 1 && fish_active == 0) {
        fish_inst = rt::instance_create_depth<fish>(x, bottom, kFishDepth);
        fish_active = 1;
        fish_create = 0;
      }
    } else {
      y = std::fmax(water_level_y, y - 2);
    }
  }

  // 5. The stretch has drifted past the right edge.
  if (gm && origin_x > gm->gui_w + 100) rt::instance_destroy(this);
}

void fish_light::on_alarm(int n) {
  if (n == kAlarmDive) {
    underwater = 0;
  } else if (n == kAlarmTurn) {
    // One frame step every 3 frames: towards frame 2 swimming left, towards 0 swimming right.
    const double target = swim_direction == 0 ? 2 : 0;
    if (image_index < target) image_index += 1;
    else if (image_index > target) image_index -= 1;
    if (image_index != target) alarm[kAlarmTurn] = 3;
  }
}

void fish_light::on_draw() {
  // The lamp's light spreads on the water around it, softer the deeper it dives.
  static const int glow = rt::sprite_id("spr_fish_lamp_glow");
  // This is 1 at the surface and 0 at the bottom, so the glow's opacity runs from 0.5 down to
  // 0.15; halfway it is 0.325.
  const double depth_left = 1 - (y - water_level_y) / kDiveBottom;
  rt::gpu_set_blendmode(rt::bm_add);
  rt::draw_sprite_ext(glow, 0, x, water_level_y + 6, 1, 1, 0, lamp_color, 0.15 + 0.35 * depth_left);
  // Normal blending has to return before draw_self, or the lamp itself would be added onto the
  // background.
  rt::gpu_set_blendmode(rt::bm_normal);
  draw_self();
}

void fish_light::on_destroy() {
  // The lure takes its fish along, so code that wants both gone destroys only the lure.
  if (fish* f = fish_inst.get()) rt::instance_destroy(f);
  fish_inst.reset();
  fish_active = 0;
  if (game_main* gm = run_controller()) gm->fish_obstacle_active = 0;
}


// ---- the fish --------------------------------------------------------------------------------

void fish::on_create() {
  fish_light* lure = rt::find<fish_light>();
  parent_inst = lure;
  enemyID = kFishEnemyId;
  fight_mode = death_shake = alpha_hide = reward_created = 0;
  volley_fired = 0;
  image_speed = 0;
  image_index = 0;
  image_alpha = 1;
  // Replaces the y the lure passed in. From 518, a leap of 230 to 430 px has its top between y 288
  // and y 88.
  y = origin_y = kFishStartY;
  origin_x = x;
  jump_height_base = rt::irandom_range(230, 430);
  jump_distance_time = -1;
  jump_distance_time_max = 55;
  jump_origin_y = kFishStartY;
  jump_heigh = -jump_height_base;
  jump_direction = 0;
  if (lure && lure->swim_direction == 0) {
    image_xscale = -1;
    image_angle = -90;
    bullet_x = -49;
    bullet_y = -27;
  } else {
    image_xscale = 1;
    image_angle = 90;
    bullet_x = 49;
    bullet_y = -27;
  }
  sprite_index = tier_sprite_or_first(1, hud_habitats());
}

void fish::volley() {
  const int spr = tier_sprite_or_first(2, hud_habitats());
  // The angles run 0, 45, 90 up to 315, an even ring. They must be set here, since
  // fish_bullet::on_create leaves bullet_angle alone.
  for (int k = 0; k < 8; ++k) {
    auto* b = rt::instance_create<fish_bullet>(x + bullet_x, y + bullet_y);
    if (!b) continue;
    b->bullet_angle = 45.0 * k;
    b->image_angle = b->bullet_angle;
    b->sprite_index = spr;
  }
  volley_fired = 8;
  sound_play(rt::sound_number(snd_fish_volley), 1);
}

void fish::on_step() {
  game_main* gm = run_controller();
  fish_light* lure = parent_inst.get();

  // 1. The leap under the lure.
  if (death_shake == 0) {
    jump_distance_time += 1;
    y = tween_2(jump_distance_time, jump_origin_y, jump_heigh, jump_distance_time_max);
    // A leap is two tweens, up and then down over the same height. The fall's time 0 is the top
    // just reached, so the time restarts at 0, not -1, and the top is not repeated.
    if (jump_distance_time >= jump_distance_time_max) {
      if (jump_direction == 0) {
        jump_direction = 1;
        jump_origin_y = kFishStartY - jump_height_base;
        jump_heigh = jump_height_base;
        jump_distance_time = 0;
        const double gw = gm ? gm->gui_w : 960;
        if (x > 0 && x < gw) volley();
      } else {
        // Frees the lure to make another fish after a later turn.
        if (lure) lure->fish_active = 0;
        rt::instance_destroy(this);
        return;
      }
    }
    if (lure) {
      x = lure->x;
      // Swimming right, the angle drops from 90 to about 20 at the top of the leap and below 0 on
      // the way down, so the fish tips over along its arc; swimming left mirrors this.
      image_angle += lure->swim_direction == 0 ? 1.25 : -1.25;
    }
  }

  // 2. A touch opens the fight (once).
  if (gm && gm->astronaut_flying_02 == 1 && gm->astronaut_colission_on == 1 && fight_mode == 0) {
    const astronaut* a = rt::find<astronaut>();
    if (a && rt::instances_touch(*this, *a, true)) {
      fight_mode = 1;
      // The id must be in the overlay before the pause begins, because fight_mode::on_create finds
      // its foe through it.
      if (pause_overlay* po = pause_ctrl()) po->enemy_fight_inst = static_cast<double>(id());
      pause(1, 3);
    }
  }

  // 3. The fade after the fight, where the fight found it.
  if (alpha_hide == 1) {
    // fight_end stored the foe's position in these origin fields, and death_shake has already
    // stopped the leap.
    x = origin_x;
    y = origin_y;
    image_index = 1;
    image_alpha -= 0.1;
    // Five steps of 0.1 down from 1 leave slightly more than 0.5 in floating point, so without
    // kEps the alarm would be set a step late. reward_created keeps it to one ring.
    if (reward_created == 0 && image_alpha <= 0.5 + kEps) {
      reward_created = 1;
      alarm[kAlarmHalfFade] = 1;
    }
    if (image_alpha <= kEps) {
      if (lure) rt::instance_destroy(lure);  // takes this fish with it
      else rt::instance_destroy(this);
    }
  }
}

void fish::on_alarm(int n) {
  if (n == kFishAlarmFade) {
    alpha_hide = 1;
    death_shake = 1;
  } else if (n == kAlarmHalfFade) {
    // The fish is not scheduled through the run controller's enemy_active, so it leaves that
    // flag alone: clearing it would let a second wandering enemy in while one is on its way.
    sound_play(rt::sound_number(snd_enemy_vanish), 1);
    const game_main* gm = run_controller();
    // A lost fight ends in the same fade, so the reward depends on hearts being left.
    if (gm && gm->health_left > 0) reward_create(this, 5, x, y, 1);
  }
}


// ---- a shot ----------------------------------------------------------------------------------

void fish_bullet::on_create() {
  depth = kFishBulletDepth;
  bullet_speed = 10;
  bullet_x = x;
  bullet_y = y;
  // Without this starting value the first step would add the whole distance travelled so far to x.
  prev_pos = scroll_now();
  sprite_index = tier_sprite_or_first(2, hud_habitats());
  image_speed = 0;
}

void fish_bullet::on_step() {
  x += rt::lengthdir_x(bullet_speed, bullet_angle);
  y += rt::lengthdir_y(bullet_speed, bullet_angle);
  const double now = scroll_now();
  x += now - prev_pos;
  prev_pos = now;
  bullet_x = x;
  bullet_y = y;
  if (const astronaut* a = rt::find<astronaut>()) {
    // Near him: measured to his whole figure, not to his origin under the soles.
    if (bbox_distance(*this, *a) < 50 && rt::instances_touch(*this, *a, true)) {
      astronaut_direct_hit();
      rt::instance_destroy(this);
      // A spent shot must not go on to the edge test, which could destroy it again.
      return;
    }
  }
  const game_main* gm = run_controller();
  // Without a run controller a 960 by 540 screen is assumed. Shots live on for 50 px past each
  // edge.
  const double gw = gm ? gm->gui_w : 960, gh = gm ? gm->gui_h : 540;
  if (x < -50 || x > gw + 50 || y < -50 || y > gh + 50) rt::instance_destroy(this);
}


}  // namespace game
