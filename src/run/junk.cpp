/*
 * Carries a collectible from its first frame to its HUD counter. A piece takes its look on its
 * first step, rides the scroll until the astronaut touches it, fades into a ball, flies to its
 * counter and credits its value there once. on_step hands step_with the run controller's values,
 * or the HUD's copy in a pause, so movement and credit use the same set. A wheel token opens the
 * wheel pause instead, and an artifact piece ends in a ring and a banner. Dust and bursts live in
 * a companion object that is destroyed with the piece.
 */
#include "run/junk.h"

#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/pause.h"
#include "run/astronaut.h"
#include "run/course.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(junk);
RT_REGISTER_OBJECT(junk_particles);
RT_REGISTER_OBJECT(junk_ring);
RT_REGISTER_OBJECT(new_artifact);

namespace {

int spr_num(int n) { return rt::sprite_number(n); }

int gem_sprite(int type) {
  return spr_num(type == 3 ? spr_gem_tier3 : type == 2 ? spr_gem_tier2 : spr_mineral);
}

}  // namespace


// The scroll is read from the same source that on_step will use, the HUD's copy in a pause and the
// controller otherwise, so the piece does not jump on its first step. Created at x -50 with 1000
// travelled, it stores 1050; at 1300 travelled it stands at 1300 - 1050 = 250.
void junk::on_create() {
  const double scroll = pause_active_now() ? (rt::find<gui_draw>() ? rt::find<gui_draw>()->distance_traveled : 0)
                                           : (rt::find<game_main>() ? rt::find<game_main>()->distance_traveled : 0);
  junk_origin_pos = scroll - x;
  // A random phase keeps neighbouring pieces from bobbing in step.
  float_angle = rt::irandom(359);
  gem_planet = global.game_planet;
  sprite_index = spr_num(187);
  image_speed = 0;
  alarm[junk_alarm_shine] = 1;
  auto* fx = rt::instance_create_depth<junk_particles>(x, y, depth);
  effects = fx;
}

// Runs on the first step, not in on_create, so that kind fields set by the creator after creation
// count. The effects object gets its depth and tint here for the same reason. Types without a
// branch of their own, such as 4, keep the defaults set at the top.
void junk::kind_setup() {
  junk_sprite_set = 1;
  sprite_index = spr_num(187);
  junk_color = rt::c_white;
  destroy_x = 353;
  const int type = static_cast<int>(junk_type);
  if (type == 0 && is_gem == 1) sprite_index = gem_sprite(gem_type());
  if (type == 0 && is_artifact == 1) {
    const int p = static_cast<int>(global.game_planet);
    sprite_index = spr_num(p == 3 ? 180 : p == 2 ? 179 : 178);
  }
  if (type == 1) {
    sprite_index = spr_num(188);
    junk_color = rt::make_color_rgb(97, 166, 244);
    destroy_x = 155;
  } else if (type == 2) {
    sprite_index = spr_num(189);
    junk_color = rt::make_color_rgb(213, 16, 72);
    destroy_x = 885;
  } else if (type == 3) {
    sprite_index = spr_num(190);
    image_speed = 0.375;
  }
  if (auto* fx = effects.get()) {
    fx->depth = depth;
    fx->color = junk_color;
  }
}

