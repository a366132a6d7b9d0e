// What the windows of the options and of text entry share: their texts, a veil, a text box and
// the pointer's edges in room coordinates (the windows stand where the room is shown from its
// origin, so room and GUI pixels coincide).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// Text [group, index] of the profile's text table, "" without a profile.
const std::string& option_text(int group, int index);
// A black veil over the whole GUI at that opacity.
void draw_veil(double alpha);
// A box with a black inside and white edges `edge` px wide.
void draw_text_box(double x1, double y1, double x2, double y2, double edge);
// Text in a font, colour and alignment (the draw state is left at left/top, white, opaque);
// with max_w above 0 a text wider than that is narrowed to it (a longer label, or the other
// language's, keeps clear of its neighbour).
void draw_text_at(double x, double y, const std::string& text, int font, int color,
                  rt::HAlign h, rt::VAlign v, double max_w = 0);
// A name box's contents, centred in it: the placeholder in grey while it is empty and no keyboard
// is open, else the text's first `limit` characters, white, or yellow while typing with the
// blinking caret after them.
void draw_name_text(double left, double top, double right, double bottom, const std::string& text,
                    size_t limit, const std::string& placeholder, int font, bool typing,
                    bool caret_on);
// The left button went down or up this frame with the pointer strictly inside the rectangle.
bool pressed_in(double x1, double y1, double x2, double y2);
bool released_in(double x1, double y1, double x2, double y2);

}  // namespace game
