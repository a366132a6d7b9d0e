/*
 * A lake of lava scrolls with the world, hurts the astronaut low over it, and in a repeating cycle
 * shakes the camera, swells a bubble and bursts it into three drops. One eruption_tick starts the
 * quake, the next ends it and starts the bubble, and on_step grows that bubble until burst. An
 * alarm fires once, so a handler that wants another turn arms it again; the quake and the cleanup
 * end by not doing so. Drops and sparks keep no link to the lake, only their own scroll reference.
 * The quake moves the shared view, so it must finish through quake_tick's resting branch.
 */
#include "hazards/lava.h"

#include <cmath>

#include "frame/widgets.h"
#include "hazards/collision_multiple.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/scenery.h"

namespace game {

RT_REGISTER_OBJECT(lava_block);
RT_REGISTER_OBJECT(lava_bullet);
RT_REGISTER_OBJECT(lava_spec);

namespace {

constexpr int kAlarmQuake = 0, kAlarmEruption = 1, kAlarmAnim = 2, kAlarmCleanup = 3,
              kAlarmSparks = 4;
constexpr int kSpecAlarmRed = 0, kSpecAlarmFade = 1;  // a spark's: it reddens, it fades
constexpr int kSecond = rt::kRoomSpeed;
constexpr double kLakeWidth = 637;  // 2 banks of 66 + 5 cells of 101
constexpr double kEps = 1e-9;       // steps of 0.02 and 0.2 reach their bounds on time

// Positions are built from differences of this value, so its start does not matter; with no run
// controller it stays 0 and nothing scrolls.
double scroll_now() {
  const game_main* gm = run_controller();
  return gm ? gm->distance_traveled : 0;
}

}  // namespace

// ---- the lake --------------------------------------------------------------------------------

void lava_block::on_create() {
  const game_main* gm = run_controller();
  depth = kLavaDepth;
  y = (gm ? gm->gui_h : 540) + 11;
  origin_x = x;
  origin_pos = scroll_now();
  lava_backround_color = gm ? gm->lava_backround_color : rt::make_color_rgb(157, 118, 111);
  shake_active = 0;
  lava_bubble = 0;
  lava_bubble_scale = 0.25;
  lava_animation_index = 0;
  cleanup_done = 0;
  alarm[kAlarmQuake] = 1;
  alarm[kAlarmEruption] = 1;
  alarm[kAlarmAnim] = 1;
  alarm[kAlarmCleanup] = kSecond;
  alarm[kAlarmSparks] = 5;
}

// With a 960 px screen this holds for x from above -159 to below 910, so an eruption may begin
// while up to a quarter of the lake is still off the left edge.
bool lava_block::on_screen_window() const {
  const game_main* gm = run_controller();
  const double gw = gm ? gm->gui_w : 960;
  return x > -std::floor(kLakeWidth / 4) && x < gw - 50;
}

void lava_block::on_step() {
  game_main* gm = run_controller();
  // 1. With the world.
  x = origin_x + (scroll_now() - origin_pos);

  // 2. Low over the lava: a hit frame. The banks are harmless.
  if (gm && gm->status_gameplay == status_running && gm->building_inside_id == 0) {
    // With banks of 66 and five cells of 101 the harmful span is x + 66 to x + 571; with y at 551
    // the astronaut's own y must lie between 458 and 551.
    const astronaut* a = rt::find<astronaut>();
    if (a && a->astro_alive != 0 && a->x > x + floor_w && a->x < x + floor_w + lava_count * lava_w &&
        a->y > y - 93 && a->y < y)
      gm->health_hit = 1;
  }

  // 3. The bubble grows and, once full, bursts.
  if (lava_bubble == 1) {
    // From 0.25 the scale passes 1 on the 38th step (1.01), and the 39th call sets it to 1 and
    // bursts. Clearing lava_bubble here makes it burst once.
    if (lava_bubble_scale >= 1 - kEps) {
      lava_bubble_scale = 1;
      lava_bubble = 0;
      burst();
    } else {
      lava_bubble_scale += 0.02;
    }
  }

  // 4. Gone past the right edge (its drops and sparks live on).
  if (gm && x > gm->gui_w + 100) rt::instance_destroy(this);
}

// The angles send one drop up to the right, one straight up and one up to the left; each replaces
// the 90 that the drop's on_create sets.
void lava_block::burst() {
  for (double angle : {45.0, 90.0, 135.0}) {
    if (auto* b = rt::instance_create<lava_bullet>(x + bubble_pos_x, y - 98)) b->bullet_angle = angle;
  }
}

// Jitter rewrites x on each tick but adds to y, so y wanders from where it stood. Once
// shake_active is 0, the tick still pending settles the view and arms nothing more.
void lava_block::quake_tick() {
  rt::View& v = rt::view();
  if (shake_active == 1) {
    v.x = rt::irandom_range(-2, 2);
    v.y += rt::irandom_range(-2, 2);
    alarm[kAlarmQuake] = 1;
  } else {
    v.x = 0;
    if (v.y > 0) v.y = 0;
  }
}

// Outside the window it looks again every 5 frames. Inside, a quake starts only in flight,
// otherwise it is tried again a second later; once begun, its bubble follows whatever the flight
// status.
void lava_block::eruption_tick() {
  const game_main* gm = run_controller();
  if (!on_screen_window()) {
    shake_active = 0;
    alarm[kAlarmEruption] = 5;
  } else if (shake_active == 0) {
    if (gm && gm->status_gameplay == status_running) {
      shake_active = 1;
      // The quake alarm lapsed when it last came to rest, so without this the view would not
      // shake.
      alarm[kAlarmQuake] = 1;
    }
    alarm[kAlarmEruption] = kSecond;
  } else {
    shake_active = 0;
    lava_bubble = 1;
    lava_bubble_scale = 0.25;
    // This keeps the bubble's centre 40 px inside the lava, which spans 66 to 571.
    bubble_pos_x = rt::irandom_range(106, 531);
    alarm[kAlarmEruption] = rt::choose(2, 3) * kSecond;
  }
}

// Scenery may still appear on the lake's spot while it waits left of the screen, so the sweep
// repeats each second until x reaches 0.
void lava_block::cleanup_tick() {
  if (x >= 0) {
    cleanup_done = 1;  // on screen now: nothing more is removed
    return;
  }
  for (enviro_item* item : collision_rectangle_multiple<enviro_item>(x + 16, y - 131, x + 620, y, false))
    rt::instance_destroy(item);
  alarm[kAlarmCleanup] = kSecond;
}

void lava_block::on_alarm(int n) {
  switch (n) {
    case kAlarmQuake:
      quake_tick();
      break;
    case kAlarmEruption:
      eruption_tick();
      break;
    case kAlarmAnim:
      // Four pictures of 15 frames each make a loop of 60 frames.
      lava_animation_index = (lava_animation_index + 1) % 4;
      alarm[kAlarmAnim] = 15;
      break;
    case kAlarmCleanup:
      cleanup_tick();
      break;
    case kAlarmSparks:
      rt::instance_create<lava_spec>(x + rt::irandom_range(101, 505), y - 88);
      alarm[kAlarmSparks] = 3;
      break;
    default:
      break;
  }
}

void lava_block::on_draw() {
  static const int side_cover = rt::sprite_id("spr_lava_side_cover");
  static const int anim = rt::sprite_id("spr_lava_anim");
  static const int lake_side = rt::sprite_id("spr_lava_lake_side");
  static const int bubble = rt::sprite_id("spr_lava_bubble");
  static const int glow = rt::sprite_id("spr_lava_glow");
  // 1. The pit's back wall.
  const int old_colour = rt::draw_get_color();
  rt::draw_set_color(lava_backround_color);
  rt::draw_set_alpha(1);
  rt::draw_rectangle(x + 116, y, x + 520, y - 131, false);
  rt::draw_set_color(old_colour);
  // Its face, rim and the lava's warm light on it.
  rt::draw_sprite(glow, 0, x + 116, y - 131);
  // 2. Its sloping sides.
  rt::draw_sprite_ext(side_cover, 0, x + 87, y - 130, 1, 1, 0, rt::c_white, 1);
  // The mirrored copy is drawn leftwards from its anchor; 87 and 550 lie evenly about the lake's
  // middle, 318.5, as do the bank anchors 66 and 571. A change to one side needs the same on the
  // other.
  rt::draw_sprite_ext(side_cover, 0, x + 550, y - 130, -1, 1, 0, rt::c_white, 1);
  // 3. The lava.
  for (int k = 0; k < lava_count; ++k)
    rt::draw_sprite(anim, lava_animation_index, x + floor_w + lava_w * k, y + 8);
  // 4. The front banks.
  rt::draw_sprite_ext(lake_side, 0, x + floor_w, y - 73, 1, 1, 0, rt::c_white, 1);
  rt::draw_sprite_ext(lake_side, 0, x + floor_w + lava_count * lava_w, y - 73, -1, 1, 0, rt::c_white, 1);
  // 5. The growing bubble, animated by the clock.
  if (lava_bubble == 1) {
    const double frame = static_cast<double>(rt::frame_count() / 6);
    rt::draw_sprite_ext(bubble, frame, x + bubble_pos_x, y - 78, lava_bubble_scale, lava_bubble_scale, 0,
                        rt::c_white, 1);
  }
}

// A lake that scrolls off while its quake runs would leave the camera off by its last jitter:
// it puts the camera back as the quake's end does.
void lava_block::on_destroy() {
  if (shake_active != 1) return;
  // This must come before the call, or quake_tick would jitter the view again instead of settling
  // it.
  shake_active = 0;
  quake_tick();
}


// ---- a drop ----------------------------------------------------------------------------------

void lava_bullet::on_create() {
  static const int spr = rt::sprite_id("spr_lava_bullet");
  depth = kLavaBulletDepth;
  sprite_index = spr;
  image_speed = 0.5;
  bullet_angle = 90;
  bullet_speed = 10;
  // Without this start value the first step would add the whole distance travelled so far to x.
  prev_pos = scroll_now();
}

void lava_bullet::on_step() {
  image_angle = bullet_angle;  // the drop's tail trails behind its flight
  x += rt::lengthdir_x(bullet_speed, bullet_angle);
  y += rt::lengthdir_y(bullet_speed, bullet_angle);
  const double now = scroll_now();
  // Flight accumulates in x, so only this frame's scroll is added; the lake's origin formula would
  // wipe out the sideways flight.
  x += now - prev_pos;
  prev_pos = now;
  if (const astronaut* a = rt::find<astronaut>()) {
    if (rt::instances_touch(*this, *a, true)) {
      astronaut_direct_hit();
      rt::instance_destroy(this);
      return;
    }
  }
  // The top edge is enough as an exit because all three angles climb: from y 453 the straight drop
  // passes -50 on its 51st step.
  if (y < -50) rt::instance_destroy(this);
}


// ---- a spark ---------------------------------------------------------------------------------

void lava_spec::on_create() {
  depth = kLavaSparkDepth;
  spec_alpha = 1;
  spec_color_perc = 0;
  spec_color_shift = 0;
  spec_fade = 0;
  origin_x = x;
  origin_pos = scroll_now();
  spec_color = rt::make_color_rgb(240, 164, 32);
  // Reddening starts at 5 and takes ten steps, so the spark is fully red about when the fade
  // starts at 15.
  alarm[kSpecAlarmRed] = 5;
  alarm[kSpecAlarmFade] = 15;
}

void lava_spec::on_alarm(int n) {
  if (n == kSpecAlarmRed) spec_color_shift = 1;
  if (n == kSpecAlarmFade) spec_fade = 1;
}

void lava_spec::on_step() {
  y -= 7;
  x = origin_x + (scroll_now() - origin_pos);
  if (spec_color_shift == 1 && spec_color_perc < 1) {
    spec_color_perc += 0.1;
    if (spec_color_perc >= 1 - kEps) spec_color_perc = 1;  // ten steps of 0.1 make exactly 1
  }
  spec_color = color_transition(240, 164, 32, 204, 0, 0, spec_color_perc);
  if (spec_fade == 1) {
    // Five steps of 0.2 bring alpha to about 0 and the sixth removes the spark; the tolerance
    // absorbs the rounding left by the subtractions.
    if (spec_alpha <= kEps) {
      rt::instance_destroy(this);
      return;
    }
    spec_alpha -= 0.2;
  }
}

void lava_spec::on_draw() {
  const int old_colour = rt::draw_get_color();
  const double old_alpha = rt::draw_get_alpha();
  rt::draw_set_color(spec_color);
  // Rounding can leave alpha a hair below 0, so it is clamped for drawing.
  rt::draw_set_alpha(std::fmax(0, spec_alpha));
  rt::draw_rectangle(x, y, x + 5, y + 5, false);
  rt::draw_set_color(old_colour);
  rt::draw_set_alpha(old_alpha);
}


}  // namespace game
