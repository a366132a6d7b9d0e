/*
 * Runs the glowing blocks that scroll with the world and hurt the flying astronaut on contact.
 * radiation_block_create fills in a new block, and one frame later an alarm turns its letter into
 * a pair of shapes. From then on on_step scrolls it, lets the glow rise and fall, tests contact,
 * and after a few peaks of the glow fades from one shape to the other. A separate pulse changes
 * width and height. on_draw shows one shape, or both while they cross-fade.
 */
#include "run/radiation_block.h"

#include <cmath>

#include "run/astronaut.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(radiation_block);

namespace {

constexpr double kEps = 1e-9;
// Behind the astronaut (0) and the collectibles, in front of his shadow (10) and the floor.
constexpr double kBlockDepth = 5;  // sums of 0.02 and 0.0005 steps reach their bounds on time

double round2(double v) { return std::round(v * 100) / 100; }
// A negative sprite index means no sprite and measures 0.
double sprite_w(int spr) { return spr >= 0 ? rt::sprite_get_width(spr) : 0; }
double sprite_h(int spr) { return spr >= 0 ? rt::sprite_get_height(spr) : 0; }

// first is the shape shown at the start; base and grown are the two that the block then alternates
// between.
struct ShapePair {
  int first, base, grown;
};

// Returns false for a letter without a pair, and the block then keeps its given sprite. 'U' starts
// on its own sprite but later returns to J, not to U.
bool shape_pair(char letter, ShapePair& p) {
  static const int J = rt::sprite_id("spr_infrared_J");
  static const int D = rt::sprite_id("spr_infrared_D");
  static const int U = rt::sprite_id("spr_infrared_U");
  static const int U2 = rt::sprite_id("spr_infrared_U2");
  static const int K = rt::sprite_id("spr_infrared_K");
  switch (letter) {
    case 'J': p = {J, J, D}; return true;
    case 'U': p = {U, J, U2}; return true;
    case 'K': p = {K, K, J}; return true;
    default: return false;
  }
}

// Gap between two boxes along one axis (0 when they overlap).
double gap(double a1, double a2, double b1, double b2) {
  if (a2 < b1) return b1 - a2;
  if (b2 < a1) return a1 - b2;
  return 0;
}

}  // namespace

// on_create has already run when these fields are set, which is why the shape is chosen by an
// alarm one frame later. Returns null if the instance could not be made.
radiation_block* radiation_block_create(double x, double y, double origin_x, double origin_y,
                                        char letter, int sprite, double angle, double frame) {
  auto* b = rt::instance_create<radiation_block>(x, y);
  if (!b) return nullptr;
  b->origin_x = origin_x;
  b->origin_y = origin_y;
  b->block_char = std::string(1, letter);
  b->sprite_index = sprite;
  b->image_angle = angle;
  b->image_index = frame;
  return b;
}

void radiation_block::on_create() {
  depth = kBlockDepth;
  image_speed = 0;  // the frame never animates by itself
  rad_origin_x = x;
  game_main* gm = run_controller();
  // on_step measures the scroll from this value: with 5000 here and 5200 travelled, the block
  // stands 200 to the right of where it was created.
  rad_origin_pos = gm ? gm->world_center : 0;
  visibility_border = 0;
  rad_alpha = round2(rt::random_range(0.7, 0.9));
  rad_alpha_quot = 0.01;  // a draw from 0.005 to 0.01 rounded to two decimals
  alpha_up = rt::irandom(1);
  rad_alpha_rotation_max = rt::irandom_range(1, 3);
  visible = false;
  alarm[radiation_alarm_shape] = 1;
}

void radiation_block::on_alarm(int n) {
  if (n == radiation_alarm_shape) {
    ShapePair p;
    if (block_char.size() != 1 || !shape_pair(block_char[0], p)) return;
    transform_exist = 1;
    transform_sprite = p.first;
    transform_sprite_0 = p.base;
    transform_sprite_1 = p.grown;
    sprite_index = p.first;
    alarm[radiation_alarm_grow] = 4 * rt::kRoomSpeed;
    // Half the height is added so that both shapes hang from the same anchor: an anchor at 100 and
    // a height of 64 give 132. The x positions depend on the scroll and are worked out in on_step.
    transform_sprite_y[0] = origin_y + sprite_h(p.base) / 2;
    transform_sprite_y[1] = origin_y + sprite_h(p.grown) / 2;
  } else if (n == radiation_alarm_grow) {
    // This alarm is not set again; later changes are started by the count of glow peaks in
    // on_step.
    transform_on = 1;
  }
}