// Adds the value to whichever set of values is passed in. The multiplier is read on arrival, not
// at the pick-up: a reward of 50 that lands while the multiplier is 3 adds 150. Without settings a
// mineral counts 12 and the gem factor is skipped.
void junk::credit(RunValues& m) {
  const int type = static_cast<int>(junk_type);
  if (type == 0 || type == 4) {
    const auto* s = rt::find<settings>();
    double points = is_reward == 1 ? reward_value : (s ? s->bal_parts_value : 12);
    if (is_gem == 1 && s) {
      const int gt = gem_type();
      if (gt >= 1 && gt <= 3) points *= s->bal_parts_multiplier[gt];
    }
    m.parts_taken += points * m.multiplier_value;
    m.multiplier_precount += 1;
  } else if (type == 1) {
    // Inside a building an ordinary canister adds nothing, while a reward still counts. The sum is
    // capped at air_avail_max.
    if (m.building_inside_id == 0 || is_reward == 1) {
      m.air_avail += is_reward == 1 ? reward_value : m.bal_junk_air;
      if (m.air_avail > global.air_avail_max) m.air_avail = global.air_avail_max;
    }
  } else if (type == 2) {
    if ((m.building_inside_id == 0 || is_reward == 1) && m.health_left < global.health_max)
      m.health_left += is_reward == 1 ? static_cast<int>(reward_value) : 1;
  }
}

void junk::pick_up() {
  game_sleep(50);
  // Set before anything can destroy the piece: on_destroy reads it, and would otherwise report the
  // piece to the swarm a second time, as lost.
  taken = 1;
  hooks::swarm_junk_gone(swarm_junk, true);
  if (is_artifact == 1) {
    if (auto* gm = rt::find<game_main>()) {
      gm->artifact_gotten = 1;
      gm->artifact_active = 0;
    }
    if (auto* b = rt::instance_create<new_artifact>(0, 0)) b->artifact_id = global.game_planet;
  }
  // A wheel token has no fade, flight or credit. It is destroyed here, so step_with must test
  // is_destroyed() after this call.
  if (junk_type == 3) {
    force_boost_off();
    pause(1, pause_wheel);
    rt::instance_destroy(this);
    return;
  }
  alpha_transform = 1;
  static const int snd[3] = {rt::sound_number(snd_collect_mineral),
                             rt::sound_number(snd_collect_air),
                             rt::sound_number(snd_collect_heart)};
  // The artifact test comes first because an artifact piece also has junk_type 0 and would
  // otherwise play the mineral sound. The range test guards the table of three; type 4 falls
  // through silently.
  if (is_artifact == 1)
    sound_play(rt::sound_number(snd_collect_artifact), 1);
  else if (junk_type >= 0 && junk_type <= 2)
    sound_play(snd[static_cast<int>(junk_type)], 1);
  particle_explosion = 1;
}

// Ends the fade. image_alpha must return to 1, since the flight in step_with moves the ball only
// at exactly that value. An artifact piece never sets hoverball, so it skips flight and credit and
// waits one frame for its alarm.
void junk::become_ball() {
  static const int ball = rt::sprite_id("spr_hoverball");
  sprite_index = ball;
  image_index = 0;
  image_speed = 0;
  image_alpha = 1;
  alpha_transform = 0;
  if (is_artifact == 1) {
    alarm[junk_alarm_artifact] = 1;
    return;
  }
  hoverball = 1;
  // One less than the HUD's depth, so that the ball is drawn in front of the HUD it flies to.
  if (const auto* hud = rt::find<gui_draw>()) depth = hud->depth - 1;
  hoverball_x = x;
  hoverball_y = y;
}

