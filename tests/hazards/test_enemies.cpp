// The kinds table and the wandering enemies' paths, turns, trails, ghosts and contact rules.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/spawn_seam.h"
#include "test_fight_fixture.h"

namespace game::test {
namespace {

// Receives what the kinds table writes, as a fight or an enemy would.
struct TableProbe : rt::Instance {
  double sprite_index_dead = -2;
  double enemy_sprite_index = -2, enemy_scale = 0, enemy_w = 0, enemy_h = 0, enemy_life_max = 0;
  double enemy_x = 0, enemy_y = 0, enemy_x1 = 0, enemy_x2 = 0, enemy_y1 = 0, enemy_y2 = 0;
  void reflect(rt::Fields& f) override {
    RT_FIELD(f, sprite_index_dead);
    RT_FIELD(f, enemy_sprite_index);
    RT_FIELD(f, enemy_scale);
    RT_FIELD(f, enemy_w);
    RT_FIELD(f, enemy_h);
    RT_FIELD(f, enemy_life_max);
    RT_FIELD(f, enemy_x);
    RT_FIELD(f, enemy_y);
    RT_FIELD(f, enemy_x1);
    RT_FIELD(f, enemy_x2);
    RT_FIELD(f, enemy_y1);
    RT_FIELD(f, enemy_y2);
  }
};

using EnemyTable = FightTest;

TEST_F(EnemyTable, FightBoxesScalesAndLifeByKindAndTier) {
  start_run();
  struct Row {
    int kind;
    double scale, w, h, x1, y1, x2, y2;
  };
  const Row rows[] = {
      {1, 3, 354, 282, 113, 129, 467, 411}, {2, 3, 393, 144, 93, 198, 486, 342},
      {3, 2, 308, 280, 136, 130, 444, 410}, {4, 3, 270, 270, 155, 135, 425, 405},
      {5, 3, 255, 249, 162, 146, 417, 395}, {6, 3, 384, 234, 98, 153, 482, 387},
  };
  for (const Row& r : rows) {
    // Habitats reached -> expected tier (the fish starts after habitat 1).
    for (int reached = 0; reached <= 3; ++reached) {
      hud()->habitats_reached = reached;
      TableProbe p;
      enemy_settings(p, 2, r.kind);
      const int tier = r.kind == 6 ? std::clamp(reached, 1, 3) : std::min(reached + 1, 3);
      SCOPED_TRACE("kind " + std::to_string(r.kind) + " reached " + std::to_string(reached));
      EXPECT_EQ(p.enemy_life_max, 700 * tier);
      EXPECT_EQ(p.enemy_scale, r.scale);
      EXPECT_EQ(p.enemy_w, r.w);
      EXPECT_EQ(p.enemy_h, r.h);
      EXPECT_EQ(p.enemy_x, 290);
      EXPECT_EQ(p.enemy_y, 270);
      EXPECT_EQ(p.enemy_x1, r.x1);
      EXPECT_EQ(p.enemy_y1, r.y1);
      EXPECT_EQ(p.enemy_x2, r.x2);
      EXPECT_EQ(p.enemy_y2, r.y2);
      EXPECT_EQ(p.enemy_sprite_index, enemy_fight_sprite(r.kind, tier));
      if (r.kind <= 5) { EXPECT_GE(p.enemy_sprite_index, 0); }
    }
  }
}

// Kinds 1 and 5 change their looks by tier; 2, 3 and 4 look the same at every tier.
TEST_F(EnemyTable, WorldAndDefeatedFiguresByTier) {
  start_run();
  for (int kind = 1; kind <= 5; ++kind) {
    int world[3], dead[3];
    for (int reached = 0; reached <= 2; ++reached) {
      hud()->habitats_reached = reached;
      TableProbe p;
      enemy_settings(p, 1, kind);
      world[reached] = p.sprite_index;
      dead[reached] = static_cast<int>(p.sprite_index_dead);
      EXPECT_GE(world[reached], 0);
      EXPECT_EQ(dead[reached], enemy_fight_sprite(kind, reached + 1));
    }
    hud()->habitats_reached = 3;
    TableProbe third;
    enemy_settings(third, 1, kind);
    EXPECT_EQ(third.sprite_index, world[2]) << "3 habitats use the third tier";
    const bool by_tier = kind == 1 || kind == 5;
    EXPECT_EQ(world[0] != world[1] && world[1] != world[2], by_tier) << "kind " << kind;
    EXPECT_EQ(dead[0] != dead[1] && dead[1] != dead[2], by_tier) << "kind " << kind;
  }
  EXPECT_EQ(std::string(enemy_world_sprite_name(1, 2)), "spr_enemy_01b_sml");
  EXPECT_EQ(std::string(enemy_world_sprite_name(5, 3)), "spr_enemy_05c_sml");
}

// The art fits the table: each fight figure times its scale is the fight box, with a rest and a
// hurt frame; the world figures, the jump figure and the spark exist.
TEST_F(EnemyTable, FiguresMatchTheBoxes) {
  start_run();
  for (int kind = 1; kind <= 5; ++kind)
    for (int tier = 1; tier <= 3; ++tier) {
      const int s = rt::sprite_id(enemy_fight_sprite_name(kind, tier));
      ASSERT_GE(s, 0) << enemy_fight_sprite_name(kind, tier);
      EXPECT_GE(rt::sprite_get_number(s), 2);
      EXPECT_EQ(rt::sprite_get_width(s) * enemy_scale_of(kind), enemy_w_of(kind));
      EXPECT_EQ(rt::sprite_get_height(s) * enemy_scale_of(kind), enemy_h_of(kind));
      EXPECT_GE(rt::sprite_id(enemy_world_sprite_name(kind, tier)), 0);
    }
  EXPECT_GE(rt::sprite_id("spr_enemy_03_sml_jump"), 0);
  EXPECT_GE(rt::sprite_id("spr_enemy_spark"), 0);
  const int words = rt::sprite_id("spr_fight_words");
  ASSERT_GE(words, 0);
  EXPECT_EQ(rt::sprite_get_number(words), 2);
}

// ---------------------------------------------------------------------------------------------
using Wander = FightTest;

// Kind 1: the first rise of 250 from 395; then descents that end at most on its floor (446)
// and rises that end at y 100 at the highest. Rolls made left of the screen always go right.
TEST_F(Wander, SwoopsStayBetweenTheirLinesAndRollsStartRightward) {
  start_run();
  for (int kind : {1, 5}) {
    wandering_enemy* e = kind == 1 ? static_cast<wandering_enemy*>(make<enemy_01>(true))
                                   : static_cast<wandering_enemy*>(make<enemy_05>(true));
    EXPECT_EQ(e->floor_pos, 446);
    EXPECT_EQ(e->y, 395);
    EXPECT_EQ(e->move_speed, e->move_speed_base);
    g().step(31);
    EXPECT_NEAR(e->y, 145, 1e-6);
    const rt::InstId id = e->id();
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 900 && rt::instance_by_id(id); ++i) {
      g().step(1);
      if (!rt::instance_by_id(id)) break;
      if (e->x < 0 && e->direction_time_done == 1) { EXPECT_GT(e->move_speed_next, 0); }
      lo = std::min(lo, e->y);
      hi = std::max(hi, e->y);
    }
    EXPECT_GE(lo, 100 - 1e-6) << "kind " << kind;
    EXPECT_LE(hi, 446 + 1e-6) << "kind " << kind;
    if (rt::instance_by_id(id)) rt::instance_destroy(e);
  }
}

TEST_F(Wander, TheDrifterSweepsTheWholeHeight) {
  start_run();
  enemy_02* e = make<enemy_02>(true);
  EXPECT_EQ(e->y, 0);
  g().step(76);
  EXPECT_NEAR(e->y, 446, 1e-6);
  double lo = 1e9, hi = -1e9;
  for (int i = 0; i < 600; ++i) {
    g().step(1);
    lo = std::min(lo, e->y);
    hi = std::max(hi, e->y);
  }
  EXPECT_NEAR(lo, 0, 1e-6);
  EXPECT_NEAR(hi, 446, 1e-6);
  EXPECT_EQ(e->image_speed, 0.25);
}

// Kinds 3 and 4 cross the screen, turn beyond the edges and leave to the right after 4 and 6
// turns, clearing enemy_active. Kind 3 runs on its line and jumps; kind 4 changes its height at
// each turn and leaves a spark trail.
TEST_F(Wander, RunnerAndFastFlierTurnAndLeave) {
  start_run();
  for (int kind : {3, 4}) {
    gm()->enemy_active = 1;
    wandering_enemy* e = kind == 3 ? static_cast<wandering_enemy*>(make<enemy_03>(true))
                                   : static_cast<wandering_enemy*>(make<enemy_04>(true));
    const rt::InstId id = e->id();
    int last_switch = 0, frames = 0;
    bool jumped = false, trail = false;
    double lo = 1e9;
    for (; frames < 2000 && rt::instance_by_id(id); ++frames) {
      const double before = e->y;
      g().step(1);
      if (!rt::instance_by_id(id)) break;
      lo = std::min(lo, e->y);
      jumped = jumped || e->jumping == 1;
      trail = trail || e->sparks.size() >= 25;
      if (e->switch_count != last_switch) {
        EXPECT_EQ(e->image_xscale, e->move_speed > 0 ? 1 : -1);
        if (kind == 4) {
          EXPECT_GE(e->y, 100);
          EXPECT_LE(e->y, 415);
        }
        last_switch = e->switch_count;
      } else if (kind == 4) {
        EXPECT_EQ(e->y, before) << "level flight between turns";
      }
      if (kind == 3 && e->jumping == 0) { EXPECT_NEAR(e->y, 415, 1e-6); }
    }
    EXPECT_EQ(rt::instance_by_id(id), nullptr) << "kind " << kind << " never left";
    EXPECT_EQ(gm()->enemy_active, 0);
    EXPECT_GE(last_switch, kind == 3 ? 4 : 6);
    if (kind == 3) {
      EXPECT_TRUE(jumped);
      EXPECT_NEAR(lo, 100, 1e-6) << "a jump peaks at y 100";
    } else {
      EXPECT_TRUE(trail);
    }
  }
}

// Kind 5: four ghosts behind it at 0.8, 0.6, 0.4, 0.2, showing its still frame.
TEST_F(Wander, GhostImagesTrailTheStillFlier) {
  start_run();
  enemy_05* e = make<enemy_05>(true);
  g().step(12);
  EXPECT_EQ(e->image_speed, 0);
  const double expected[5] = {0, 0.8, 0.6, 0.4, 0.2};
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(e->ghost_img_alpha[i], expected[i], 1e-9);
  EXPECT_LT(e->ghost_img_x[4], e->ghost_img_x[1]) << "older ghosts lag behind";
  EXPECT_EQ(g().sprites_drawn(enemy_world_sprite_name(5, 1)), 5);
}

// No fight while the astronaut is not in control; then the touch opens exactly one fight.
TEST_F(Wander, ContactOpensOneFightOnlyWhenTheAstronautIsInControl) {
  start_run();
  astro()->control_active = 0;
  enemy_04* e = enemy_on_astronaut();
  g().step(3);
  EXPECT_EQ(e->fight_mode, 0);
  EXPECT_EQ(g().count("fight_mode"), 0);
  EXPECT_EQ(overlay().pause_active, 0);
  rt::instance_destroy(e);

  astro()->control_active = 1;
  g().step(1);
  e = enemy_on_astronaut();
  g().step(1);
  EXPECT_EQ(e->fight_mode, 1);
  EXPECT_EQ(e->image_speed, 0);
  EXPECT_EQ(overlay().enemy_fight_inst, static_cast<double>(e->id()));
  EXPECT_EQ(g().count("fight_mode"), 0) << "the fight opens on the next frame";
  g().step(1);
  ASSERT_NE(fight(), nullptr);
  EXPECT_FALSE(e->is_active());
}

}  // namespace
}  // namespace game::test
