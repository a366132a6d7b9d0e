// The frame's tests on the shared harness: a headless game in a fresh storage folder, with a few
// helpers to prepare and read the save file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/globals.h"
#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"

namespace game::test {

class GameFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<kt::Game>();
    outside_services_reset();
    globals_reset();
  }
  void TearDown() override { game_.reset(); }

  kt::Game& g() { return *game_; }
  // Starts the game from the boot room; with a room name, the boot room leaves for that room.
  void start(const std::string& room = "") {
    if (room.empty())
      g().start();
    else
      g().start_room(room);
  }
  // A fresh game in the same storage folder (a new process start).
  void restart_process() {
    if (!g().runner().started()) return g().start();
    rt::RunConfig cfg;
    cfg.headless = true;
    rt::runtime_init(cfg);
  }
  void frames(int n) { g().step(n); }
  static settings* profile() { return rt::find<settings>(); }

  // The save file as it stands on disk, and the INI text inside it.
  static std::string raw_save() {
    std::string s;
    rt::file_read_all(kSaveFileName, s);
    return s;
  }
  static std::string plain_save() { return save_unwrap(raw_save()); }
  static rt::IniDoc parsed(const std::string& plain) {
    rt::IniDoc d;
    d.parse(plain);
    return d;
  }
  // Writes the save file as the game leaves it (wrapped), from a plain INI text.
  static void write_save(const std::string& plain) {
    ASSERT_TRUE(rt::file_write_atomic(kSaveFileName, save_wrap(plain)));
  }
  static void write_raw(const std::string& content) {
    ASSERT_TRUE(rt::file_write_atomic(kSaveFileName, content));
  }

 private:
  std::unique_ptr<kt::Game> game_;
};

}  // namespace game::test