// One frame of the piece. The order matters: a touch starts the fade in the same frame, the end of
// the fade starts the flight in the same frame, and each step that may destroy the piece returns
// before the later ones use it.
void junk::step_with(RunValues& m) {
  if (hoverball != 1) x = m.distance_traveled - junk_origin_pos;
  if (alpha_transform != 1 && hoverball != 1) {
    float_angle += 1.2;
    if (float_angle >= 360) float_angle -= 360;
    // Swings 15 pixels either side of the starting height; at 1.2 degrees a frame a full swing
    // takes 300 frames.
    y = ystart - 15 * std::sin(float_angle * M_PI / 180.0);
  }

  // Pick-up by touch.
  if (m.astronaut_flying_03 == 1 && alpha_transform != 1 && hoverball != 1 && x > 200) {
    if (auto* a = rt::find<astronaut>()) {
      // The cheap distance test within 100 pixels on both axes spares most pieces the sprite
      // contact test.
      if (std::fabs(a->x - x) < 100 && std::fabs(a->y - y) < 100 && rt::instances_touch(*this, *a)) {
        pick_up();
        if (is_destroyed()) return;
      }
    }
  }

  // Fading into the ball.
  if (alpha_transform == 1) {
    image_index = 1;
    image_alpha -= 0.1;
    if (image_alpha < 0) become_ball();
  }

  // Flying to the counter.
  if (hoverball == 1) {
    // Recomputed each frame so that the counter's height follows the view.
    const double ty = rt::view().y + destroy_y;
    if (image_alpha == 1 && y >= ty) {
      // -1 means not aimed yet. The direction is taken once, on the first frame of flight, and
      // then kept while the speed grows by hoverball_speed_quot: 1, 2, 3 and so on up to 30 with
      // the defaults.
      if (hoverball_angle < 0) hoverball_angle = rt::point_direction(x, y, destroy_x, ty);
      hoverball_speed = std::min(hoverball_speed + hoverball_speed_quot, hoverball_speed_max);
      x += rt::lengthdir_x(hoverball_speed, hoverball_angle);
      y += rt::lengthdir_y(hoverball_speed, hoverball_angle);
    }
    // Arrival is judged by height alone, and the ball is then set exactly on its counter. The
    // alpha test keeps it there during the fade, even if the view moves.
    if (y < ty || image_alpha < 1) {
      x = destroy_x;
      y = ty;
      // Full alpha marks the first frame at the counter. The subtraction below takes it to 0.93 at
      // once, so credit and chime happen a single time; the ball is gone after 15 frames.
      if (image_alpha == 1) {
        credit(m);
        static const int chime = rt::sound_id("soud_chime_01");
        const rt::SoundRef v = rt::audio_play_sound(chime, 100, false);
        const auto* s = rt::find<settings>();
        rt::audio_sound_gain(v, s ? s->volume_sound : 0, 0);
      }
      ball_scale = 1.4;
      image_alpha -= 0.07;
      if (image_alpha <= 0) {
        rt::instance_destroy(this);
        return;
      }
    }
    // Once the run is over, a ball still on its way is dropped without credit.
    if (m.status_gameplay == status_over) {
      rt::instance_destroy(this);
      return;
    }
  }

  // Particles.
  if (auto* fx = effects.get()) {
    if (hoverball == 1) {
      fx->emit_dust(x, y, 15);
      fx->emit_dust(x, y, 15);
    } else if (is_reward == 1) {
      fx->emit_dust(x, y, 15);
    }
    // pick_up sets this flag earlier in the same step, so the burst appears where the piece was
    // touched. Clearing it keeps it to one burst.
    if (particle_explosion == 1) {
      fx->emit_burst(x, y, 50);
      particle_explosion = 0;
    }
  }

  // Removal.
  if (x > global.gui_w + 200) {
    rt::instance_destroy(this);
    return;
  }
  const auto* gm = rt::find<game_main>();
  const auto* a = rt::find<astronaut>();
  // Outside a pause and outside a building, the pieces of a running game go when the astronaut is
  // dead. This includes balls still in flight.
  if (!pause_active_now() && gm && gm->status_gameplay == status_running &&
      gm->building_inside_id == 0 && a && a->astro_alive == 0)
    rt::instance_destroy(this);
}

void junk::on_step() {
  if (junk_sprite_set == 0) {
    kind_setup();
    // Called after kind_setup, so the swarm sees the piece with its kind already settled.
    if (!is_destroyed()) hooks::swarm_junk_first_frame(*this);
  }
  if (pause_active_now()) {
    // In a pause the piece reads and credits the HUD's copy, which transfer_pause hands back to
    // the controller.
    if (auto* hud = rt::find<gui_draw>()) {
      master_instance = hud->id();
      step_with(*hud);
    }
  } else if (auto* gm = rt::find<game_main>()) {
    master_instance = gm->id();
    step_with(*gm);
  }
}

