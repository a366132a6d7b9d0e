// The fight screen: opening, slide-in, attacks and hits, the defeat and the hand-back with the
// enemy's fade and gem reward, the air drain and heart losses on the HUD's copy, the hint.
#include <cmath>
#include <string>

#include "run/reward.h"
#include "test_fight_fixture.h"

namespace game::test {
namespace {

double voice_gain(rt::SoundRef voice) {
  for (const auto& v : rt::audio_voices())
    if (v.voice == voice) return v.gain;
  return -1;
}

// From the touch to the ready fight: one second of opening in which attacks do nothing, the fight
// music, then 31 frames of slide-in ending at the rest places, then the announcer's second word.
TEST_F(FightTest, OpeningSlideInAndTheFirstWord) {
  start_run();
  enemy_on_astronaut();
  g().step(2);
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(g().played("20"));
  EXPECT_EQ(f->enemy_life, 700);
  EXPECT_EQ(f->hit_power, 35);
  EXPECT_EQ(f->astro_tween_x_base, 464);
  EXPECT_EQ(f->enemy_tween_x_base, 290 + 270 + 10);
  EXPECT_EQ(f->battle_music, -1);
  EXPECT_EQ(f->announcer_index, 0);
  EXPECT_LT(f->depth, overlay().depth) << "the fight draws over the backdrop";

  int frames = 0;
  while (f->intro_start == 0 && frames < 100) {
    // Keys and clicks in the opening do nothing and are no first hit.
    if (frames % 2 == 0) g().tap(frames % 4 == 0 ? "e" : "a"); else g().step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 60, 1);
  EXPECT_EQ(f->enemy_life, 700);
  EXPECT_EQ(global.enemy_first_hit, 0);
  EXPECT_EQ(f->enemy_first_hit, 0);
  ASSERT_GE(f->battle_music, 0);
  const auto music = static_cast<rt::SoundRef>(f->battle_music);
  EXPECT_TRUE(rt::audio_is_playing(music));
  EXPECT_NEAR(voice_gain(music), rt::find<settings>()->volume_music, 1e-9);
  EXPECT_EQ(f->enemy_tween_x, f->enemy_tween_x_base) << "both figures still off screen";

  int slide = 0;
  while (f->battle_ready == 0 && slide < 100) {
    if (f->tween_time < 29) {
      hit_once();  // clicks during the slide-in do nothing either
      slide += 2;
    } else {
      g().step(1);
      slide += 1;
    }
  }
  EXPECT_EQ(f->enemy_life, 700);
  EXPECT_NEAR(slide, 32, 2);
  EXPECT_NEAR(f->enemy_tween_x, 0, 1e-9);
  EXPECT_NEAR(f->astro_tween_x, 0, 1e-9);
  EXPECT_EQ(f->enemy_sprite_x, 290);
  EXPECT_EQ(f->astro_sprite_x, 730);
  EXPECT_EQ(f->announcer_index, 1);
  g().step(25);
  EXPECT_LE(f->announcer_alpha, 1e-9);
  EXPECT_GT(f->announcer_scale, 1.3);
}

// The overlay makes the fight in its begin step; the fight's one-second timer set there counts
// from the next frame, so the opening is 60 frames to the frame, not 59.
TEST_F(FightTest, TheOpeningSecondIsSixtyFrames) {
  start_run();
  enemy_on_astronaut();
  for (int i = 0; i < 5 && !fight(); ++i) g().step(1);
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->alarm[1], 60);  // untouched in the frame that made it
  g().step(59);
  EXPECT_EQ(f->intro_start, 0);
  g().step(1);
  EXPECT_EQ(f->intro_start, 1);
}

// Keys hit wherever the pointer is; clicks only strictly inside the box; several inputs in one
// frame are one hit. Each hit plays the hit sound, flashes the hurt frame and makes a flash and a
// damage number of 35.
TEST_F(FightTest, AttacksHitOncePerFrameAndOnlyInsideTheBox) {
  start_run();
  open_ready_fight();
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  const double cy = (f->enemy_y1 + f->enemy_y2) / 2;
  // Outside and exactly on the edges: nothing.
  for (double x : {f->enemy_x1, f->enemy_x2, f->enemy_x2 + 40}) g().click(x, cy);
  g().click((f->enemy_x1 + f->enemy_x2) / 2, f->enemy_y1);
  EXPECT_EQ(f->enemy_life, 700);
  // A key with the pointer far away.
  rt::input_feed::mouse_move_gui(900, 20);
  g().tap("d");
  EXPECT_EQ(f->enemy_life, 665);
  EXPECT_EQ(f->enemy_hit, 1);
  EXPECT_TRUE(g().played("22"));
  EXPECT_EQ(g().count("fight_hit"), 1);
  EXPECT_EQ(g().count("fight_critical"), 1);
  EXPECT_EQ(rt::find<fight_hit>()->hit_power, 35);
  EXPECT_NE(f->enemy_xscale, f->enemy_scale) << "the figure wobbles";
  // Two keys and a click in one frame: one hit.
  g().press("a");
  g().press("e");
  g().mouse_press((f->enemy_x1 + f->enemy_x2) / 2, cy);
  g().step(1);
  EXPECT_EQ(f->enemy_life, 630);
  g().release("a");
  g().release("e");
  g().mouse_release(0, 0);
  g().step(1);
  EXPECT_EQ(f->enemy_life, 630);
  // A right click inside counts too.
  g().mouse_press((f->enemy_x1 + f->enemy_x2) / 2, cy, true);
  g().step(1);
  g().mouse_release(0, 0, true);
  EXPECT_EQ(f->enemy_life, 595);
  // The wobble dies away and the figure is back at its scale.
  g().step(80);
  EXPECT_NEAR(f->enemy_xscale, f->enemy_scale, 1e-9);
  EXPECT_NEAR(f->enemy_yscale, f->enemy_scale, 1e-9);
}

// Draws of a hint glyph on the hint's line this frame.
int hint_draws(const char* sprite) {
  const int s = rt::sprite_id(sprite);
  int n = 0;
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == s && !r.gui && r.y == global.gui_h - 80) ++n;
  return n;
}

