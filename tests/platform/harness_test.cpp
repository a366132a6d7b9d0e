// The harness and the scenario language on the real game.
#include "platform/harness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The first Game lives in an inner scope because two must not exist at once. The second one proves
// that neither the folder nor the save carries over.
TEST(Harness, BootsTheRealGameInAFreshStorageFolder) {
  std::string first_dir;
  {
    kt::Game g;
    // Copied into a string of its own, since dir() returns a reference into a runner that dies
    // with g.
    first_dir = g.dir();
    EXPECT_EQ(rt::storage_dir(), g.dir());
    g.step(1);
    EXPECT_EQ(g.field("room"), "room_logo");
    EXPECT_EQ(g.count("settings"), 1);
    EXPECT_EQ(g.num("settings.soul_points"), 200);
    // NaN equals nothing, itself included, so a missing field needs isnan and not EXPECT_EQ.
    EXPECT_TRUE(std::isnan(g.num("settings.no_such_field")));
    EXPECT_NE(g.file().find("playerID="), std::string::npos);
    g.set("settings.soul_points", 250);
    EXPECT_EQ(g.field("settings.soul_points"), "250");
  }
  kt::Game again;
  EXPECT_NE(again.dir(), first_dir);
  EXPECT_EQ(again.file(), "");  // nothing saved yet in the new folder
}

// The system type is set before the first frame, because os_config is expected to follow it: 2 on
// android, 1 on linux. The second Game shows that the constructor undoes the first one's choice.
TEST(Harness, PlatformSetUpReachesTheStartUpGlobals) {
  {
    kt::Game android;
    android.system(rt::os_android).seed(3);
    android.start_room("room_space");
    android.step(1);
    EXPECT_EQ(android.field("room"), "room_space");
    EXPECT_EQ(android.num("os_config"), 2);
  }
  kt::Game desk;  // the next game is a linux desktop again
  desk.start();
  desk.step(1);
  EXPECT_EQ(desk.num("os_config"), 1);
}

TEST(Harness, ScenarioLinesReportTheLineAndWhatTheySaw) {
  kt::Game g;
  ASSERT_TRUE(g.run("frames 1\n"
                    "expect count.settings == 1   # a comment\n"
                    "expect game_version == \"1.0.6\"\n"
                    "print settings.soul_points\n"))
      << g.error();
  EXPECT_EQ(g.printed(), "settings.soul_points = 200\n");
  EXPECT_FALSE(g.run("frames 1\nexpect settings.soul_points > 200"));
  // Lines are counted from 1, and the message carries the value that was seen.
  EXPECT_EQ(g.error(), "line 2: expect settings.soul_points > 200 failed, saw: 200");
  // Each entry runs as a script of its own, so one refusal cannot hide another. They cover unknown
  // commands and names, malformed numbers and operators, text left over after a value, and an
  // unclosed quote.
  const char* bad[] = {"jump 3",          "frames x",         "press nokey",
                       "expect a ~ 1",    "expect game_version == 1.0.6x",
                       "call no_function", "set settings.nothing 1",
                       "room no_room",    "pad_press 99",     "expect x == \"open"};
  for (const char* line : bad) EXPECT_FALSE(g.run(line)) << line;
  EXPECT_TRUE(g.run("run_until frame >= 10 20"));
  // The last number is the frame limit; a condition not met within it is a failed line.
  EXPECT_FALSE(g.run("run_until settings.soul_points == 1 5"));
}

// A scenario's `frame` counts from its own start, whatever games ran before it (the page runs
// its scenarios after its own game).
TEST(Harness, AScenarioCountsItsFramesFromItsStart) {
  {
    kt::Game before;
    before.step(7);
  }
  kt::Game g;
  g.step(3);
  EXPECT_EQ(g.num("frame"), 3);
}

// `type` spends one frame a character: quoted text keeps every blank, bare text ends at its
// last non-blank character.
TEST(Harness, TypeKeepsEverythingBetweenTheQuotes) {
  // One row holds a script line, the frames it should take and the last character it should leave.
  // The bare "type ab   " takes 2 frames, while the quoted "a  " takes 3.
  struct Case {
    const char* line;
    int frames;
    const char* last;
  } cases[] = {{"type \" \"", 1, " "},      {"type \"a  \"", 3, " "},
               {"type \"  b\"", 3, "b"},    {"type ab   ", 2, "b"},
               {"type \"x\"   # note", 1, "x"}};
  for (const auto& c : cases) {
    kt::Game g;
    // Boots the game first, so the difference in frames below measures the typing alone.
    g.step(1);
    const double before = g.num("frame");
    ASSERT_TRUE(g.run(c.line)) << c.line << ": " << g.error();
    EXPECT_EQ(g.num("frame") - before, c.frames) << c.line;
    EXPECT_EQ(rt::keyboard_lastchar(), c.last) << c.line;
  }
}

// Letters give the upper-case code in either case. Unknown names, the empty one and "ab" give 0.
TEST(ScriptKeys, NamesOfKeys) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"a", 'A'}, {"E", 'E'}, {"7", '7'}, {"space", rt::vk_space},
               {"esc", rt::vk_escape}, {"backspace", rt::vk_backspace}, {"enter", rt::vk_enter},
               {"left", rt::vk_left}, {"right", rt::vk_right}, {"up", rt::vk_up},
               {"down", rt::vk_down}, {"f5", rt::vk_f5}, {"f6", rt::vk_f6}, {"f10", rt::vk_f10},
               {"f13", 0}, {"", 0}, {"ab", 0}};
  for (const auto& c : cases) EXPECT_EQ(rt::script::key_code(c.name), c.code) << c.name;
}

}  // namespace
