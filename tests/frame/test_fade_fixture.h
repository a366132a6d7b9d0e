// A room of the game frame for the tests of fades, delays, input, sound and widgets: the profile
// and the fade controller (and whatever a test adds), on the shared headless harness. The game
// starts in the boot room as always, so the start-up globals are set, and then enters the room.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace game {

// An object whose events a test fills in: it steps and draws on the GUI layer as the test says.
struct frame_probe : rt::Object<frame_probe> {
  std::function<void(frame_probe&)> step_fn, draw_gui_fn;
  int fired = 0;  // what the step saw, for tests
  void on_step() override {
    if (step_fn) step_fn(*this);
  }
  void on_draw() override {}
  void on_draw_gui() override {
    if (draw_gui_fn) draw_gui_fn(*this);
  }
};

class FrameRoomTest : public ::testing::Test {
 protected:
  static constexpr const char* kRoom = "room_frame_test";

  void SetUp() override {
    if (rt::room_find(kRoom) < 0) {
      rt::RoomDef def;
      def.name = kRoom;
      def.placements = {{"settings", 0, 0, 0}, {"fade_ctrl", 0, 0, -10000}};
      rt::room_add(def);
    }
    game_ = std::make_unique<kt::Game>();
    globals_reset();
    game_->start_room(kRoom);
    // The boot room hands over at the end of its first frame.
    for (int i = 0; i < 3 && rt::room_name() != kRoom; ++i) step();
    ASSERT_EQ(rt::room_name(), kRoom);
  }
  void TearDown() override { game_.reset(); }

  kt::Game& g() { return *game_; }
  void step(int n = 1) { g().step(n); }
  fade_ctrl& fc() { return *rt::find<fade_ctrl>(); }
  settings& prof() { return *rt::find<settings>(); }

  // Goes to a room now (the request takes effect at the end of one frame).
  void enter_room(const std::string& name) {
    rt::room_goto(rt::room_find(name));
    step();
    ASSERT_EQ(rt::room_name(), name);
  }

  double saved(const std::string& sec, const std::string& key, double def) {
    rt::IniDoc doc;
    doc.parse(g().file());
    return doc.read_real(sec, key, def);
  }

  // Was the sound started in the last frame (or since, for calls between frames)?
  static bool started_sound(int sound) {
    for (const auto& r : rt::audio_started_this_frame())
      if (r.sound == sound) return true;
    return false;
  }

 private:
  std::unique_ptr<kt::Game> game_;
};

}  // namespace game
