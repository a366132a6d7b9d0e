// The "Select a Difficulty" screen `difficulty_select`: three cards that start a run on
// difficulty 1 to 3 (2 and 3 only once planets 2 and 3 are unlocked), a home button that restarts
// the planet room and an upgrades button. A screen of an older main menu: only the run
// controller's timer 4 opens it, with the tutorial off, and nothing in the game arms that timer
// now; runs start from the planet hub menu and the capsule. The difficulty itself is recorded by
// game_difficulty_set (run/run_start.h) at every run start.
#pragma once

#include "platform/rt.h"

namespace game {

struct difficulty_select : rt::Object<difficulty_select> {
  double alpha_back = 0, alpha_title = 0;
  double alpha_btn[4] = {};      // [1..3]
  double active_back = 0, active_title = 0;
  double active_btn[4] = {};     // [1..3]: the card's fade-in has begun
  double btn_x[4] = {}, btn_y = 0;
  double btn_frame[4] = {};      // the cards' frames of spr_difficulty
  double home_x = 0, home_y = 0, upgrades_x = 0, upgrades_y = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;

  bool card_open(int n) const;   // card 1 always; 2 and 3 with their planet unlocked
  void choose(int n);
};

}  // namespace game
