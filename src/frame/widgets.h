// Small helpers many screens share: the pop-in bounce, the click sound, the key hint, the
// wallet, number and time formats, the gameplay tips, a colour blend, a blank trimmer and three
// easing curves. The drawing ones draw in the caller's current layer.
#pragma once

#include <string>

#include "frame/input_checks.h"  // the pad glyphs, draw_gpad_key, live with the pad table
#include "platform/rt.h"

namespace game {

// Pop-in of a window or button: optionally the pop sound (priority 3; while the planet room is
// paused at the volume copied when the pause began), then timeline_bounce on the instance: over
// three frames its scales go to 8 px smaller, 8 px larger, and back to exactly 1.
void bounce(rt::Instance& self, int with_sound);
// The click: `sound_button_press`, priority 1, at the effects volume.
void button_sound();
// The key hint "[ text ]" ("Space" for "" or " "), centred on x with its top at y, black with a
// 2 px white outline in font_arial_12B, on a white key cap with a soft rim. Desktop builds only.
// Leaves the draw colour black.
void tooltip(double x, double y, const std::string& text);
// A key hint (tooltip) with its top at hint_y and the pad glyph `glyph` at glyph_y, both centred
// on x, or 35 px either side of it while a pad is in use.
void draw_key_hints(double x, double hint_y, double glyph_y, const std::string& key, int glyph);
// The same for the interact key (the profile's, "E" without a profile) and face button 1.
void draw_interact_hints(double x, double hint_y, double glyph_y);
// The wallet: settings.soul_points with thousands separators, white with a black outline,
// centred with its coin on wallet_x, top at wallet_y.
void draw_wallet(double wallet_x, double wallet_y);
template <class Caller>
void draw_wallet(const Caller& caller) {
  draw_wallet(caller.wallet_x, caller.wallet_y);
}

// "1,000", "50,000", "16,777,215". A text argument is returned unchanged. Negative values keep
// their sign in front of the digits; fractions are rounded to the nearest whole number.
std::string format_number_comma(double value);
std::string format_number_comma(const std::string& text);
// Milliseconds as MM:SS:hh (minutes not limited: 100 minutes give "100:00:00"). Negative values
// show as 00:00:00; fractions of a millisecond are dropped.
std::string time_format(double ms);

// Gameplay tips, nine a language (settings.language_id: 0 English, 1 Spanish).
constexpr int kTipCount = 9;
const std::string& tip_text(int index);
// kind 1: a random tip index 0..8 (as text); kind 2: advances tip_text_pos (0 after 8) and
// returns that tip's text.
std::string tip_get(int kind, double& tip_text_pos);

// Moves colour 1 towards colour 2 channel by channel by floor(|c1 - c2| x fraction).
int color_transition(int r1, int g1, int b1, int r2, int g2, int b2, double fraction);
// Removes the spaces at both ends (spaces only).
std::string trim_string(const std::string& text);
// "#" breaks a line in drawn text: this gives the text to draw with every "#" as itself.
std::string literal_text(const std::string& text);

// Easing curves: t elapsed, b start, c change, d duration (t is not clamped).
double tween_1(double t, double b, double c, double d);  // quadratic ease-out
double tween_2(double t, double b, double c, double d);  // sine ease-in-out
double tween_3(double t, double b, double c, double d);  // quadratic ease-in

// The hint as an object a room may hold: text_string at (text_x, text_y), every platform.
#define TOOLTIP_LABEL_FIELDS(F)                           \
  F(std::string, text_string, , "[ Space ]")              \
  F(double, text_x, , 0) /* the GUI centre at creation */ \
  F(double, text_y, , 0)                                  \
  F(double, text_scale, , 1)

struct tooltip_label : rt::Object<tooltip_label> {
  RT_FIELDS(TOOLTIP_LABEL_FIELDS)

  void on_create() override;
  void on_draw() override {}
  void on_draw_gui() override;
};

// Outlined text: eight copies offset by 2 px (diagonals, then sides) in `outline`, then the text
// in `fill`, in the current font and alignment.
void draw_text_outlined(double x, double y, const std::string& text, int outline, int fill);
// The same for wrapped text (draw_text_ext: lines sep px apart, wrapped at width).
void draw_text_ext_outlined(double x, double y, const std::string& text, double sep, double width,
                            int outline, int fill);

}  // namespace game
