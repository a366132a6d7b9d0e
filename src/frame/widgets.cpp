/*
 * Supplies shared interface pieces: a bounce animation, outlined texts, key hints, the wallet
 * line, tips, number and time formats, colour steps and easing curves. bounce() stores an
 * instance's drawn size in a shared map and starts a timeline whose moments read that size and
 * finally erase it. The drawing functions set font, colour or alignment on the common draw state
 * and do not restore what was there, so callers set what they need afterwards. Functions that read
 * the settings object look it up on each call and fall back to a default when there is none.
 */
#include "frame/widgets.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/settings.h"

namespace game {

RT_REGISTER_OBJECT(tooltip_label);

namespace {

int font_hint() {
  static FontAsset f("font_arial_12B");
  return f.get();
}

// The eight outline offsets: diagonals, then sides.
constexpr double kOutline[8][2] = {{2, 2}, {-2, -2}, {-2, 2}, {2, -2}, {2, 0}, {-2, 0}, {0, 2}, {0, -2}};
// The key hint's cap reaches 6 px beyond the text at the sides and 3 px above and below it; a soft
// blue-grey rim keeps it apart from a white ground.
constexpr double kKeyCapPad = 6;
const int kKeyCapRim = rt::make_color_rgb(170, 180, 198);

// ---- the bounce ----
// The drawn size at the start of each running bounce, by instance.
std::unordered_map<rt::InstId, std::pair<double, double>>& bounce_sizes() {
  static std::unordered_map<rt::InstId, std::pair<double, double>> m;
  return m;
}

// Changes each axis by 8 px whatever the size: a sprite 64 px wide at scale 1 goes to 1 - 8/64 =
// 0.875 (56 px), then to 1.125 (72 px). The stored starting size is used because the first moment
// has already altered the current scale. Without an entry the instance is left alone.
void bounce_scale(rt::Instance& self, double sign) {
  auto& sizes = bounce_sizes();
  const auto it = sizes.find(self.id());
  if (it == sizes.end()) return;
  self.image_xscale = 1 + sign * 8 / it->second.first;
  self.image_yscale = 1 + sign * 8 / it->second.second;
}

// Built and registered once, then shared by all bouncing instances. That is why the moments take
// the instance as an argument and find its size in the map.
int bounce_timeline() {
  static const int tl = [] {
    rt::Timeline t;
    t.name = "timeline_bounce";
    t.moments.push_back({0, [](rt::Instance& i) { bounce_scale(i, -1); }});
    t.moments.push_back({1, [](rt::Instance& i) { bounce_scale(i, +1); }});
    // Ends at scale 1 on both axes, whatever the scale was at the start, and removes the entry so
    // that a finished bounce leaves nothing in the map.
    t.moments.push_back({2, [](rt::Instance& i) {
                           i.image_xscale = 1;
                           i.image_yscale = 1;
                           i.timeline_running = false;
                           bounce_sizes().erase(i.id());
                         }});
    return rt::timeline_add(std::move(t));
  }();
  return tl;
}

double pop_volume() {
  // While the planet room is paused: the volume copied when the pause began.
  if (const pause_overlay* p = pause_ctrl())
    if (p->pause_active == 1 && rt::room_name() == "room_planet") return p->temp_volume_sound;
  // Without a settings object the pop is played at volume 0.
  const settings* s = rt::find<settings>();
  return s ? s->volume_sound : 0;
}

// ---- the tips ----
const std::string kTips[2][kTipCount] = {
    {
        "Remember to upgrade your equipment in the workshop.",
        "Reach the next Habitat to get a checkpoint in the planet.",
        "Are you low on Air? Then focus on movement and not on gems.",
        "There are 3 Habitats on every planet.",
        "The further the Habitat, the harder the planet becomes.",
        "To rack up high points, watch for the gem multiplier.",
        "Be sure to buy Air and Health when you reach a Habitat.",
        "The rocket boost is your friend. Don't waste it all.",
        "If you stand still, your boost will recharge faster.",
    },
    {
        "Recuerda mejorar tu equipo usando la tienda.",
        "Cada hábitat que llegas es una zona de aterrizaje.",
        "No tienes mucho aire? Concéntrate en movimiento y no en gemas.",
        "Existen 3 hábitats en cada planeta.",
        "El planetas es mas dificil segun llegas mas y mas lejos.",
        "Para obtener más puntos, presta atención al multiplicador.",
        "Asegurate de comprar aire y corazones en los hábitats",
        "No gastes todo tu combustible de vuelo. Te arrepentiras.",
        "Si estás quieto, tu combustible de vuelo se recarga más rápido",
    },
};

// Pads to two digits but never cuts: 7 gives "07" and 125 gives "125".
std::string two_digits(long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

}  // namespace

// The sound comes before the size test, so an instance without a sprite still pops. Calling this
// during a bounce measures the current scale and starts again from moment 0.
void bounce(rt::Instance& self, int with_sound) {
  if (with_sound == 1) {
    static SoundAsset pop("sound_pop");
    if (pop.get() >= 0) {
      const rt::SoundRef v = rt::audio_play_sound(pop.get(), kPrioPop, false);
      // The gain is set on the voice just started and not on the sound itself, so other pops keep
      // theirs.
      if (v >= 0) rt::audio_sound_gain(v, pop_volume(), 0);
    }
  }
  const int spr = self.sprite_index;
  // A mirrored sprite has a negative scale, hence the absolute value. No sprite gives 0, which
  // ends the call below.
  const double w = spr >= 0 ? rt::sprite_get_width(spr) * std::fabs(self.image_xscale) : 0;
  const double h = spr >= 0 ? rt::sprite_get_height(spr) * std::fabs(self.image_yscale) : 0;
  // Written as !(w > 0) so that NaN is refused along with 0; both sizes are divisors in
  // bounce_scale().
  if (!(w > 0) || !(h > 0)) return;  // nothing drawn: nothing to bounce
  bounce_sizes()[self.id()] = {w, h};
  self.timeline_index = bounce_timeline();
  self.timeline_position = 0;
  self.timeline_speed = 1;
  self.timeline_loop = false;
  self.timeline_running = true;
}

void button_sound() {
  static SoundAsset click("sound_button_press");
  sound_play(click.get(), 1);
}

// The eight outline copies, each shifted by 2 px, must be drawn before the fill, or they would
// cover it. Font and alignment are the caller's, and the fill colour stays set on return.
void draw_text_outlined(double x, double y, const std::string& text, int outline, int fill) {
  rt::draw_set_color(outline);
  for (const auto& o : kOutline) rt::draw_text(x + o[0], y + o[1], text);
  rt::draw_set_color(fill);
  rt::draw_text(x, y, text);
}

void draw_text_ext_outlined(double x, double y, const std::string& text, double sep, double width,
                            int outline, int fill) {
  rt::draw_set_color(outline);
  for (const auto& o : kOutline) rt::draw_text_ext(x + o[0], y + o[1], text, sep, width);
  rt::draw_set_color(fill);
  rt::draw_text_ext(x, y, text, sep, width);
}

void tooltip(double x, double y, const std::string& text) {
  // On the touch class this returns before changing any draw state, so callers cannot rely on the
  // font or alignment set below.
  if (global.os_config != platform_desktop) return;
  // An empty key or a single blank would show as nothing between the brackets, so it is named
  // instead.
  const std::string key = text.empty() || text == " " ? "Space" : literal_text(text);
  const std::string shown = "[ " + key + " ]";
  rt::draw_set_font(font_hint());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  // A white key cap under the outline: on a dark ground the outline alone would trace each thin
  // bracket twice ("[[ E ]]"); on the cap the hint reads as one black word on a key.
  const double half_w = rt::string_width(shown) / 2 + kKeyCapPad, h = rt::string_height(shown);
  rt::draw_set_color(rt::c_white);
  // Measured with the hint font set above. A text 40 px wide and 14 px high at (100, 50) gets a
  // cap from x 74 to 126 and from y 47 to 67. The rim repeats the same rectangle as an outline.
  rt::draw_roundrect(x - half_w, y - kKeyCapPad / 2, x + half_w, y + h + kKeyCapPad / 2, kKeyCapPad, false);
  rt::draw_set_color(kKeyCapRim);
  rt::draw_roundrect(x - half_w, y - kKeyCapPad / 2, x + half_w, y + h + kKeyCapPad / 2, kKeyCapPad, true);
  draw_text_outlined(x, y, shown, rt::c_white, rt::c_black);
  rt::draw_set_halign(rt::fa_left);
}

void draw_key_hints(double x, double hint_y, double glyph_y, const std::string& key, int glyph) {
  // With a gamepad active the two hints move apart: for x = 200 the key is at 165 and the glyph at
  // 235. Otherwise both are centred on x.
  const double m = global.gamepad_active == 1 ? 35 : 0;
  tooltip(x - m, hint_y, key);
  draw_gpad_key(x + m, glyph_y, glyph);
}

void draw_interact_hints(double x, double hint_y, double glyph_y) {
  const settings* s = rt::find<settings>();
  // The setting holds a character code, with E as the fallback. Code 32 becomes a blank, which
  // tooltip() shows as "Space".
  const int key = s ? static_cast<int>(s->keyb_interact) : 'E';
  draw_key_hints(x, hint_y, glyph_y, std::string(1, static_cast<char>(key)), 11);
}

void draw_wallet(double wallet_x, double wallet_y) {
  static SpriteAsset coin_sprite("spr_upgrades_coin_2");
  const int coin = coin_sprite.get();
  const settings* s = rt::find<settings>();
  const std::string text = format_number_comma(s ? s->soul_points : 0);
  rt::draw_set_font(font_hint());
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  const double w = rt::string_width(text);
  // Centres text and coin together, counting 38 px beyond the text. A text 62 px wide starts 50 px
  // left of wallet_x, and its coin is drawn 14 px right of it. floor() keeps the shift a whole
  // number.
  const double x = wallet_x - std::floor((w + 38) / 2);
  draw_text_outlined(x, wallet_y, text, rt::c_black, rt::c_white);
  if (coin >= 0) rt::draw_sprite(coin, 0, x + w + 2, wallet_y + 1);
}

std::string format_number_comma(double value) {
  if (!std::isfinite(value)) return "0";
  // The largest finite double has 309 digits in this format, so the buffer holds any value that
  // passes the test above.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(std::round(value)));
  const std::string digits = buf;
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 has 7
    // digits, so commas fall before positions 1 and 4, giving "1,234,567".
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // The sign is tested on the rounded value, so -0.4 prints as "0" and not "-0".
  if (std::round(value) < 0) out = "-" + out;
  return out;
}

std::string format_number_comma(const std::string& text) { return text; }

std::string time_format(double ms) {
  long long total = 0;
  // Negative and non-finite times count as 0. The cap comes before the cast because converting a
  // double too large for long long is undefined.
  if (std::isfinite(ms) && ms > 0)
    total = ms >= 9.0e15 ? 9000000000000000LL : static_cast<long long>(std::floor(ms));
  const long long s = total / 1000;
  // 125678 ms is 125 s, so 2 minutes, 5 seconds and 67 hundredths: "02:05:67". The last
  // millisecond digit is dropped, not rounded. There is no hour part, so one hour reads
  // "60:00:00".
  const long long m = s / 60;
  const long long sec = s - 60 * m;
  const long long hundredths = (total - 1000 * s) / 10;
  return two_digits(m) + ":" + two_digits(sec) + ":" + two_digits(hundredths);
}

const std::string& tip_text(int index) {
  const settings* s = rt::find<settings>();
  const int lang = s && s->language_id == 1 ? 1 : 0;
  // An index out of range falls back to the first tip, so the returned reference is valid for any
  // input.
  if (index < 0 || index >= kTipCount) index = 0;
  return kTips[lang][index];
}

std::string tip_get(int kind, double& tip_text_pos) {
  // Kind 1 returns a random tip's index as text, not the tip itself.
  if (kind == 1) return std::to_string(rt::irandom(kTipCount - 1));
  if (kind != 2) return std::string();
  // Steps before reading, so a position of 0 yields tip 1 first; passing kTipCount - 1 wraps to
  // tip 0. The new position goes back to the caller through the reference.
  tip_text_pos += 1;
  if (tip_text_pos > kTipCount - 1 || tip_text_pos < 0) tip_text_pos = 0;
  return tip_text(static_cast<int>(tip_text_pos));
}

int color_transition(int r1, int g1, int b1, int r2, int g2, int b2, double fraction) {
  auto channel = [fraction](int c1, int c2) {
    // Floors the distance before choosing the direction, so rising and falling channels move
    // equally: at fraction 0.25, 200 to 100 gives 175 and 100 to 200 gives 125. The fraction is
    // not clamped, so callers keep it from 0 to 1.
    const int step = static_cast<int>(std::floor(std::abs(c1 - c2) * fraction));
    return c1 > c2 ? c1 - step : c1 + step;
  };
  return rt::make_color_rgb(channel(r1, r2), channel(g1, g2), channel(b1, b2));
}

std::string trim_string(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of blanks only has no first character to keep, and substr() would throw on npos. Tabs
  // and line breaks are not trimmed.
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string literal_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Puts a backslash before each #, so "A#B" becomes "A\#B".
    if (c == '#') out += '\\';
    out += c;
  }
  return out;
}

// Starts fast and slows to the end: t is the time passed, b the start, c the change and d the
// duration, which must not be 0. With b = 10, c = 20, d = 4, t = 2 gives 25. Time is not clamped,
// so past d the value turns back.
double tween_1(double t, double b, double c, double d) {
  const double u = t / d;
  return -c * u * (u - 2) + b;
}

// Slow at both ends along half a cosine wave; the same numbers give 20 at the midpoint.
double tween_2(double t, double b, double c, double d) {
  return -c / 2 * (std::cos(M_PI * t / d) - 1) + b;
}

// Starts slowly and speeds up; the same numbers give 15 at the midpoint.
double tween_3(double t, double b, double c, double d) {
  const double u = t / d;
  return c * u * u + b;
}

// ---- the hint as an object ----
void tooltip_label::on_create() {
  text_x = global.gui_w / 2;
  text_y = global.gui_h / 2;
}

void tooltip_label::on_draw_gui() {
  rt::draw_set_font(font_hint());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(rt::c_white);
  // Only the glyphs are scaled; the outline offsets stay 2 px at every text_scale.
  for (const auto& o : kOutline)
    rt::draw_text_transformed(text_x + o[0], text_y + o[1], text_string, text_scale, text_scale, 0);
  rt::draw_set_color(rt::c_black);
  rt::draw_text_transformed(text_x, text_y, text_string, text_scale, text_scale, 0);
  rt::draw_set_halign(rt::fa_left);
}


// ---- for scenarios ----
namespace {
// A missing or text argument becomes 0, so a script called with too few arguments still runs.
double num(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() && !a[i].is_text ? a[i].number : 0;
}
std::string real_text(double v) { return rt::real_to_text(v); }
}  // namespace

RT_REGISTER_SCRIPT("format_number_comma", [](const std::vector<rt::ScriptArg>& a) {
  if (a.empty()) return std::string();
  // Picks the overload by argument type: a number is grouped with commas, a text comes back
  // unchanged.
  return a[0].is_text ? format_number_comma(a[0].text) : format_number_comma(a[0].number);
});
RT_REGISTER_SCRIPT("time_format",
                   [](const std::vector<rt::ScriptArg>& a) { return time_format(num(a, 0)); });
RT_REGISTER_SCRIPT("trim_string", [](const std::vector<rt::ScriptArg>& a) {
  return a.empty() ? std::string() : trim_string(a[0].text);
});
RT_REGISTER_SCRIPT("color_transition", [](const std::vector<rt::ScriptArg>& a) {
  return std::to_string(color_transition(
      static_cast<int>(num(a, 0)), static_cast<int>(num(a, 1)), static_cast<int>(num(a, 2)),
      static_cast<int>(num(a, 3)), static_cast<int>(num(a, 4)), static_cast<int>(num(a, 5)),
      num(a, 6)));
});
RT_REGISTER_SCRIPT("tween_1", [](const std::vector<rt::ScriptArg>& a) {
  return real_text(tween_1(num(a, 0), num(a, 1), num(a, 2), num(a, 3)));
});
RT_REGISTER_SCRIPT("tween_2", [](const std::vector<rt::ScriptArg>& a) {
  return real_text(tween_2(num(a, 0), num(a, 1), num(a, 2), num(a, 3)));
});
RT_REGISTER_SCRIPT("tween_3", [](const std::vector<rt::ScriptArg>& a) {
  return real_text(tween_3(num(a, 0), num(a, 1), num(a, 2), num(a, 3)));
});
RT_REGISTER_SCRIPT_CALL("button_sound", button_sound);

}  // namespace game
