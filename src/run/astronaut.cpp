/*
 * Turns keyboard, mouse, pad or touch input into the figure's thrust, facing and pose, and keeps
 * the hit rules that cost hearts. Each step on_step handles death and tumble first, then lift and
 * boost energy, then input, so a press changes the lift from the next step on. The input methods
 * share tap_location but hold a boost flag per device, and call astronaut_boost when that flag
 * changes; the release methods run after them and clear it. The health functions work on a
 * RunValues holder, and on_step starts the death once game_main's health_left is used up.
 */
#include "run/astronaut.h"

#include <cmath>

#include "frame/asset_numbers.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "run/astro_draw.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/run_end.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(astronaut);

namespace {

constexpr double kNone = -1;  // no pad button held

// An unbound button is negative, so the range test comes first and the pad is not asked for it.
bool pad_pressed(double b) { return b >= 0 && rt::gamepad_button_check_pressed(0, static_cast<int>(b)); }
bool pad_released(double b) { return b >= 0 && rt::gamepad_button_check_released(0, static_cast<int>(b)); }
// The bound keys are characters: the physical key that types each on the player's layout.
bool key_pressed(double k) { return bound_key_pressed(k); }
bool key_released(double k) { return bound_key_released(k); }
bool key_held(double k) { return bound_key_held(k); }
int mouse_button_of(double device) { return device == 0 ? rt::mb_left : rt::mb_right; }

}  // namespace


void astronaut::on_create() {
  auto& g = global;
  depth = -1;  // in front of the habitats (depth 0) as he flies past them
  x = g.gui_w / 2;
  if (auto* gm = rt::find<game_main>()) y = gm->floor_pos;
  image_index = 0;
  image_speed = 0;
  image_xscale = 1;
  image_yscale = 1;
  image_angle = 0;
  visible = true;
  sprite_index = astro_sprite_get(0);
  body_details_sprite = astro_sprite_get(1);
  y_prev = y;
  // astronaut_init sets this capacity, so it has to run before creation for the store to start at
  // the right size.
  boost_avail = g.boost_avail_max;
  // Without a settings object the header's defaults stay. Mouse steering does not use these
  // copies: pointer_location reads settings at each call.
  if (auto* s = rt::find<settings>()) {
    tap_goleft = s->tap_goleft;
    tap_goright = s->tap_goright;
    keyb_goleft = s->keyb_goleft;
    keyb_goright = s->keyb_goright;
    gpad_btn_goleft = s->gpad_btn_goleft;
    gpad_btn_goright = s->gpad_btn_goright;
    gpad_btn_boost1 = s->gpad_btn_boost1;
    gpad_btn_boost2 = s->gpad_btn_boost2;
  }
  // If exit_boost takes control away within these 15 steps, this alarm gives it back.
  alarm[astro_alarm_control] = 15;
}

// ---- thrust ---------------------------------------------------------------------------------

void astronaut::astronaut_boost(int on) {
  // An exhausted jetpack still gets boost_on and the boost pose, so sideways thrust goes on; just
  // the blast is withheld here, and on_step refuses the lift.
  auto* gm = rt::find<game_main>();
  if (on) {
    if (visible && astro_alive == 1) {
      boost_on = 1;
      jetpack = 1;
      image_index = 1;
      if (boost_disabled == 0) vert_speed = boost_blast;
      if (gm && gm->status_gameplay == status_running &&
          rt::audio_is_paused(static_cast<rt::SoundRef>(gm->air_sound)))
        rt::audio_resume_sound(static_cast<rt::SoundRef>(gm->air_sound));
      // A release less than 10 steps ago left this alarm running; uncancelled, it could replace
      // the boost pose in the middle of the new thrust.
      alarm[astro_alarm_boost_face] = -1;
    }
    return;
  }
  if (visible && astro_alive == 1 && gm && gm->health_left > 0) {
    boost_on = 0;
    jetpack = 0;
    alarm[astro_alarm_boost_face] = 10;
    if (!rt::audio_is_paused(static_cast<rt::SoundRef>(gm->air_sound)))
      rt::audio_pause_sound(static_cast<rt::SoundRef>(gm->air_sound));
  }
}

