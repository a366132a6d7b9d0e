// Screen set-up: the GUI is 540 high and as wide as the window's shape; the fullscreen hint.
#include <string>

#include "frame/game_frame_fixture.h"
#include "frame/screen.h"

namespace game::test {
namespace {

using Screen = GameFrameTest;

// The GUI width is 540 times the window's width over its height, and it isn't rounded: 800x600
// gives 540 * 800 / 600 = 720, and the upright 1080x1920 gives 303.75. EXPECT_EQ compares the
// doubles exactly, so even a last-bit change in the arithmetic can fail here.
TEST(ScreenSize, FollowsTheWindowShape) {
  struct Case {
    double w, h, gui_w;
  } cases[] = {{960, 540, 960}, {1920, 1080, 960}, {800, 600, 720}, {1080, 1920, 303.75},
               {1366, 768, 540.0 * 1366 / 768}};
  for (const Case& c : cases) {
    const ScreenSize s = screen_size_for_window(c.w, c.h);
    EXPECT_EQ(s.gui_h, 540);
    EXPECT_EQ(s.gui_w, c.gui_w) << c.w << "x" << c.h;
    EXPECT_EQ(s.win_ratio, c.w / c.h);
  }
}

// An 800x600 window would give a GUI 720 wide by its shape. On Windows screen_init ignores that
// shape and resizes the window itself, so the window, the globals and the display all have to
// agree on 960.
TEST_F(Screen, WindowsAlwaysGetsA960By540Gui) {
  rt::set_os_type(rt::os_windows);
  start();
  rt::window_set_size(800, 600);
  const ScreenSize s = screen_init();
  EXPECT_EQ(s.gui_w, 960);
  EXPECT_EQ(global.gui_w, 960);
  EXPECT_EQ(global.win_w, 960);
  EXPECT_EQ(rt::window_get_width(), 960);
  EXPECT_EQ(rt::display_get_gui_width(), 960);
  EXPECT_EQ(rt::display_get_gui_height(), 540);
}

TEST_F(Screen, OtherSystemsTakeTheWindowAsItIs) {
  start();
  rt::window_set_size(800, 600);
  screen_init();
  EXPECT_EQ(global.win_w, 800);
  EXPECT_EQ(global.win_h, 600);
  EXPECT_EQ(global.gui_w, 720);
  EXPECT_EQ(global.gui_h, 540);
  EXPECT_EQ(rt::view().w, 720);
  EXPECT_EQ(rt::view().port_h, 540);
}

// A height of 0 gives no usable ratio, so the second screen_init must fall back on what the first
// one stored. That is why the 800x600 call comes first: it puts the 720 there that must survive.
TEST_F(Screen, AMinimisedWindowKeepsTheLastGuiSize) {
  start();
  rt::window_set_size(800, 600);
  screen_init();
  rt::window_set_size(800, 0);
  const ScreenSize s = screen_init();
  EXPECT_EQ(s.gui_w, 720);
  EXPECT_EQ(global.gui_w, 720);
  EXPECT_EQ(global.gui_h, 540);
  EXPECT_EQ(rt::display_get_gui_width(), 720);
}

// The two fields fullscreen_actions needs in its caller: the countdown and the opacity. HintDrawer
// below carries the same pair.
struct Hint {
  double fullscreen_timeout = 0, fullscreen_alpha = 0;
};

// Action 1 arms the hint and uses up global.fullscreen_display; action 2 is one frame's step. The
// loop sorts each opacity before it steps, so the step that first lowers it still counts as full,
// and the 19 fading values run from 0.95 down to 0.05.
TEST(FullscreenHint, ShowsFor240FramesThenFadesOver20) {
  global.fullscreen_display = 1;
  Hint h;
  fullscreen_actions(h, 1);
  EXPECT_EQ(global.fullscreen_display, 0);
  EXPECT_EQ(h.fullscreen_alpha, 1);
  int full = 0, fading = 0;
  while (h.fullscreen_alpha > 0) {
    (h.fullscreen_alpha == 1 ? full : fading)++;
    fullscreen_actions(h, 2);
  }
  EXPECT_EQ(full, 241);  // 240 frames of countdown, then the first fading step
  EXPECT_EQ(fading, 19);
  Hint second;
  fullscreen_actions(second, 1);  // later scenes of the same game run show no hint
  EXPECT_EQ(second.fullscreen_alpha, 0);
}

// Action 4 cuts the countdown short. The next step then takes 1/20 off the opacity, 1 to 0.95,
// where without it two steps would still leave 1.
TEST(FullscreenHint, LeavingEarlyStartsTheFadeAtOnce) {
  global.fullscreen_display = 1;
  Hint h;
  fullscreen_actions(h, 1);
  fullscreen_actions(h, 2);
  fullscreen_actions(h, 4);
  fullscreen_actions(h, 2);
  EXPECT_DOUBLE_EQ(h.fullscreen_alpha, 0.95);
}

// A real object, so that the runtime itself calls the GUI draw event in which action 3 draws.
// Action 1 runs at creation, so global.fullscreen_display must already be set by then.
struct HintDrawer : rt::Object<HintDrawer> {
  double fullscreen_timeout = 0, fullscreen_alpha = 0;
  void on_create() override { fullscreen_actions(*this, 1); }
  void on_draw_gui() override { fullscreen_actions(*this, 3); }
};
RT_REGISTER_OBJECT(HintDrawer);

bool hint_drawn() {
  for (const rt::DrawRecord& d : rt::draw_log())
    if (d.kind == rt::DrawRecord::Text && d.text == "Fullscreen: F10 ( On/Off )") return true;
  return false;
}

TEST_F(Screen, TheHintIsDrawnOnDesktopsOnly) {
  struct Case {
    rt::OsType os;
    bool browser, drawn;
  } cases[] = {{rt::os_linux, false, true},
               {rt::os_windows, false, true},
               {rt::os_android, false, false},
               {rt::os_windows, true, false}};
  for (const Case& c : cases) {
    rt::set_os_type(c.os);
    rt::set_os_browser(c.browser);
    // Start-up sets global.fullscreen_display from the system, and each HintDrawer uses it up, so
    // every case needs its own start, made after the system and browser are set.
    restart_process();
    frames(1);
    rt::instance_create<HintDrawer>(0, 0);
    frames(1);
    EXPECT_EQ(hint_drawn(), c.drawn) << c.os << " browser " << c.browser;
  }
}

}  // namespace
}  // namespace game::test