void radiation_block::on_step() {
  game_main* gm = run_controller();
  const double scrolled = gm ? gm->distance_traveled - rad_origin_pos : 0;
  const double gui_w = gm ? gm->gui_w : 960;

  // 1-3: scroll, the visibility border, showing.
  x = rad_origin_x + scrolled;
  if (!first_step_done) {
    first_step_done = 1;
    // Measured once, from the sprite of the first step. A width of 200 gives -300, so the block
    // shows once x passes -300; the contact test reuses the 300 as its reach.
    visibility_border = -(sprite_w(sprite_index) + 100);
  }
  if (!visible && x > visibility_border) visible = true;

  // 4: where the two shapes hang from the anchor.
  if (transform_exist) {
    transform_sprite_x[0] = origin_x + scrolled + sprite_w(transform_sprite_0) / 2;
    transform_sprite_x[1] = origin_x + scrolled + sprite_w(transform_sprite_1) / 2;
  }

  if (visible) {
    // 5: the glow breathes.
    if (rad_alpha_on == 1) {
      rad_alpha += alpha_up ? rad_alpha_quot : -rad_alpha_quot;
      if (rad_alpha > rad_alpha_max) {
        rad_alpha = rad_alpha_max;
        alpha_up = 0;
        // Counts peaks only, not low points.
        rad_alpha_rotation += 1;
      } else if (rad_alpha < rad_alpha_min) {
        rad_alpha = rad_alpha_min;
        alpha_up = 1;
      }
    }
    // After one to three peaks the glow stops and a shape change begins. rad_alpha then holds its
    // value until the end of step 7 switches the glow on again.
    if (rad_alpha_rotation == rad_alpha_rotation_max) {
      rad_alpha_rotation = 0;
      rad_alpha_rotation_max = rt::irandom_range(1, 3);
      rad_alpha_on = 0;
      transform_on = 1;
    }

    // 6: contact with the flying astronaut: a near box first, the exact shapes last.
    if (gm && gm->astronaut_flying_03 == 1) {
      if (astronaut* a = rt::find<astronaut>()) {
        const double reach = -visibility_border;
        // Both gaps must be within reach before the costlier exact test runs. A hit only raises
        // the flag, without taking health here.
        if (gap(bbox_left(), bbox_right(), a->bbox_left(), a->bbox_right()) <= reach &&
            gap(bbox_top(), bbox_bottom(), a->bbox_top(), a->bbox_bottom()) <= reach &&
            rt::instances_touch(*this, *a, true))
          gm->health_hit = 1;
      }
    }

    // 7: the cross-fade to the other shape, or a pause of the glow.
    if (transform_on == 1) {
      // transform_alpha serves as the clock even without a shape pair; then nothing is swapped and
      // the glow simply rests for that time.
      if (transform_alpha < 1 - kEps) {
        transform_alpha += transform_alpha_quot;
      } else {
        if (transform_exist) {
          // transform_grow names the direction of the running fade, 1 towards the grown shape.
          // Flipping it here makes the next fade go back.
          if (transform_grow == 1) {
            sprite_index = transform_sprite_1;
            image_index = 1;
            transform_grow = 0;
            x = transform_sprite_x[1];
            y = transform_sprite_y[1];
          } else {
            sprite_index = transform_sprite_0;
            image_index = 0;
            transform_grow = 1;
            x = transform_sprite_x[0];
            y = transform_sprite_y[0];
          }
        }
        transform_alpha = 0;
        transform_on = 0;
        rad_alpha_on = 1;
      }
    }
  }

  // 8: gone past the right edge.
  if (x > gui_w + 200) {
    rt::instance_destroy(this);
    return;
  }

  // 9: the pulse.
  if (x > -100) {
    if (!pulse_started) {
      pulse_started = 1;
      const double w = sprite_w(sprite_index), h = sprite_h(sprite_index);
      pulse_xscale_top = 1;
      pulse_yscale_top = 1;
      // The lower bound takes the same number of pixels off whatever the size: for a pulse_max of
      // 10 and a width of 100 it is 0.9. An empty sprite gets 1, which avoids a division by zero.
      pulse_xscale_bot = w > 0 ? (w - pulse_max) / w : 1;
      pulse_yscale_bot = h > 0 ? (h - pulse_max) / h : 1;
      image_xscale = rt::random_range(pulse_xscale_bot, 1);
      image_yscale = rt::random_range(pulse_yscale_bot, 1);
    }
    // The scale moves only when count has built up to pulse_quot_leap: if pulse_quot were a
    // quarter of that, every fourth frame. It turns round at either bound. Each axis has its own
    // count, direction and random start, so width and height need not move together.
    auto axis = [&](double& count, double& scale, int& dir, double bot, double top) {
      count += pulse_quot;
      if (count < pulse_quot_leap - kEps) return;
      count = 0;
      scale += dir ? pulse_quot_leap : -pulse_quot_leap;
      if (scale > top) {
        scale = top;
        dir = 0;
      } else if (scale < bot) {
        scale = bot;
        dir = 1;
      }
    };
    axis(pulse_quot_xcount, image_xscale, pulse_direction_x, pulse_xscale_bot, pulse_xscale_top);
    axis(pulse_quot_ycount, image_yscale, pulse_direction_y, pulse_yscale_bot, pulse_yscale_top);
  }
}

void radiation_block::on_draw() {
  if (!visible || sprite_index < 0) return;
  const bool fading = transform_exist && transform_on;
  const double alpha = fading ? 1 - transform_alpha : rad_alpha;
  rt::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                      image_blend, alpha);
  if (fading) {
    // Matches the choice in on_step: k is the shape being faded in and also its image frame, so
    // the picture drawn here is the one that on_step makes current when the fade ends.
    const int k = transform_grow == 1 ? 1 : 0;
    const int spr = k ? transform_sprite_1 : transform_sprite_0;
    if (spr >= 0)
      rt::draw_sprite_ext(spr, k, transform_sprite_x[k], transform_sprite_y[k], image_xscale,
                          image_yscale, 0, rt::c_white, transform_alpha);
  }
}


}  // namespace game
