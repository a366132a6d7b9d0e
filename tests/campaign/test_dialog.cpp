// The story's dialog bar: the conversation table in both languages (rows, speakers, actions, and
// every line measured with the real font in its slot), the bar's timing and input, the values
// placed into lines, and what each dialog action does to the profile, the save file and the
// next scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "campaign/credits.h"
#include "campaign/dialog_ctrl.h"
#include "campaign/space_scene.h"
#include "campaign/tutorial.h"
#include "frame/conversations.h"
#include "frame/delay.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/building.h"
#include "run/capsule.h"
#include "run/game_main.h"

namespace game {
namespace {

// The rows of each group as the story gives them: speaker (0 hero, 1 AI) and action.
struct Shape {
  int group;
  bool later;
  std::vector<std::pair<int, int>> rows;
};
const Shape kShapes[] = {
    {1, false, {{1, 13}, {1, 14}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 2}}},
    {1, true, {{1, 13}, {1, 14}, {0, 0}, {1, 0}, {0, 0}, {1, 2}}},
    {2, false, {{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 3}, {1, 0}, {0, 0}, {1, 4}}},
    {2, true, {{1, 0}, {0, 0}, {1, 3}, {1, 0}, {0, 0}, {1, 4}}},
    {3, false, {{0, 0}, {1, 6}, {1, 7}, {1, 0}, {1, 8}, {0, 5}}},
    {4, false, {{0, 0}, {1, 0}, {1, 0}, {0, 9}}},
    {5, false, {{0, 0}, {1, 10}}},
    {6, false, {{0, 0}, {1, 0}, {0, 12}}},
    {7, false, {{1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 11}}},
    {8, false, {{0, 0}, {1, 0}, {0, 15}}},
    {9, false, {{1, 0}, {0, 0}, {1, 0}, {0, 16}}},
};

std::string fill(std::string s, const std::string& mark, const std::string& with) {
  for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + with.size()))
    s.replace(at, mark.size(), with);
  return s;
}
int code_points(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

TEST(Conversations, EveryGroupHasItsRowsSpeakersAndActionsInBothLanguages) {
  for (const Shape& sh : kShapes) {
    SCOPED_TRACE(testing::Message() << "group " << sh.group << (sh.later ? " later" : ""));
    const auto& rows = conversation_rows(sh.group, sh.later);
    ASSERT_EQ(rows.size(), sh.rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].speaker, sh.rows[i].first) << "row " << i;
      EXPECT_EQ(rows[i].action, sh.rows[i].second) << "row " << i;
      EXPECT_STRNE(rows[i].english, "") << "row " << i;
      EXPECT_STRNE(rows[i].spanish, "") << "row " << i;
      EXPECT_STRNE(rows[i].english, rows[i].spanish) << "row " << i;
    }
  }
  // Row 1 and the last row of the wake-up are the same in both contracts; the quota and the
  // name have their places.
  const auto& first = conversation_rows(1, false);
  const auto& later = conversation_rows(1, true);
  EXPECT_STREQ(first[1].english, later[1].english);
  EXPECT_STREQ(first.back().spanish, later.back().spanish);
  for (int lang = 0; lang < 2; ++lang) {
    EXPECT_NE(std::string(conversation_rows(2, false)[4].line(lang)).find(kQuotaMark), std::string::npos);
    EXPECT_NE(std::string(conversation_rows(2, true)[2].line(lang)).find(kQuotaMark), std::string::npos);
    const std::string named = conversation_rows(2, false)[2].line(lang);
    EXPECT_NE(named.find(std::string("#Kelmar ") + kNameMark), std::string::npos);
    EXPECT_NE(std::string(conversation_rows(2, false)[0].line(lang)).find("Kelmar"), std::string::npos);
    EXPECT_NE(std::string(conversation_rows(7, false)[0].line(lang)).find("Kelmar"), std::string::npos);
  }
  EXPECT_NE(std::string(conversation_rows(2, false)[1].spanish).find("Kelmar"), std::string::npos);
  EXPECT_TRUE(conversation_rows(0, false).empty());
  EXPECT_TRUE(conversation_rows(10, false).empty());
}

