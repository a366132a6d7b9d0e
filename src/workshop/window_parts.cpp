/*
 * Draws the chrome shared by the workshop's windows, cuts the hole in their frame picture and runs
 * the scrolled list behind it. A window makes the frame once, then each step calls the list's step
 * and wheel and places its rows from scroll_y_pos. When drawing, the rows go first, then the
 * overflow bands and the frame, which hide what sticks out of the hole, and last the chrome and
 * the scroll bar. Colour, alignment and texture filter are drawing state shared by everything
 * drawn later, so the helpers put them back after use.
 */
#include "workshop/window_parts.h"

#include <algorithm>
#include <cmath>

#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"

namespace game {

namespace {

constexpr double kPictureW = 824, kPictureH = 462;  // the frame picture
constexpr double kPictureOx = 412, kPictureOy = 5;  // its origin, where spr_window_5's is drawn

SpriteAsset spr_window_5("spr_window_5");
SpriteAsset spr_btn_exit("spr_btn_exit");
SpriteAsset spr_btn_back("spr_btn_back");
SpriteAsset spr_coin_big("spr_coin_big");
SpriteAsset spr_scroll_handle("spr_scroll_handle");
FontAsset font_jls_30("font_jls_30");
FontAsset font_jls_37("font_jls_37");

// The language number picks the frame of the Exit and Back sprites; without settings it is frame
// 0.
double language() {
  const settings* s = rt::find<settings>();
  return s ? s->language_id : 0;
}

}  // namespace

double workshop_window_x() { return global.gui_w / 2; }

double workshop_window_y() {
  const double h = std::max(0, rt::sprite_get_height(spr_window_5.get()));
  // The floor keeps the upward shift in whole pixels: a height of 460 gives 240, not 240.5.
  return global.gui_h / 2 - std::floor((h + 21) / 2);
}

int workshop_yellow() { return rt::make_color_rgb(255, 186, 0); }

void draw_window_title(double x, double y, const std::string& title) {
  rt::draw_set_font(font_jls_30.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(x, y + 13, title, rt::c_black, 1);
  rt::draw_set_halign(rt::fa_left);
}

void draw_window_exit(double x, double y) {
  rt::draw_sprite(spr_btn_exit.get(), language(), x + kExitDx, y + kExitDy);
  tooltip(x + 370, y + 50, "Esc");
  rt::draw_set_color(rt::c_white);
}

void draw_window_back(double x, double y) {
  rt::draw_sprite(spr_btn_back.get(), language(), x + kBackDx, y + kBackDy);
}

void draw_window_wallet(double x, double y, const std::string& wallet) {
  rt::draw_set_font(font_jls_37.get());
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_valign(rt::fa_top);
  // The text ends 5 px left of the coin's position, so a longer number grows to the left, away
  // from the coin.
  rt::draw_text_color(x - 203, y + 37, wallet, workshop_yellow(), 1);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_sprite(spr_coin_big.get(), 0, std::floor(x - 198), std::floor(y + 44));
}

void draw_black_screen() {
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_color(rt::c_white);
}

// A row is drawn whole even when only its edge shows in the hole, so it can stick out past the
// frame picture as well. The bands cover that part and have to come after the rows and before the
// frame.
void draw_overflow_bands(double x1, double x2) {
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(x1, 0, x2, 60, false);
  rt::draw_rectangle(x1, global.gui_h - 76, x2, global.gui_h, false);
  rt::draw_set_color(rt::c_white);
}

// Pair each call with smoothing_on, or everything drawn afterwards stays unfiltered.
void smoothing_off() {
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(false);
}

void smoothing_on() {
  if (global.interpolate_switch == 1) rt::gpu_set_texfilter(true);
}

// ---- the frame with its hole ----------------------------------------------------------------

void HoleFrame::make(double hole_x, double hole_y, double hole_w, double hole_h) {
  // The hole is kept so that draw can make a lost picture again without asking the window.
  hx_ = hole_x;
  hy_ = hole_y;
  hw_ = hole_w;
  hh_ = hole_h;
  // Frees the picture of an earlier call, which would otherwise leak when surface_ is overwritten.
  free();
  surface_ = rt::surface_create(static_cast<int>(kPictureW), static_cast<int>(kPictureH));
  // On failure surface_ stays negative, so draw shows no frame and tries again the next time.
  if (surface_ < 0) return;
  const int spr = spr_window_5.get();
  // The sprite's top-left corner on the picture when its origin stands at (412, 5).
  const double ox = kPictureOx - rt::sprite_get_xoffset(spr);
  const double oy = kPictureOy - rt::sprite_get_yoffset(spr);
  const double sw = rt::sprite_get_width(spr), sh = rt::sprite_get_height(spr);
  rt::surface_set_target(surface_);
  // The whole picture starts transparent and the bands below leave the hole unpainted, so the rows
  // drawn earlier show through it.
  rt::draw_clear_alpha(rt::c_black, 0);
  // The picture less the hole: the four bands around it, each a part of the sprite.
  auto part = [&](double x1, double y1, double x2, double y2) {
    // The band is cut to the sprite's own area, because the source rectangle must lie within the
    // sprite; a band with nothing left is skipped.
    x1 = std::max(x1, ox);
    y1 = std::max(y1, oy);
    x2 = std::min(x2, ox + sw);
    y2 = std::min(y2, oy + sh);
    if (x2 <= x1 || y2 <= y1) return;
    rt::draw_sprite_part_ext(spr, 0, x1 - ox, y1 - oy, x2 - x1, y2 - y1, x1, y1, 1, 1, rt::c_white,
                             1);
  };
  // For the upgrades window's hole (35, 107, 713, 327) the bands are rows 0 to 107, rows 434 to
  // 462, and between them columns 0 to 35 and 748 to 824. They do not overlap, so half-transparent
  // pixels are not laid down twice.
  part(0, 0, kPictureW, hy_);
  part(0, hy_ + hh_, kPictureW, kPictureH);
  part(0, hy_, hx_, hy_ + hh_);
  part(hx_ + hw_, hy_, kPictureW, hy_ + hh_);
  // Without this, later drawing would land on the picture instead of the screen.
  rt::surface_reset_target();
}

void HoleFrame::draw(double x, double y) {
  // Surfaces are volatile and can vanish between frames, hence the check on each draw. It also
  // means that a draw after free makes the picture anew.
  if (!rt::surface_exists(surface_)) make(hx_, hy_, hw_, hh_);
  if (rt::surface_exists(surface_)) rt::draw_surface(surface_, x - kPictureOx, y - kPictureOy);
}

void HoleFrame::free() {
  if (rt::surface_exists(surface_)) rt::surface_free(surface_);
  // The handle is forgotten so that a second free cannot hit a surface that has since taken the
  // same number.
  surface_ = -1;
}

// ---- the scrolled list ------------------------------------------------------------------------

void ScrollList::reset() {
  // The geometry stays as the owner set it. The drag_start values need no reset, since the press
  // that starts a drag writes them before they are read.
  scroll_y_pos = 0;
  scroll_handle_perc = 0;
  scroll_active = 0;
  scroll_moving = 0;
  bars_clicked = 0;
  handle_clicked = 0;
}

bool ScrollList::pointer_in_list() const {
  return inside(rt::mouse_x(), rt::mouse_y(), list_x1, list_y1, list_x2, list_y2);
}

void ScrollList::step(bool press, bool release_over, bool enabled) {
  const double px = rt::mouse_x(), py = rt::mouse_y();
  if (enabled) {
    // The list is held by a press inside it.
    if (press && pointer_in_list()) bars_clicked = 1;
    // The handle: grabbed within 24 px of its line, anywhere along the track widened by the
    // handle's height; while held it follows the pointer's y, kept on the track.
    if (press || handle_clicked == 1) {
      // A held handle whose pointer leaves this zone keeps its last place. Within the zone, the 60
      // px beyond either end count as that end.
      if (py > track_top - 60 && py < track_top + track_len + 60) {
        const double on_track = std::clamp(py, track_top, track_top + track_len);
        // A hold needs a fresh press near the line; sliding onto the handle with the button down
        // does not take it.
        if (press && std::fabs(px - handle_x) < 24) handle_clicked = 1;
        // The handle's top goes to the pointer: with track_top 200 and track_len 220, a pointer at
        // 310 gives 0.5.
        if (handle_clicked == 1 && track_len > 0)
          scroll_handle_perc = (on_track - track_top) / track_len;
      }
    }
    // The drag: the list follows the pointer one to one from the first move on.
    if (bars_clicked == 1) {
      if (press) {
        drag_start_y = py;
        drag_start_pos = scroll_y_pos;
        scroll_active = 1;
        scroll_moving = 0;
      }
      // The mark stays set when the pointer comes back to its start, and also after the release,
      // until the next press in the list. The window reads it after step to tell a drag from a
      // click.
      if (scroll_active == 1 && py != drag_start_y) scroll_moving = 1;
      if (scroll_active == 1 && scroll_moving == 1) {
        // The offset is worked out from the press, not added up per frame: a start at -100 and a
        // pointer 50 px higher give -150. The range must not be negative, as std::clamp needs its
        // bounds in order.
        scroll_y_pos = std::clamp(drag_start_pos + (py - drag_start_y), -range, 0.0);
        scroll_handle_perc = range > 0 ? std::fabs(scroll_y_pos) / range : 0;
      }
    } else if (handle_clicked == 1) {
      // The list follows the handle in whole pixels: with a range of 1016, 0.5 gives -508 and 0.3
      // gives -305.
      scroll_y_pos = std::floor(-range * scroll_handle_perc);
    }
  }
  // A release over the window lets go of the list and the handle; any release ends the drag.
  if (release_over) {
    bars_clicked = 0;
    handle_clicked = 0;
  }
  if (rt::mouse_check_button_released(rt::mb_left)) scroll_active = 0;
}

void ScrollList::draw() const {
  constexpr double kHandleH = 60;
  rt::draw_set_color(rt::c_black);
  // The handle's position is its top edge, so the track runs on by the handle's length to hold it
  // at the lowest place.
  rt::draw_line_width(handle_x, track_top - 3, handle_x, track_top + track_len + kHandleH + 3, 20);
  const double hy = handle_y();
  rt::draw_set_color(rt::make_color_rgb(81, 81, 81));
  rt::draw_line_width(handle_x, hy, handle_x, hy + kHandleH, 14);
  rt::draw_set_color(rt::c_white);
  rt::draw_sprite(spr_scroll_handle.get(), 0, handle_x + 1, hy + 31);
}

void ScrollList::wheel() {
  const int down = rt::mouse_wheel_down(), up = rt::mouse_wheel_up();
  // Without a notch the offset from a drag or the handle stays untouched.
  if (down == 0 && up == 0) return;
  // Down moves towards the end: at a step of 0.05 and a range of 1016, one notch shifts the list
  // by 50.8 px.
  double p = scroll_handle_perc + wheel_step * (down - up);
  // Repeated steps of 0.05 do not add up exactly, so a value within 1e-9 of an end is set to that
  // end.
  if (p < 1e-9) p = 0;
  if (p > 1 - 1e-9) p = 1;
  scroll_handle_perc = p;
  scroll_y_pos = -range * scroll_handle_perc;
}

void ScrollList::reflect(rt::Fields& f) {
  // These names are fixed and carry no list name, so two lists in one object would repeat them.
  // The drag's start and the rest of the geometry are left out.
  f.field("scroll_area_size", range);
  f.field("scroll_y_pos", scroll_y_pos);
  f.field("scroll_handle_perc", scroll_handle_perc);
  f.field("scroll_active", scroll_active);
  f.field("scroll_moving", scroll_moving);
  f.field("bars_clicked", bars_clicked);
  f.field("handle_clicked", handle_clicked);
  f.field("scroll_hop", wheel_step);
}

}  // namespace game