// Sets the sideways gain that the thrust methods use, so it must run before them. Up to a speed of
// 3 the gain is 0.2, above it 0.01: from rest he reaches 3 in about 15 steps, then creeps towards
// 5. Pushing against the motion keeps 0.2, so -4 with location 2 becomes -3.8.
void astronaut::speed_quot_calc(double location) {
  boost_horz_quot = std::fabs(horz_speed) > boost_horz_max_barrier ? boost_horz_quot_2 : boost_horz_quot_1;
  // Facing counts as well as location, because the pad can boost while tap_location is back at 0.
  if (horz_speed < 0 && (location == 2 || image_xscale == 1))
    boost_horz_quot = boost_horz_quot_1;
  else if (horz_speed > 0 && (location == 1 || image_xscale == -1))
    boost_horz_quot = boost_horz_quot_1;
}

void astronaut::forward_thrust(bool turn) {
  if (horz_speed < boost_horz_max) horz_speed += boost_horz_quot;
  // In a storm this perk adds a second push: below 5 the speed grows twice a step, and from 5 on
  // this push alone carries it to the raised limit.
  if (storm_trapped == 1 && global.perk_stormnav == 1 &&
      horz_speed < boost_horz_max + global.perk_stormnav_horz_add)
    horz_speed += boost_horz_quot;
  if (turn) image_xscale = 1;
}

void astronaut::backward_thrust(bool turn) {
  if (horz_speed > -boost_horz_max) horz_speed -= boost_horz_quot;
  if (turn) image_xscale = -1;
}

void astronaut::astro_boost_horz(double active) {
  if (active != 1) return;
  if (tap_location == 2)
    forward_thrust(true);
  else if (tap_location == 1)
    backward_thrust(true);
}

// The right half, centre line included, gives tap_goleft, by default 1 and so backward thrust. The
// result is 0, no steering, when he is hidden, dead or out of hearts.
double astronaut::tap_location_read() const {
  auto* gm = rt::find<game_main>();
  if (!visible || astro_alive != 1 || !gm || gm->health_left <= 0) return 0;
  const int dev = tap_device_prime < 0 ? 0 : static_cast<int>(tap_device_prime);
  return rt::device_mouse_x_to_gui(dev) >= global.gui_w / 2 ? tap_goleft : tap_goright;
}

// The _prev flags are left alone on purpose of the edge test: the next input step sees the cleared
// flag as a change and switches the jetpack off through astronaut_boost.
void astronaut::force_boost_off_self() {
  keyb_key_prime = 0;
  keyb_boost = 0;
  tap_location = 0;
  tap_device_prime = -1;
  gpad_boost_prime = kNone;
  tab_boost = 0;
  gpad_boost = 0;
}

// Unlike force_boost_off_self alone, this stops the jetpack and changes the pose at once. With no
// hearts or no game_main it does nothing.
void astronaut::tap_release_self() {
  auto* gm = rt::find<game_main>();
  const double hearts = gm ? gm->health_left : 0;
  if (hearts <= 0) return;
  force_boost_off_self();
  boost_on = 0;
  jetpack = 0;
  image_index = 2;
}

void astronaut::exit_boost(double px, double py, double boost) {
  visible = true;
  x = px;
  y = py;
  image_xscale = 1;
  image_index = 1;
  control_active = 0;
  // Unless boost_on is set, on_step wears this speed down by 0.5 a step, so a boost of 10 fades in
  // 20 steps.
  vert_speed = boost;
}

void force_boost_off() {
  for (auto* a : rt::all<astronaut>()) a->force_boost_off_self();
}
void tap_release() {
  for (auto* a : rt::all<astronaut>()) a->tap_release_self();
}
RT_BIND_HOOK(hooks::release_taps, tap_release);
void astronaut_exit_boost(double x, double y, double boost) {
  for (auto* a : rt::all<astronaut>()) a->exit_boost(x, y, boost);
}

// ---- the step -------------------------------------------------------------------------------

