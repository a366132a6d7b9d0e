// Delayed actions: the timer object's two timers, and the three actions of the opening.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "campaign/dialog_ctrl.h"
#include "campaign/space_scene.h"
#include "frame/delay.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

// Fixture for the delayed steps of the opening. Tests schedule a step with delay_action(), advance
// frame by frame, and recognise that it ran by the sounds it started or the dialogs it opened.
// dialogs() reduces each open dialog to its group and wait, and close_dialogs() removes those left
// by earlier rounds.
class DelayTest : public FrameRoomTest {
 protected:
  // The dialog bars open now, by group and wait.
  std::vector<std::pair<int, int>> dialogs() const {
    std::vector<std::pair<int, int>> out;
    for (const dialog_ctrl* d : rt::all<dialog_ctrl>())
      out.push_back({static_cast<int>(d->text_group), static_cast<int>(d->wait_time)});
    return out;
  }
  void close_dialogs() { rt::instance_destroy_all<dialog_ctrl>(); }
};

TEST_F(DelayTest, AStepRunsOneFrameAfterItsDelayAndTheTimerGoes) {
  for (int delay : {1, 2, rt::kRoomSpeed}) {
    SCOPED_TRACE(delay);
    // Timer 1 counts in frames. With a delay of 2, two frames pass in silence and the third runs
    // the step.
    delay_action(1, delay, delay_menu_music);
    ASSERT_EQ(rt::instance_number<delay_timer>(), 1);
    step(delay);  // frames N+1 .. N+delay
    EXPECT_FALSE(started_sound(rt::sound_number(38)));
    step();       // N+1+delay
    EXPECT_TRUE(started_sound(rt::sound_number(38)));
    EXPECT_TRUE(started_sound(rt::sound_number(6)));
    EXPECT_EQ(rt::instance_number<delay_timer>(), 0);
    // One frame more shows that the step does not run again.
    step();
    EXPECT_FALSE(started_sound(rt::sound_number(38)));
  }
}

TEST_F(DelayTest, TimersSideBySideEachRunTheirOwnStepOnce) {
  delay_action(1, 3, delay_wake_dialog);
  delay_action(1, 5, delay_wake_dialog);
  // The delay of 3 runs in frame 4 and the delay of 5 in frame 6, so the count rises from 1 to 2
  // between the two checks.
  step(4);
  EXPECT_EQ(dialogs().size(), 1u);
  step(2);
  EXPECT_EQ(dialogs().size(), 2u);
  step(10);
  EXPECT_EQ(dialogs().size(), 2u);
}

TEST_F(DelayTest, ARoomChangeDropsAPendingStep) {
  delay_action(1, 10, delay_wake_dialog);
  rt::room_restart();
  step(20);
  EXPECT_TRUE(dialogs().empty());
  // An untouched jump id shows that the step was dropped, not merely that its dialog was closed.
  EXPECT_EQ(prof().dialog_jump_id, 0);
}

TEST_F(DelayTest, TheWakeDialogStepOpensTheDialogWithOrWithoutASpotlight) {
  for (bool with_spotlight : {false, true}) {
    SCOPED_TRACE(with_spotlight);
    close_dialogs();
    rt::instance_destroy_all<spotlight>();
    spotlight* sp = nullptr;
    if (with_spotlight) {
      sp = rt::instance_create<spotlight>(0, 0);
      sp->black_screen = 1;
    }
    // Gives the spotlight time to open its own dialog, which would otherwise be counted with the
    // one under test.
    step(2);
    close_dialogs();  // the spotlight's own dialog
    // With timer 2 and a delay of 0 the step runs inside the call, so the results are checked
    // without stepping a frame.
    delay_action(2, 0, delay_wake_dialog);
    EXPECT_EQ(prof().dialog_jump_id, 2);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], std::make_pair(1, 2 * rt::kRoomSpeed));
    EXPECT_TRUE(started_sound(rt::sound_number(37)));
    if (sp) {
      EXPECT_EQ(sp->black_screen, 0);
    }
  }
}

// Until the name window exists, it closes at once with the name unchanged: the wake-up dialog
// follows 1 s later, as after the window's close.
TEST_F(DelayTest, TheNameWindowComesAndTheWakeDialogFollowsOneSecondAfterItCloses) {
  ASSERT_TRUE(hooks::open_name_entry.bound());
  delay_action(2, 0, delay_name_entry);
  delay_action(2, 0, 99);  // other ids do nothing
  ASSERT_TRUE(hooks::name_entry_text().has_value());
  EXPECT_EQ(g().num("player_name_entry.intro"), 1);
  EXPECT_EQ(g().num("player_name_entry.x"), global.gui_w / 2);
  EXPECT_EQ(g().num("player_name_entry.y"), 30);
  // Twice as long as the wait after closing, so a dialog timed from the window's opening would
  // already be there.
  step(2 * rt::kRoomSpeed);
  EXPECT_TRUE(dialogs().empty());  // the window waits for its OK
  hooks::close_name_entry();
  // The one second is again followed by one extra frame: nothing after 60 frames, the dialog in
  // the 61st.
  step(rt::kRoomSpeed);
  EXPECT_TRUE(dialogs().empty());
  step();
  ASSERT_EQ(dialogs().size(), 1u);
  EXPECT_EQ(dialogs()[0], std::make_pair(1, 2 * rt::kRoomSpeed));
}

TEST_F(DelayTest, TheSpotlightOpensItsDialogOneFrameAfterItsCreation) {
  // The wait depends on the group: one second for group 1, three seconds for group 7.
  struct Case {
    int group, wait;
  } cases[] = {{1, rt::kRoomSpeed}, {7, 3 * rt::kRoomSpeed}};
  for (const Case& c : cases) {
    close_dialogs();
    spotlight* sp = rt::instance_create<spotlight>(0, 0);
    // Set after creation but before the first step, which is when the dialog is opened with this
    // group.
    sp->text_group = c.group;
    EXPECT_TRUE(dialogs().empty());
    step();
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0], std::make_pair(c.group, c.wait));
    step(5);
    EXPECT_EQ(dialogs().size(), 1u);
    rt::instance_destroy(sp);
  }
}

}  // namespace
}  // namespace game