// The shine steps through frames 0 to 9, two game frames apart, then rests on frame 0 for 3 to 8
// seconds. For other kinds the alarm runs out here and is not set again.
void junk::on_alarm(int n) {
  if (n == junk_alarm_shine && junk_type == 0) {
    if (gem_shine_index < 9) {
      gem_shine_index += 1;
      alarm[junk_alarm_shine] = 2;
    } else {
      gem_shine_index = 0;
      alarm[junk_alarm_shine] = rt::irandom_range(3 * rt::kRoomSpeed, 8 * rt::kRoomSpeed);
    }
  }
  if (n == junk_alarm_artifact) {
    if (auto* ring = rt::instance_create<junk_ring>(x, y)) ring->depth = -100000;
    rt::instance_destroy(this);
  }
}

// An artifact piece that leaves uncollected frees artifact_active; a collected one had it cleared
// in pick_up.
void junk::on_destroy() {
  if (is_artifact == 1 && taken == 0) {
    if (auto* gm = rt::find<game_main>()) gm->artifact_active = 0;
  }
  if (auto* fx = effects.get()) rt::instance_destroy(fx);
  if (taken == 0) hooks::swarm_junk_gone(swarm_junk, false);
}

void junk::on_draw() {
  static const int ball = rt::sprite_id("spr_hoverball");
  if (hoverball != 1) {
    const bool fading = alpha_transform == 1;
    const int item = fading || sprite_index != ball ? sprite_index : ball;
    rt::draw_sprite_ext(item, image_index, x, y, image_xscale, image_yscale, image_angle,
                        fading ? static_cast<int>(junk_color) : rt::c_white, image_alpha);
    if (junk_type == 0 && is_artifact == 0 && sprite_index != ball) {
      const int p = static_cast<int>(gem_planet);
      const int shine = is_gem == 1 ? (p == 3 ? 185 : p == 2 ? 183 : 181) : 181;
      rt::draw_sprite_ext(spr_num(shine), gem_shine_index, x, y, image_xscale, image_yscale,
                          image_angle, rt::c_white, image_alpha);
    }
    // Cross-fade: with the piece at alpha 0.3 the ball is drawn over it at 0.7, in the piece's own
    // tint.
    if (fading)
      rt::draw_sprite_ext(ball, image_index, x, y, 1, 1, 0, static_cast<int>(junk_color),
                          1 - image_alpha);
    return;
  }
  rt::draw_sprite_ext(ball, 0, x, y, ball_scale, ball_scale, 0, static_cast<int>(junk_color),
                      image_alpha);
}

// ---- particles ---------------------------------------------------------------------------------

void junk_particles::emit_dust(double cx, double cy, int count) {
  for (int i = 0; i < count; ++i) {
    const double dir = rt::random(360), sp = rt::random_range(0.8, 1.0);
    const int life = rt::irandom_range(5, 15);
    parts.push_back({cx + rt::random_range(-15, 15), cy + rt::random_range(-15, 15),
                     rt::lengthdir_x(sp, dir), rt::lengthdir_y(sp, dir), 0.02, 1, 1.0 / life, 0,
                     life, 0});
  }
}

void junk_particles::emit_burst(double cx, double cy, int count) {
  static const int spr = rt::sprite_number(spr_particle);
  // At least 1, so that irandom below never gets a negative bound.
  const int frames = std::max(1, rt::sprite_get_number(spr));
  for (int i = 0; i < count; ++i) {
    const double dir = rt::random(360), sp = rt::random_range(3, 5);
    const int life = rt::irandom_range(20, 30);
    parts.push_back({cx + rt::random_range(-25, 25), cy + rt::random_range(-25, 25),
                     rt::lengthdir_x(sp, dir), rt::lengthdir_y(sp, dir), 0, 1, 1.0 / life,
                     static_cast<double>(rt::irandom(frames - 1)), life, 0});
  }
}

