// The landing capsule's timing and cues, and the run start it hands over to.
#include <algorithm>

#include "campaign/dialog_ctrl.h"
#include "run/run_links.h"
#include "run/flight_fixture.h"
#include "workshop/upgrades.h"

namespace game {
namespace {

bool started(int sound_number) {
  const int id = rt::sound_number(sound_number);
  for (const auto& r : rt::audio_started_this_frame())
    if (r.sound == id) return true;
  return false;
}

class Capsule : public FlightTest {
 protected:
  double landed = 0;
  void before_start() override { global.planet_landed = landed; }
  capsule& cap() { return *rt::find<capsule>(); }
  // Steps to the given frame of the room (frame 0 is the room start), noting the cues heard.
  std::vector<int> heard;
  void to_frame(int f) {
    while (frame_ < f) {
      step();
      ++frame_;
      for (int n : {16, 18, 31, 32})
        if (started(n)) heard.push_back(n * 1000 + frame_);
    }
  }
  int frame_ = 0;
};

TEST_F(Capsule, FirstLandingOpensByItselfAndHandsOverOnce) {
  ASSERT_NE(rt::find<capsule>(), nullptr);
  EXPECT_EQ(cap().x, global.gui_w - 233);
  EXPECT_EQ(cap().y, -50);
  to_frame(134);
  EXPECT_LT(cap().y, 476);
  EXPECT_EQ(cap().open_ready, 0);
  to_frame(135);  // alarm 0 at 120, then 16 frames of fall
  EXPECT_EQ(cap().y, 476);
  EXPECT_EQ(cap().open_ready, 1);
  EXPECT_EQ(cap().image_index, 1);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake, 1);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake_quot, 5);
  to_frame(150);
  EXPECT_EQ(rt::find<cutscene_01>()->camera_shake, 0);
  EXPECT_EQ(rt::view().x, 0);
  EXPECT_EQ(rt::view().y, 0);
  EXPECT_EQ(global.planet_landed, 1);  // before the door opens
  to_frame(209);
  EXPECT_EQ(cap().image_index, 1);
  to_frame(210);
  EXPECT_EQ(cap().image_index, 2);
  EXPECT_EQ(cap().door_active, 1);
  EXPECT_NE(rt::find<capsule_bg>(), nullptr);
  EXPECT_EQ(gm().status_gameplay, 0);
  to_frame(237);
  EXPECT_EQ(cap().image_index, 2);  // frame 2 for 28 frames
  to_frame(238);
  EXPECT_EQ(cap().image_index, 3);
  to_frame(249);
  EXPECT_EQ(gm().status_gameplay, 0);
  EXPECT_EQ(astro(), nullptr);
  to_frame(250);  // frame 9 in the 41st frame of the opening
  EXPECT_EQ(cap().image_index, 9);
  EXPECT_EQ(gm().status_gameplay, 2);
  EXPECT_EQ(gm().game_ready, 1);
  EXPECT_EQ(cap().draw_astronaut, 0);
  ASSERT_NE(astro(), nullptr);
  EXPECT_EQ(rt::all<astronaut>().size(), 1u);
  to_frame(270);
  EXPECT_EQ(cap().depth, -50);
  to_frame(310);
  EXPECT_EQ(cap().door_close, 1);
  to_frame(326);
  EXPECT_EQ(cap().image_index, 1);
  EXPECT_EQ(cap().door_close, 0);
  const std::vector<int> want = {31030, 32075, 18210, 16240};
  EXPECT_EQ(heard, want);
}

class HubCapsule : public Capsule {
 protected:
  void before_start() override {
    landed = 1;
    Capsule::before_start();
  }
};

TEST_F(HubCapsule, StaysShutUntilAskedAndNeverOpensBeforeTouchdown) {
  to_frame(10);
  cap().alarm[2] = 1;  // the hub's Play during the wait
  to_frame(135);
  EXPECT_EQ(cap().door_active, 0);
  to_frame(136);  // the first frame after touchdown in which alarm 2 repeats
  EXPECT_EQ(cap().door_active, 1);
  EXPECT_EQ(cap().image_index, 2);
}

TEST_F(HubCapsule, WithoutPlayTheDoorStaysShutAndSilent) {
  to_frame(600);
  EXPECT_EQ(cap().door_active, 0);
  EXPECT_EQ(cap().image_index, 1);
  EXPECT_EQ(cap().open_ready, 1);
  EXPECT_EQ(gm().status_gameplay, 0);
  const std::vector<int> want = {31030, 32075};
  EXPECT_EQ(heard, want);
}

