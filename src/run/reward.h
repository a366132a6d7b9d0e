// Reward bursts (`reward`): a prize paid in waves. The burst shows the prize's chip where it was
// created (it does not move with the world) and every 10 frames sends out one collectible that
// fades into a ball, flies to its HUD counter and credits the run there; the skull instead
// empties the hearts at once. One second after the last wave it tells every in-run window that
// the payout is over (the wheel then closes) and goes.
//
// reward_number, the prize:
//   1 air, two capsules of 20     2 air, four capsules of 20
//   3 one heart                   4 three hearts
//   5 two gems                    6 four gems      (each m x bal_parts_value points)
//   7 skull (the hearts drop to 0)
//   8 jackpot: eleven waves, four gems of 5 points, four capsules of 20 air, three hearts
// reward_type, the kind of payout: 1 air, 2 heart, 4 gems, 5 jackpot, 6 skull.
// The chip of a prize is frame reward_number - 1 of spr_wheel_chip_icons, on the wheel and in
// the burst alike.
#pragma once

#include "platform/rt.h"

namespace game {

enum RewardType {
  reward_air = 1,
  reward_heart = 2,
  reward_gems = 4,
  reward_jackpot = 5,
  reward_skull = 6,
};

constexpr int kRewardKinds = 8;
constexpr int kRewardWaveFrames = 10;

struct RewardPrize {
  int reward_type = 0;
  int reward_loop_count = 0;
  double reward_value = 0;
  int reward_plus = 0;
};
// The prize of a reward_number (1-8); gems are worth gem_factor x settings.bal_parts_value.
// An unknown number gives an empty prize (no waves).
RewardPrize reward_prize(int reward_number, double gem_factor);
// The chip frame of a payout: the frame of the reward_number it comes from.
int reward_chip_frame(int reward_type, int reward_plus);

#define REWARD_FIELDS(F)                                                                           \
  F(double, reward_type, , 0)                                                                      \
  F(double, reward_loop_count, , 0)                                                                \
  F(double, reward_value, , 0)                                                                     \
  F(double, reward_plus, , 0)                                                                      \
  F(double, reward_sprite, , -1)                                                                   \
  F(rt::InstId, master_instance, , rt::noone) /* game_main, or gui_draw when created in a pause */ \
  F(rt::InstId, settings_instance, , rt::noone)

// The burst's alarms.
enum RewardAlarm : int {
  reward_alarm_wave = 1,  // the next wave of pieces (or the skull)
  reward_alarm_end = 2,   // the payout is over: the windows may close
};

struct reward : rt::Object<reward> {
  RT_FIELDS(REWARD_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;

 private:
  void wave();
  void skull();
};

// Sets the prize fields on the caller (where it has them), creates a burst at (x, y) 10 depth
// steps in front of the caller with the prize and starts its first wave 1 frame later. The
// enemies and lamp fish call it with reward_number 5 and multiplier 1 when they are defeated
// while the astronaut still has hearts. caller may be nullptr (depth 0 then).
reward* reward_create(rt::Instance* caller, int reward_number, double reward_x, double reward_y,
                      double reward_multiplier);

}  // namespace game
