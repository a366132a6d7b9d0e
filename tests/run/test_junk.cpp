// Collectibles: credited on arrival at the HUD with the multiplier and gem tier of that moment,
// the pick-up rules, and the removal rules.
#include <initializer_list>
#include <string>
#include <utility>

#include "frame/pause.h"
#include "run/course.h"
#include "run/junk.h"
#include "run/run_links.h"
#include "run/flight_fixture.h"

namespace game {
namespace {

// The tests place pieces in a run already under way, step frame by frame and compare the run's
// counters before and after. A taken piece fades for 11 frames, becomes a ball, flies to its
// counter, is credited there and lives on briefly before it is destroyed. Setting alpha_transform
// to 1 enters that path without a touch; on_astronaut() instead tests the touch itself. Pieces
// destroy themselves during step(), so tests that outlive them hold an rt::Handle, which turns
// empty, rather than a raw pointer.
class Junk : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
  }
  // The fields are written through member pointers after instance_create() has returned, so they
  // override whatever creation set, but creation itself cannot see them.
  junk* spawn(double type, double x, double y,
              std::initializer_list<std::pair<double junk::*, double>> fields = {}) {
    auto* j = rt::instance_create<junk>(x, y);
    j->junk_type = type;
    for (const auto& f : fields) j->*(f.first) = f.second;
    return j;
  }
  // A reward piece: it fades at once and flies to its counter untouched.
  junk* reward(double type, double value, double x = 500, double y = 300) {
    return spawn(type, x, y, {{&junk::is_reward, 1}, {&junk::reward_value, value},
                              {&junk::alpha_transform, 1}});
  }
  // The astronaut held still at (x, 300) with a piece of that kind on him, at the top of its bob.
  junk* on_astronaut(double type, double x,
                     std::initializer_list<std::pair<double junk::*, double>> fields = {}) {
    astronaut* a = astro();
    a->control_active = 0;
    a->x = x;
    a->y = 300;
    a->vert_speed = 7;
    junk* j = spawn(type, x, 300, fields);
    j->float_angle = 0;
    return j;
  }
  // Steps until the piece is gone; returns the frames it took (-1 when it stayed).
  int until_gone(junk* j, int max = 200) {
    // The handle is what makes the loop end: once the piece is destroyed, j dangles and must not
    // be used by the caller either.
    rt::Handle<junk> h = j;
    for (int f = 1; f <= max; ++f) {
      step();
      if (!h) return f;
    }
    return -1;
  }
};

TEST_F(Junk, SixthPieceCountsDouble) {
  // One piece at a time, so the count is settled before the next arrives. Five pay 12 each (60)
  // and the sixth pays 24, 84 in all.
  for (int i = 1; i <= 6; ++i) ASSERT_GT(until_gone(reward(4, 12)), 0);
  EXPECT_EQ(gm().parts_taken, 12 * 5 + 12 * 2);
  EXPECT_EQ(gm().multiplier_precount, 6);
  // After a lost heart the count restarts at 1: four more pieces bring 2x again.
  multiplier_reset(gm());
  // The fourth piece still pays single: it is credited first and raises the count to 5 afterwards.
  // That gives 4 x 10 = 40 on top of 84, although the multiplier then reads 2.
  for (int i = 1; i <= 4; ++i) ASSERT_GT(until_gone(reward(4, 10)), 0);
  step();
  EXPECT_EQ(gm().multiplier_value, 2);
  EXPECT_EQ(gm().parts_taken, 84 + 40);
}

TEST_F(Junk, CreditComesOnArrivalNotAtPickUp) {
  junk* j = reward(4, 12);
  rt::Handle<junk> h = j;
  step(11);  // the fade: 11 frames, then the ball
  ASSERT_TRUE(h);
  EXPECT_EQ(h->hoverball, 1);
  EXPECT_EQ(gm().parts_taken, 0);
  gm().multiplier_value = 3;  // the multiplier of the moment of arrival counts
  // Set together with the value, since a count of 10 is what yields 3; a recount during a step
  // then leaves it at 3, and 12 x 3 = 36.
  gm().multiplier_precount = 10;
  // The guard stops the loop after 100 frames, so a piece that is never credited fails the check
  // below instead of hanging the test.
  int guard = 0;
  while (gm().parts_taken == 0 && guard++ < 100) step();
  EXPECT_EQ(gm().parts_taken, 36);
  EXPECT_EQ(h->x, 353);
  EXPECT_EQ(h->y, rt::view().y + 20);
  EXPECT_DOUBLE_EQ(h->ball_scale, 1.4);
  // Credit does not end the piece: the swollen ball stays at the counter for about 14 more frames.
  const int left = until_gone(h.get());
  EXPECT_GE(left, 13);
  EXPECT_LE(left, 15);
}

