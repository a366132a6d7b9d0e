/*
 * Runs the wheel window from set-up to payout as a state machine stored in the window's own
 * fields. The timeline shuffles the chips and creates the button; the button and its alarm move
 * marker_status to 1 and 2, and wheel_step carries it on to 3 and 4, reads the sector and sets the
 * payout alarm. wheel_payout then creates the reward burst, which the next step starts. The hooks
 * at the end let other code open, query and close the wheel.
 */
#include "run/wheel.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/pause.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/reward.h"
#include "run/window.h"

namespace game {

RT_REGISTER_OBJECT(button_7);

namespace {

constexpr double kChipRadius = 78;
constexpr double kSpinButtonDy = 400;
constexpr int kPayoutDelay = 30;
constexpr double kTurnFadeMs = 2000;
constexpr double kCloseStep = 0.05;
constexpr int kPadFace1 = 11;

double degrees_to_radians(double d) { return d * M_PI / 180.0; }

// Speeds are whole multiples of the speed step: no drift over sixty frames.
double on_speed_grid(double v, double step) { return std::round(v / step) * step; }

// Input and pointer both wait on this flag, which timeline moment 0 clears and moment 1 sets;
// without settings the wheel stays still.
int ready() {
  const settings* s = rt::find<settings>();
  return s && s->hab_window_ready == 1 ? 1 : 0;
}

// Instance ids are kept in double fields, where zero or a negative value means no instance.
rt::Instance* by_id(double id) {
  return id > 0 ? rt::instance_by_id(static_cast<rt::InstId>(id)) : nullptr;
}

// Exact comparison works here because wheel_step caps the speed with std::min, which returns
// marker_speed_max itself.
bool at_full_speed(const window& w) { return w.marker_speed == w.marker_speed_max; }

void turn_sound_start(window& w) {
  static SoundAsset turn("sound_wheel_turn");
  w.wheel_sound = static_cast<double>(sound_play_loop(turn.get(), 1));
  w.wheel_sound_status = 2;
}

// Fades by 0.05 a step, so a fully opaque window takes 20 steps, and only then tears the wheel
// down and lifts the pause.
void close_step(window& w) {
  w.alpha_all = w.alpha_all - kCloseStep;
  // Repeated subtraction of 0.05 can leave a tiny remainder instead of 0, which would delay the
  // teardown by a step.
  if (w.alpha_all < 1e-9) w.alpha_all = 0;
  w.bg_alpha = std::min(w.bg_alpha, w.alpha_all);
  if (w.alpha_all > 0) return;
  rt::instance_destroy(by_id(w.spin_btn));
  pause(0, pause_wheel);
  rt::instance_destroy(by_id(w.btn_exit));
  // The window goes last because its fields supply the ids of the buttons destroyed above.
  rt::instance_destroy(&w);
}

}  // namespace

// Adds a quarter turn, wraps into 0..359 and divides into 45-degree sectors: angle 0 gives 90 and
// sector 2, angle 300 gives 390, then 30 and sector 0. Rounding comes first because a pointer
// resting a hair below 360 would otherwise truncate to 89 and fall into sector 1.
int wheel_sector_of(double marker_angle) {
  int d = static_cast<int>(std::lround(marker_angle + 90));
  while (d > 359) d -= 360;
  while (d < 0) d += 360;
  return d / 45;
}

// The clamp keeps the index inside reward_array, which holds the shuffled kinds 1..8.
void wheel_set_reward(window& w, int sector) {
  const int s = std::clamp(sector, 0, kRewardKinds - 1);
  const RewardPrize p = reward_prize(static_cast<int>(w.reward_array[s]), 5);
  w.reward_type = p.reward_type;
  w.reward_loop_count = p.reward_loop_count;
  w.reward_value = p.reward_value;
  w.reward_plus = p.reward_plus;
}

void wheel_setup(window& w) {
  for (int i = 0; i < kRewardKinds; ++i) {
    // The extra 22.5 degrees puts each chip in the middle of its sector. Chip 0 lands about 72 px
    // right of the centre and 30 px above it; the sine is subtracted because y grows downward.
    const double a = degrees_to_radians(45.0 * i + 22.5);
    w.wheel_rewards_x[i] = w.centre_x() + kChipRadius * std::cos(a);
    w.wheel_rewards_y[i] = w.centre_y() - kChipRadius * std::sin(a);
  }
  // The pointer at rest, at full speed 12 and a step of 0.2; its status stays as the opener left
  // it (0 from the window's creation).
  w.marker_angle = 0;
  w.marker_speed = 0;
  w.marker_speed_max = 12;
  w.marker_speed_quot = 0.2;
  w.timeline_moment = 0;  // timeline_wheel
}

void timeline_wheel_moment(window& w, int n) {
  settings* s = rt::find<settings>();
  if (n == 0) {
    if (s) s->hab_window_ready = 0;
    w.prop_active_1 = 1;
    w.prop_active_2 = 1;
    // A uniformly random order of the eight kinds.
    std::vector<int> left = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < kRewardKinds; ++i) {
      // The upper bound of irandom is inclusive, hence size - 1. Erasing the drawn kind ensures
      // that each appears exactly once.
      const int k = rt::irandom(static_cast<int>(left.size()) - 1);
      w.reward_array[i] = left[static_cast<size_t>(k)];
      left.erase(left.begin() + k);
    }
  } else if (n == 1) {
    if (auto* b = rt::instance_create_depth<button_7>(w.x, w.y + kSpinButtonDy, w.depth - 1)) {
      b->btn_type = 1;
      w.spin_btn = static_cast<double>(b->id());
    }
    if (s) s->hab_window_ready = 1;
  }
}