// Survivors are moved to the front in place, in their old order. keep never overtakes the particle
// being read, so nothing unread is overwritten.
void junk_particles::on_step() {
  size_t keep = 0;
  for (auto& p : parts) {
    p.x += p.hs;
    p.vs += p.grav;
    p.y += p.vs;
    p.alpha -= p.alpha_step;
    if (++p.age < p.life) parts[keep++] = p;
  }
  parts.resize(keep);
}

void junk_particles::on_draw() {
  static const int spr = rt::sprite_number(spr_particle);
  for (const auto& p : parts)
    rt::draw_sprite_ext(spr, p.frame, p.x, p.y, 1, 1, 0, static_cast<int>(color), std::max(0.0, p.alpha));
}

// ---- the ring ----------------------------------------------------------------------------------

void junk_ring::on_create() { depth = -100000; }
// Lasts 17 frames from the default alpha of 1.
void junk_ring::on_step() {
  radius += 3;
  ring_alpha -= 0.06;
  if (ring_alpha <= 0) rt::instance_destroy(this);
}
void junk_ring::on_draw() {
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(ring_alpha);
  // Three outlines one pixel apart make a thicker line. The alpha is put back afterwards because
  // it is shared drawing state.
  for (int w = 0; w < 3; ++w) rt::draw_circle(x, y, radius + w, true);
  rt::draw_set_alpha(1);
}

// ---- the banner --------------------------------------------------------------------------------


void new_artifact::on_create() {
  string_pos_x_base = global.gui_w + 150;
  string_pos_x = string_pos_x_base;
  alarm[artifact_alarm_step] = 1;
}

// Timeline of the banner: one frame after creation it slides in and stays, 5 seconds later it
// slides out, 3 seconds later it goes idle, and after 3 more it is destroyed.
void new_artifact::on_alarm(int n) {
  if (n != artifact_alarm_step) return;
  if (animation_step == 0) {
    animation_step = 1;
    alarm[artifact_alarm_step] = 5 * rt::kRoomSpeed;
  } else if (animation_step == 1) {
    animation_step = 2;
    // The slide out reuses the same clock, so it has to start from zero again.
    tween_time = 0;
    alarm[artifact_alarm_step] = 3 * rt::kRoomSpeed;
  } else if (animation_step == 2) {
    animation_step = 3;
    alarm[artifact_alarm_step] = 3 * rt::kRoomSpeed;
  } else {
    rt::instance_destroy(this);
  }
}

void new_artifact::on_step() {
  if (animation_step == 1 || animation_step == 2) {
    if (tween_time < tween_time_max) tween_time += 1;
    const double k = tween_2(tween_time, 0, 1, tween_time_max);
    // With a gui_w of 960 the text starts at 1110, comes in to 810 and goes back out.
    string_pos_x = animation_step == 1 ? string_pos_x_base - tween_distance * k
                                       : string_pos_x_base - tween_distance + tween_distance * k;
  }
}

void new_artifact::on_draw() {
  static const int font = rt::font_id("font_arial_12B");
  const auto* s = rt::find<settings>();
  const int p = static_cast<int>(artifact_id);
  // Shows the stored count plus one: 3 stored pieces read "4 / 10". Without settings, or with an
  // artifact_id outside 1 to 3, it reads "1 / 10".
  const double n = (s && p >= 1 && p <= 3 ? s->artifact_parts[p] : 0) + 1;
  const double top = rt::view().y + 60;
  const int col = planet_title_color();
  rt::draw_set_font(font);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(string_pos_x, top, s ? s->lang_text_line[7][7] : "", col, 1);
  rt::draw_text_color(string_pos_x, top + 25,
                      std::to_string(static_cast<long long>(n)) + " / 10", col, 1);
  rt::draw_set_halign(rt::fa_left);
}

}  // namespace game