// Each line, with the longest quota and name it can hold, is at most 75 characters and wraps
// into at most two lines of the bar (420 px, 30 px apart) in the bar's own font.
TEST(Conversations, EveryLineFitsItsSlotMeasuredWithTheRealFont) {
  kt::Game g;
  g.start_room("room_space");
  g.step();
  const int font = rt::font_id("font_arial_12");
  ASSERT_GE(font, 0);
  rt::draw_set_font(font);
  const std::string longest_name = "WWWWWWWWWWWWWWW";  // 15 of the widest letter
  for (int group = 1; group <= kConversationGroups; ++group)
    for (bool later : {false, true})
      for (const ConversationRow& r : conversation_rows(group, later))
        for (int lang = 0; lang < 2; ++lang) {
          const std::string raw = r.line(lang);
          SCOPED_TRACE(raw);
          const std::string line = fill(fill(raw, kQuotaMark, "250,000"), kNameMark, longest_name);
          EXPECT_LE(code_points(fill(fill(raw, kQuotaMark, "250,000"), kNameMark, "")), 75);
          EXPECT_LE(rt::string_height_ext(line, 30, 420), 2 * 30);  // two lines at most
          EXPECT_LE(rt::string_width_ext(line, 30, 420), 420);
        }
}

// ---- the bar in the space room ----

class DialogBar : public ::testing::Test {
 protected:
  kt::Game g;
  void SetUp() override {
    g.start_room("room_space");
    g.step(2);
    rt::instance_destroy_all<space_warp>();  // the title would take the presses
    g.step();
  }
  settings& prof() { return *rt::find<settings>(); }
  dialog_ctrl* bar() { return rt::find<dialog_ctrl>(); }
  // Runs until the bar's current line is placed (takes input).
  void until_placed(int max = 400) {
    for (int i = 0; i < max && !(bar() && bar()->text_status[0] == line_placed); ++i) g.step();
    ASSERT_NE(bar(), nullptr);
    ASSERT_EQ(bar()->text_status[0], line_placed);
  }
  void dismiss() {
    g.type("e");
  }
};

TEST_F(DialogBar, TheFirstLineComesWaitTimePlusOneFramesAfterTheCreationAndRisesInTwenty) {
  dialog_open(5, 30);
  EXPECT_EQ(bar()->text_number, -1);
  g.step(30);
  EXPECT_EQ(bar()->bar_view_status, 0);
  g.step();  // frame N + 1 + 30
  EXPECT_EQ(bar()->bar_view_status, 1);
  EXPECT_EQ(bar()->text_number, 0);
  EXPECT_EQ(bar()->text_status[1], line_incoming);
  EXPECT_EQ(bar()->text_y[1], 520);  // from 522, and this frame's rise
  EXPECT_EQ(bar()->portrait_view_alpha, 0);  // the portrait once the name tag is shown
  // The interact key while the line rises is dropped, not remembered.
  g.type("e");
  EXPECT_EQ(bar()->text_number, 0);
  g.step(18);
  EXPECT_EQ(bar()->text_status[0], line_placed);
  EXPECT_EQ(bar()->bar_view_status, 2);
  EXPECT_EQ(bar()->text_string[0], "A habitat. Someone left the lights on.");
  EXPECT_EQ(bar()->text_x[0], global.gui_w / 2 + 210);  // the hero's, right-aligned
  EXPECT_EQ(bar()->text_align[0], 1);
  EXPECT_TRUE(g.drew_text("A habitat. Someone left the lights on."));
  // A press outside the bar or on its border does nothing; inside it dismisses the line.
  g.click(200, 437);
  EXPECT_EQ(bar()->text_status[0], line_placed);
  g.mouse_press(200, 500);
  g.step();
  g.mouse_release(200, 500);
  EXPECT_EQ(bar()->click_action, click_next_line);
  EXPECT_EQ(bar()->bar_view_status, 2);
  until_placed();
  g.type("e");
  EXPECT_EQ(bar()->click_action, click_first_habitat_open);
  EXPECT_EQ(bar()->bar_view_status, 3);  // the last row closes the bar
  g.step(12);
  EXPECT_EQ(bar(), nullptr);
}

TEST_F(DialogBar, AJumpSkipsRowsOnceAndTheNextConversationStartsAtRowZero) {
  prof().dialog_jump_id = 2;
  dialog_open(1, 1);
  until_placed();
  EXPECT_EQ(bar()->text_number, 2);
  EXPECT_EQ(prof().dialog_jump_id, 0);
  rt::instance_destroy(bar());
  dialog_open(9, 1);
  until_placed();
  EXPECT_EQ(bar()->text_number, 0);
  EXPECT_EQ(bar()->portrait_char, 1);
  EXPECT_EQ(bar()->text_x[0], global.gui_w / 2 - 210);
}