void wheel_dress(window& w) {
  static SoundAsset open("sound_wheel_open");
  // wheel_sound_status only moves forward: 1 opening sound played, 2 turning loop, 3 fading, 4
  // stopped. Each sound action tests it, so it happens once.
  if (w.wheel_sound_status == 0) {
    sound_play(open.get(), 1);
    w.wheel_sound_status = 1;
  }
}

// From rest the pointer needs 60 steps to reach 12 and turns 366 degrees; slowing down takes 60
// more and 354 degrees. Together that is two full turns, so the resting angle is a multiple of 12.
void wheel_step(window& w) {
  if (ready() == 1) {
    if (w.marker_status == 1) {
      w.marker_speed = std::min(on_speed_grid(w.marker_speed + w.marker_speed_quot,
                                              w.marker_speed_quot),
                                w.marker_speed_max);
      if (w.wheel_sound_status == 1) turn_sound_start(w);
    } else if (w.marker_status == 2) {
      w.marker_speed =
          std::max(0.0, on_speed_grid(w.marker_speed - w.marker_speed_quot, w.marker_speed_quot));
      if (w.marker_speed <= 0) {
        w.marker_speed = 0;
        w.marker_status = 3;
      }
      if (w.wheel_sound_status == 2) {
        rt::audio_sound_gain(static_cast<rt::SoundRef>(w.wheel_sound), 0, kTurnFadeMs);
        w.wheel_sound_status = 3;
      }
    } else if (w.marker_status == 3) {
      if (w.wheel_sound >= 0) rt::audio_stop_sound(static_cast<rt::SoundRef>(w.wheel_sound));
      w.wheel_sound = -1;
      w.wheel_sound_status = 4;
      // Read one step after the speed reached 0, when the angle has settled. Status 4 follows at
      // once, so the reward is chosen and the payout alarm set only once.
      wheel_set_reward(w, wheel_sector_of(w.marker_angle));
      w.alarm[window_alarm_payout] = kPayoutDelay;
      w.marker_status = 4;
    }
    w.marker_angle -= w.marker_speed;
    // One correction is enough, since the speed is at most 12 degrees a step.
    if (w.marker_angle < 0) w.marker_angle += 360;
  }
  // Set by wheel_payout. Clearing auto_close here also keeps the closing below from running in the
  // step that starts the burst.
  if (w.reward_start == 1) {
    if (rt::Instance* r = by_id(w.reward_inst)) r->alarm[reward_alarm_wave] = 2;  // the burst's
    w.auto_close = 0;
    w.reward_start = 0;
  }
  // Must stay the last statement, because close_step may destroy the window.
  if (w.auto_close == 1) close_step(w);
}

// Lower depth draws in front, so the burst covers the window and its button at depth - 1.
void wheel_payout(window& w) {
  auto* r = rt::instance_create_depth<reward>(w.centre_x(), w.centre_y(), w.depth - 10);
  if (!r) return;
  r->reward_type = w.reward_type;
  r->reward_loop_count = w.reward_loop_count;
  r->reward_value = w.reward_value;
  r->reward_plus = w.reward_plus;
  w.reward_inst = static_cast<double>(r->id());
  w.reward_start = 1;
}

