// The values of a run that the HUD shows and that the wheel's and the fight's pauses change,
// declared once. The run controller holds the run's own (game_main derives from RunValues). The
// HUD holds the copy it shows (gui_draw derives from it too): outside a pause it takes the run
// controller's values every frame; during the wheel and the fight, when the run controller is
// deactivated, the objects that still act credit and drain the HUD's copy, and the pause's end
// hands the thirteen values of the handover back to the run controller (transfer_pause).
//
// Code that works on either holder takes a RunValues& (and the holder instance where it sets one
// of the holder's alarms).
#pragma once

#include "frame/run_codes.h"
#include "platform/rt.h"

namespace game {

// F(type, name, extent, initial value): the run controller's initial values.
#define RUN_VALUES_FIELDS(F)                                                                \
  F(int, status_gameplay, , status_hub) /* StatusGameplay (frame/run_codes.h) */            \
  F(int, game_ready, , 0)          /* 1 from game_start on */                               \
  F(int, multiplier_value, , 1)    /* floor(multiplier_precount / 5) + 1 */                 \
  F(int, multiplier_precount, , 0) /* pieces since the last multiplier reset */             \
  F(double, hud_top_y, , -45)      /* the HUD's slide */                                    \
  F(double, air_avail, , 100)                                                               \
  F(double, air_loss_quot, , 0.0275)                                                        \
  F(int, building_inside_id, , 1)  /* 0 outside; else the building_id he is in */           \
  F(double, target_distance, , 0)  /* whole metres to the target, shown on the HUD */       \
  F(double, parts_taken, , 0)      /* gem points of the run */                              \
  F(int, health_left, , 3)                                                                  \
  F(int, health_counter, , 30)                                                              \
  F(int, perk_shield_life, , 50)                                                            \
  F(int, perk_shield_off_count, , 150)                                                      \
  F(int, health_hit, , 0)                                                                   \
  F(int, health_slap_play, , 0)                                                             \
  F(double, gravity_force, , 7)    /* px a frame the astronaut falls before his own lift */ \
  F(rt::SoundRef, radiation_sound, , -1)  /* the Geiger loop */                             \
  F(double, radiation_sound_gain_max, , 1)                                                  \
  F(int, health_screen_fill, , 0)  /* the red flash */                                      \
  F(double, distance_traveled, , 0)  /* world scroll in px since room start */              \
  F(double, bal_junk_air, , 20)                                                             \
  F(int, habitats_reached, , 0)    /* 0..3 */                                               \
  /* the flight flags, recomputed first in every frame by the run controller */             \
  F(int, astronaut_flying_01, , 0)                                                          \
  F(int, astronaut_flying_02, , 0)                                                          \
  F(int, astronaut_flying_03, , 0)                                                          \
  F(int, astronaut_colission_on, , 0)

// The holder's alarm that ends the red flash (the run controller's, or the HUD's in a pause).
constexpr int kAlarmRedFlash = 7;

struct RunValues {
  RUN_VALUES_FIELDS(RT_MEMBER)

  // All zero (the Geiger loop none): the HUD's copy before its first refresh.
  static RunValues blank();
  // The thirteen values of the handover: multiplier_value, multiplier_precount, air_avail,
  // parts_taken, health_left, health_counter, perk_shield_life, perk_shield_off_count,
  // health_slap_play, health_hit, radiation_sound, radiation_sound_gain_max, gravity_force.
  void take_handover(const RunValues& from);
  void reflect_values(rt::Fields& f) { RUN_VALUES_FIELDS(RT_REFLECT) }
};

}  // namespace game