TEST_F(Junk, GemsAreCreditedAtTheTierOfArrival) {
  gm().block_rooms_created_total = 40;  // late in the course
  const int tier = gem_type();
  junk* j = spawn(0, 500, 300, {{&junk::is_gem, 1}, {&junk::alpha_transform, 1}});
  ASSERT_GT(until_gone(j), 0);
  // Indexed by the tier that gem_type() returned, with slot 0 unused: tier 1 pays 12, tier 2 pays
  // 60 and tier 3 pays 132. Asking for the tier keeps the test independent of which one the course
  // is at.
  const double mult[4] = {0, 1, 5, 11};
  EXPECT_EQ(gm().parts_taken, 12 * mult[tier]);
}

// Ordinary air is capped at the maximum and gives nothing inside a habitat, while reward air is
// added even there: 50 + 30 = 80. A heart is added only below the maximum of 3.
TEST_F(Junk, AirAndHeartsRespectTheirLimitsAndTheHabitat) {
  const struct {
    const char* name;
    double type, reward, value;
    int inside;
    double air_before;
    int hearts_before;
    double air_after;
    int hearts_after;
  } cases[] = {
      {"air capped", 1, 0, 0, 0, 90, 3, 100, 3},
      {"air inside a habitat", 1, 0, 0, 1, 50, 3, 50, 3},
      {"reward air inside", 1, 1, 30, 1, 50, 3, 80, 3},
      {"heart at full", 2, 0, 0, 0, 100, 3, 100, 3},
      {"heart below full", 2, 0, 0, 0, 100, 1, 100, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    junk* j = spawn(c.type, 500, 300, {{&junk::alpha_transform, 1}, {&junk::is_reward, c.reward},
                                       {&junk::reward_value, c.value}});
    rt::Handle<junk> h = j;
    // Twelve frames pass the fade, so the ball is in flight when the supplies are overwritten. The
    // result then depends on the state at arrival alone.
    step(12);
    ASSERT_TRUE(h);
    gm().air_avail = c.air_before;
    gm().health_left = c.hearts_before;
    gm().building_inside_id = c.inside;
    gm().air_loss_quot = 0;  // no drain meanwhile
    ASSERT_GT(until_gone(h.get()), 0);
    // Cleared so that the next case starts outside a habitat; no frame runs before the checks, so
    // the results are unaffected.
    gm().building_inside_id = 0;
    EXPECT_DOUBLE_EQ(gm().air_avail, c.air_after);
    EXPECT_EQ(gm().health_left, c.hearts_after);
  }
}

TEST_F(Junk, BallStillFlyingAtTheRunsEndIsNeverCredited) {
  // Started far from the counter, so that the ball is still on its way after 12 frames.
  junk* j = reward(4, 50, 900, 500);
  rt::Handle<junk> h = j;
  step(12);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->hoverball, 1);
  gm().status_gameplay = 5;
  step();
  EXPECT_FALSE(h);
  EXPECT_EQ(gm().parts_taken, 0);
}

TEST_F(Junk, DeathClearsThePiecesAndAnUntakenArtifactFreesItsPlace) {
  junk* art = spawn(0, 400, 300, {{&junk::is_artifact, 1}});
  gm().artifact_active = 1;
  rt::Handle<junk> h = art;
  step();
  ASSERT_TRUE(h);
  astro()->astro_alive = 0;
  // The run status stays at flight, so the removal is due to the death and not to the run's end.
  gm().status_gameplay = 2;
  step();
  EXPECT_FALSE(h);
  EXPECT_EQ(gm().artifact_active, 0);
  EXPECT_EQ(gm().artifact_gotten, 0);
}

TEST_F(Junk, PiecesScrollWithTheWorldAndGoPastTheRightEdge) {
  junk* j = spawn(1, 300, 200);
  rt::Handle<junk> h = j;
  step();
  const double x0 = h->x;
  gm().distance_traveled += 250;
  step();
  EXPECT_EQ(h->x, x0 + 250);
  // Adds exactly the distance that brings the piece to gui_w + 201, one pixel past the limit of
  // gui_w + 200.
  gm().distance_traveled += global.gui_w + 200 - h->x + 1;
  step();
  EXPECT_FALSE(h);
}

TEST_F(Junk, PiecesBobFifteenPixelsOverThreeHundredFrames) {
  junk* j = spawn(1, 300, 200);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 300; ++i) {
    step();
    lo = std::min(lo, j->y);
    hi = std::max(hi, j->y);
  }
  // The bob is centred on the spawn height of 200. The tolerance is there because a frame need not
  // fall exactly on a turning point.
  EXPECT_NEAR(lo, 185, 0.1);
  EXPECT_NEAR(hi, 215, 0.1);
}

// ---- the pick-up by touch ----

bool drew_banner_count(const std::string& t) {
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Text && r.text == t) return true;
  return false;
}

// The touch needs real sprites. A negative id means one is not built, and the tests below then
// skip instead of failing.
bool art_built() { return rt::sprite_number(10) >= 0 && rt::sprite_number(188) >= 0; }