TEST_F(Capsule, ScrollsWithTheWorldAndGoesPastTheRightEdge) {
  to_frame(300);
  rt::Handle<capsule_bg> bg = rt::find<capsule_bg>();
  ASSERT_TRUE(bg);
  const double x0 = cap().x;
  gm().distance_traveled += 100;
  to_frame(301);
  EXPECT_EQ(cap().x, x0 + 100);
  EXPECT_EQ(bg->x, cap().x);
  gm().distance_traveled += 500;
  to_frame(302);
  EXPECT_EQ(rt::find<capsule>(), nullptr);
  EXPECT_FALSE(bg);  // the backdrop went with it and reads as none
}

TEST_F(Capsule, ALandingDialogHoldsTheStartUntilItCloses) {
  tutorial_switch(1);  // a new player: the first-landing conversation is due
  restart_room();
  to_frame(260);
  ASSERT_EQ(rt::instance_number<dialog_ctrl>(), 1);
  EXPECT_EQ(rt::find<dialog_ctrl>()->text_group, 3);
  EXPECT_EQ(gm().status_gameplay, 0);
  EXPECT_EQ(cap().draw_astronaut, 1);  // he stands in the door while the dialog shows
  // Both landing dialogs close (first landing and half quota): the run starts once.
  capsule_action(cap(), 0);
  capsule_action(cap(), 0);
  planet_init();
  EXPECT_EQ(rt::all<astronaut>().size(), 1u);
  EXPECT_EQ(gm().status_gameplay, 2);
}

// ---- the run start ----

class RunStart : public FlightTest {
 protected:
  void before_start() override {
    rt::IniDoc doc;
    for (int id = 1; id <= 14; ++id) doc.write_real("upgrades", "upg_" + std::to_string(id), 1);
    rt::file_write_atomic(kSaveFileName, save_wrap(doc.text()));
    global.game_planet = 3;
  }
};

TEST_F(RunStart, SavesTheDifficultyAndClearsSingleUseUpgradesInTheFileOnly) {
  ASSERT_EQ(prof().upgrade_purchased[2], 1);
  start_run();
  EXPECT_EQ(saved("settings", "game_difficulty"), 3);
  for (int id = 1; id <= 6; ++id) {
    EXPECT_EQ(saved("upgrades", "upg_" + std::to_string(id)), 0) << id;
    EXPECT_EQ(prof().upgrade_purchased[id], 1) << id;  // this run keeps them
  }
  EXPECT_EQ(saved("upgrades", "upg_7"), 1);
  EXPECT_EQ(hud().upgrades_refresh, 1);
  EXPECT_EQ(gm().status_gameplay, 2);
  EXPECT_EQ(gm().building_inside_id, 0);
  EXPECT_EQ(gm().game_first_block, 1);
  // A second request in the same visit is ignored.
  step(5);
  planet_init();
  game_start();
  EXPECT_EQ(rt::all<astronaut>().size(), 1u);
  EXPECT_EQ(gm().block_rooms_created_total, 1);
}

TEST_F(RunStart, CourseAndFirstTargetByLandingZone) {
  const struct {
    double zone;
    int level, rooms, habitats;
    double target, metres;
  } cases[] = {
      {1, 1, 34, 0, 480 + 960 * 5, 53},
      {2, 2, 29, 1, 480 + 960 * 9, 92},
      {3, 3, 20, 2, 480 + 960 * 10, 101},
      {4, 3, 10, 3, 480 + 960 * 10, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    global.land_zone = c.zone;
    radiation_init(gm());
    target_dist_init(gm());
    EXPECT_EQ(gm().block_level, c.level);
    EXPECT_EQ(gm().block_room_count, c.rooms);
    EXPECT_EQ(gm().bal_block_rooms, 34);
    EXPECT_EQ(gm().habitats_reached, c.habitats);
    EXPECT_EQ(gm().block_border_x, -960);
    EXPECT_EQ(gm().block_rooms_created, 1);
    EXPECT_EQ(gm().target_pos[gm().target_count], c.target);
    EXPECT_EQ(gm().target_distance, c.metres);
  }
  gm().distance_traveled = gm().target_pos[gm().target_count] - 1;
  EXPECT_EQ(target_distance(gm()), 1);
}

TEST_F(RunStart, TheHitStopHoldsTheClock) {
  const double t0 = rt::current_time();
  EXPECT_EQ(game_sleep(50.4), 50);
  EXPECT_EQ(rt::current_time() - t0, 50);
}

}  // namespace
}  // namespace game
