// A planet room for the run's tests: the profile, the run controller, the HUD and the camera
// shake, run headless with a driven clock in a storage folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "campaign/tutorial.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/capsule.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/junk.h"
#include "run/run_end.h"
#include "run/run_start.h"

namespace game {

class FlightTest : public ::testing::Test {
 protected:
  static constexpr const char* kRoom = "room_flight_test";

  void SetUp() override {
    dir_ = (std::filesystem::temp_directory_path() /
            ("kelmar-run2-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name()))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    rt::set_storage_dir(dir_);
    rt::set_os_type(rt::os_linux);
    rt::set_os_browser(false);
    // A fixed seed source: every course (reseeded at each block room) and every roll repeats,
    // so what a run meets on its way is the same at every run of the test.
    rt::set_seed_source(7);
    if (rt::room_find(kRoom) < 0) {
      rt::RoomDef def;
      def.name = kRoom;
      def.placements = {{"settings", 0, 0, 0},
                        {"game_main", 0, 0, 0},
                        {"gui_draw", 0, 0, -500},
                        {"pause_overlay", 0, 0, -100},
                        {"cutscene_01", 0, 0, 0}};
      rt::room_add(def);
    }
    rt::RunConfig cfg;
    cfg.headless = true;
    cfg.first_room = kRoom;
    rt::runtime_init(cfg);
    // The boot room runs first and hands on to this room.
    for (int i = 0; i < 10 && rt::room_name() != kRoom; ++i) rt::run_frame();
    ASSERT_EQ(rt::room_name(), kRoom);
    before_start();
    tutorial_switch(0);  // a player past the tutorial: no props, no landing conversation
    rt::random_set_seed(7);
    restart_room();
  }

  // A fresh visit of the room (globals kept): the room starts at the end of this frame.
  void restart_room() {
    rt::room_restart();
    rt::run_frame();
  }

  void TearDown() override {
    rt::runtime_shutdown();
    std::filesystem::remove_all(dir_);
  }

  // Called before the room starts: write a save file, set globals.
  virtual void before_start() {}

  void step(int n = 1) {
    for (int i = 0; i < n; ++i) rt::run_frame();
  }
  game_main& gm() { return *rt::find<game_main>(); }
  settings& prof() { return *rt::find<settings>(); }
  gui_draw& hud() { return *rt::find<gui_draw>(); }
  astronaut* astro() { return rt::find<astronaut>(); }

  // Starts the run at once (as the capsule's door does) and lets the launch boost settle.
  void start_run() {
    planet_init();
    ASSERT_NE(astro(), nullptr);
  }

  // The plain INI text of the save file.
  std::string save_text() {
    std::string raw;
    rt::file_read_all(kSaveFileName, raw);
    return save_unwrap(raw);
  }
  double saved(const std::string& sec, const std::string& key, double def = -1) {
    rt::IniDoc doc;
    doc.parse(save_text());
    return doc.read_real(sec, key, def);
  }

  std::string dir_;
};

// For tests that fly long stretches of a course and are not about pauses: wandering enemies go
// on roaming but open no fight, and wheel tokens are taken out before they can be picked up
// (both pause the run controller).
inline void keep_run_from_pausing() {
  for (const char* kind : {"enemy_01", "enemy_02", "enemy_03", "enemy_04", "enemy_05"})
    if (const rt::ObjectKind* k = rt::object_kind(kind))
      for (rt::Instance* e : rt::all_of_kind(k->type)) spawn_seam::set_fields(e, {{"fight_mode", 1}});
  for (junk* j : rt::all<junk>())
    if (j->junk_type == 3) rt::instance_destroy(j);
}

// Keys and pointers for the frames of a test.
inline void key(int k, bool down) {
  if (down)
    rt::input_feed::key_down(k);
  else
    rt::input_feed::key_up(k);
}

}  // namespace game