bool astronaut::may_steer_desktop(const game_main& gm) const {
  return visible && astro_alive == 1 && gm.health_left > 0;
}

void astronaut::on_step() {
  x = std::floor(x);
  y = std::floor(y);
  auto* gm = rt::find<game_main>();
  if (!gm) return;
  auto& g = global;

  // Death, then one tumble step when due.
  if (astro_alive == 1 && gm->health_left <= 0) death_begin(*gm);
  // death_begin raises movement_pause, so the tumble waits until the unpause alarm clears it, or
  // until death_dialog sets tutorial_bouncing, which allows the tumble during the pause.
  if ((astro_alive == 0 && gm->movement_pause == 0) || tutorial_bouncing == 1) tumble_step();

  // Vertical thrust and energy.
  if (visible) {
    // Lift grows by 0.5 a step, so a blast of 7 reaches 12 in 10 steps. Energy falls by 0.5 a
    // step: 200 lasts 400 steps, and the next one goes below zero and blocks the jetpack.
    if (boost_on == 1 && boost_disabled == 0) {
      if (vert_speed < boost_max) vert_speed += boost_quot;
      boost_avail -= boost_loss_quot;
      if (boost_avail < 0) {
        boost_avail = 0;
        boost_disabled = 1;
      }
    } else {
      if (vert_speed > 0) vert_speed -= boost_quot;
      if (vert_speed < 0) vert_speed = 0;
      if (boost_disabled == 0) boost_avail += boost_gain_quot;
      if (boost_avail > g.boost_avail_max) boost_avail = g.boost_avail_max;
    }
  }
  // The floor recharges, and only the floor lifts an exhausted jetpack's block.
  if (y == gm->floor_pos && boost_avail < g.boost_avail_max) {
    // Adds 0.2 * 5 = 1 a step, on top of the ordinary gain. The equality test relies on floor_pos
    // being whole, since y was floored above. A blocked jetpack regains nothing in the air, so its
    // store is still below the maximum when he lands and the block is lifted.
    boost_avail += boost_gain_quot * boost_gain_floor;
    boost_disabled = 0;
    if (boost_avail > g.boost_avail_max) boost_avail = g.boost_avail_max;
  }

  // The exhaust tick starts on the jetpack's rising edge.
  if (jetpack == 1 && jetpack_prev != 1) alarm[astro_alarm_exhaust] = 1;
  jetpack_prev = jetpack;

  if (gm->health_left <= 0) {
    astro_alive = 0;
    gm->status_gameplay = status_over;
    gm->status_escape = escape_died;
  }

  // Shield sounds.
  if (astro_alive == 1 && g.perk_shield == 1 && gm->perk_shield_life != shield_life_prev) {
    // Just the two ends sound: a fall from 2 to 1 is silent, 1 to 0 plays the down sound, and 0 to
    // any charge plays the up sound.
    if (gm->perk_shield_life == 0)
      sound_play(rt::sound_number(snd_shield_down), 1);
    else if (shield_life_prev == 0)
      sound_play(rt::sound_number(snd_shield_up), 1);
  }
  // Stored even when the sounds are skipped, so a change made meanwhile is not announced late.
  shield_life_prev = gm->perk_shield_life;

  if (control_active != 1) return;
  if (g.os_config == 2) {
    input_touch(*gm);
    release_touch();
  } else {
    if (g.gamepad_active == 1) input_gamepad(*gm);
    input_keyboard(*gm);
    input_mouse(*gm);
    // A flag cleared by these releases differs from its _prev copy at the next step's input, and
    // that is when the jetpack goes off.
    release_keyboard();
    release_gamepad();
    release_mouse();
  }
}

// ---- input ----------------------------------------------------------------------------------

void astronaut::input_keyboard(game_main& gm) {
  const bool may = may_steer_desktop(gm);
  if (may) {
    if (key_pressed(keyb_goleft)) {
      keyb_key_prime = keyb_goleft;
      tap_location = 2;
    } else if (key_pressed(keyb_goright)) {
      keyb_key_prime = keyb_goright;
      tap_location = 1;
    }
  }
  if (keyb_key_prime != 0) keyb_boost = 1;
  speed_quot_calc(tap_location);
  if (may) astro_boost_horz(keyb_boost);
  // Passing on changes alone matters: a call on every step would put vert_speed back to the blast
  // value each time.
  if (keyb_boost != keyb_boost_prev) astronaut_boost(static_cast<int>(keyb_boost));
  keyb_boost_prev = keyb_boost;
}

