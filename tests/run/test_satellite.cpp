// The satellite: its arrival on the run controller, the drift and the bob, the touch (not before
// x 200), the roulette, the one-run grant with its refill, the ways it goes, and its sounds,
// also around a pause.
#include <cmath>
#include <map>
#include <set>

#include "frame/pause.h"
#include "frame/spawn_seam.h"
#include "frame/widgets.h"
#include "run/flight_fixture.h"
#include "run/satellite.h"

namespace game {
namespace {

constexpr int kPick = 240, kRemoval = 480;

class Satellite : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
    astro()->control_active = 0;
  }
  satellite* spawn() {
    return static_cast<satellite*>(spawn_seam::spawn("satellite", -100, 0));
  }
  // One frame with the astronaut held still at (ax, ay), not scrolling.
  void hold(double ax, double ay, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      astronaut* a = astro();
      a->x = ax;
      a->y = ay;
      a->y_prev = ay;
      a->vert_speed = gm().gravity_force;
      a->horz_speed = 0;
      gm().health_counter = 30;
      step();
    }
  }
  // A satellite at (sx, 250) at the slow start of a half going down, the astronaut on it.
  satellite* touched_at(double sx = 400) {
    satellite* s = spawn();
    place(s, sx);
    hold(sx, 250);
    EXPECT_EQ(s->flying, 0);
    return s;
  }
  // Runs from a touch to the pick with the supplies run low just before it; the id granted.
  int pick_with_low_supplies(satellite* s) {
    hold(400, 250, kPick - 1);
    gm().air_avail = 10;
    gm().health_left = 1;
    astro()->boost_avail = 5;
    EXPECT_EQ(s->upgrade_granted, 0);
    hold(400, 250);
    return s->upgrade_granted;
  }
  static void place(satellite* s, double sx) {
    s->x = sx;
    s->y = s->origin_y = 250;
    s->tween_time = 0;
    s->down = 1;
    s->up = 0;
  }
  // Live voices of a numbered sound.
  static std::vector<rt::VoiceState> voices(int number) {
    std::vector<rt::VoiceState> out;
    for (const rt::VoiceState& v : rt::audio_voices())
      if (v.sound == rt::sound_number(number)) out.push_back(v);
    return out;
  }
  static const rt::AudioRecord* started(int number) {
    for (const rt::AudioRecord& r : rt::audio_started_this_frame())
      if (r.sound == rt::sound_number(number)) return &r;
    return nullptr;
  }
  double vol() { return prof().volume_sound; }
};

TEST_F(Satellite, ArrivalSetsTheControllerAndStartsTheHum) {
  gm().satellite_available = 1;
  gm().satellite_chance_border = 5;
  satellite* s = spawn();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(gm().satellite_alive, 1);
  EXPECT_EQ(gm().satellite_available, 0);
  EXPECT_EQ(gm().satellite_chance_border, gm().satellite_chance_border_base);
  EXPECT_EQ(s->floor_pos, gm().floor_pos - 40);
  EXPECT_EQ(s->flying, 1);
  const rt::AudioRecord* hum = started(44);
  ASSERT_NE(hum, nullptr);
  EXPECT_TRUE(hum->loop);
  EXPECT_NEAR(hum->gain, vol() * 0.5, 1e-9);
  EXPECT_EQ(s->sound_floating, hum->voice);
}

TEST_F(Satellite, DriftsAPixelAFrameAheadOfTheScrollAndBobsBetweenTopAndFloor) {
  satellite* s = spawn();
  // Down from 0 to 446 over 76 steps, then up again.
  const double E = 446;
  for (int k = 1; k <= 152; ++k) {
    hold(100, 300);
    const double want = k <= 76 ? tween_2(k - 1, 0, E, 75) : E - tween_2(k - 77, 0, E, 75);
    ASSERT_NEAR(s->y, want, 1e-9) << "step " << k;
    ASSERT_EQ(s->x, -100 + k) << "step " << k;
  }
  EXPECT_EQ(s->y, 0);
  EXPECT_EQ(s->down, 1);  // the next half goes down again
  // With the world scrolling at 5 px a frame it keeps pace and still gains its pixel.
  const double x0 = s->x;
  astronaut* a = astro();
  a->x = 100;
  a->y = 300;
  a->vert_speed = gm().gravity_force;
  a->horz_speed = 5;
  step();
  EXPECT_EQ(gm().world_moving, 1);
  EXPECT_EQ(s->x, x0 + 6);
}

