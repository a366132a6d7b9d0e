// A whole campaign, from no save file to the first screen of the next cycle: the language choice
// and the title, the wake-up with the name window, the briefing and the launch, four runs on the three planets with
// their zone choices, the travels through the warp, the half-quota and the contract's
// completion, the ending and the credits, and the title of the next contract. The player presses
// only what a player presses; the runs are flown by a scripted pilot (hops on the go-left key),
// and where the pilot could not fly far enough the course brings the next habitat to him and a
// rich vein gives him the gems of a good run. Every run ends with an empty air tank.
//
// Played twice with one seed source, it ends in the same save file and the same trace, byte for
// byte; the save file is then checked key by key against what the end of a contract writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/globals.h"
#include "frame/save_file.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/flight_fixture.h"

namespace game {
namespace {

constexpr uint64_t kSeedSource = 11;

class Campaign {
 public:
  explicit Campaign(kt::Game& g) : g_(g) {}

  std::string trace() const { return trace_.str(); }
  // What the runs left for the end of the contract to write: the wallet before the reset, the
  // best run's credits and the play time of the four runs.
  double wallet_at_ending = 0, best_run = 0, play_time = 0;
  const std::string& failure() const { return failure_; }
  bool ok() const { return failure_.empty(); }

  // The whole campaign; false (with failure()) at the first thing that does not come.
  bool play() {
    g_.seed(kSeedSource);
    frame0_ = rt::frame_count();
    return opening() && briefing_and_launch() && first_planet() && travel_to(2, true) &&
           second_planet() && travel_to(3, false) && third_planet() && ending();
  }

 private:
  kt::Game& g_;
  uint64_t frame0_ = 0;
  std::ostringstream trace_;
  std::string failure_;

  bool fail(const std::string& what) {
    if (failure_.empty())
      failure_ = what + " (room " + rt::room_name() + ", frame " + g_.field("frame") + ")";
    return false;
  }
  double num(const std::string& path) { return g_.num(path); }
  // Runs frames until the field has the value (within a hair) or `frames` have passed.
  bool until(const std::string& path, double value, int frames, const std::string& what) {
    for (int i = 0; i <= frames; ++i) {
      if (std::fabs(num(path) - value) < 1e-9) return true;
      g_.step();
    }
    return fail(what);
  }
  bool until_count(const char* object, int n, int frames, const std::string& what) {
    for (int i = 0; i <= frames; ++i) {
      if (g_.count(object) == n) return true;
      g_.step();
    }
    return fail(what);
  }
  bool until_room(const char* room, int frames) {
    for (int i = 0; i <= frames; ++i) {
      if (rt::room_name() == room) return true;
      g_.step();
    }
    return fail(std::string("no ") + room);
  }
  void note(const std::string& moment) {
    trace_ << moment << ": room " << rt::room_name() << " frame " << rt::frame_count() - frame0_
           << " step " << global.game_progression_step << " planet " << global.game_planet
           << " zone " << global.land_zone << " mined " << global.game_quota_mined << " wallet "
           << g_.field("settings.soul_points") << "\n";
  }
  void click(double x, double y) { g_.click(x, y); }
  void press_at(double x, double y) {
    g_.mouse_press(x, y);
    g_.step();
    g_.mouse_release(x, y);
    g_.step();
  }

  // A conversation to its end: each line is answered with the interact key once it stands.
  bool talk(int group) {
    if (!until_count("dialog_ctrl", 1, 900, "no conversation " + std::to_string(group)))
      return false;
    if (num("dialog_ctrl.text_group") != group)
      return fail("conversation " + g_.field("dialog_ctrl.text_group") + " instead of " +
                  std::to_string(group));
    for (int i = 0; i < 6000; ++i) {
      if (g_.count("dialog_ctrl") == 0) return true;
      if (num("dialog_ctrl.text_status[0]") == 2)
        g_.type("e");
      else
        g_.step();
    }
    return fail("conversation " + std::to_string(group) + " does not end");
  }

  // Answers every line that stands until the field has the value (a story told in several bars).
  bool converse_until(const std::string& path, double value, int frames, const std::string& what) {
    for (int i = 0; i <= frames; ++i) {
      if (std::fabs(num(path) - value) < 1e-9) return true;
      if (g_.count("dialog_ctrl") == 1 && num("dialog_ctrl.text_status[0]") == 2)
        g_.type("e");
      else
        g_.step();
    }
    return fail(what);
  }

