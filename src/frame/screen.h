// Screen and window set-up: the GUI is always 540 pixels high and as wide as the window's shape
// gives; the sizes are published as the globals win_w, win_h, gui_w, gui_h. Also the one-time
// fullscreen hint ("Fullscreen: F10 ( On/Off )") of the first space scene on desktop systems.
#pragma once

namespace game {

struct ScreenSize {
  double win_w = 960, win_h = 540;
  double win_ratio = 960.0 / 540.0;
  double gui_w = 960, gui_h = 540;
};

// Sizes the window (960 x 540 on Windows, in a browser too; elsewhere the window's current size),
// the GUI layer, the application surface and view 0, stores the globals and returns the same
// values for the caller's own fields. A window of height 0 (minimised) keeps the last sizes.
ScreenSize screen_init();

// The GUI size for a window: 540 high, 540 x w / h wide, not rounded.
ScreenSize screen_size_for_window(double w, double h);

// The fullscreen hint, kept in two fields of the caller:
//   1 at creation: shown for 240 frames when fullscreen_display is 1 (which is then cleared);
//   2 every frame: the timeout counts down, then the alpha falls by 0.05 a frame;
//   3 every draw: text (2, 5) on desktop systems, font_jls_24, centred at (gui_w / 2, 25);
//   4 the screen is left early: the hint fades at once.
void fullscreen_actions(double action, double& fullscreen_timeout, double& fullscreen_alpha);
template <class T>
void fullscreen_actions(T& caller, double action) {
  fullscreen_actions(action, caller.fullscreen_timeout, caller.fullscreen_alpha);
}

// F10: fullscreen on or off.
void fullscreen_toggle();

}  // namespace game