TEST_F(Satellite, CannotBeTakenBeforeXTwoHundred) {
  satellite* s = spawn();
  place(s, 190);
  for (int i = 0; i < 11; ++i) {  // tested at x 190 .. 200: too early
    hold(s->x, s->y);
    ASSERT_EQ(s->flying, 1) << "x " << s->x;
  }
  hold(s->x, s->y);  // tested at 201
  EXPECT_EQ(s->flying, 0);
  EXPECT_EQ(s->x, 202);
}

TEST_F(Satellite, NotTakenFromAHundredPixelsAwayOrWithoutFlight) {
  satellite* s = spawn();
  place(s, 400);
  hold(500, 250, 3);  // 100 px away on x
  EXPECT_EQ(s->flying, 1);
  gm().status_gameplay = 3;
  hold(s->x, s->y, 3);
  EXPECT_EQ(s->flying, 1);
}

TEST_F(Satellite, TouchBurstsTurnsTheRouletteAndSwitchesTheSounds) {
  satellite* s = spawn();
  const rt::SoundRef hum = s->sound_floating;
  place(s, 400);
  hold(400, 250);
  ASSERT_EQ(s->flying, 0);
  EXPECT_EQ(s->cycle_upgrades, 1);
  EXPECT_EQ(static_cast<int>(s->sparks.size()), 50);
  for (const satellite::Spark& p : s->sparks) {
    const double sp = std::hypot(p.hs, p.vs);
    EXPECT_GE(sp, 3 - 1e-9);
    EXPECT_LE(sp, 5 + 1e-9);
    EXPECT_GE(p.life, 20);
    EXPECT_LE(p.life, 30);
  }
  const rt::AudioRecord* chime = started(29);
  const rt::AudioRecord* tick = started(17);
  ASSERT_NE(chime, nullptr);
  ASSERT_NE(tick, nullptr);
  EXPECT_NEAR(chime->gain, vol(), 1e-9);
  EXPECT_FALSE(chime->loop);
  EXPECT_TRUE(tick->loop);
  EXPECT_NEAR(tick->gain, vol(), 1e-9);
  EXPECT_FALSE(rt::audio_is_playing(hum));
  EXPECT_EQ(s->alarm[1], kPick);
  // The roulette: one icon further after a frame, then every 3 frames, 6 back to 1.
  std::vector<int> seen;
  for (int f = 0; f < 19; ++f) {
    hold(400, 250);
    seen.push_back(s->upgrade_index);
  }
  const std::vector<int> want = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 1, 1, 1, 2};
  EXPECT_EQ(seen, want);
  // Its icon turns above the astronaut's head; the satellite itself is no longer drawn.
  int icons = 0;
  for (const rt::DrawRecord& d : rt::draw_log()) {
    if (d.asset == rt::sprite_id("spr_upgrades_gui") && !d.gui) {
      ++icons;
      EXPECT_EQ(d.frame, s->upgrade_index - 1);
      EXPECT_EQ(d.x, 400 - 21);
      EXPECT_EQ(d.y, 250 - 140);
    }
    EXPECT_NE(d.asset, rt::sprite_id("spr_satellite"));
  }
  EXPECT_EQ(icons, 1);
}