  // ---- the scripted pilot ----
  // Hops forward: the go-left key held 20 frames, then 10 off. The run is kept from pausing
  // (roaming enemies open no fight, wheel tokens go), as the long flights of the run's tests do.
  bool fly(int frames) {
    for (int k = 0; k < frames; ++k) {
      if (num("game_main.status_gameplay") != 2) break;
      keep_run_from_pausing();
      const int phase = k % 30;
      if (phase == 0) g_.press("a");
      if (phase == 20) g_.release("a");
      g_.step();
    }
    g_.release("a");
    g_.step();
    return num("game_main.status_gameplay") == 2 || fail("the pilot fell on his way");
  }
  // The next habitat stands beside him, and he flies onto its door pad and in.
  bool reach_habitat(int building_id, bool tutorial) {
    g_.set("game_main.block_border_x", 660);
    g_.call("building_new");
    g_.step();
    if (num("building.building_id") != building_id) return fail("not habitat " + std::to_string(building_id));
    g_.set("astronaut.x", 500);
    g_.step(3);
    if (num("game_main.habitats_reached") != building_id)
      return fail("the pad did not light: building " + g_.field("building.x") + " astronaut " +
                  g_.field("astronaut.x") + " pad " + g_.field("building.door_pad_active") +
                  " flying " + g_.field("game_main.astronaut_flying_02") + " reached " +
                  g_.field("game_main.habitats_reached"));
    g_.type("e");
    if (num("game_main.status_gameplay") != 3) return fail("not inside the habitat");
    note("habitat " + std::to_string(building_id));
    if (tutorial && !talk(5)) return false;
    if (!until("settings.hab_window_ready", 1, 900, "no services window")) return false;
    g_.tap("esc");
    g_.step(2);
    return num("game_main.status_gameplay") == 2 || fail("still inside");
  }
  // A rich vein, then the air runs out: the run is scored when the hero has fallen.
  bool end_run(double gems, bool first_death) {
    g_.set("game_main.parts_taken", num("game_main.parts_taken") + gems);
    g_.set("game_main.air_avail", 0);
    if (!until("game_main.status_gameplay", 5, 900, "he does not fall")) return false;
    if (first_death && !talk(4)) return false;
    if (!until("game_main.game_over_done", 1, 600, "the run is not scored")) return false;
    if (!until("points_screen.click_valid", 1, 400, "the points screen does not answer"))
      return false;
    best_run = std::max(best_run, num("game_main.end_points"));
    play_time += num("game_main.game_playtime");
    note("run over");
    return true;
  }
  // The points screen's launch and the landing-zone choice on `position` (its start when 0).
  bool relaunch(int position) {
    g_.type("e");
    if (!until_count("landzone_select", 1, 2, "no landing-zone choice")) return false;
    if (num("landzone_select.auto_close") == 0) {
      if (!until("landzone_select.bg_ready", 1, 30, "the choice stays dark")) return false;
      // Back to the start with the arrows, then out along the course to the chosen zone.
      for (int i = 0; i < 3 && num("landzone_select.astro_position") > 0; ++i) g_.tap("right");
      for (int i = 0; i < 3 && num("landzone_select.astro_position") < position; ++i)
        g_.tap("left");
      if (num("landzone_select.astro_position") != position)
        return fail("the choice does not reach zone " + std::to_string(position + 1));
      g_.type("e");
    }
    return until_count("planet_menu", 1, 60, "no hub menu");
  }
  // The hub menu's Play: the capsule opens and the run starts at the chosen zone.
  bool play_from_hub() {
    if (!until("capsule.open_ready", 1, 400, "the capsule has not landed")) return false;
    g_.type("e");
    return until("game_main.status_gameplay", 2, 200, "the run does not start");
  }
  // The ship menu's launch with the choice at the start, the drop, the landing.
  bool launch_from_orbit() {
    if (!until_count("menu_orbit", 1, 10, "no ship menu")) return false;
    if (!until("settings.pop_window_active", 0, 400, "the warp does not end")) return false;
    g_.step(30);
    g_.type("e");
    if (!until_count("landzone_select", 1, 70, "no landing-zone choice")) return false;
    if (num("landzone_select.auto_close") == 0) {
      if (!until("landzone_select.bg_ready", 1, 30, "the choice stays dark")) return false;
      g_.type("e");
    }
    return until_room("room_planet", 200);
  }

