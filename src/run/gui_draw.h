// The HUD of a run (`gui_draw`, one placed in the planet room): air and boost bars, metres to
// the next target, gem points with the multiplier badge, hearts, the upgrade icons with their
// tooltip, the hit warning, the red flash and the controls help.
//
// It also keeps a copy of the run values. Outside a pause it refreshes the copy from the run
// controller every frame; during the wheel and the fight (when the controller is inactive) the
// objects that still act credit and drain the copy, and the pause's end hands it back.
#pragma once

#include <string>

#include "platform/rt.h"
#include "run/upgrade_rules.h"

namespace game {

struct gui_draw : rt::Object<gui_draw> {
  // ---- copies of the run values ----
  int status_gameplay = 0, game_ready = 0;
  int multiplier_value = 0, multiplier_precount = 0;
  double hud_top_y = 0;
  double air_avail = 0, air_loss_quot = 0;
  int building_inside_id = 0;
  double target_distance = 0;
  double parts_taken = 0;
  int health_left = 0, health_counter = 0, perk_shield_life = 0, perk_shield_off_count = 0;
  int health_hit = 0, health_slap_play = 0;
  double gravity_force = 0;
  rt::SoundRef radiation_sound = -1;
  double radiation_sound_gain_max = 0;
  int health_screen_fill = 0;
  double distance_traveled = 0;
  double bal_junk_air = 0;
  int habitats_reached = 0;
  double boost_avail = 0;
  double volume_sound = 0;
  // Written by the run controller every frame.
  int astronaut_flying_01 = 0, astronaut_flying_02 = 0, astronaut_flying_03 = 0;
  int astronaut_colission_on = 0;

  // ---- display state ----
  int draw_gui = 0;
  int movement_keys = 0;
  double movement_keys_alpha = 0;
  int upgrade_gui_lock = 0, upgrades_refresh = 1, upgrades_purchased = 0;
  double upgrade_draw_index[7] = {}, upgrade_draw_x[7] = {}, upgrade_draw_y[7] = {},
         upgrade_draw_color[7] = {};  // slots 1..6
  double upgrade_pos_x[13] = {}, upgrade_pos_y[13] = {};  // by upgrade_id 1..12
  double upgrade_icon_color[7] = {};                      // by pair 1..6
  double upgrades_pause_move_y = 0;
  int tooltip_upgrade = 0;
  std::string tooltip_upgrade_line1, tooltip_upgrade_line2;
  double tooltip_x = 0, tooltip_y = 0;

  // ---- the upgrades' names and tints (upgrades_names) in the language of creation ----
  UpgradeCatalogue catalogue;

  // ---- colours and the gem text ----
  double red_color = 0, boost_color1 = 0, boost_color2 = 0, planet_color = 0;
  double parts_taken_x = 350, parts_taken_w = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_alarm(int n) override;
  void reflect(rt::Fields& f) override;

 private:
  void copy_run_values();
  void upgrade_layout();
  void mouse_press();
  void draw_controls_help(double vx, double vy);
};

// Copies the thirteen values of pause_handover from the HUD object into the run controller:
// multiplier_value, multiplier_precount, air_avail, parts_taken, health_left, health_counter,
// perk_shield_life, perk_shield_off_count, health_slap_play, health_hit, radiation_sound,
// radiation_sound_gain_max, gravity_force. Nothing unless both exist (and are active). The pause
// runs it at the end of the wheel and of a fight.
void transfer_pause();

// upgrade_tooltip (run/upgrade_rules.h) sets tooltip_upgrade, clears tooltip_upgrade_line1, sets
// upgrades_refresh and restarts alarm 2 at 5 seconds.

}  // namespace game
