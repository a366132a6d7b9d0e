// Window and display: the platform's window where there is one, the GUI layer's size and the
// application surface (the canvas every frame is drawn into, shown letterboxed in the window).
#include "platform/window.h"

#include <cmath>

#include "platform/backend.h"
#include "platform/draw_internal.h"

namespace rt {
namespace {

struct WindowState {
  double gui_w = 960, gui_h = 540;
  int app_w = 0, app_h = 0;  // 0: follows the GUI
  // Without a platform (tests that install none) the window is remembered here.
  int win_w = 960, win_h = 540;
  bool fullscreen = false;
};

WindowState& ws() {
  static WindowState s;
  return s;
}

Platform* platform() { return backend().platform.get(); }

}  // namespace

int window_get_width() { return platform() ? platform()->window_width() : ws().win_w; }
int window_get_height() { return platform() ? platform()->window_height() : ws().win_h; }

void window_set_size(int w, int h) {
  if (w <= 0 || h <= 0) return;
  ws().win_w = w;
  ws().win_h = h;
  if (platform()) platform()->set_window_size(w, h);
}

bool window_get_fullscreen() { return platform() ? platform()->fullscreen() : ws().fullscreen; }

void window_set_fullscreen(bool on) {
  ws().fullscreen = on;
  if (platform()) platform()->set_fullscreen(on);
}

void window_center() {
  if (platform()) platform()->center();
}

void window_set_caption(const char* title) {
  if (platform()) platform()->set_caption(title ? title : "");
}

int display_get_width() { return platform() ? platform()->display_width() : ws().win_w; }
int display_get_height() { return platform() ? platform()->display_height() : ws().win_h; }

void display_set_gui_size(double w, double h) {
  if (w <= 0 || h <= 0) {
    // Back to the window's size.
    w = window_get_width();
    h = window_get_height();
  }
  ws().gui_w = w;
  ws().gui_h = h;
}

double display_get_gui_width() { return ws().gui_w; }
double display_get_gui_height() { return ws().gui_h; }

void application_surface_resize(int w, int h) {
  ws().app_w = w > 0 ? w : 0;
  ws().app_h = h > 0 ? h : 0;
}

int browser_width() { return window_get_width(); }
int browser_height() { return window_get_height(); }

int gfx::canvas_width() {
  int w = ws().app_w > 0 ? ws().app_w : static_cast<int>(std::lround(ws().gui_w));
  return w > 0 ? w : 1;
}

int gfx::canvas_height() {
  int h = ws().app_h > 0 ? ws().app_h : static_cast<int>(std::lround(ws().gui_h));
  return h > 0 ? h : 1;
}

}  // namespace rt