void astronaut::release_keyboard() {
  if (keyb_boost != 1 || !key_released(keyb_key_prime)) return;
  // If the opposite key is still down it takes over and keyb_boost stays 1, so the jetpack runs on
  // without a new blast. Hold left, add right, let go of right, and he steers left again.
  if (keyb_key_prime == keyb_goright && key_held(keyb_goleft)) {
    keyb_key_prime = keyb_goleft;
    tap_location = 2;
  } else if (keyb_key_prime == keyb_goleft && key_held(keyb_goright)) {
    keyb_key_prime = keyb_goright;
    tap_location = 1;
  } else {
    keyb_key_prime = 0;
    keyb_boost = 0;
    tap_location = 0;
    return;
  }
  speed_quot_calc(tap_location);
  astro_boost_horz(keyb_boost);
}

void astronaut::input_mouse(game_main& gm) {
  const bool may = may_steer_desktop(gm);
  if (may) {
    if (rt::mouse_check_button_pressed(rt::mb_left))
      tap_device_prime = 0;
    else if (rt::mouse_check_button_pressed(rt::mb_right))
      tap_device_prime = 1;
  }
  // Worked out again on each step while a button is held, so the mouse overrides a direction the
  // pad or keyboard set earlier in the step.
  if (tap_device_prime >= 0) {
    tab_boost = 1;
    tap_location = pointer_location();
  }
  speed_quot_calc(tap_location);
  if (may) astro_boost_horz(tab_boost);
  if (tab_boost != tap_boost_prev) astronaut_boost(static_cast<int>(tab_boost));
  tap_boost_prev = tab_boost;
}

void astronaut::release_mouse() {
  if (tab_boost != 1 || tap_device_prime < 0) return;
  if (!rt::mouse_check_button_released(mouse_button_of(tap_device_prime))) return;
  const double other = tap_device_prime == 0 ? 1 : 0;
  steer_handover(other, rt::mouse_check_button(mouse_button_of(other)));
}

double astronaut::pointer_location() const {
  // On touch the screen half decides; with a mouse the button does, and the left one gives
  // tap_goright. Without settings the steering stays as it was.
  if (global.os_config == platform_touch) return tap_location_read();
  const auto* s = rt::find<settings>();
  if (!s) return tap_location;
  return tap_device_prime == 0 ? s->tap_goright : s->tap_goleft;
}

void astronaut::steer_handover(double other, bool other_down) {
  if (!other_down) {
    tap_device_prime = -1;
    tab_boost = 0;
    tap_location = 0;
    return;
  }
  // tab_boost stays 1, so changing pointers causes neither a jetpack stop nor another blast.
  tap_device_prime = other;
  tap_location = pointer_location();
  speed_quot_calc(tap_location);
  astro_boost_horz(tab_boost);
}

void astronaut::input_touch(game_main& gm) {
  if (gm.status_gameplay == status_running) {
    const double before = tap_device_prime;
    if (rt::device_mouse_check_button_pressed(0, rt::mb_left) && tap_device_prime != 0)
      tap_device_prime = 0;
    else if (rt::device_mouse_check_button_pressed(1, rt::mb_left) && tap_device_prime != 1)
      tap_device_prime = 1;
    // The side is read when a touch point takes over, so sliding a held finger across the middle
    // does not turn him.
    if (tap_device_prime != before && tap_device_prime >= 0) {
      tab_boost = 1;
      tap_location = tap_location_read();
    }
    speed_quot_calc(tap_location);
    astro_boost_horz(tab_boost);
  }
  // Stands outside the status test so that a release still reaches astronaut_boost when the run is
  // no longer running.
  if (tab_boost != tap_boost_prev) astronaut_boost(static_cast<int>(tab_boost));
  tap_boost_prev = tab_boost;
}

