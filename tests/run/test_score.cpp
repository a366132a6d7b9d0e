// The score lines of a run's end, and what game_over credits and saves.
#include <cmath>
#include <cstdint>
#include "run/flight_fixture.h"

namespace game {
namespace {

// floor_ratio takes its factor as two integers, num over den, so 2.8 goes in as 28 and 10. For 7
// gems at 637/100 the exact product is 4459/100 = 44.59, which floors to 44; 3 x 1/4 shows a ratio
// below one giving 0.
TEST(ScoreLines, ExactDecimalFloors) {
  const struct {
    double v;
    int64_t num, den;
    double want;
  } cases[] = {
      {45, 28, 10, 126},     // 45 x 2.8: the binary product floors to 125
      {1000, 28, 10, 2800},  {7, 637, 100, 44},  {100, 637, 100, 637},
      {7819, 1, 4, 1954},    {3, 1, 4, 0},       {130, 13, 10, 169},
      {0, 28, 10, 0},
  };
  // The results are whole numbers, so the comparison is exact: a product that lands just under an
  // integer shows up as one point too few.
  for (const auto& c : cases)
    EXPECT_EQ(floor_ratio(c.v, c.num, c.den), c.want) << c.v << " x " << c.num << "/" << c.den;
}

// Each case fills a ScoreInput and the lines expected from it. A want field that is not assigned
// keeps the initial value of ScoreLines, so the lines expected to stay at zero rest on those
// defaults.
TEST(ScoreLines, EveryLineByItsFormula) {
  struct Case {
    const char* name;
    ScoreInput in;
    ScoreLines want;
  };
  Case cases[3];
  // A launch with 3 hearts and 1,000 gems after 3 habitats: 200 m in 100 s (2 m/s).
  cases[0].name = "launch";
  // The values go in by position: gems, artifact factor in tenths, habitats, metres, hearts, play
  // time in milliseconds, alive. The point lines add up to 2800 + 300 + 1274 + 300 + 3145 = 7819,
  // the sum the alive bonus is a quarter of.
  cases[0].in = {1000, 10, 3, 200, 3, 100000, true};
  cases[0].want.end_parts_taken = 1000;
  cases[0].want.end_parts_taken_points = 2800;
  cases[0].want.end_habitats_reached_points = 300;
  cases[0].want.end_meters_traveled = 200;
  cases[0].want.end_meters_traveled_points = 1274;
  cases[0].want.end_hearts = 3;
  cases[0].want.end_hearts_points = 300;
  cases[0].want.end_speed = 2;
  cases[0].want.end_speed_points = 3145;  // 2 / 0.81 x 1274 = 3145.67...
  cases[0].want.end_bonus_alive = 1954;   // 25 % of 7819
  cases[0].want.end_points = 7819 + 1954;
  cases[0].want.end_playtime = 100000;
  // A death with 45 gems and an artifact bonus of 1.3.
  cases[1].name = "death";
  // The factor 13 stands for 1.3. The fraction of the play time is dropped before use: 40500.7 ms
  // becomes 40500, so the speed is exactly 81 m / 40.5 s = 2.
  cases[1].in = {45, 13, 1, 81, 0, 40500.7, false};
  cases[1].want.end_parts_taken = 58;          // floor(45 x 1.3)
  cases[1].want.end_parts_taken_points = 162;  // floor(58 x 2.8)
  cases[1].want.end_habitats_reached_points = 100;
  cases[1].want.end_meters_traveled = 81;
  cases[1].want.end_meters_traveled_points = 515;  // floor(515.97)
  cases[1].want.end_speed = 81 / 40.5;
  // The speed points build on the metre points already floored to 515. With the unfloored 515.97
  // the line would come to about 1274, so the order of the floors matters.
  cases[1].want.end_speed_points = 1271;  // 2 / 0.81 x 515 = 1271.6...
  cases[1].want.end_points = 162 + 100 + 515 + 1271;
  cases[1].want.end_playtime = 40500;
  // No gems: nothing scores, not even the alive bonus.
  cases[2].name = "no gems";
  // Metres, hearts, speed and play time are still reported for the end screen, while every point
  // line stays at zero.
  cases[2].in = {0, 10, 2, 150, 3, 60000, true};
  cases[2].want.end_meters_traveled = 150;
  cases[2].want.end_hearts = 3;
  cases[2].want.end_speed = 2.5;
  cases[2].want.end_playtime = 60000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreLines o = score_lines(c.in);
    EXPECT_EQ(o.end_parts_taken, c.want.end_parts_taken);
    EXPECT_EQ(o.end_parts_taken_points, c.want.end_parts_taken_points);
    EXPECT_EQ(o.end_habitats_reached_points, c.want.end_habitats_reached_points);
    EXPECT_EQ(o.end_meters_traveled, c.want.end_meters_traveled);
    EXPECT_EQ(o.end_meters_traveled_points, c.want.end_meters_traveled_points);
    EXPECT_EQ(o.end_hearts, c.want.end_hearts);
    EXPECT_EQ(o.end_hearts_points, c.want.end_hearts_points);
    // Speed is a quotient that is not floored, so it gets a tolerance of a few units in the last
    // place; the other lines are compared exactly.
    EXPECT_DOUBLE_EQ(o.end_speed, c.want.end_speed);
    EXPECT_EQ(o.end_speed_points, c.want.end_speed_points);
    EXPECT_EQ(o.end_bonus_alive, c.want.end_bonus_alive);
    EXPECT_EQ(o.end_points, c.want.end_points);
    EXPECT_EQ(o.end_playtime, c.want.end_playtime);
  }
}

// The input time is 0.4 ms, not zero, but it floors to 0. The guard against dividing by zero has
// to look at the floored time, or 50 m would give a speed of 125000 m/s.
TEST(ScoreLines, ZeroPlayTimeGivesNoSpeed) {
  const ScoreLines o = score_lines({100, 10, 0, 50, 1, 0.4, true});
  EXPECT_EQ(o.end_speed, 0);
  EXPECT_EQ(o.end_speed_points, 0);
  EXPECT_EQ(o.end_playtime, 0);
}

// ---- game_over on a run ----

class GameOver : public FlightTest {
 protected:
  // The profile goes to disk before the room starts, so the settings load it as a saved game would
  // be loaded.
  void before_start() override {
    // A profile with a record of 500, 10 pieces of planet 1 and 2 deaths.
    rt::IniDoc doc;
    // The half credit makes the flooring of the old wallet visible when points are added.
    doc.write_real("settings", "soul_points", 1000.5);
    doc.write_real("settings", "max_points", 500);
    doc.write_real("progression", "death_count", 2);
    doc.write_real("progression", "artifact_parts_1", 10);
    doc.write_real("progression", "total_playtime", 1000);
    rt::file_write_atomic(kSaveFileName, save_wrap(doc.text()));
    global.game_quota = 50000;
    // Ten below the quota, so a modest number of gems runs into the cap.
    global.game_quota_mined = 49990;
    global.game_planet = 1;
  }
  // Puts the controller in the end state with known totals, which game_over reads. They are set
  // after start_run so that nothing from the start of the run overwrites them. One habitat is
  // always reached, worth 100 points whenever there are gems.
  void end_run(double gems, double meters, double ms, int hearts, int escape) {
    start_run();
    gm().parts_taken = gems;
    gm().meters_traveled = meters;
    gm().game_playtime = ms;
    gm().health_left = hearts;
    gm().habitats_reached = 1;
    gm().status_gameplay = 5;
    gm().status_escape = escape;
  }
};

TEST_F(GameOver, DeathCreditsWalletAndContractAndSavesOnce) {
  ASSERT_EQ(prof().max_points, 500);
  end_run(45, 100, 50000, 0, 1);
  gm().artifact_gotten = 1;
  game_over(0);
  // f = 1.1 (planet 1 complete): floor(45 x 1.1) = 49 gems, 137 gem points.
  EXPECT_EQ(gm().end_parts_taken, 49);
  EXPECT_EQ(gm().end_parts_taken_points, 137);
  EXPECT_EQ(gm().end_hearts_points, 0);
  EXPECT_EQ(gm().end_bonus_alive, 0);
  const double pts = gm().end_points;
  // 100 m in 50 s is 2 m/s, so the last term is floor(1572.8) = 1572 and the total 137 + 100 + 637
  // + 1572 = 2446. The wallet then becomes 3446.
  EXPECT_EQ(pts, 137 + 100 + 637 + std::floor(2.0 / 0.81 * 637));
  EXPECT_EQ(prof().soul_points, std::floor(pts) + 1000);
  EXPECT_EQ(global.game_quota_mined, 50000);  // capped at the quota
  EXPECT_EQ(prof().total_playtime, 51000);
  EXPECT_EQ(prof().artifact_parts[1], 10);   // stays at 10
  EXPECT_EQ(prof().max_points, pts);
  EXPECT_EQ(prof().death_count, 2);  // the file only
  EXPECT_EQ(saved("settings", "soul_points"), prof().soul_points);
  EXPECT_EQ(saved("progression", "game_quota_mined"), 50000);
  EXPECT_EQ(saved("progression", "total_playtime"), 51000);
  EXPECT_EQ(saved("progression", "artifact_parts_1"), 10);
  EXPECT_EQ(saved("settings", "max_points"), pts);
  EXPECT_EQ(saved("progression", "max_points_new"), 1);
  EXPECT_EQ(saved("progression", "death_count"), 3);
  // A second call in the same visit changes nothing.
  const std::string before = save_text();
  // The whole save text is compared, so a repeated credit in any key shows: a second pass would,
  // for instance, raise death_count to 4 and add another 50000 ms.
  game_over(0);
  EXPECT_EQ(gm().end_points, pts);
  EXPECT_EQ(save_text(), before);
}

TEST_F(GameOver, LaunchAddsTheAliveBonusAndCountsNoDeath) {
  end_run(10, 0, 1000, 3, 2);
  game_over(1);
  // 11 gems: 30 points, 100 habitat, 300 hearts, no metres: 430, bonus 107.
  EXPECT_EQ(gm().end_bonus_alive, 107);
  EXPECT_EQ(gm().end_points, 537);
  // The fallback of -1 differs from the expected 2, so a missing key cannot pass for an unchanged
  // count.
  EXPECT_EQ(saved("progression", "death_count", -1), 2);
  EXPECT_EQ(saved("progression", "max_points_new", 0), 1);
}

// The total of 400 + 100 equals the stored record of 500. Only a strictly greater total sets the
// new-record mark.
TEST_F(GameOver, AnEqualTotalIsNoNewRecord) {
  end_run(130, 0, 1000, 0, 1);  // floor(130 x 1.1) = 143 gems: 400 points, 100 habitat
  game_over(0);
  EXPECT_EQ(gm().end_points, 500);
  EXPECT_EQ(prof().max_points, 500);
  EXPECT_EQ(saved("progression", "max_points_new", 0), 0);
}

TEST_F(GameOver, NoGemsScoresNothingButCountsTime) {
  end_run(0, 300, 60000, 2, 2);
  game_over(1);
  EXPECT_EQ(gm().end_points, 0);
  EXPECT_EQ(prof().soul_points, 1000);  // floor(0) + floor(1000.5)
  EXPECT_EQ(global.game_quota_mined, 49990);
  EXPECT_EQ(saved("progression", "total_playtime"), 61000);
}

// The profile holds no pieces for planet 2, so the count goes from 0 to 1, unlike planet 1, where
// it already stands at 10.
TEST_F(GameOver, ArtifactPieceIsBankedBelowTen) {
  global.game_planet = 2;
  end_run(5, 10, 10000, 1, 1);
  gm().artifact_gotten = 1;
  game_over(0);
  EXPECT_EQ(prof().artifact_parts[2], 1);
  EXPECT_EQ(saved("progression", "artifact_parts_2"), 1);
}

TEST_F(GameOver, StepSixOnlyFromStepFive) {
  const struct {
    double step, want;
  } cases[] = {{5, 6}, {4, 4}, {3, 3}};
  for (const auto& c : cases) {
    // game_over credits once per room visit. Without a fresh room the second and third cases would
    // keep their step merely because the call does nothing.
    restart_room();
    global.game_progression_step = c.step;
    // The previous pass filled the contract, so it is put back to ten short. The 100 gems then
    // fill it again, and the starting step is the only difference between the cases.
    global.game_quota_mined = 49990;
    end_run(100, 10, 10000, 1, 1);
    game_over(0);
    EXPECT_EQ(global.game_progression_step, c.want) << c.step;
  }
}

}  // namespace
}  // namespace game