// The pick draws its upgrade anew, gives it for this run only, recomputes the maxima and perks
// and refills what matches. Runs until every id has come up once.
TEST_F(Satellite, GrantOfEachUpgradeWithItsRefill) {
  std::map<int, int> granted;
  for (int round = 0; round < 60 && granted.size() < 6; ++round) {
    for (int id = 1; id <= 6; ++id) prof().upgrade_purchased[id] = 0;
    upgrade_init(2);
    satellite* s = touched_at();
    const int id = pick_with_low_supplies(s);
    SCOPED_TRACE("upgrade " + std::to_string(id));
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 6);
    ++granted[id];
    EXPECT_EQ(s->upgrade_index, id);
    EXPECT_EQ(s->cycle_upgrades, 0);
    EXPECT_EQ(prof().upgrade_purchased[id], 1);
    EXPECT_EQ(saved("upgrades", "upg_" + std::to_string(id), 0), 0);  // not in the file
    const rt::AudioRecord* grant = started(45);
    ASSERT_NE(grant, nullptr);
    EXPECT_NEAR(grant->gain, vol() * 0.5, 1e-9);
    EXPECT_TRUE(voices(17).empty());
    EXPECT_EQ(hud().tooltip_upgrade, id);
    // The maxima and perks of the owned upgrades, and the refill of this one only.
    EXPECT_EQ(global.air_avail_max, id == 1 ? 125 : 100);
    EXPECT_EQ(global.health_max, id == 2 ? 4 : 3);
    EXPECT_EQ(global.boost_avail_max, id == 3 ? 250 : 200);
    EXPECT_EQ(global.health_counter_base, id == 4 ? 50 : 30);
    EXPECT_EQ(global.perk_shield, id == 5 ? 1 : 0);
    EXPECT_EQ(global.perk_stormnav, id == 6 ? 1 : 0);
    if (id == 1) EXPECT_NEAR(gm().air_avail, 125, 0.1);
    else EXPECT_LT(gm().air_avail, 11);
    EXPECT_EQ(gm().health_left, id == 2 ? 4 : 1);
    if (id == 3) EXPECT_NEAR(astro()->boost_avail, 250, 1);
    else EXPECT_LT(astro()->boost_avail, 10);
    EXPECT_EQ(gm().perk_shield_life, 50);  // the shield has stood full since the run's start
    // The granted icon stays above him; the satellite goes 8 seconds after the touch.
    hold(400, 250, kRemoval - kPick - 1);
    EXPECT_EQ(gm().satellite_alive, 1);
    EXPECT_EQ(s->upgrade_index, id);
    hold(400, 250);
    EXPECT_EQ(rt::instance_number<satellite>(), 0);
    EXPECT_EQ(gm().satellite_alive, 0);
  }
  EXPECT_EQ(granted.size(), 6u);
}

TEST_F(Satellite, AnOwnedUpgradeIsGrantedAgainWithItsRefill) {
  for (int id = 1; id <= 6; ++id) prof().upgrade_purchased[id] = 1;
  upgrade_init(2);
  satellite* s = touched_at();
  const int id = pick_with_low_supplies(s);
  ASSERT_GE(id, 1);
  EXPECT_EQ(prof().upgrade_purchased[id], 1);
  EXPECT_EQ(gm().air_avail > 100, id == 1);
  EXPECT_EQ(gm().health_left, id == 2 ? 4 : 1);
  EXPECT_EQ(astro()->boost_avail > 200, id == 3);
}

