/*
 * Draws the pieces the option and text-entry windows are built from, and tests mouse edges against
 * rectangles. The helpers keep no state of their own but share the renderer's font, alignment,
 * colour and alpha, so a caller must not count on a colour set before a call. draw_name_text sends
 * its words through draw_text_at and adds only the caret itself.
 */
#include "options/option_draw.h"

#include "frame/globals.h"
#include "frame/settings.h"

namespace game {

const std::string& option_text(int group, int index) {
  // Static because a reference is returned, and it must outlive the call.
  static const std::string none;
  const settings* s = rt::find<settings>();
  if (!s || group < 0 || group >= kTextGroups || index < 0 || index > kTextLinesMax) return none;
  return s->lang_text_line[group][index];
}

// The old alpha is put back at the end, but the draw colour stays black.
void draw_veil(double alpha) {
  const double before = rt::draw_get_alpha();
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(alpha);
  rt::draw_rectangle(0, 0, global.gui_w, global.gui_h, false);
  rt::draw_set_alpha(before);
}

void draw_text_box(double x1, double y1, double x2, double y2, double edge) {
  rt::draw_set_color(rt::c_white);
  rt::draw_rectangle(x1, y1, x2, y2, false);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(x1 + edge, y1 + edge, x2 - edge, y2 - edge, false);
  rt::draw_set_color(rt::c_white);
}

void draw_text_at(double x, double y, const std::string& text, int font, int color,
                  rt::HAlign h, rt::VAlign v, double max_w) {
  rt::draw_set_font(font);
  rt::draw_set_halign(h);
  rt::draw_set_valign(v);
  // Measured after the font is set, since the width depends on the current font.
  const double w = max_w > 0 ? rt::string_width(text) : 0;
  // Only the horizontal scale shrinks: a 200 px text with max_w 150 is drawn at 0.75 width and
  // full height.
  if (w > max_w && max_w > 0) {
    rt::draw_set_color(color);
    rt::draw_text_transformed(x, y, text, max_w / w, 1, 0);
  } else {
    rt::draw_text_color(x, y, text, color, rt::draw_get_alpha());
  }
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(rt::c_white);
}

void draw_name_text(double left, double top, double right, double bottom, const std::string& text,
                    size_t limit, const std::string& placeholder, int font, bool typing,
                    bool caret_on) {
  const double cx = (left + right) / 2;
  if (!typing && text.empty())
    draw_text_at(cx, bottom - 5, placeholder, font, rt::c_gray, rt::fa_center, rt::fa_bottom);
  const std::string shown = rt::utf8_prefix(text, limit);
  const int color = typing ? 0x00FFFF : rt::c_white;  // RGB(255, 255, 0) while typing
  draw_text_at(cx, bottom - 2, shown, font, color, rt::fa_center, rt::fa_bottom);
  if (typing && caret_on) {
    rt::draw_set_font(font);
    // The text is centred, so its right end is half its width past cx: in a box from 100 to 450,
    // an 80 px text puts the caret at 275 + 40 + 3 = 318.
    const double caret_x = cx + rt::string_width(shown) / 2 + 3;
    rt::draw_set_color(color);
    rt::draw_line_width(caret_x, top + 8, caret_x, bottom - 8, 3);
    rt::draw_set_color(rt::c_white);
  }
}

namespace {
bool inside(double x1, double y1, double x2, double y2) {
  const double px = rt::mouse_x(), py = rt::mouse_y();
  return px > x1 && px < x2 && py > y1 && py < y2;
}
}  // namespace

bool pressed_in(double x1, double y1, double x2, double y2) {
  return rt::mouse_check_button_pressed(rt::mb_left) && inside(x1, y1, x2, y2);
}

bool released_in(double x1, double y1, double x2, double y2) {
  return rt::mouse_check_button_released(rt::mb_left) && inside(x1, y1, x2, y2);
}

}  // namespace game