TEST_F(DialogBar, LinesFollowEachOtherAndThePadDismissesOnlyWhileActive) {
  dialog_open(9, 1);
  until_placed();
  g.pad_connect();
  g.pad_press(11);
  g.step();
  g.pad_release(11);
  EXPECT_EQ(bar()->text_status[0], line_placed);  // no pad in use yet
  global.gamepad_active = 1;
  g.pad_press(11);
  g.step();
  g.pad_release(11);
  EXPECT_EQ(bar()->text_status[0], line_outgoing);
  g.step();
  EXPECT_EQ(bar()->text_number, 1);
  EXPECT_EQ(bar()->text_alpha[1], 0.05);  // the next line starts transparent, rising in
  EXPECT_EQ(bar()->portrait_char, 0);     // the tag and the portrait switch at once
  until_placed();
  EXPECT_EQ(bar()->text_string[0], "Are you saying I'm bad at this?");
}

// The name tag: the rank word of the language, a blank and the name; a "#" is a character.
TEST_F(DialogBar, TheNameTagAndTheBriefingRowKeepANumberSignInTheName) {
  const struct {
    std::string name, lang_tag;
    int lang;
  } cases[] = {{"", "Kel. ", 0}, {"Ada#1", "Kel. Ada\\#1", 0}, {"Ada#1", "Kelmar Ada\\#1", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    language_text(c.lang, 0);
    prof().player_name = c.name;
    rt::instance_destroy_all<dialog_ctrl>();
    prof().dialog_jump_id = 2;
    dialog_open(2, 1);
    EXPECT_EQ(bar()->bar_nametag_name[0], c.lang_tag);
    until_placed();
    const std::string row = bar()->text_string[0];
    EXPECT_NE(row.find("#Kelmar " + drawn_name(c.name) + ","), std::string::npos) << row;
  }
  // Drawn, the name's sign stays on the row's second line: the row wraps at its own "#" only.
  rt::draw_set_font(rt::font_id("font_arial_12"));
  EXPECT_EQ(rt::string_height_ext(bar()->bar_nametag_name[0], 30, 1000), 30);  // one line
  EXPECT_EQ(rt::string_height_ext(bar()->text_string[0], 30, 1000), 60);        // two
}

TEST_F(DialogBar, TheBriefingWritesTheQuotaWithCommasInTheContractOfTheMoment) {
  for (double finished : {0.0, 1.0}) {
    prof().game_finished = finished;
    global.game_quota = 50000 + 25000 * finished;
    rt::instance_destroy_all<dialog_ctrl>();
    prof().dialog_jump_id = finished == 0 ? 4 : 2;
    dialog_open(2, 1);
    until_placed();
    EXPECT_NE(bar()->text_string[0].find(finished == 0 ? "50,000" : "75,000"), std::string::npos);
    EXPECT_EQ(bar()->row_count, finished == 0 ? 8 : 6);
  }
}

// ---- the actions of the space room's conversations ----

TEST_F(DialogBar, ActionsOfTheOpeningTheBriefingAndTheEnding) {
  struct Case {
    int action;
    bool closes;
  } cases[] = {{click_next_line, false}, {click_close, true}, {click_end_opening, true},
               {click_show_contract, false}, {click_ready_launch, true},
               {click_contract_done, true}, {click_wake_spotlight, true},
               {click_name_entry, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    rt::instance_destroy_all<dialog_ctrl>();
    rt::instance_destroy_all<glove_pointer>();
    rt::instance_destroy_all<credits>();
    fade_controller()->fade_action = 0;
    fade_controller()->fade_color = rt::c_black;
    dialog_ctrl* d = dialog_open(1, 1);
    d->click_action = c.action;
    dialog_action(*d);
    EXPECT_EQ(d->bar_view_status, c.closes ? 3 : 0);
    EXPECT_EQ(d->alarm[1], c.closes ? -1 : 1);
    g.step();
    fade_ctrl& fc = *fade_controller();
    switch (c.action) {
      case click_end_opening:
        EXPECT_EQ(fc.fade_action, fade_end_opening);
        EXPECT_EQ(fc.fade_color, rt::c_white);
        break;
      case click_show_contract:
        EXPECT_EQ(prof().quota_active, 1);
        ASSERT_EQ(rt::instance_number<glove_pointer>(), 1);
        EXPECT_EQ(rt::find<glove_pointer>()->x, global.gui_w - 160);
        EXPECT_EQ(rt::find<glove_pointer>()->y, 128);
        break;
      case click_ready_launch:
        EXPECT_EQ(global.game_progression_step, 3);
        EXPECT_NE(g.file().find("game_progression_step=3"), std::string::npos);
        EXPECT_EQ(rt::instance_number<glove_pointer>(), 0);
        break;
      case click_contract_done:
        EXPECT_EQ(rt::instance_number<credits>(), 1);
        EXPECT_EQ(global.game_progression_step, 1);
        EXPECT_NE(g.file().find("game_finished=1"), std::string::npos);
        break;
      case click_wake_spotlight:
        EXPECT_EQ(fc.fade_action, fade_wake_up);
        EXPECT_EQ(fc.fade_color, rt::c_black);
        break;
      case click_name_entry:
        EXPECT_EQ(rt::instance_number<delay_timer>(), 1);
        EXPECT_EQ(rt::find<delay_timer>()->action_id, delay_name_entry);
        EXPECT_EQ(rt::find<delay_timer>()->time_delay, rt::kRoomSpeed);
        break;
      default:
        break;
    }
    if (c.action == click_show_contract) {
      // The glove shows 2 s and hides 0.5 s.
      glove_pointer* gp = rt::find<glove_pointer>();
      g.step(2 * rt::kRoomSpeed - 2);
      EXPECT_TRUE(gp->visible);
      g.step(2);
      EXPECT_FALSE(gp->visible);
      g.step(rt::kRoomSpeed / 2);
      EXPECT_TRUE(gp->visible);
    }
  }
}

// ---- the run's conversations in the planet room ----

class RunDialogs : public ::testing::Test {
 protected:
  kt::Game g;
  void start(bool tutorial) {
    tutorial_switch(tutorial ? 1 : 0);
    g.seed(4);
    g.start_room("room_planet");
    g.step(2);
  }
  settings& prof() { return *rt::find<settings>(); }
  game_main& gm() { return *rt::find<game_main>(); }
  capsule& cap() { return *rt::find<capsule>(); }
  dialog_ctrl* bar() { return rt::find<dialog_ctrl>(); }
  bool until_dialog(int max = 400) {
    for (int i = 0; i < max && !bar(); ++i) g.step();
    return bar() != nullptr;
  }
  double saved(const char* sec, const char* key) {
    ini_open_protect(kSaveFileName);
    const double v = rt::ini_read_real(sec, key, -1);
    ini_close_protect();
    return v;
  }
  void act(int action) {
    dialog_ctrl* d = rt::find<dialog_ctrl>();
    if (!d) d = dialog_open(1, 600);
    d->click_action = action;
    dialog_action(*d);
  }
};

// The first landing: props ahead of the capsule, the conversation at the open door, the glove
// on the gem and then on the air crate, and the run starting from its last line.
TEST_F(RunDialogs, TheFirstLandingTeachesAndItsLastLineStartsTheRun) {
  start(true);
  ASSERT_EQ(g.count("tutorial"), 1);
  g.step();
  EXPECT_EQ(g.count("radiation_block"), 1);
  EXPECT_EQ(g.count("junk"), 2);
  tutorial& t = *rt::find<tutorial>();
  ASSERT_TRUE(until_dialog());
  EXPECT_EQ(bar()->text_group, 3);
  EXPECT_EQ(bar()->wait_time, rt::kRoomSpeed);
  EXPECT_EQ(gm().status_gameplay, 0);
  act(click_point_gem);
  EXPECT_EQ(t.point_mineral, 1);
  act(click_point_air);
  EXPECT_EQ(t.point_mineral, 0);
  EXPECT_EQ(t.point_air, 1);
  t.point_visible = 1;
  g.step();
  if (t.point_visible == 1) {
    EXPECT_EQ(g.sprites_drawn("spr_pointer_glove"), 1);
  }
  act(click_pointers_off);
  EXPECT_EQ(t.point_air, 0);
  global.game_progression_step = 5;  // the tutorial switched on again late: step 4 all the same
  act(click_first_landing_start);
  EXPECT_EQ(cap().draw_astronaut, 0);
  EXPECT_EQ(cap().alarm[7], rt::kRoomSpeed);
  EXPECT_EQ(gm().status_gameplay, 2);
  EXPECT_EQ(global.game_progression_step, 4);
  EXPECT_EQ(saved("progression", "game_progression_step"), 4);
  EXPECT_EQ(saved("progression", "tutorial_landed"), 1);
  EXPECT_EQ(prof().tutorial_landed, 0);  // the profile's copy follows at the next room start
  EXPECT_EQ(bar()->bar_view_status, 3);
}

// One run start per landing: with both landing conversations due, only the first-landing one
// opens; the half-quota one waits for a later landing and its end moves step 4 on to 5 only.
TEST_F(RunDialogs, BothLandingConversationsDueOpenTheFirstLandingOnly) {
  start(true);
  global.game_progression_step = 4;
  global.game_quota_mined = global.game_quota / 2;
  ASSERT_TRUE(until_dialog());
  g.step(5);
  EXPECT_EQ(g.count("dialog_ctrl"), 1);
  EXPECT_EQ(bar()->text_group, 3);
  act(click_first_landing_start);
  act(click_half_quota_start);  // even a second closing line starts nothing more
  EXPECT_EQ(rt::all<astronaut>().size(), 1u);
  EXPECT_EQ(gm().status_gameplay, 2);
}

TEST_F(RunDialogs, TheHalfQuotaConversationAtStepFourMovesToFive) {
  const struct {
    double step, mined;
    int group;  // 0: none, the run starts at the door
    double step_after;
  } cases[] = {{4, 25000, 6, 5}, {4, 24999, 0, 4}, {3, 25000, 0, 3}, {5, 30000, 0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mined);
    kt::Game fresh;
    tutorial_switch(0);
    fresh.seed(4);
    fresh.start_room("room_planet");
    fresh.step();
    global.game_progression_step = c.step;
    global.game_quota_mined = c.mined;
    ASSERT_TRUE(fresh.step_until("capsule.handed_over", "1", 400));
    fresh.step();
    if (c.group == 0) {
      EXPECT_EQ(fresh.count("dialog_ctrl"), 0);
      EXPECT_EQ(gm().status_gameplay, 2);
      continue;
    }
    ASSERT_EQ(fresh.count("dialog_ctrl"), 1);
    EXPECT_EQ(bar()->text_group, c.group);
    EXPECT_EQ(bar()->wait_time, 2 * rt::kRoomSpeed);
    EXPECT_EQ(fresh.count("tutorial"), 0);  // no props with the tutorial off
    act(click_half_quota_start);
    EXPECT_EQ(gm().status_gameplay, 2);
    EXPECT_EQ(global.game_progression_step, c.step_after);
  }
}

TEST_F(RunDialogs, DeathConversationsEndThePauseAndScoreTheRun) {
  for (int action : {click_first_death_over, click_store_hint_over}) {
    SCOPED_TRACE(action);
    kt::Game fresh;
    tutorial_switch(0);
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("progression", "tutorial_fail", 0);
    ini_close_protect();
    fresh.start_room("room_planet");
    ASSERT_TRUE(fresh.step_until("game_main.status_gameplay", "2", 400));
    act(action);
    ASSERT_EQ(rt::all<astronaut>().size(), 1u);
    EXPECT_EQ(rt::find<astronaut>()->alarm[6], rt::kRoomSpeed);
    EXPECT_EQ(gm().game_over_done, 1);  // scored as failed
    const double flag = action == click_first_death_over ? 1 : 0;
    EXPECT_EQ(prof().tutorial_fail, flag);
    EXPECT_EQ(saved("progression", "tutorial_fail"), flag);
    EXPECT_EQ(saved("progression", "death_count"), 1);
  }
}

TEST_F(RunDialogs, HabitatAndLaunchConversationsOpenTheBuildingASecondLater) {
  start(false);
  ASSERT_TRUE(g.step_until("game_main.status_gameplay", "2", 400));
  building* inside = rt::instance_create<building>(700, 480);
  inside->building_id = 1;
  building* other = rt::instance_create<building>(1500, 480);
  other->building_id = 2;
  gm().building_inside_id = 1;
  act(click_first_habitat_open);
  EXPECT_EQ(inside->alarm[2], rt::kRoomSpeed);
  EXPECT_EQ(other->alarm[2], -1);  // only the one he is in
  EXPECT_EQ(prof().tutorial_habitat, 1);
  EXPECT_EQ(saved("progression", "tutorial_habitat"), 1);
  inside->alarm[2] = -1;
  act(click_launch_platform_go);
  EXPECT_EQ(inside->alarm[2], rt::kRoomSpeed);
  EXPECT_EQ(prof().tutorial_win, 1);
  EXPECT_EQ(saved("progression", "tutorial_win"), 1);
}

// Actions whose objects are absent skip them and do the rest.
TEST_F(DialogBar, RunActionsWithoutTheRunSkipItsObjects) {
  for (int action : {click_first_landing_start, click_point_gem, click_point_air,
                     click_first_death_over, click_first_habitat_open, click_half_quota_start,
                     click_launch_platform_go, click_store_hint_over}) {
    SCOPED_TRACE(action);
    dialog_ctrl* d = dialog_open(1, 1);
    d->click_action = action;
    dialog_action(*d);
    g.step();
  }
  EXPECT_EQ(prof().tutorial_fail, 1);
  EXPECT_EQ(prof().tutorial_habitat, 1);
  EXPECT_EQ(prof().tutorial_win, 1);
  EXPECT_EQ(global.game_progression_step, 5);  // 4 by the first landing's end, 5 by the half quota's
}

}  // namespace
}  // namespace game
