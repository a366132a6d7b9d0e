// The pause overlay: the menu on Esc and pad Start, the system's pause, the wheel and the fight,
// what is frozen and what is brought back, the backdrop, the HUD's copy handed back, and the
// menu over a fight.
#include <cmath>
#include <string>

#include "frame/fade_ctrl.h"
#include "run/run_links.h"
#include "test_pause_fixture.h"

namespace game::test {
namespace {

TEST_F(PauseTest, EscOpensTheMenuOverAFrozenRunAndEscClosesIt) {
  start_run();
  settings* s = prof();
  game_main* run = gm();
  ASSERT_TRUE(s && run);
  s->keyb_interact = 'Q';
  s->volume_sound = 0.5;
  rt::view().y = -30;  // the camera raised after the astronaut
  const auto music = static_cast<rt::SoundRef>(s->music_world);

  g().tap("esc");
  // The request takes effect in the next frame; the action is known at once.
  EXPECT_EQ(overlay().pause_action_id, pause_menu);
  EXPECT_EQ(overlay().pause_active, 0);
  g().step(1);
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(overlay().pause_sprite_ready, 1);
  EXPECT_GE(overlay().pause_sprite, 0);
  EXPECT_EQ(overlay().depth, kPauseMenuDepth);
  EXPECT_EQ(overlay().prepause_view_yview, -30);
  EXPECT_EQ(rt::view().y, 0);
  EXPECT_EQ(overlay().keyb_interact, 'Q');
  EXPECT_EQ(overlay().temp_volume_sound, 0.5);

  // Frozen: the run, the astronaut and the HUD; kept: the profile and the fade controller.
  EXPECT_FALSE(active(gm()));
  EXPECT_FALSE(active(first<astronaut>()));
  EXPECT_FALSE(active(hud()));
  EXPECT_TRUE(active(prof()));
  EXPECT_TRUE(active(first<fade_ctrl>()));
  EXPECT_TRUE(voice_paused(music));
  EXPECT_TRUE(voice_paused(run->air_sound));
  EXPECT_TRUE(voice_paused(run->radiation_sound));
  const double air = run->air_avail;  // drains in every frame of the run
  g().step(20);
  EXPECT_EQ(run->air_avail, air);

  // The menu: home, restart, resume one step in front of the overlay, and quit on the desktop.
  struct Want {
    int kind;
    double x, y;
  } wants[] = {{btn_kind_home, 35, 110}, {btn_kind_restart, 221, 143}, {btn_kind_resume, 35, 195}};
  ASSERT_EQ(g().count("button_pause"), 3);
  for (const Want& w : wants) {
    bool found = false;
    for (button_pause* b : rt::all<button_pause>())
      if (b->btn_type == w.kind) {
        found = true;
        EXPECT_EQ(b->x, w.x) << w.kind;
        EXPECT_EQ(b->y, w.y) << w.kind;
        EXPECT_EQ(b->depth, kPauseMenuDepth - 1) << w.kind;
      }
    EXPECT_TRUE(found) << w.kind;
  }
  ASSERT_EQ(g().count("button_quit"), 1);
  EXPECT_EQ(rt::find<button_quit>()->x, global.gui_w - 200);
  EXPECT_EQ(rt::find<button_quit>()->y, 25);

  // What it draws: the backdrop, the veil at 0.75, the title and the logo.
  EXPECT_EQ(draws_of_kind(rt::DrawRecord::Surface), 1);
  bool veil = false;
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Rect && r.color == rt::c_black && std::fabs(r.alpha - 0.75) < 1e-9)
      veil = true;
  EXPECT_TRUE(veil);
  const rt::DrawRecord* title = text_drawn("Paused");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->x, 35);
  EXPECT_EQ(title->y, 30);
  EXPECT_EQ(title->asset, rt::font_id("font_jls_50"));
  EXPECT_EQ(g().sprites_drawn("spr_logo"), 1);

  esc();
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_EQ(overlay().pause_action_id, pause_none);
  EXPECT_EQ(overlay().pause_sprite, -1);
  EXPECT_EQ(overlay().pause_sprite_ready, 0);
  EXPECT_EQ(g().count("button_pause"), 0);
  EXPECT_EQ(g().count("button_quit"), 0);
  EXPECT_TRUE(active(gm()));
  EXPECT_TRUE(active(first<astronaut>()));
  EXPECT_TRUE(active(hud()));
  EXPECT_EQ(rt::view().y, -30);
  EXPECT_EQ(hud()->hud_top_y, -30);
  EXPECT_FALSE(voice_paused(music));
  // The air and Geiger loops wait for the jetpack and the hit rules.
  EXPECT_TRUE(voice_paused(run->radiation_sound));
  g().step(5);
  EXPECT_LT(gm()->air_avail, air);
}

