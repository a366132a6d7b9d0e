// What the workshop's windows share: their place, the chrome along their top (the title, Exit and
// Back, the wallet), the frame picture with the hole a scrolled list shows through, the scrolled
// list itself (drag, handle, wheel).
//
// Every window of the workshop stands at one origin (x, y): the middle of the top of the big
// window picture spr_window_5. Positions of the Parts are relative to it; the pointer is read in
// room coordinates, which are the GUI's in every room that opens the workshop.
#pragma once

#include <string>

#include "online/banner_ads.h"  // upgrade_ads_onoff: the banner goes and comes with the windows
#include "platform/rt.h"

namespace game {

// (gui_w / 2, gui_h / 2 - floor((H + 21) / 2)), H the height of spr_window_5.
double workshop_window_x();
double workshop_window_y();

// The sub-windows the hub opens (workshop_subwindow, the hub's window_closed).
enum WorkshopSubwindow { sub_none = 0, sub_upgrades = 1, sub_gear = 2, sub_avatar = 3 };

// The hub's Exit and Back buttons, from the origin (the sub-windows draw them there).
constexpr double kExitDx = 325, kExitDy = 5, kExitW = 88, kExitH = 55;
constexpr double kBackDx = 228, kBackDy = 5, kBackW = 95, kBackH = 65;

// The wallet's and the prices' yellow, RGB(255, 186, 0).
int workshop_yellow();

// Strictly inside the rectangle (a point on an edge is outside).
inline bool inside(double px, double py, double x1, double y1, double x2, double y2) {
  return px > x1 && px < x2 && py > y1 && py < y2;
}

// The title in font_jls_30, black, centred, its top at (x, y + 13).
void draw_window_title(double x, double y, const std::string& title);
// spr_btn_exit (frame = language) at (x + 325, y + 5) with the hint "Esc" (desktop only).
void draw_window_exit(double x, double y);
// spr_btn_back (frame = language) at (x + 228, y + 5).
void draw_window_back(double x, double y);
// The wallet text in font_jls_37, yellow, right-aligned at (x - 203, y + 37), and the big coin.
void draw_window_wallet(double x, double y, const std::string& wallet);
// The whole screen black, from (-10, -10) to (gui_w + 10, gui_h + 10).
void draw_black_screen();
// Black bands over a list's overflow, from x1 to x2: above y 60 and below gui_h - 76.
void draw_overflow_bands(double x1, double x2);
// Texture smoothing off for pixel-exact pictures on touch systems outside a browser
// (interpolate_switch), and back on.
void smoothing_off();
void smoothing_on();

// The big window's frame with a rectangular hole: spr_window_5 frame 0 drawn at (412, 5) on a
// transparent 824 x 462 picture, less the hole (picture pixels), made once and drawn with the
// picture's own origin (412, 5) at the window's origin. A lost picture is made again.
class HoleFrame {
 public:
  void make(double hole_x, double hole_y, double hole_w, double hole_h);
  void draw(double x, double y);
  void free();
  int surface() const { return surface_; }

 private:
  int surface_ = -1;
  double hx_ = 0, hy_ = 0, hw_ = 0, hh_ = 0;
};

// A scrolled list with a drag handle, as the upgrades and gear windows run it. The owner sets the
// geometry; each step it hands over the frame's press and release over the window. The fields
// keep the windows' own names (reflect).
struct ScrollList {
  // Geometry (room coordinates).
  double range = 0;                     // scroll_area_size: the offset runs -range .. 0
  double track_top = 0, track_len = 0;  // the handle's track
  double handle_x = 0;                  // the track's centre line
  double list_x1 = 0, list_y1 = 0, list_x2 = 0, list_y2 = 0;  // the visible list (the hole)
  double wheel_step = 0.05;  // one notch, as a fraction of the track

  // State.
  double scroll_y_pos = 0;        // the list's offset, -range .. 0
  double scroll_handle_perc = 0;  // the handle's place, 0 .. 1
  double scroll_active = 0;       // a drag of the list is under way
  double scroll_moving = 0;       // the pointer moved since the press the list took
  double bars_clicked = 0;        // the list is held
  double handle_clicked = 0;      // the handle is held
  double drag_start_y = 0, drag_start_pos = 0;

  // Back to the top, nothing held (the drag mark cleared).
  void reset();
  // The holds, the drag and the handle for this frame. `enabled` false (the colour picker is
  // open) takes no new hold and lets the handle rest; a release still ends the drag.
  void step(bool press, bool release_over, bool enabled);
  // The mouse wheel's notches of this frame, wherever the pointer is.
  void wheel();
  double handle_y() const { return track_top + track_len * scroll_handle_perc; }
  // The pointer strictly inside the visible list.
  bool pointer_in_list() const;
  // The bar: a black track 20 px wide along the handle's way, the grey handle 60 px long on it.
  void draw() const;
  void reflect(rt::Fields& f);
};
// A window's list reflects by the windows' own names (scroll_y_pos, ...), not under its own.
inline void reflect_field(rt::Fields& f, const char*, ScrollList& list) { list.reflect(f); }

}  // namespace game
