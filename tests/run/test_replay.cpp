// A recorded run: the whole game from its first room, a fixed input script and a fixed seed
// source. Played twice headless, it must end in the same save file and the same score lines,
// byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "campaign/orbit_menu.h"
#include "campaign/tutorial.h"
#include "frame/progression.h"
#include "frame/save_file.h"
#include "platform/rt.h"
#include "run/game_main.h"

namespace game {
namespace {

// The recorded input: hands off while the launch boost carries him up, then hops forward with the
// go-left key (20 frames held, 10 frames off) until the run is over.
constexpr int kHandsOff = 40, kHeld = 20, kOff = 10, kMaxFlight = 8000;

struct Outcome {
  std::string save;
  std::string score;
  int frames = 0;
};

Outcome play(const std::string& dir, uint64_t seed_source) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  rt::set_storage_dir(dir);
  rt::set_os_type(rt::os_linux);
  rt::set_os_browser(false);
  rt::set_seed_source(seed_source);
  // A player past the opening and the tutorial: the ship menu's launch (the interact key) leads
  // through the landing-zone choice, which has no open habitat to offer, to the planet room.
  game_progression_action(0, 3);
  tutorial_switch(0);
  // A recording starts its clock at 0, as a fresh process of the scenario runner does.
  rt::clock_set_driven(false);
  rt::RunConfig cfg;
  cfg.headless = true;
  rt::runtime_init(cfg);

  Outcome out;
  auto frame = [&out] {
    rt::run_frame();
    ++out.frames;
  };
  // From the first room through the launch to the planet room and the run's start.
  bool launched = false;
  while (out.frames < 3000) {
    const game_main* gm = rt::find<game_main>();
    if (gm && gm->status_gameplay == 2) break;
    const menu_orbit* menu = rt::find<menu_orbit>();
    if (!launched && menu && menu->menu_alpha == 1 && menu->menu_click_active == 1) {
      rt::input_feed::key_down('E');
      rt::input_feed::text("e");
      frame();
      rt::input_feed::key_up('E');
      launched = true;
    }
    frame();
  }
  // The recorded input, then hands off until the run is over and scored.
  for (int i = 0; i < kHandsOff; ++i) frame();
  for (int k = 0; k < kMaxFlight; ++k) {
    const game_main* gm = rt::find<game_main>();
    if (!gm || gm->status_gameplay != 2) break;
    const int phase = k % (kHeld + kOff);
    if (phase == 0) rt::input_feed::key_down('A');
    if (phase == kHeld) rt::input_feed::key_up('A');
    frame();
  }
  rt::input_feed::key_up('A');
  while (out.frames < 20000) {
    const game_main* gm = rt::find<game_main>();
    if (!gm || (gm->status_gameplay == 5 && gm->movement_pause == 0 && gm->game_over_done == 1))
      break;
    frame();
  }
  frame();

  if (const game_main* gm = rt::find<game_main>()) {
    std::ostringstream s;
    s.precision(17);
    s << "status " << gm->status_gameplay << " escape " << gm->status_escape << "\n"
      << "parts " << gm->end_parts_taken << " " << gm->end_parts_taken_points << "\n"
      << "habitats " << gm->end_habitats_reached_points << "\n"
      << "meters " << gm->end_meters_traveled << " " << gm->end_meters_traveled_points << "\n"
      << "hearts " << gm->end_hearts << " " << gm->end_hearts_points << "\n"
      << "speed " << gm->end_speed << " " << gm->end_speed_points << "\n"
      << "bonus " << gm->end_bonus_alive << " points " << gm->end_points << " playtime "
      << gm->end_playtime << "\n";
    out.score = s.str();
  }
  std::string raw;
  rt::file_read_all(kSaveFileName, raw);
  out.save = raw;
  rt::runtime_shutdown();
  std::filesystem::remove_all(dir);
  return out;
}

TEST(Replay, ARecordedRunEndsTheSameTwice) {
  const std::string base = (std::filesystem::temp_directory_path() /
                            ("kelmar-replay-" + std::to_string(::getpid())))
                               .string();
  const Outcome a = play(base + "-a", 4242);
  const Outcome b = play(base + "-b", 4242);
  ASSERT_FALSE(a.score.empty()) << "the run never reached the planet room";
  EXPECT_NE(a.score.find("status 5"), std::string::npos) << a.score;
  EXPECT_EQ(a.score.find("parts 0 0"), std::string::npos) << "no gems were taken: " << a.score;
  EXPECT_NE(save_unwrap(a.save).find("death_count"), std::string::npos);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.score, b.score);
  EXPECT_EQ(a.save, b.save);  // the wrapped file itself, byte for byte
}

}  // namespace
}  // namespace game
