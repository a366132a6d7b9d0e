// The end of a run: game_over scores the run into the run controller's end_* fields, credits the
// wallet and the contract, adds the play time, banks an artifact piece, keeps a new record,
// counts a death, and saves all of it at once. Also the camera-shake object cutscene_01.
#pragma once

#include <cstdint>

#include "platform/rt.h"

namespace game {

// The score lines of a run. Every line that the rules floor is computed exactly: the decimal
// factors (2.8, 6.37, 0.81, 25 %, the artifact bonus in tenths) are taken as the fractions
// they stand for, so 45 gems give 126 gem points, not the 125 of a binary product.
struct ScoreInput {
  double parts_taken = 0;
  int artifact_bonus_tenths = 10;  // 10..13: the factor 1.0..1.3
  int habitats_reached = 0;
  double meters_traveled = 0;
  double health_left = 0;
  double game_playtime = 0;  // ms
  bool escaped = false;      // status_escape 2
};
struct ScoreLines {
  double end_parts_taken = 0, end_parts_taken_points = 0;
  double end_habitats_reached_points = 0;
  double end_meters_traveled = 0, end_meters_traveled_points = 0;
  double end_hearts = 0, end_hearts_points = 0;
  double end_speed = 0, end_speed_points = 0;
  double end_bonus_alive = 0;
  double end_points = 0;
  double end_playtime = 0;
};
ScoreLines score_lines(const ScoreInput& in);

// floor(v * num / den) without rounding error for whole v (the run's counters are whole).
double floor_ratio(double v, int64_t num, int64_t den);

// game_over_type 0 failed (death), 1 escaped (launch). Runs once per visit of the planet room.
void game_over(int game_over_type);

// 1.0 plus 0.1 for each planet whose artifact is complete (10 pieces).
double artifact_bonus();

// The camera shake: while camera_shake is 1 the view's x and y take a whole number from
// -camera_shake_quot to camera_shake_quot every frame. Whoever ends a shake puts the view back.
#define CUTSCENE_01_FIELDS(F)       \
  F(double, camera_shake, , 0)      \
  F(double, camera_shake_quot, , 0)

struct cutscene_01 : rt::Object<cutscene_01> {
  RT_FIELDS(CUTSCENE_01_FIELDS)
  void on_step() override;
};

}  // namespace game