TEST_F(PauseTest, PadStartPausesAndResumesLikeEsc) {
  g().pad_connect();
  start_run();
  ASSERT_EQ(global.gamepad_active, 1);
  g().pad_press(2);
  g().step(1);
  g().pad_release(2);
  g().step(1);
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(overlay().pause_action_id, pause_menu);
  g().pad_press(2);
  g().step(2);
  EXPECT_EQ(overlay().pause_active, 0);
}

// Esc and Start do not pause inside a habitat (Esc belongs to the services window there), nor
// before the run or after it; the system's pause also pauses inside a habitat.
TEST_F(PauseTest, WhereEscAndTheSystemPauseOpenTheMenu) {
  struct Case {
    const char* what;
    int status, inside;
    bool system;
    int paused;
  } cases[] = {
      {"Esc in flight", 2, 0, false, 1},       {"Esc in a habitat", 3, 1, false, 0},
      {"Esc in the launch", 3, 0, false, 1},   {"Esc when over", 5, 0, false, 0},
      {"system in flight", 2, 0, true, 1},     {"system in a habitat", 3, 1, true, 1},
      {"system when over", 5, 0, true, 0},
  };
  start_run();
  for (const Case& c : cases) {
    gm()->status_gameplay = c.status;
    gm()->building_inside_id = c.inside;
    if (c.system) {
      rt::input_feed::os_pause();
      g().step(2);
    } else {
      g().tap("esc");
      g().step(1);
    }
    EXPECT_EQ(overlay().pause_active, c.paused) << c.what;
    if (overlay().pause_active == 1) {
      request(0, pause_menu);
      ASSERT_EQ(overlay().pause_active, 0) << c.what;
    }
    overlay().pause_action_id = pause_none;
  }
}

TEST_F(PauseTest, TheWheelKeepsTheHudAndHandsItsCopyBackWhenItCloses) {
  start_run();
  rt::view().y = -20;
  request(1, pause_wheel);
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(pause_active_now(), 1);  // as the run's objects read it
  EXPECT_EQ(overlay().depth, kPauseDepth);
  EXPECT_TRUE(active(hud()));
  EXPECT_TRUE(active(prof()));
  EXPECT_FALSE(active(gm()));
  EXPECT_FALSE(active(first<fade_ctrl>()));
  // The wheel window, with win_id 3.
  rt::Instance* wheel = first_named("window");
  ASSERT_NE(wheel, nullptr);
  std::string win_id;
  ASSERT_TRUE(rt::field_get("window.win_id", win_id));
  EXPECT_EQ(win_id, "3");
  EXPECT_EQ(wheel->x, 0);
  EXPECT_EQ(wheel->y, 0);
  // The backdrop is drawn under the HUD, and no veil or title.
  g().step(1);
  EXPECT_EQ(draws_of_kind(rt::DrawRecord::Surface), 1);
  EXPECT_EQ(text_drawn("Paused"), nullptr);

  // Esc and Start do nothing during the wheel.
  esc();
  EXPECT_EQ(overlay().pause_action_id, pause_wheel);
  EXPECT_EQ(g().count("button_pause"), 0);

  // Won on the wheel: the HUD's copy; the run controller has it from the first frame after.
  gui_draw* h = hud();
  h->parts_taken += 300;
  h->air_avail = 42;
  h->multiplier_value = 3;
  h->multiplier_precount = 11;
  h->health_left = 4;
  request(0, pause_wheel);
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_NEAR(gm()->air_avail, 42, 0.05);  // and its first frame has drained a little
  EXPECT_EQ(gm()->parts_taken, h->parts_taken);
  EXPECT_EQ(gm()->multiplier_value, 3);
  EXPECT_EQ(gm()->multiplier_precount, 11);
  EXPECT_EQ(gm()->health_left, 4);
  EXPECT_EQ(rt::view().y, -20);
  rt::instance_destroy(wheel);
}

