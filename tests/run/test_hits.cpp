// Hit frames, hearts, air and the energy shield, counted as the hit rules count them.
#include <vector>

#include "run/run_links.h"
#include "run/flight_fixture.h"
#include "workshop/upgrades.h"

namespace game {
namespace {

// Exercises the hit rules at two levels. The earlier tests call health_ctrl directly, one call per
// frame, with health_hit raised beforehand for a hit frame; the later ones let step() run whole
// flight frames, where an empty tank or astronaut_direct_hit does the damage. Hit frames wear down
// the energy shield while it has life, then health_counter, and a counter that runs out takes one
// heart and refills. Upgrade flags must be set before upgrade_init, which applies them to the run.
class Hits : public FlightTest {
 protected:
  // Called with 5, this leaves the shield at its full 50 before the first hit frame.
  void own(int id) {
    prof().upgrade_purchased[id] = 1;
    upgrade_init(1);
    astronaut_init(gm());
  }
  // Runs the hit rules for `frames` frames, each a hit frame or a clean one.
  void frames(int n, bool hit) {
    for (int i = 0; i < n; ++i) {
      // health_ctrl clears the flag once it has counted the frame, so each hit frame has to raise
      // it again, and a clean frame relies on that clearing.
      if (hit) gm().health_hit = 1;
      health_ctrl(gm(), 1);
    }
  }
};

struct Run {
  int frames;
  bool hit;
};
struct CounterCase {
  const char* name;
  int upgrade;  // 0 none, 4 Radiation Resistance
  std::vector<Run> runs;
  // Counted from three full hearts for each case, not added up over the table.
  int hearts_lost;
};

TEST_F(Hits, HitCounterCostsAHeartPerFullCount) {
  const CounterCase cases[] = {
      {"29 hit, 1 clean, 29 hit", 0, {{29, true}, {1, false}, {29, true}}, 0},
      {"30 in a row", 0, {{30, true}}, 1},
      {"60 in a row", 0, {{60, true}}, 2},
      {"49 with resistance", 4, {{49, true}}, 0},
      {"50 with resistance", 4, {{50, true}}, 1},
      {"100 with resistance", 4, {{100, true}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prof().upgrade_purchased[4] = c.upgrade == 4 ? 1 : 0;
    // All cases share one fixture, so this call must bring back three hearts and set the full
    // count, 30 or 50, for the case's upgrade.
    upgrade_init(1);
    for (const auto& r : c.runs) frames(r.frames, r.hit);
    EXPECT_EQ(gm().health_left, 3 - c.hearts_lost);
    EXPECT_EQ(gm().health_hit, 0);
  }
}

TEST_F(Hits, LostHeartFlashesSlapsAndResetsTheMultiplier) {
  gm().multiplier_precount = 12;
  gm().multiplier_value = 3;
  frames(30, true);
  EXPECT_EQ(gm().health_left, 2);
  EXPECT_EQ(gm().health_counter, 30);
  EXPECT_EQ(gm().health_screen_fill, 1);
  EXPECT_EQ(gm().alarm[7], 5);
  EXPECT_EQ(gm().health_slap_play, 0);  // played and cleared in the same call
  EXPECT_EQ(gm().multiplier_precount, 1);
  EXPECT_EQ(gm().multiplier_value, 1);
}

TEST_F(Hits, CheckZeroHoldsTheCounterFull) {
  frames(20, true);
  EXPECT_EQ(gm().health_counter, 10);
  gm().health_hit = 1;
  // A second argument of 0 refills the counter, here from 10 to 30, instead of counting the
  // pending hit.
  health_ctrl(gm(), 0);
  EXPECT_EQ(gm().health_counter, 30);
  EXPECT_EQ(gm().health_hit, 1);  // left for the holder
}

TEST_F(Hits, ShieldSwallowsFiftyHitFramesThenBreaks) {
  own(5);
  gm().multiplier_precount = 9;
  gm().multiplier_value = 2;
  frames(49, true);
  EXPECT_EQ(gm().perk_shield_life, 1);
  EXPECT_EQ(gm().multiplier_value, 2);  // a hit frame that costs nothing keeps it
  frames(1, false);
  EXPECT_EQ(gm().perk_shield_life, 50);  // a clean frame refills a worn shield
  frames(50, true);
  EXPECT_EQ(gm().perk_shield_life, 0);
  EXPECT_EQ(gm().perk_shield_off_count, 0);
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(gm().health_screen_fill, 1);
  EXPECT_EQ(gm().multiplier_value, 1);
  EXPECT_EQ(gm().multiplier_precount, 1);
  // The shield took the earlier hits without touching health_counter, so a full 30 frames are
  // still needed for the first heart.
  frames(29, true);
  EXPECT_EQ(gm().health_left, 3);
  frames(1, true);
  EXPECT_EQ(gm().health_left, 2);
}

TEST_F(Hits, DirectHitBreaksAChargedShieldWithoutAHeart) {
  own(5);
  gm().multiplier_precount = 7;
  gm().multiplier_value = 2;
  const double t0 = rt::current_time();
  astronaut_direct_hit();
  EXPECT_DOUBLE_EQ(rt::current_time() - t0, 50);  // the hit-stop
  EXPECT_EQ(gm().perk_shield_life, 0);
  EXPECT_EQ(gm().perk_shield_off_count, 0);
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(gm().health_screen_fill, 1);
  EXPECT_EQ(gm().alarm[7], 5);
  EXPECT_EQ(gm().multiplier_precount, 1);
  // The broken shield must not leave an emptied counter behind, or this call would take a heart.
  health_ctrl(gm(), 1);
  EXPECT_EQ(gm().health_left, 3);
}

TEST_F(Hits, DirectHitWithoutShieldCostsAHeartAtTheNextCount) {
  // The hit only empties the counter; the heart goes in the next health_ctrl call, which also
  // refills it to 30.
  astronaut_direct_hit();
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(gm().health_counter, 0);
  health_ctrl(gm(), 1);
  EXPECT_EQ(gm().health_left, 2);
  EXPECT_EQ(gm().health_counter, 30);
}

TEST_F(Hits, NoHeartsLeftStopsTheCounter) {
  gm().health_left = 0;
  gm().health_hit = 1;
  gm().health_counter = 4;
  health_ctrl(gm(), 1);
  EXPECT_EQ(gm().health_counter, 4);
  EXPECT_EQ(gm().health_hit, 1);
}

TEST_F(Hits, MultiplierResetGivesTwoAfterFourPieces) {
  gm().multiplier_precount = 23;
  multiplier_reset(gm());
  EXPECT_EQ(gm().multiplier_precount, 1);
  EXPECT_EQ(gm().multiplier_value, 1);
  // The reset leaves 1 rather than 0, so four pieces make 5, and 5 / 5 + 1 = 2.
  gm().multiplier_precount += 4;
  EXPECT_EQ(gm().multiplier_precount / 5 + 1, 2);
}

TEST_F(Hits, TheHudCopyKeepsItsOwnCount) {
  // During a fight the rules run on the HUD's copy; the run controller is left alone.
  step();
  start_run();
  step();
  hud().health_left = 2;
  hud().health_counter = 30;
  hud().multiplier_precount = 14;
  hud().multiplier_value = 3;
  for (int i = 0; i < 30; ++i) {
    hud().health_hit = 1;
    health_ctrl(hud(), 1);
  }
  EXPECT_EQ(hud().health_left, 1);
  EXPECT_EQ(hud().multiplier_precount, 1);
  EXPECT_EQ(hud().health_screen_fill, 1);
  EXPECT_EQ(hud().alarm[7], 5);
  EXPECT_EQ(gm().health_left, 3);
}

// ---- the same rules in flight, frame by frame ----

TEST_F(Hits, EmptyTankKillsAfterNinetyFlyingFrames) {
  start_run();
  gm().air_avail = 0;
  // Three hearts of 30 frames make 90: after 89, two are gone and the third has one frame left.
  step(89);
  EXPECT_EQ(gm().health_left, 1);
  EXPECT_EQ(gm().status_gameplay, 2);
  step(1);
  EXPECT_EQ(gm().health_left, 0);
  // The last heart goes in frame 90, but the death itself shows only in the frame after.
  step(1);
  EXPECT_EQ(astro()->astro_alive, 0);
  EXPECT_EQ(gm().status_gameplay, 5);
  EXPECT_EQ(gm().status_escape, 1);
  EXPECT_EQ(gm().movement_pause, 1);
  EXPECT_EQ(gm().health_screen_fill, 1);
}

TEST_F(Hits, EmptyTankWithShieldTakesFiftyFramesMore) {
  prof().upgrade_purchased[5] = 1;
  upgrade_init(1);
  start_run();
  gm().air_avail = 0;
  // 50 shield frames plus 3 x 30 for the hearts make 140, so frame 139 still leaves one heart.
  step(139);
  EXPECT_EQ(gm().health_left, 1);
  step(1);
  EXPECT_EQ(gm().health_left, 0);
}

TEST_F(Hits, FullTankLastsItsFramesRoundedUp) {
  start_run();
  step(3636);  // 100 / 0.0275 = 3636.36...
  EXPECT_GT(gm().air_avail, 0);
  EXPECT_EQ(gm().health_counter, 30);
  // About 0.01 of air is left, less than one frame's drain, so the tank stops at 0 and the same
  // frame already counts as a hit.
  step(1);
  EXPECT_EQ(gm().air_avail, 0);
  EXPECT_EQ(gm().health_counter, 29);
}

TEST_F(Hits, ShieldComesBackAHundredFiftyFramesAfterBreaking) {
  prof().upgrade_purchased[5] = 1;
  upgrade_init(1);
  start_run();
  step(20);  // the shield-up sound of the new astronaut has played
  astronaut_direct_hit();
  step(1);
  EXPECT_EQ(gm().perk_shield_life, 0);
  // With the single step before it this makes 149 frames since the break, one short of the
  // recharge.
  step(148);
  EXPECT_EQ(gm().perk_shield_life, 0);
  step(1);
  EXPECT_EQ(gm().perk_shield_life, 50);
}

}  // namespace
}  // namespace game