void astronaut::release_touch() {
  if (tab_boost != 1 || tap_device_prime < 0) return;
  const int dev = static_cast<int>(tap_device_prime);
  if (!rt::device_mouse_check_button_released(dev, rt::mb_left)) return;
  const int other = dev == 0 ? 1 : 0;
  steer_handover(other, rt::device_mouse_check_button(other, rt::mb_left));
}

void astronaut::input_gamepad(game_main& gm) {
  const bool may = may_steer_desktop(gm);
  // On the pad, direction and thrust are separate: the direction buttons turn him, and a boost
  // button pushes whichever way he faces, even after the direction is released.
  if (may) {
    if (pad_pressed(gpad_btn_goleft)) {
      gpad_direction_prime = gpad_btn_goleft;
      tap_location = 2;
    } else if (pad_pressed(gpad_btn_goright)) {
      gpad_direction_prime = gpad_btn_goright;
      tap_location = 1;
    }
  }
  if (gpad_direction_prime != kNone) gpad_direction = 1;
  if (pad_pressed(gpad_btn_boost1)) {
    gpad_boost_prime = gpad_btn_boost1;
    gpad_boost = 1;
  } else if (pad_pressed(gpad_btn_boost2)) {
    gpad_boost_prime = gpad_btn_boost2;
    gpad_boost = 1;
  }
  speed_quot_calc(tap_location);
  if (may && gpad_direction == 1) {
    if (tap_location == 2) image_xscale = 1;
    if (tap_location == 1) image_xscale = -1;
  }
  if (gpad_boost == 1) {
    if (image_xscale == 1)
      forward_thrust(false);
    else
      backward_thrust(false);
  }
  if (gpad_boost != gpad_boost_prev) astronaut_boost(static_cast<int>(gpad_boost));
  gpad_boost_prev = gpad_boost;
}

void astronaut::release_gamepad() {
  if (gpad_direction_prime != kNone && pad_released(gpad_direction_prime)) {
    gpad_direction_prime = kNone;
    gpad_direction = 0;
    tap_location = 0;
  }
  // There is no handover as on the keyboard: letting go of the boost button pressed last ends the
  // boost.
  if (gpad_boost_prime != kNone && pad_released(gpad_boost_prime)) {
    gpad_boost_prime = kNone;
    gpad_boost = 0;
  }
}

// ---- death ----------------------------------------------------------------------------------

void astronaut::death_begin(game_main& gm) {
  astro_alive = 0;
  rt::View& v = rt::view();
  // Moves the scroll offset into y so he keeps his place on screen: with v.y -120 and y -40, y
  // becomes 80. The tumble's borders assume an unscrolled view.
  if (v.y < 0) {
    y += -v.y;
    v.y = 0;
  }
  gm.health_screen_fill = 1;
  gm.movement_pause = 1;
  rt::audio_pause_sound(static_cast<rt::SoundRef>(gm.air_sound));
  rt::audio_pause_sound(static_cast<rt::SoundRef>(gm.radiation_sound));
  auto* s = rt::find<settings>();
  if (s) rt::audio_sound_gain(static_cast<rt::SoundRef>(s->music_world), 0, 0);
  const double deaths = s ? s->death_count : 0;
  const double failed = s ? s->tutorial_fail : 1;
  // In the dialog cases game_over is not called here and the pause stays on. Missing settings
  // count as failed 1, the plain game over.
  if (deaths == 5) {
    alarm[astro_alarm_death_dialog] = rt::kRoomSpeed;
  } else if (failed == 1) {
    alarm[astro_alarm_unpause] = rt::kRoomSpeed;
    game_over(0);
  } else {
    alarm[astro_alarm_death_dialog] = rt::kRoomSpeed;
  }
}

void astronaut::death_dialog() {
  auto* s = rt::find<settings>();
  const double deaths = s ? s->death_count : 0;
  const double failed = s ? s->tutorial_fail : 1;
  int group = 0;
  if (deaths == 5)
    group = 9;
  else if (failed == 0)
    group = 4;
  if (group == 0) return;
  tutorial_bouncing = 1;
  hooks::dialog_bar(group, 2 * rt::kRoomSpeed);
}