TEST_F(PauseTest, TransferPauseCopiesAllThirteenValues) {
  start_run();
  gui_draw* h = hud();
  game_main* run = gm();
  h->multiplier_value = 2;
  h->multiplier_precount = 7;
  h->air_avail = 12.5;
  h->parts_taken = 960;
  h->health_left = 1;
  h->health_counter = 9;
  h->perk_shield_life = 17;
  h->perk_shield_off_count = 33;
  h->health_slap_play = 1;
  h->health_hit = 1;
  h->radiation_sound = 4242;
  h->radiation_sound_gain_max = 0.3;
  h->gravity_force = 5;
  transfer_pause();
  EXPECT_EQ(run->multiplier_value, 2);
  EXPECT_EQ(run->multiplier_precount, 7);
  EXPECT_EQ(run->air_avail, 12.5);
  EXPECT_EQ(run->parts_taken, 960);
  EXPECT_EQ(run->health_left, 1);
  EXPECT_EQ(run->health_counter, 9);
  EXPECT_EQ(run->perk_shield_life, 17);
  EXPECT_EQ(run->perk_shield_off_count, 33);
  EXPECT_EQ(run->health_slap_play, 1);
  EXPECT_EQ(run->health_hit, 1);
  EXPECT_EQ(run->radiation_sound, 4242);
  EXPECT_EQ(run->radiation_sound_gain_max, 0.3);
  EXPECT_EQ(run->gravity_force, 5);
}

// In the last frame: the backdrop, drawn once, and the fight's disc after it (over it).
bool backdrop_under_the_fight() {
  int backdrop = -1, disc = -1, i = 0, backdrops = 0;
  for (const auto& r : rt::draw_log()) {
    if (r.kind == rt::DrawRecord::Surface && ++backdrops == 1) backdrop = i;
    if (r.kind == rt::DrawRecord::Circle && r.color == rt::c_black && disc < 0) disc = i;
    ++i;
  }
  return backdrops == 1 && backdrop >= 0 && disc > backdrop;
}

// A fight, the menu opened on top of it and closed again, and the fight's end.
TEST_F(PauseTest, TheMenuOverAFightHidesItAndReturnsToIt) {
  start_run();
  rt::view().y = -40;
  const auto world_music = static_cast<rt::SoundRef>(prof()->music_world);
  overlay().enemy_fight_inst = static_cast<double>(gm()->id());  // the enemy's own id in play
  request(1, pause_fight);
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(overlay().pause_fight_mode, 1);
  EXPECT_EQ(overlay().depth, kPauseDepth);
  EXPECT_TRUE(active(hud()));
  EXPECT_FALSE(active(gm()));
  EXPECT_TRUE(voice_paused(world_music));
  rt::Instance* fight = first_named("fight_mode");
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(active(fight));
  // The fight music starts after the fight's opening second.
  ASSERT_TRUE(g().step_until("fight_mode.intro_start", "1", 120));
  // The fight's dark disc over the still picture of the world.
  EXPECT_TRUE(backdrop_under_the_fight());
  std::string battle;
  ASSERT_TRUE(rt::field_get("fight_mode.battle_music", battle));
  const auto battle_music = static_cast<rt::SoundRef>(std::stod(battle));
  const int backdrop = overlay().pause_sprite;
  rt::Instance* hit = rt::instance_create("fight_hit", 100, 100);
  ASSERT_NE(hit, nullptr);

  // The fight drains the HUD's copy; the player loses a heart (the last one would end the fight).
  hud()->health_left = 1;
  hud()->air_avail = 30;

  // Esc: the menu over the fight, opaque, with no new backdrop; the fight's music pauses.
  esc();
  EXPECT_EQ(overlay().pause_action_id, pause_menu);
  EXPECT_EQ(overlay().pause_fight_mode, 1);
  EXPECT_EQ(overlay().pause_sprite, backdrop);
  EXPECT_EQ(overlay().depth, kPauseMenuDepth);
  EXPECT_FALSE(active(fight));
  EXPECT_FALSE(active(hit));
  EXPECT_FALSE(active(hud()));
  EXPECT_TRUE(voice_paused(battle_music));
  EXPECT_EQ(g().count("button_pause"), 3);
  g().step(1);
  EXPECT_EQ(draws_of_kind(rt::DrawRecord::Surface), 0);  // no backdrop
  bool opaque = false;
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Rect && r.color == rt::c_black && r.alpha == 1) opaque = true;
  EXPECT_TRUE(opaque);
  EXPECT_NE(text_drawn("Paused"), nullptr);
  EXPECT_EQ(g().sprites_drawn("spr_logo"), 1);
  EXPECT_EQ(text_drawn("0"), nullptr);  // the HUD's gem counter is not drawn

  // Esc again: back to the fight; only the fight's objects come back, and nothing is written back.
  esc();
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(overlay().pause_action_id, pause_fight);
  EXPECT_EQ(overlay().depth, kPauseDepth);
  EXPECT_EQ(g().count("button_pause"), 0);
  EXPECT_TRUE(active(fight));
  EXPECT_TRUE(active(hit));
  EXPECT_TRUE(active(hud()));
  EXPECT_TRUE(active(prof()));
  EXPECT_FALSE(active(gm()));
  EXPECT_FALSE(voice_paused(battle_music));
  EXPECT_TRUE(voice_paused(world_music));
  EXPECT_EQ(gm()->health_left, 3);
  EXPECT_EQ(rt::view().y, 0);
  g().step(1);
  EXPECT_TRUE(backdrop_under_the_fight());  // the world's picture behind the fight again

  // The system's pause also opens the menu over the fight; the resume button closes it.
  rt::input_feed::os_pause();
  g().step(2);
  EXPECT_EQ(overlay().pause_action_id, pause_menu);
  request(0, pause_menu);
  EXPECT_EQ(overlay().pause_action_id, pause_fight);

  // The fight's end: every instance back, the copy written back, the view left at the top.
  request(0, pause_fight);
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_EQ(overlay().pause_fight_mode, 0);
  EXPECT_EQ(overlay().enemy_fight_inst, 0);
  EXPECT_EQ(overlay().pause_sprite, -1);
  EXPECT_TRUE(active(gm()));
  EXPECT_EQ(gm()->health_left, 1);
  EXPECT_NEAR(gm()->air_avail, 30, 0.05);
  EXPECT_EQ(rt::view().y, 0);
  EXPECT_FALSE(voice_paused(world_music));
  rt::instance_destroy(fight);
  rt::instance_destroy(hit);
}

