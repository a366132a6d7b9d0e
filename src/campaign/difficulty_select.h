// The "Select a Difficulty" screen `difficulty_select`: three cards that start a run on
// difficulty 1 to 3 (2 and 3 only once planets 2 and 3 are unlocked), a home button that restarts
// the planet room and an upgrades button. A screen of an older main menu: only the run
// controller's timer 4 opens it, with the tutorial off, and nothing in the game arms that timer
// now; runs start from the planet hub menu and the capsule. The difficulty itself is recorded by
// game_difficulty_set (run/run_start.h) at every run start.
#pragma once

#include "platform/rt.h"

namespace game {

#define DIFFICULTY_SELECT_FIELDS(F)                                         \
  F(double, alpha_back, , 0)                                                \
  F(double, alpha_title, , 0)                                               \
  F(double, alpha_btn, [4], {}) /* [1..3] */                                \
  F(double, active_back, , 0)                                               \
  F(double, active_title, , 0)                                              \
  F(double, active_btn, [4], {}) /* [1..3]: the card's fade-in has begun */ \
  F(double, btn_x, [4], {})                                                 \
  F(double, btn_y, , 0)                                                     \
  F(double, btn_frame, [4], {}) /* the cards' frames of spr_difficulty */   \
  F(double, home_x, , 0)                                                    \
  F(double, home_y, , 0)                                                    \
  F(double, upgrades_x, , 0)                                                \
  F(double, upgrades_y, , 0)

struct difficulty_select : rt::Object<difficulty_select> {
  RT_FIELDS(DIFFICULTY_SELECT_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  bool card_open(int n) const;   // card 1 always; 2 and 3 with their planet unlocked
  void choose(int n);
};

}  // namespace game
