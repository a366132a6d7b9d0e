/*
 * Runs a satellite from its creation to its removal, steered by a few flags: flying holds until
 * the touch, cycle_upgrades while the roulette turns, left_screen once it has passed by untouched.
 * on_step detects the touch and calls touched(), whose alarms then drive the icon changes, pick()
 * and the removal. The grant reaches the run through the run controller, the settings object and
 * the globals. The two looping sounds are kept as fields so that audio_satellite_ctrl can pause,
 * resume or stop them from outside.
 */
#include "run/satellite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/upgrade_rules.h"

namespace game {

RT_REGISTER_OBJECT(satellite);

namespace {

constexpr int kAlarmCycle = 0, kAlarmPick = 1, kAlarmRemove = 2;
constexpr int kCycleFrames = 3;
constexpr int kPickFrames = 4 * rt::kRoomSpeed;
constexpr int kRemoveAfterTouch = 8 * rt::kRoomSpeed;
constexpr int kRemoveAfterLeaving = 2 * rt::kRoomSpeed;
constexpr int kSparkColour = 0x00FFFF;  // RGB(255, 255, 0)

// The run is running and the astronaut flies (outside habitats, alive).
bool run_on(const game_main& gm) {
  return gm.status_gameplay == status_running && gm.astronaut_flying_02 == 1;
}

}  // namespace

void satellite::on_create() {
  static const int spr = rt::sprite_id("spr_satellite");
  game_main* gm = run_controller();
  depth = kSatelliteDepth;
  sprite_index = spr;
  image_speed = 0.5;
  origin_y = 0;
  up = 0;
  down = 1;
  floor_pos = (gm ? gm->floor_pos : 486) - 40;
  move_speed = 1;
  tween_time = 0;
  tween_time_max = 75;
  flying = 1;
  cycle_upgrades = 0;
  upgrade_index = 1;
  particle_explosion = 0;
  left_screen = 0;
  upgrade_granted = 0;
  sparks.clear();
  sound_floating = sound_play_loop(rt::sound_number(snd_satellite_float), 0.5);
  sound_cycle = -1;
  // satellite_alive must be 1 while the satellite lives, because audio_satellite_ctrl does nothing
  // without it.
  if (gm) {
    gm->satellite_alive = 1;
    gm->satellite_available = 0;
    gm->satellite_chance_border = gm->satellite_chance_border_base;
  }
}

// Clearing flying makes the touch happen once, since on_step tests for it. With the pick at 4
// seconds and the removal at 8, the granted icon has 4 seconds to be seen.
void satellite::touched() {
  flying = 0;
  cycle_upgrades = 1;
  particle_explosion = 1;
  sound_play(rt::sound_number(snd_collect_artifact), 1);
  sound_cycle = sound_play_loop(rt::sound_number(snd_service_button), 1);
  rt::audio_stop_sound(sound_floating);
  alarm[kAlarmCycle] = 1;
  alarm[kAlarmPick] = kPickFrames;
  alarm[kAlarmRemove] = kRemoveAfterTouch;
}

// The way down covers floor_pos - origin_y and the way up covers origin_y itself, so that it ends
// at 0. With the default floor of 486 the satellite swings between 0 and 446.
void satellite::bob() {
  if (down == 1)
    y = origin_y + tween_2(tween_time, 0, floor_pos - origin_y, tween_time_max);
  else
    y = origin_y - tween_2(tween_time, 0, origin_y, tween_time_max);
  if (tween_time < tween_time_max) {
    tween_time += 1;
  } else {
    // y was computed at tween_time_max just above, so origin_y takes the end point reached and the
    // next half starts there without a jump.
    std::swap(up, down);
    tween_time = 0;
    origin_y = y;
  }
}

void satellite::burst() {
  static const int spr = rt::sprite_number(spr_particle);
  const int frames = std::max(1, rt::sprite_get_number(spr));
  // alpha_step is 1 / life, so the fade ends with the spark: with a life of 20 it loses 0.05 a
  // step, is last drawn at 0.05 and is dropped on its 20th step.
  for (int i = 0; i < 50; ++i) {
    const double dir = rt::random(360), sp = rt::random_range(3, 5);
    const int life = rt::irandom_range(20, 30);
    sparks.push_back({x + rt::random_range(-25, 25), y + rt::random_range(-25, 25),
                      rt::lengthdir_x(sp, dir), rt::lengthdir_y(sp, dir), 1, 1.0 / life,
                      static_cast<double>(rt::irandom(frames - 1)), life, 0});
  }
}

void satellite::on_step() {
  game_main* gm = run_controller();
  if (!gm) return;
  const astronaut* a = rt::find<astronaut>();

  // 1. The touch, or the loops silenced for good while nobody flies.
  if (run_on(*gm)) {
    // A touch counts only past x 200. The 100 px distance checks come first so that the precise
    // test runs only when the two are close.
    if (flying == 1 && a && x > 200 && std::fabs(a->x - x) < 100 && std::fabs(a->y - y) < 100 &&
        rt::instances_touch(*this, *a, true))
      touched();
  } else {
    if (cycle_upgrades == 1 && rt::audio_is_playing(sound_cycle)) rt::audio_stop_sound(sound_cycle);
    if (rt::audio_is_playing(sound_floating)) rt::audio_stop_sound(sound_floating);
  }

  // 2. Drift with the world, 1 px a frame faster.
  x += move_speed + extra_horz_speed();

  // 3. Bob between the top of the screen and the floor.
  bob();

  // 4. The sparks: a burst when due, then they fly and fade.
  if (particle_explosion == 1) {
    burst();
    particle_explosion = 0;
  }
  size_t keep = 0;
  for (Spark& s : sparks) {
    s.x += s.hs;
    s.y += s.vs;
    s.alpha -= s.alpha_step;
    if (++s.age < s.life) sparks[keep++] = s;
  }
  sparks.resize(keep);

  // 5. Passed untouched: the hum fades, the satellite goes 2 seconds later.
  if (flying == 1 && left_screen == 0 && x > gm->gui_w + 100) {
    left_screen = 1;
    rt::audio_sound_gain(sound_floating, 0, 1000);
    alarm[kAlarmRemove] = kRemoveAfterLeaving;
  }

  // 6. The run is over.
  if (gm->status_gameplay > status_in_building) audio_satellite_ctrl(0);
}

void satellite::pick() {
  game_main* gm = run_controller();
  // The pick alarm is not set again, so a pick that falls while the astronaut is not flying is
  // lost, and the removal alarm still ends the satellite.
  if (!gm || !run_on(*gm)) return;  // nothing is granted; the roulette turns on
  cycle_upgrades = 0;
  const int id = rt::irandom_range(1, 6);
  upgrade_index = id;
  upgrade_granted = id;
  rt::audio_stop_sound(sound_cycle);
  sound_play(rt::sound_number(snd_satellite_grant), 0.5);
  if (settings* s = rt::find<settings>()) s->upgrade_purchased[id] = 1;  // this run only
  upgrade_init(2);
  upgrade_tooltip(id);
  // The refills read the maxima as upgrade_init(2) left them, so they must stay after it. Upgrades
  // 4 to 6 have no refill here.
  switch (id) {
    case 1:
      gm->air_avail = global.air_avail_max;
      break;
    case 2:
      gm->health_left = static_cast<int>(global.health_max);
      break;
    case 3:
      if (astronaut* a = rt::find<astronaut>()) a->boost_avail = global.boost_avail_max;
      break;
    default:
      break;
  }
}

void satellite::on_alarm(int n) {
  switch (n) {
    case kAlarmCycle:
      // The alarm renews itself only while the roulette turns, so pick() ends the chain by
      // clearing cycle_upgrades.
      if (cycle_upgrades != 1) break;
      upgrade_index = upgrade_index >= 6 ? 1 : upgrade_index + 1;
      alarm[kAlarmCycle] = kCycleFrames;
      break;
    case kAlarmPick:
      pick();
      break;
    case kAlarmRemove:
      sparks.clear();
      rt::instance_destroy(this);
      break;
    default:
      break;
  }
}

void satellite::on_draw() {
  if (flying == 1 && sprite_index >= 0) draw_self();
  const game_main* gm = run_controller();
  const astronaut* a = rt::find<astronaut>();
  // flying stays 0 after the pick, so the icon goes on showing upgrade_index, by then the granted
  // one.
  if (flying == 0 && gm && a && run_on(*gm)) {
    static const int icons = rt::sprite_id("spr_upgrades_gui");
    rt::draw_sprite_ext(icons, upgrade_index - 1, a->x - 21, a->y - 140, 1, 1, 0, rt::c_white, 1);
  }
  static const int spark = rt::sprite_number(spr_particle);
  for (const Spark& s : sparks)
    rt::draw_sprite_ext(spark, s.frame, s.x, s.y, 1, 1, 0, kSparkColour, std::max(0.0, s.alpha));
}

void satellite::stop_loops() {
  rt::audio_stop_sound(sound_floating);
  rt::audio_stop_sound(sound_cycle);
}

// The roulette's loop is stopped too: it must never outlive its satellite.
void satellite::on_destroy() {
  if (game_main* gm = run_controller()) gm->satellite_alive = 0;
  stop_loops();
}

void satellite::on_room_end() { stop_loops(); }

void satellite::reflect(rt::Fields& f) {
  SATELLITE_FIELDS(RT_REFLECT)
  int spark_count = static_cast<int>(sparks.size());
  f.field("spark_count", spark_count);
}

void audio_satellite_ctrl(int action) {
  const game_main* gm = run_controller();
  if (!gm || gm->satellite_alive != 1) return;
  // Inactive satellites are included so that their sounds can still be reached after a pause has
  // deactivated them.
  for (rt::Instance* i : rt::all_of_kind(typeid(satellite), /*include_inactive=*/true)) {
    auto* s = static_cast<satellite*>(i);
    if (action == 0) {
      rt::audio_stop_sound(s->sound_floating);
      continue;
    }
    // After the pick neither flag is set and the voice is -1, so there is nothing to resume or
    // pause.
    const rt::SoundRef voice = s->flying == 1        ? s->sound_floating
                               : s->cycle_upgrades == 1 ? s->sound_cycle
                                                        : rt::SoundRef(-1);
    if (voice < 0) continue;
    if (action == 1) rt::audio_resume_sound(voice);
    if (action == 2) rt::audio_pause_sound(voice);
  }
}

RT_BIND_HOOK(hooks::run_sounds_resume, [] { audio_satellite_ctrl(1); });

RT_REGISTER_SCRIPT("audio_satellite_ctrl", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  audio_satellite_ctrl(a.empty() ? 0 : static_cast<int>(a[0].number));
  return std::string();
});

}  // namespace game