// Asked for twice (two callers, one after the other), the menu still has one set of buttons and
// the first backdrop and camera position; one resume ends it.
TEST_F(PauseTest, AMenuAskedForTwiceIsOneMenu) {
  start_run();
  rt::view().y = -25;
  request(1, pause_menu);
  const int backdrop = overlay().pause_sprite;
  request(1, pause_menu);
  EXPECT_EQ(g().count("button_pause"), 3);
  EXPECT_EQ(g().count("button_quit"), 1);
  EXPECT_EQ(overlay().pause_sprite, backdrop);
  EXPECT_EQ(overlay().prepause_view_yview, -25);
  request(0, pause_menu);
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_EQ(g().count("button_pause"), 0);
  EXPECT_EQ(g().count("button_quit"), 0);
  EXPECT_EQ(rt::view().y, -25);
}

// An end asked for while no pause holds leaves the run alone.
TEST_F(PauseTest, EndingAPauseThatIsNotInForceChangesNothing) {
  start_run();
  rt::view().y = -35;
  hud()->health_left = 0;  // a copy that no pause filled
  request(0, pause_fight);
  EXPECT_EQ(overlay().pause_action_id, pause_none);
  EXPECT_EQ(gm()->health_left, 3);
  EXPECT_EQ(rt::view().y, -35);
}

TEST_F(PauseTest, NoQuitButtonInABrowser) {
  start_run(rt::os_linux, true);
  esc();
  EXPECT_EQ(overlay().pause_active, 1);
  EXPECT_EQ(g().count("button_pause"), 3);
  EXPECT_EQ(g().count("button_quit"), 0);
}

// Restarting from the menu leaves no pause behind: the new room's overlay starts clear.
TEST_F(PauseTest, RestartFromTheMenuStartsTheRoomUnpaused) {
  start_run();
  esc();
  ASSERT_EQ(overlay().pause_active, 1);
  fadeout(fade_restart_room);
  ASSERT_TRUE(g().step_until("game_main.status_gameplay", "0", 60));
  EXPECT_EQ(overlay().pause_active, 0);
  EXPECT_EQ(overlay().pause_sprite, -1);
  EXPECT_TRUE(active(gm()));
}

}  // namespace
}  // namespace game::test