  // ---- the acts ----
  bool opening() {
    if (!until_room("room_space", 600)) return false;
    if (num("space_warp.language_select") != 1) return fail("no language choice");
    if (!until("fade_ctrl.fade_alpha", 0, 200, "the title stays dark")) return false;
    click(global.gui_w / 2 - 80, 190);  // English
    click(global.gui_w / 2, 300);       // OK
    if (!until("space_warp.allow_start", 1, 200, "the title never allows a start")) return false;
    click(300, 200);
    note("title");
    // The wake-up asks for his name: the box opens the keyboard, the name, Return, then OK.
    if (!converse_until("count.player_name_entry", 1, 3000, "no name window")) return false;
    click(global.gui_w / 2, 155);
    if (global.virtual_keyboard_active != 1) return fail("the name box opens no keyboard");
    g_.type("Kelmar");
    g_.tap("enter");
    click(global.gui_w / 2, 419);
    if (g_.count("player_name_entry") != 0) return fail("the name window stays");
    note("named");
    return converse_until("game_progression_step", 2, 6000, "the opening does not end");
  }
  bool briefing_and_launch() {
    if (!talk(2)) return false;
    if (global.game_progression_step != 3) return fail("the briefing does not end at step 3");
    if (g_.count("btn_launch") != 1) return fail("no launch button");
    g_.type("e");
    if (!until_count("landzone_select", 1, 70, "no landing-zone choice")) return false;
    if (!until_room("room_planet", 200)) return false;
    note("first descent");
    // The first landing holds the run for the tutorial's conversation.
    return talk(3) && until("game_main.status_gameplay", 2, 120, "the first run does not start");
  }
  bool first_planet() {
    if (!fly(360) || !reach_habitat(1, true) || !end_run(14000, true)) return false;
    // A new launch from the points screen, at habitat 1 this time.
    if (!relaunch(1) || !play_from_hub()) return false;
    if (num("game_main.habitats_reached") != 1) return fail("not at habitat 1");
    return fly(360) && reach_habitat(2, false) && end_run(12000, false);
  }
  // Planet selection from the points screen, the travel and, in orbit, the launch.
  bool travel_to(int planet, bool half_quota) {
    press_at(652 + 90, global.gui_h - 334 + 38);
    if (g_.count("planet_select") != 1) return fail("no planet selection");
    const double cx[4] = {0, global.gui_w - 165, global.gui_w - 172, global.gui_w - 479};
    const double cy[4] = {0, 129, 331, 298};
    press_at(cx[planet], cy[planet]);
    press_at(39 + 80, 347 + 35);  // Travel
    if (!until_room("room_space", 60)) return false;
    note("travel to " + std::to_string(planet));
    if (!launch_from_orbit()) return false;
    note("descent on " + std::to_string(planet));
    if (half_quota && !talk(6)) return false;
    return until("game_main.status_gameplay", 2, 500, "the run does not start");
  }
  bool second_planet() { return fly(360) && end_run(12000, false); }
  bool third_planet() {
    if (!fly(360) || !end_run(12000, false)) return false;
    if (global.game_progression_step != 6) return fail("the quota is met but not the step");
    // The next start of the planet room leads to the ending.
    g_.type("e");
    return until_room("room_space", 100);
  }
  bool ending() {
    wallet_at_ending = num("settings.soul_points");
    note("ending");
    if (!until_count("spotlight", 1, 10, "no spotlight") || !talk(7)) return false;
    if (!until("credits.credit_alpha[2]", 1, 900, "the credits do not end")) return false;
    note("credits");
    click(global.gui_w - 250, 460);  // Continue
    if (!until_room("room_boot", 60) || !until_room("room_space", 600)) return false;
    if (num("space_warp.language_select") != 1) return fail("the next contract has no title");
    if (!until("fade_ctrl.fade_alpha", 0, 200, "the next title stays dark")) return false;
    if (!g_.drew_text("Select a Language")) return fail("the language choice is not drawn");
    note("next cycle");
    return true;
  }
};

struct Outcome {
  std::string save, trace, failure;
  double wallet_at_ending, best_run, play_time;
};

Outcome play_once() {
  kt::Game g;
  Campaign c(g);
  c.play();
  return {g.read_file(kSaveFileName), c.trace(), c.failure(), c.wallet_at_ending, c.best_run,
          c.play_time};
}

TEST(WholeCampaign, FromNoSaveFileToTheNextContractTwiceTheSame) {
  const Outcome first = play_once();
  ASSERT_EQ(first.failure, "") << first.trace;
  const Outcome second = play_once();
  ASSERT_EQ(second.failure, "");
  EXPECT_EQ(first.trace, second.trace);
  EXPECT_EQ(first.save, second.save);  // the raw file, wrapper and all

  // The next contract as the end of this one wrote it, key by key: the new cycle's progress, the
  // tutorial off, the 50,000 bonus, and what a new cycle keeps (the record, the play time, the
  // tutorial flags, the language, the player's id and name, the upgrades).
  rt::IniDoc ini;
  ini.parse(save_unwrap(first.save));
  const std::string player = ini.read_string("settings", "playerID", "");
  const double id = std::atof(player.c_str());
  EXPECT_TRUE(id >= 0 && id <= 90000000 && id == std::floor(id)) << player;
  std::vector<std::pair<std::string, std::string>> want = {
      {"settings/playerID", player},
      {"settings/player_name", "\"Kelmar\""},
      {"settings/language_id", "0"},
      {"settings/game_difficulty", "3"},
      {"settings/game_diff_lock_1", "0"},
      {"settings/game_diff_lock_2", "1"},
      {"settings/game_diff_lock_3", "1"},
      {"settings/soul_points", rt::real_to_text(first.wallet_at_ending + 50000)},
      {"settings/max_points", rt::real_to_text(first.best_run)},
      {"settings/tutorial_mode", "0"},
      {"progression/game_progression_step", "1"},
      {"progression/game_quota_mined", "0"},
      {"progression/game_planet", "1"},
      {"progression/game_finished", "1"},
      {"progression/death_count", "0"},
      {"progression/planet_new_2", "0"},
      {"progression/planet_new_3", "0"},
      {"progression/max_points_new", "1"},
      {"progression/total_playtime", rt::real_to_text(first.play_time)},
      {"progression/tutorial_landed", "1"},
      {"progression/tutorial_habitat", "1"},
      {"progression/tutorial_fail", "1"},
  };
  for (int p = 1; p <= 3; ++p)
    for (int z = 1; z <= 3; ++z)
      want.push_back({"progression/planet_zone_lock_" + std::to_string(p) + "_" + std::to_string(z),
                      "1"});
  for (int u = 1; u <= 6; ++u) want.push_back({"upgrades/upg_" + std::to_string(u), "0"});
  std::map<std::string, std::string> have;
  for (const auto& [section, keys] : ini.data())
    for (const auto& [key, value] : keys) have[section + "/" + key] = value;
  // The gear the runs with gems unlocked, kept by the new cycle: each of the four runs marked one
  // locked suit or helmet new (1), and the first of each, worn from the start, stands seen (2).
  int unlocked_new = 0;
  for (auto it = have.begin(); it != have.end();) {
    if (it->first.rfind("progression/gear_", 0) != 0) {
      ++it;
      continue;
    }
    const bool first_item = it->first == "progression/gear_helmet_unlock_status_1" ||
                            it->first == "progression/gear_suit_unlock_status_1";
    EXPECT_EQ(it->second, first_item ? "2" : "1") << it->first;
    if (!first_item) ++unlocked_new;
    it = have.erase(it);
  }
  EXPECT_EQ(unlocked_new, 4);
  for (const auto& [key, value] : want) {
    EXPECT_EQ(have.count(key), 1u) << key;
    EXPECT_EQ(have[key], value) << key;
  }
  EXPECT_EQ(have.size(), want.size());  // and nothing else
  EXPECT_EQ(first.wallet_at_ending + 50000, 191523);  // the four runs' credits and the start's 200
  std::cout << first.trace;
}

}  // namespace
}  // namespace game