// The damage number rises 150 px in 10 frames, falls fading and is gone after the fall; the flash
// grows white to radius 37 and turns black at half alpha before it goes.
TEST_F(FightTest, DamageNumberAndHitFlash) {
  start_run();
  open_ready_fight();
  g().tap("e");
  fight_hit* n = rt::find<fight_hit>();
  fight_critical* c = rt::find<fight_critical>();
  ASSERT_NE(n, nullptr);
  ASSERT_NE(c, nullptr);
  const double y0 = n->origin_y, x0 = n->x;
  EXPECT_EQ(c->circle_ratio, 13);  // drawn once, in the frame of the hit
  g().step(8);
  EXPECT_EQ(c->circle_ratio, 37);
  EXPECT_EQ(c->circle_color, rt::c_white);
  g().step(2);
  EXPECT_EQ(c->circle_color, rt::c_black);
  EXPECT_EQ(c->circle_alpha, 0.5);
  g().step(1);
  EXPECT_NEAR(n->y, y0 - 150, 1e-6);
  EXPECT_NEAR(n->x, x0 + 110, 1e-6);
  EXPECT_TRUE(g().drew_text("35"));
  g().step(3);
  EXPECT_EQ(g().count("fight_critical"), 0);
  g().step(6);
  ASSERT_EQ(g().count("fight_hit"), 1);
  EXPECT_NEAR(n->hit_alpha, 0.1, 1e-9);
  EXPECT_NEAR(n->y, y0 - 150 + 250 * 0.5 * (1 - std::cos(M_PI * 8 / 10)), 1e-6);
  g().step(1);
  EXPECT_EQ(g().count("fight_hit"), 0);
}

