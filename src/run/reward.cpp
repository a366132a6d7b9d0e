/*
 * Pays out a prize piece by piece from a burst object. reward_create turns the prize number into a
 * type, a wave count, a value per piece and a plus flag, stores them on the burst and sets its
 * first alarm. That alarm either empties the hearts or sends one junk piece and sets the next
 * alarm itself, until the closing alarm flags the windows and destroys the burst.
 */
#include "run/reward.h"

#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/junk.h"
#include "run/run_links.h"
#include "run/window.h"

namespace game {

RT_REGISTER_OBJECT(reward);

namespace {

constexpr int kEndWaitFrames = rt::kRoomSpeed;  // one second after the last wave

// The jackpot's wave by the waves left (11 down to 1): four gems of 5 points, four capsules of
// 20 air, three hearts.
void jackpot_wave(int waves_left, int& junk_type, double& value) {
  if (waves_left >= 8) {
    junk_type = reward_gems;
    value = 5;
  } else if (waves_left >= 4) {
    junk_type = reward_air;
    value = 20;
  } else {
    junk_type = reward_heart;
    value = 1;
  }
}

// Takes the type that game_main and gui_draw share, so one body serves both holders.
// health_slap_play is set even when the hearts were already at 0.
void empty_hearts(RunValues& m) {
  if (m.health_left > 0) m.health_left = 0;
  m.health_slap_play = 1;
}

}  // namespace

RewardPrize reward_prize(int reward_number, double gem_factor) {
  const settings* s = rt::find<settings>();
  // Without a settings object a gem counts 12 points. With that value and a factor of 2, prize 6
  // gives four gems of 24 points each.
  const double gem = gem_factor * (s ? s->bal_parts_value : 12);
  switch (reward_number) {
    case 1: return {reward_air, 2, 20, 0};
    case 2: return {reward_air, 4, 20, 1};
    case 3: return {reward_heart, 1, 1, 0};
    case 4: return {reward_heart, 3, 1, 1};
    case 5: return {reward_gems, 2, gem, 0};
    case 6: return {reward_gems, 4, gem, 1};
    case 7: return {reward_skull, 1, 0, 0};
    case 8: return {reward_jackpot, 11, 0, 0};
    default: return {};
  }
}

// The plus flag picks the second frame of a pair: prize 6 is gems with plus 1, so it gets 4 + 1 =
// 5. An unknown type falls back to frame 0.
int reward_chip_frame(int reward_type, int reward_plus) {
  const int plus = reward_plus != 0 ? 1 : 0;
  switch (reward_type) {
    case reward_air: return plus;
    case reward_heart: return 2 + plus;
    case reward_gems: return 4 + plus;
    case reward_skull: return 6;
    case reward_jackpot: return 7;
    default: return 0;
  }
}


void reward::on_create() {
  static SpriteAsset burst("spr_reward_burst");
  sprite_index = burst.get();
  image_speed = 0;
  image_index = 0;
  if (pause_active_now() == 1) {
    if (const gui_draw* hud = rt::find<gui_draw>()) master_instance = hud->id();
  } else if (const game_main* gm = rt::find<game_main>()) {
    master_instance = gm->id();
  }
  if (const settings* s = rt::find<settings>()) settings_instance = s->id();
}

void reward::on_step() {
  // reward_create writes the prize only after the instance exists, so the chip is chosen here and
  // not in on_create. -1 marks it as not yet chosen; once set, it stays.
  if (reward_sprite == -1)
    reward_sprite = reward_chip_frame(static_cast<int>(reward_type), static_cast<int>(reward_plus));
}

void reward::on_alarm(int n) {
  if (n == reward_alarm_wave) {
    if (reward_type == reward_skull)
      skull();
    else
      wave();
  } else if (n == reward_alarm_end) {
    for (window* w : rt::all<window>()) w->auto_close = 1;
    rt::instance_destroy(this);
  }
}

void reward::wave() {
  const int type = static_cast<int>(reward_type);
  if (type != reward_air && type != reward_heart && type != reward_gems && type != reward_jackpot)
    return;
  if (reward_loop_count <= 0) {  // nothing (left) to pay: only the end
    alarm[reward_alarm_end] = kEndWaitFrames;
    return;
  }
  int junk_type = type;
  double value = reward_value;
  // The count is read before it is lowered below, so a jackpot starts at 11 and its eighth wave
  // sees 4, the last count that pays air.
  if (type == reward_jackpot) jackpot_wave(static_cast<int>(reward_loop_count), junk_type, value);
  if (junk* j = rt::instance_create_depth<junk>(x, y, depth - 1)) {
    j->junk_type = junk_type;
    j->reward_value = value;
    j->is_reward = 1;
    j->alpha_transform = 1;
    j->junk_sprite_set = 0;
    j->particle_explosion = 1;
  }
  static SoundAsset collect("sound_collect_01");
  const settings* s = static_cast<const settings*>(rt::instance_by_id(settings_instance));
  const rt::SoundRef v = rt::audio_play_sound(collect.get(), 100, false);
  if (v >= 0) rt::audio_sound_gain(v, s ? s->volume_sound : 0, 0);
  // The count drops even when no piece could be created, so the payout still reaches its end. A
  // count of 2 sends two pieces kRewardWaveFrames apart, then sets the closing alarm.
  reward_loop_count -= 1;
  if (reward_loop_count > 0)
    alarm[reward_alarm_wave] = kRewardWaveFrames;
  else
    alarm[reward_alarm_end] = kEndWaitFrames;
}

void reward::skull() {
  rt::Instance* m = rt::instance_by_id(master_instance);
  if (!m) {  // the holder went: the one that holds the run values now
    m = pause_active_now() == 1 ? static_cast<rt::Instance*>(rt::find<gui_draw>())
                                : static_cast<rt::Instance*>(rt::find<game_main>());
  }
  if (m && m->kind() == typeid(gui_draw))
    empty_hearts(*static_cast<gui_draw*>(m));
  else if (m && m->kind() == typeid(game_main))
    empty_hearts(*static_cast<game_main*>(m));
  // Set even when no holder was found, so the burst still closes the windows and goes.
  alarm[reward_alarm_end] = kEndWaitFrames;
}

void reward::on_draw() {
  if (sprite_index >= 0) rt::draw_sprite(sprite_index, 0, x, y);
  static SpriteAsset chips("spr_wheel_chip_icons");
  if (reward_sprite >= 0 && chips.get() >= 0) rt::draw_sprite(chips.get(), reward_sprite, x, y);
}

reward* reward_create(rt::Instance* caller, int reward_number, double reward_x, double reward_y,
                      double reward_multiplier) {
  const RewardPrize p = reward_prize(reward_number, reward_multiplier);
  if (caller)
    spawn_seam::set_fields(caller, {{"reward_type", static_cast<double>(p.reward_type)},
                                     {"reward_loop_count", static_cast<double>(p.reward_loop_count)},
                                     {"reward_value", p.reward_value},
                                     {"reward_plus", static_cast<double>(p.reward_plus)}});
  const double d = (caller ? caller->depth : 0) - 10;
  reward* r = rt::instance_create_depth<reward>(reward_x, reward_y, d);
  if (!r) return nullptr;
  r->reward_type = p.reward_type;
  r->reward_loop_count = p.reward_loop_count;
  r->reward_value = p.reward_value;
  r->reward_plus = p.reward_plus;
  // Set once the prize fields are in place, because the alarm reads reward_type to choose between
  // a wave and the skull.
  r->alarm[reward_alarm_wave] = 1;
  return r;
}

namespace {
double arg_num(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() ? a[i].number : 0;
}
}  // namespace

// "call reward_create N X Y M" in scenarios: a burst with no caller.
RT_REGISTER_SCRIPT("reward_create", [](const std::vector<rt::ScriptArg>& a) {
  // Arguments left out read as 0, but a missing multiplier becomes 1, since a factor of 0 would
  // make gems worth nothing.
  reward_create(nullptr, static_cast<int>(arg_num(a, 0)), arg_num(a, 1), arg_num(a, 2),
                a.size() > 3 ? arg_num(a, 3) : 1);
  return std::string();
});

}  // namespace game
