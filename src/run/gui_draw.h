// The HUD of a run (`gui_draw`, one placed in the planet room): air and boost bars, metres to
// the next target, gem points with the multiplier badge, hearts, the upgrade icons with their
// tooltip, the hit warning, the red flash and the controls help.
//
// It also keeps the copy of the run values that it shows (RunValues, run/run_values.h): outside
// a pause it refreshes the copy from the run controller every frame; during the wheel and the
// fight (when the controller is inactive) the objects that still act credit and drain the copy,
// and the pause's end hands it back (transfer_pause).
#pragma once

#include <string>

#include "platform/rt.h"
#include "run/run_values.h"
#include "run/upgrade_rules.h"

namespace game {

#define GUI_DRAW_FIELDS(F)                                                                   \
  /* ---- shown with the run values ---- */                                                  \
  F(double, boost_avail, , 0)                                                                \
  F(double, volume_sound, , 0)                                                               \
  /* ---- display state ---- */                                                              \
  F(int, draw_gui, , 0)                                                                      \
  F(int, movement_keys, , 0)                                                                 \
  F(double, movement_keys_alpha, , 0)                                                        \
  F(int, upgrade_gui_lock, , 0)                                                              \
  F(int, upgrades_refresh, , 1)                                                              \
  F(int, upgrades_purchased, , 0)                                                            \
  F(double, upgrade_draw_index, [7], {}) /* slots 1..6 */                                    \
  F(double, upgrade_draw_x, [7], {})                                                         \
  F(double, upgrade_draw_y, [7], {})                                                         \
  F(double, upgrade_draw_color, [7], {})                                                     \
  F(double, upgrade_pos_x, [13], {}) /* by upgrade_id 1..12 */                               \
  F(double, upgrade_pos_y, [13], {})                                                         \
  F(double, upgrade_icon_color, [7], {}) /* by pair 1..6 */                                  \
  F(double, upgrades_pause_move_y, , 0)                                                      \
  F(int, tooltip_upgrade, , 0)                                                               \
  F(std::string, tooltip_upgrade_line1, , {})                                                \
  F(std::string, tooltip_upgrade_line2, , {})                                                \
  F(double, tooltip_x, , 0)                                                                  \
  F(double, tooltip_y, , 0)                                                                  \
  /* ---- the upgrades' names and tints (upgrades_names) in the language of creation ---- */ \
  F(UpgradeCatalogue, catalogue, , {})                                                       \
  /* ---- colours and the gem text ---- */                                                   \
  F(double, red_color, , 0)                                                                  \
  F(double, boost_color1, , 0)                                                               \
  F(double, boost_color2, , 0)                                                               \
  F(double, planet_color, , 0)                                                               \
  F(double, parts_taken_x, , 350)                                                            \
  F(double, parts_taken_w, , 0)

// The HUD's alarms.
enum GuiDrawAlarm : int {
  hud_alarm_keys = 1,     // the controls help fades out
  hud_alarm_tooltip = 2,  // the upgrade tooltip goes
  hud_alarm_red_flash = kAlarmRedFlash,
};

struct gui_draw : rt::Object<gui_draw>, RunValues {
  gui_draw() : RunValues(RunValues::blank()) {}

  GUI_DRAW_FIELDS(RT_MEMBER)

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