void astronaut::tumble_step() {
  auto& g = global;
  // The tumble carries on the way he was flying. Positive horz_speed is leftward, hence the
  // reversed sign; this must be read before horz_speed is zeroed below.
  if (death_xstart == 0) {
    death_hdir = horz_speed < 0 ? 1 : -1;
    death_vdir = vert_speed > 0 ? -1 : 1;
  }
  // Picks a random angle inside the quadrant of the two directions. Up is a positive sine because
  // y is start minus distance times sine; 361 to 450 is the same as 1 to 90.
  if (death_angle_reset == 1) {
    const bool left = death_hdir < 0, up = death_vdir < 0;
    if (left && up)
      death_angle = rt::irandom_range(90, 179);
    else if (left)
      death_angle = rt::irandom_range(181, 270);
    else if (up)
      death_angle = rt::irandom_range(361, 450);
    else
      death_angle = rt::irandom_range(270, 359);
    death_xstart = x;
    death_ystart = y;
    death_dist = 0;
    death_angle_reset = 0;
  }
  horz_speed = 0;
  const double a = death_angle * M_PI / 180.0;
  // Computed from the start point and the whole distance, not from the last position, so the
  // flooring in on_step does not build up an error.
  x = death_xstart + death_dist * std::cos(a);
  y = death_ystart - death_dist * std::sin(a);
  // The direction test keeps a bounce from repeating while he is still beyond the border. The next
  // step then starts a new line from where he is.
  if (x < 50 && death_hdir < 0) {
    death_hdir = 1;
    death_angle_reset = 1;
  } else if (x > g.gui_w - 50 && death_hdir > 0) {
    death_hdir = -1;
    death_angle_reset = 1;
  }
  if (y < 80 && death_vdir < 0) {
    death_vdir = 1;
    death_angle_reset = 1;
  } else if (y > g.gui_h - 5 && death_vdir > 0) {
    death_vdir = -1;
    death_angle_reset = 1;
  }
  image_angle += death_hdir < 0 ? 1 : -1;
  if (image_angle > 359) image_angle = 0;
  if (image_angle < 0) image_angle = 359;
  death_dist += death_speed;
}

void astronaut::on_alarm(int n) {
  switch (n) {
    case astro_alarm_exhaust:
      exhaust_tick();
      break;
    case astro_alarm_unpause:
      if (auto* gm = rt::find<game_main>()) gm->movement_pause = 0;
      break;
    case astro_alarm_death_dialog:
      death_dialog();
      break;
    case astro_alarm_boost_face:
      // Checked again because he may have been hidden or killed in the 10 steps since the release.
      if (visible && astro_alive == 1 && tab_boost == 0) image_index = 2;
      break;
    case astro_alarm_control:
      control_active = 1;
      break;
    default:
      break;
  }
}

// ---- the run controller's set-up and the hit rules ------------------------------------------

void astronaut_init(game_main& gm) {
  auto& g = global;
  auto* s = rt::find<settings>();
  // Without settings nothing counts as owned. Either upgrade of a pair is enough and they do not
  // add up: air 125 instead of 100, boost 250 instead of 200.
  auto owned = [s](int id) { return s && s->upgrade_purchased[id] == 1; };
  g.air_avail_max = (owned(1) || owned(7)) ? 125 : 100;
  gm.air_avail = g.air_avail_max;
  gm.air_loss_quot = gm.bal_air_loss_quot;
  g.boost_avail_max = (owned(3) || owned(9)) ? std::floor(200 + 200 * 0.25) : 200;
  gm.astronaut_max_top = 30;
  gm.astronaut_screen_buffer = 150;
  gm.astronaut_screen_reset_buffer = g.gui_h / 2;
  gm.astronaut_y_limit = -50;
}

void astronaut_init() {
  if (auto* gm = rt::find<game_main>()) astronaut_init(*gm);
}