// A foe of the second tier takes 40 hits; its life shows with a thousands comma. After the last
// hit: the defeat sound, the music silent, 15 still frames, 20 fading, then the end: the world
// comes back, the enemy fades over 10 frames, plays its vanishing sound at the half, clears
// enemy_active and drops the two-gem burst.
TEST_F(FightTest, AWonFightHandsTheEnemyBackAndDropsTheReward) {
  start_run();
  hud()->habitats_reached = 1;
  gm()->habitats_reached = 1;
  gm()->enemy_active = 1;
  enemy_04* e = open_ready_fight();
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->enemy_life, 1400);
  g().step(1);
  EXPECT_TRUE(g().drew_text("1,400 HP"));
  const auto music = static_cast<rt::SoundRef>(f->battle_music);
  const char* keys[3] = {"a", "d", "e"};
  for (int i = 0; i < 39; ++i) g().tap(keys[i % 3]);
  EXPECT_EQ(f->enemy_life, 35);
  EXPECT_EQ(f->death_step, 0);
  g().tap("a");
  EXPECT_EQ(f->enemy_life, 0);
  EXPECT_EQ(f->death_step, 1);
  EXPECT_TRUE(g().played("36"));
  EXPECT_NEAR(voice_gain(music), 0, 1e-9);
  g().tap("e");  // no more hits
  EXPECT_EQ(f->enemy_life, 0);
  int frames = 1;
  while (fight() && frames < 100) {
    g().step(1);
    ++frames;
  }
  EXPECT_EQ(fight(), nullptr);
  EXPECT_NEAR(frames, 35, 2);
  EXPECT_FALSE(rt::audio_is_playing(music));
  EXPECT_EQ(overlay().enemy_fight_inst, 0);
  EXPECT_EQ(e->death_shake, 1);
  EXPECT_EQ(e->origin_x, e->x);
  const rt::InstId id = e->id();
  const double at_y = e->y;
  const int dead_sprite = static_cast<int>(e->sprite_index_dead);

  g().step(1);  // the world back, the first fade frame
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_TRUE(gm()->is_active());
  EXPECT_NEAR(e->image_alpha, 0.9, 1e-9);
  EXPECT_EQ(e->sprite_index, dead_sprite);
  EXPECT_EQ(e->image_index, 1);
  g().step(4);
  EXPECT_EQ(e->reward_created, 1);
  EXPECT_EQ(gm()->enemy_active, 1);
  EXPECT_EQ(g().count("reward"), 0);
  g().step(1);
  EXPECT_TRUE(g().played("33"));
  EXPECT_EQ(gm()->enemy_active, 0);
  ASSERT_EQ(g().count("reward"), 1);
  EXPECT_EQ(rt::find<reward>()->reward_type, reward_gems);
  EXPECT_EQ(e->y, at_y);
  EXPECT_EQ(e->fight_mode, 1);
  EXPECT_EQ(g().count("fight_mode"), 0) << "no second fight while it still touches him";
  g().step(4);
  EXPECT_EQ(rt::instance_by_id(id), nullptr);
  EXPECT_EQ(g().count("fight_mode"), 0);
}

// Air drains from the HUD's copy once the fight is ready, not before; empty air makes every frame
// a hit frame, and a heart goes every 30 frames. The last heart ends the fight at once: the enemy
// fades without a reward and the run controller gets the empty hearts back.
TEST_F(FightTest, AirDrainAndTheLostFight) {
  start_run();
  gm()->enemy_active = 1;
  enemy_on_astronaut();
  g().step(2);
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  hud()->air_avail = 0;
  hud()->health_left = 2;
  while (f->battle_ready == 0) {
    g().step(1);
    EXPECT_EQ(hud()->health_left, 2) << "no heart goes before the fight is ready";
  }
  EXPECT_EQ(hud()->air_loss_quot, 0.0275);
  g().step(31);
  EXPECT_EQ(hud()->health_left, 1);
  EXPECT_EQ(hud()->air_avail, 0);
  int frames = 0;
  while (fight() && frames < 60) {
    g().step(1);
    ++frames;
  }
  EXPECT_EQ(fight(), nullptr);
  EXPECT_NEAR(frames, 30, 2);
  g().step(1);
  EXPECT_EQ(gm()->health_left, 0);
  g().step(12);
  EXPECT_EQ(g().count("reward"), 0);
  EXPECT_EQ(g().count("enemy_04"), 0);
  EXPECT_EQ(gm()->enemy_active, 0);
}