// Inside a habitat at the pick: nothing is granted, the roulette turns on until the removal,
// and its sound, stopped when he went in, stays off after he comes out.
TEST_F(Satellite, NoGrantInsideAHabitatAndItsSoundsStayOff) {
  satellite* s = touched_at();
  hold(400, 250, 100);
  gm().building_inside_id = 1;
  hold(400, 250);
  EXPECT_TRUE(voices(17).empty());
  hold(400, 250, kPick - 102);
  for (int id = 1; id <= 6; ++id) prof().upgrade_purchased[id] = 0;
  hold(400, 250);  // the pick
  EXPECT_EQ(s->upgrade_granted, 0);
  EXPECT_EQ(s->cycle_upgrades, 1);
  for (int id = 1; id <= 6; ++id) EXPECT_EQ(prof().upgrade_purchased[id], 0);
  std::set<int> shown;
  for (int f = 0; f < 12; ++f) {
    hold(400, 250);
    shown.insert(s->upgrade_index);
  }
  EXPECT_EQ(shown.size(), 4u);
  gm().building_inside_id = 0;
  hold(400, 250, 10);
  EXPECT_TRUE(voices(17).empty());
  hold(400, 250, kRemoval - kPick - 22);
  EXPECT_EQ(rt::instance_number<satellite>(), 0);
}

TEST_F(Satellite, PassedUntouchedItFadesOutAndGoesTwoSecondsLater) {
  satellite* s = spawn();
  const rt::SoundRef hum = s->sound_floating;
  place(s, 1059);
  hold(100, 300);  // x 1060: not yet past gui_w + 100
  EXPECT_EQ(s->left_screen, 0);
  hold(100, 300);
  EXPECT_EQ(s->left_screen, 1);
  EXPECT_EQ(s->alarm[2], 120);
  rt::clock_advance(500);
  const double half = rt::audio_sound_get_gain(hum);
  EXPECT_LT(half, vol() * 0.5);
  EXPECT_GT(half, 0);
  hold(100, 300, 119);
  EXPECT_EQ(gm().satellite_alive, 1);
  hold(100, 300);
  EXPECT_EQ(rt::instance_number<satellite>(), 0);
  EXPECT_EQ(gm().satellite_alive, 0);
  EXPECT_TRUE(voices(44).empty());
}

TEST_F(Satellite, DyingOrTheRunsEndSilencesAFlyingSatellite) {
  satellite* s = spawn();
  hold(100, 300, 3);
  ASSERT_EQ(voices(44).size(), 1u);
  gm().status_gameplay = 5;
  hold(100, 300);
  EXPECT_TRUE(voices(44).empty());
  EXPECT_EQ(s->flying, 1);
  gm().status_gameplay = 2;
  hold(100, 300, 3);
  EXPECT_TRUE(voices(44).empty());  // for good
}

TEST_F(Satellite, PauseHoldsItAndItsSound) {
  satellite* s = spawn();
  hold(100, 300, 5);
  const double x = s->x;
  pause_overlay* p = rt::find<pause_overlay>();
  ASSERT_NE(p, nullptr);
  pause(1, pause_menu);
  step(3);
  ASSERT_EQ(p->pause_active, 1);
  ASSERT_EQ(voices(44).size(), 1u);
  EXPECT_TRUE(voices(44)[0].paused);
  EXPECT_EQ(s->x, x);  // inactive: it neither moves nor counts down
  pause(0, pause_menu);
  step(2);
  ASSERT_EQ(voices(44).size(), 1u);
  EXPECT_FALSE(voices(44)[0].paused);
  EXPECT_GT(s->x, x);
  // The roulette's sound is the one held while it turns.
  place(s, 400);
  hold(400, 250);
  ASSERT_EQ(s->flying, 0);
  audio_satellite_ctrl(2);
  ASSERT_EQ(voices(17).size(), 1u);
  EXPECT_TRUE(voices(17)[0].paused);
  audio_satellite_ctrl(1);
  EXPECT_FALSE(voices(17)[0].paused);
  audio_satellite_ctrl(0);  // stops only the floating sound, long gone
  EXPECT_EQ(voices(17).size(), 1u);
}

TEST_F(Satellite, TheRoomsEndTakesItsLoopsWithIt) {
  spawn();
  satellite* s = spawn();
  place(s, 400);
  hold(400, 250);
  ASSERT_FALSE(voices(17).empty());
  restart_room();
  EXPECT_TRUE(voices(44).empty());
  EXPECT_TRUE(voices(17).empty());
}

}  // namespace
}  // namespace game