TEST_F(Junk, TouchTakesAPieceOnlyRightOfTwoHundred) {
  if (!art_built()) GTEST_SKIP() << "the hero's and the pieces' art is not built yet";
  const struct {
    double x;
    bool taken;
  } cases[] = {{200, false}, {260, true}};
  // 200 itself is still too early. A taken piece is recognised by its started fade, as it is not
  // gone yet after one frame.
  for (const auto& c : cases) {
    rt::Handle<junk> h = on_astronaut(1, c.x);
    const double t0 = rt::current_time();
    step();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->alpha_transform == 1, c.taken) << c.x;
    if (c.taken) {
      EXPECT_NEAR(rt::current_time() - t0, 1000.0 / 60 + 50, 1e-6);  // the 50 ms stop
    }
    // An untaken piece would otherwise still be there for the next case; the extra step lets the
    // removal settle.
    rt::instance_destroy(h.get());
    step();
  }
}

TEST_F(Junk, WheelTokenOpensThePauseWithoutSoundOrBall) {
  if (!art_built()) GTEST_SKIP() << "the hero's and the pieces' art is not built yet";
  junk* j = on_astronaut(3, 400);
  rt::Handle<junk> h = j;
  // Fetched before the step, because the token is destroyed in it and j->effects can no longer be
  // read.
  rt::Handle<junk_particles> fx = j->effects;
  step();
  EXPECT_FALSE(h);
  EXPECT_FALSE(fx);
  for (const auto& r : rt::audio_started_this_frame()) EXPECT_NE(r.sound, rt::sound_number(14));
}

TEST_F(Junk, ArtifactPieceIsTakenWithABannerAndEndsInARing) {
  if (!art_built()) GTEST_SKIP() << "the hero's and the pieces' art is not built yet";
  // Three parts are already owned, so this pick-up makes the fourth, which the banner shows as "4
  // / 10".
  prof().artifact_parts[1] = 3;
  gm().artifact_active = 1;
  junk* j = on_astronaut(0, 400, {{&junk::is_artifact, 1}});
  rt::Handle<junk> h = j;
  step();
  EXPECT_EQ(gm().artifact_gotten, 1);
  EXPECT_EQ(gm().artifact_active, 0);
  new_artifact* banner = rt::find<new_artifact>();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->artifact_id, 1);
  EXPECT_EQ(banner->string_pos_x, global.gui_w + 150);
  int guard = 0;
  while (h && guard++ < 30) step();
  EXPECT_FALSE(h);
  // The piece has to live through its 11-frame fade before the ring replaces it.
  EXPECT_GE(guard, 11);
  EXPECT_NE(rt::find<junk_ring>(), nullptr);
  EXPECT_EQ(gm().parts_taken, 0);  // an artifact piece is never credited
  step(40);
  EXPECT_TRUE(drew_banner_count("4 / 10"));
  // By now the banner has slid 300 pixels left, from 150 beyond the right edge to 150 inside it.
  EXPECT_NEAR(banner->string_pos_x, global.gui_w + 150 - 300, 1e-9);
  step(11 * 60);
  EXPECT_EQ(rt::find<new_artifact>(), nullptr);
}

TEST_F(Junk, TheWheelFreezesTheRunAndItsRewardsGoToTheHudCopy) {
  if (!art_built()) GTEST_SKIP() << "the hero's and the pieces' art is not built yet";
  // rt::find() does not return inactive instances, so the frozen controller is reached through
  // this handle until the pause ends.
  rt::Handle<game_main> run = &gm();
  gm().parts_taken = 100;
  gm().multiplier_precount = 10;
  step(2);
  EXPECT_EQ(gm().multiplier_value, 3);
  on_astronaut(3, 400);
  step();  // taken: the wheel pause is asked for
  step();  // the overlay freezes the run
  ASSERT_EQ(pause_active_now(), 1);
  EXPECT_EQ(rt::find<game_main>(), nullptr);  // inactive
  ASSERT_TRUE(run);
  // A reward of the wheel credits the HUD's copy with the multiplier frozen at the pause.
  junk* r = reward(4, 12);
  r->depth = hud().depth - 1;
  ASSERT_GT(until_gone(r), 0);
  // 100 + 12 x 3 = 136 goes to the HUD's copy, while the frozen controller keeps its 100.
  EXPECT_EQ(hud().parts_taken, 136);
  EXPECT_EQ(run->parts_taken, 100);
  pause(0, pause_wheel);
  step(2);
  EXPECT_EQ(pause_active_now(), 0);
  // Leaving the pause writes the copy back to the controller, both the points and the count, which
  // the reward raised from 10 to 11.
  EXPECT_EQ(run->parts_taken, 136);
  EXPECT_EQ(run->multiplier_precount, 11);
}

}  // namespace
}  // namespace game
