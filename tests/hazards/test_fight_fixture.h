// The wandering enemies' and the fight's tests: the real planet room, headless, with a run under
// way (the capsule has landed and the astronaut flies), and helpers to bring an enemy in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/settings.h"
#include "hazards/enemies.h"
#include "hazards/fight.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"

namespace game::test {

class FightTest : public ::testing::Test {
 protected:
  kt::Game& g() { return game_; }

  void start_run(rt::OsType os = rt::os_linux) {
    g().system(os).seed(5);
    game::tutorial_switch(0);  // a player past the tutorial
    g().start_room("room_planet");
    ASSERT_TRUE(g().step_until("game_main.status_gameplay", "2", 600)) << "no run started";
    g().step(30);
    ASSERT_NE(astro(), nullptr);
  }

  static game_main* gm() { return rt::find<game_main>(); }
  static gui_draw* hud() { return rt::find<gui_draw>(); }
  static astronaut* astro() { return rt::find<astronaut>(); }
  static pause_overlay& overlay() { return *pause_ctrl(); }
  static fight_mode* fight() { return rt::find<fight_mode>(); }

  // An enemy of that kind where the run controller makes them; `roaming_only` keeps it from ever
  // opening a fight (its contact flag is already up).
  template <class T>
  T* make(bool roaming_only) {
    T* e = static_cast<T*>(rt::instance_create(name_of<T>(), -100, global.gui_h / 2 + 125));
    if (e && roaming_only) e->fight_mode = 1;
    return e;
  }
  template <class T>
  static const char* name_of();

  // A kind-4 enemy put on the astronaut: its level flight touches him in the next step.
  enemy_04* enemy_on_astronaut() {
    enemy_04* e = make<enemy_04>(false);
    const astronaut* a = astro();
    e->x = (a->bbox_left() + a->bbox_right()) / 2 - e->move_speed;
    e->y = (a->bbox_top() + a->bbox_bottom()) / 2;
    e->origin_y = e->y;
    return e;
  }

  // Opens a fight with an enemy on the astronaut and runs it up to the frame it is ready.
  enemy_04* open_ready_fight() {
    enemy_04* e = enemy_on_astronaut();
    g().step(2);  // the touch, then the overlay opens the fight
    EXPECT_NE(fight(), nullptr);
    if (!fight()) return e;
    for (int i = 0; i < 200 && fight()->battle_ready == 0; ++i) g().step(1);
    EXPECT_EQ(fight()->battle_ready, 1);
    return e;
  }

  // A click at the centre of the foe's box: one hit (press, frame, release, frame).
  void hit_once() {
    const fight_mode* f = fight();
    g().click((f->enemy_x1 + f->enemy_x2) / 2, (f->enemy_y1 + f->enemy_y2) / 2);
  }

 private:
  kt::Game game_;
};

template <> inline const char* FightTest::name_of<enemy_01>() { return "enemy_01"; }
template <> inline const char* FightTest::name_of<enemy_02>() { return "enemy_02"; }
template <> inline const char* FightTest::name_of<enemy_03>() { return "enemy_03"; }
template <> inline const char* FightTest::name_of<enemy_04>() { return "enemy_04"; }
template <> inline const char* FightTest::name_of<enemy_05>() { return "enemy_05"; }

}  // namespace game::test