namespace {

// The red flash: the holder's alarm 7 ends it.
void red_flash(RunValues& h, rt::Instance& holder) {
  h.health_screen_fill = 1;
  // Another hit within these 5 steps starts the countdown afresh.
  holder.alarm[kAlarmRedFlash] = 5;
}

void multiplier_reset_on(RunValues& h) {
  // A charged shield protects the multiplier, so callers that break the shield must zero its life
  // before calling this.
  if (global.perk_shield == 1 && h.perk_shield_life > 0) return;
  h.multiplier_precount = 1;
  h.multiplier_value = 1;
}

void geiger(const RunValues& h, bool on) {
  const auto snd = static_cast<rt::SoundRef>(h.radiation_sound);
  if (on) {
    rt::audio_resume_sound(snd);
    const auto* s = rt::find<settings>();
    rt::audio_sound_gain(snd, (s ? s->volume_sound : 0) * h.radiation_sound_gain_max, 0);
  } else {
    rt::audio_pause_sound(snd);
  }
}

void health_ctrl_on(RunValues& h, rt::Instance& holder, int check) {
  auto& g = global;
  // A heart goes after health_counter_base hit frames in a row, since one clear frame refills the
  // counter. With a base of 30, 29 hits and a clear frame cost nothing. A check of 0 just refills
  // it.
  if (check == 0) {
    h.health_counter = g.health_counter_base;
  } else if (h.health_left > 0) {
    const bool hit = h.health_hit == 1;
    // A charged shield takes the hits in place of the counter, and a clear frame refills it. Once
    // at 0 it no longer enters this branch, so it is not refilled here.
    if (g.perk_shield == 1 && h.perk_shield_life > 0) {
      if (hit) {
        h.perk_shield_life -= 1;
        geiger(h, true);
      } else {
        h.perk_shield_life = g.perk_shield_life_base;
        geiger(h, false);
      }
      if (h.perk_shield_life == 0) {
        multiplier_reset_on(h);
        red_flash(h, holder);
        h.perk_shield_off_count = 0;
      }
    } else if (hit) {
      h.health_counter -= 1;
      if (g.perk_shield == 1) h.perk_shield_off_count = 0;
      geiger(h, true);
    } else {
      h.health_counter = g.health_counter_base;
      geiger(h, false);
    }
    if (h.health_counter <= 0) {
      red_flash(h, holder);
      h.health_slap_play = 1;
      h.health_left -= 1;
      h.health_counter = g.health_counter_base;
      multiplier_reset_on(h);
    }
    // The hit mark lasts for one check and has to be set again for each further hit frame.
    h.health_hit = 0;
  }
  if (h.health_slap_play == 1) {
    static const int slap = rt::sound_id("sound_slap");
    const rt::SoundRef v = rt::audio_play_sound(slap, 1, false);
    const auto* s = rt::find<settings>();
    rt::audio_sound_gain(v, s ? s->volume_sound : 0, 0);
    h.health_slap_play = 0;
  }
}

}  // namespace

// The holder is passed twice, as the hit values and as the instance whose alarm ends the flash.
void health_ctrl(game_main& holder, int check) { health_ctrl_on(holder, holder, check); }
void health_ctrl(gui_draw& holder, int check) { health_ctrl_on(holder, holder, check); }
void multiplier_reset(game_main& holder) { multiplier_reset_on(holder); }
void multiplier_reset(gui_draw& holder) { multiplier_reset_on(holder); }

void astronaut_direct_hit() {
  game_sleep(50);
  auto* gm = rt::find<game_main>();
  if (!gm) return;
  if (global.perk_shield == 1 && gm->perk_shield_life > 0) {
    // The whole shield goes, whatever charge it had, and it is zeroed before multiplier_reset,
    // which would otherwise return early.
    gm->perk_shield_life = 0;
    gm->perk_shield_off_count = 0;
  } else if (gm->health_left > 0) {
    // The heart itself is taken by the next health_ctrl check. Both values are needed: without
    // health_hit that check would see a clear frame and refill the counter.
    gm->health_hit = 1;
    gm->health_counter = 0;
  }
  multiplier_reset(*gm);
  red_flash(*gm, *gm);
}

}  // namespace game