void wheel_draw(const window& w) {
  static SpriteAsset disc("spr_window_3_prop1");
  static SpriteAsset chips("spr_wheel_chip_icons");
  static SpriteAsset pointer("spr_window_3_prop2");
  if (w.prop_active_1 == 1) {
    if (disc.get() >= 0)
      rt::draw_sprite_ext(disc.get(), 0, w.centre_x(), w.centre_y(), 1, 1, 0, rt::c_white,
                          w.alpha_all);
    if (chips.get() >= 0)
      for (int i = 0; i < kRewardKinds; ++i)
        rt::draw_sprite_ext(chips.get(), w.reward_array[i] - 1, w.wheel_rewards_x[i],
                            w.wheel_rewards_y[i], 1, 1, 0, rt::c_white, w.alpha_all);
  }
  if (w.prop_active_2 == 1 && pointer.get() >= 0)
    rt::draw_sprite_ext(pointer.get(), 0, w.centre_x(), w.centre_y(), 1, 1, w.marker_angle,
                        rt::c_white, w.alpha_all);
}

// ---------------------------------------------------------------------------------------------
// The spin/stop button.


namespace {
double language() {
  const settings* s = rt::find<settings>();
  return s ? s->language_id : 0;
}
}  // namespace

void button_7::on_create() {
  static SpriteAsset spin("spr_btn_spin");
  sprite_index = spin.get();
  image_speed = 0;
  image_index = language();
  bounce(*this, 0);
}

void button_7::on_step() {
  static SpriteAsset stop("spr_btn_stop");
  image_index = language();
  window* w = window_of_kind(win_wheel);
  // The single | runs all three input checks on every step, even when the first one already
  // reports a press.
  const bool activated = (check_click(*this) == 1) | (check_interact() == 1) |
                         (check_gpad_interact() == 1);
  if (w && ready() == 1) {
    // Tested before the spin branch, and only at full speed, so the press that starts the wheel
    // cannot also stop it.
    if (activated && btn_type == 2 && at_full_speed(*w)) {
      btn_type = 3;
      // Thirty frames at 12 degrees make one full turn, so a delay of 1..30 gives each resting
      // direction the same chance whichever frame the press falls on.
      alarm[stop_alarm_marker] = rt::irandom_range(1, 30);
    }
    if (activated && btn_type == 1) {
      btn_type = 2;
      sprite_index = stop.get();
      visible = false;
      w->marker_status = 1;
    }
    // The visibility test makes the bounce play once, when the hidden button returns as "stop".
    if (btn_type == 2 && at_full_speed(*w) && !visible) {
      bounce(*this, 0);
      visible = true;
    }
  }
  if (btn_hide == 1) btn_alpha = std::max(0.0, btn_alpha - 0.2);
}

// The button only starts fading here, over five steps of 0.2; it is destroyed when the wheel
// closes.
void button_7::on_alarm(int n) {
  if (n != stop_alarm_marker) return;
  for (window* w : rt::all<window>()) w->marker_status = 2;
  btn_hide = 1;
}

void button_7::on_draw() {
  if (!visible || sprite_index < 0) return;
  const window* w = window_of_kind(win_wheel);
  const double a = btn_alpha * (w ? w->alpha_all : 1);
  rt::draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, 0, rt::c_white,
                      a);
  // The key hints are drawn under the global alpha, which is restored afterwards so that the fade
  // does not carry over into later drawing.
  const double before = rt::draw_get_alpha();
  rt::draw_set_alpha(a);
  const bool pad = global.gamepad_active == 1;
  if (pad) draw_gpad_key(x + 25, y + 32, kPadFace1);
  const std::string key(1, static_cast<char>(static_cast<int>(interact_key_now())));
  tooltip(pad ? x - 25 : x, y + 21, key);
  rt::draw_set_alpha(before);
}

// ---- what the pause and its close button reach of the wheel (frame/hooks.h) ----
RT_BIND_HOOK(hooks::open_wheel, [] {
  if (window* w = rt::instance_create<window>(0, 0)) w->win_id = win_wheel;
});
RT_BIND_HOOK(hooks::wheel_busy, [] {
  const window* w = window_of_kind(win_wheel);
  return w && w->marker_status != 0;
});
RT_BIND_HOOK(hooks::close_wheel, [] {
  window* w = window_of_kind(win_wheel);
  // The button's id has to be read before the window is destroyed. Unlike close_step, this path
  // does not lift the pause itself.
  const double spin = w ? w->spin_btn : 0;
  if (spin > 0) rt::instance_destroy(rt::instance_by_id(static_cast<rt::InstId>(spin)));
  rt::instance_destroy(w);
});
// An empty result means there is no wheel, as distinct from a wheel faded to 0.
RT_BIND_HOOK(hooks::wheel_alpha, []() -> std::optional<double> {
  if (const window* w = window_of_kind(win_wheel)) return w->alpha_all;
  return std::nullopt;
});

}  // namespace game