TEST_F(FightTest, AirDrainsAtTheRunRateOnceReady) {
  start_run();
  open_ready_fight();
  hud()->air_avail = 50;
  g().step(40);
  EXPECT_NEAR(hud()->air_avail, 50 - 40 * 0.0275, 1e-6);
  EXPECT_EQ(hud()->health_left, 3);
}

// The hint: full in the first fight until the first hit, then fading over 50 frames; later
// fights of the run show none.
TEST_F(FightTest, TheFirstHitHintFadesAndDoesNotReturn) {
  start_run();
  open_ready_fight();
  fight_mode* f = fight();
  EXPECT_EQ(f->tooltip_alpha, 1);
  g().step(1);
  EXPECT_EQ(hint_draws("spr_keyb_key"), 3);
  EXPECT_EQ(hint_draws("spr_mouse_icon_white"), 2);
  EXPECT_TRUE(g().drew_text("E"));
  g().tap("e");
  EXPECT_EQ(global.enemy_first_hit, 1);
  g().step(25);
  EXPECT_NEAR(f->tooltip_alpha, 0.5, 0.03);
  g().step(30);
  EXPECT_EQ(f->tooltip_alpha, 0);
  EXPECT_EQ(hint_draws("spr_keyb_key"), 0);
  f->fight_end();
  g().step(20);
  hud()->health_left = 3;
  open_ready_fight();
  ASSERT_NE(fight(), nullptr);
  EXPECT_EQ(fight()->tooltip_alpha, 0);
}

// On a touch system: touch point 0 before touch point 1, a tap outside the box does nothing, and
// the hint is the tap text.
TEST_F(FightTest, TapsOnATouchSystem) {
  start_run(rt::os_android);
  global.os_config = platform_touch;
  open_ready_fight();
  fight_mode* f = fight();
  ASSERT_NE(f, nullptr);
  g().step(1);
  EXPECT_TRUE(g().drew_text("Attack: [ Tap ]"));
  const double cx = (f->enemy_x1 + f->enemy_x2) / 2, cy = (f->enemy_y1 + f->enemy_y2) / 2;
  g().touch_press(1, cx, cy);
  g().step(1);
  EXPECT_EQ(f->tap_device_prime, 1);
  EXPECT_EQ(f->enemy_life, 665);
  g().touch_release(1);
  g().step(1);
  g().touch_press(0, 900, 500);  // outside, and it takes the frame from point 1
  g().touch_press(1, cx, cy);
  g().step(1);
  EXPECT_EQ(f->tap_device_prime, 0);
  EXPECT_EQ(f->enemy_life, 665);
  g().tap("e");  // keys are no attack on touch
  EXPECT_EQ(f->enemy_life, 665);
}

// Created before a habitat's pad lit up and fought after: the fight's figure and life are of the
// higher tier, the enemy's defeated figure stays of its creation tier.
TEST_F(FightTest, TheTierOfTheFightIsTakenWhenItOpens) {
  start_run();
  hud()->habitats_reached = 0;
  gm()->habitats_reached = 0;
  enemy_01* e = make<enemy_01>(true);
  const double dead = e->sprite_index_dead;
  EXPECT_EQ(dead, enemy_fight_sprite(1, 1));
  gm()->habitats_reached = 1;
  g().step(1);
  EXPECT_EQ(hud()->habitats_reached, 1);
  overlay().enemy_fight_inst = static_cast<double>(e->id());
  pause(1, pause_fight);
  g().step(1);
  ASSERT_NE(fight(), nullptr);
  EXPECT_EQ(fight()->enemy_life_max, 1400);
  EXPECT_EQ(fight()->enemy_sprite_index, enemy_fight_sprite(1, 2));
  EXPECT_EQ(e->sprite_index_dead, dead);
}

}  // namespace
}  // namespace game::test
