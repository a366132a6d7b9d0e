/*
 * Checks a loaded profile against the limits its fields must keep, and records its contents for
 * comparison. The range check walks the fields through one shared helper and returns the first
 * violation as readable text, or an empty string when there is none. The name is tested last,
 * first for valid UTF-8 and then for its length, because the count relies on valid encoding. The
 * snapshot goes another way: it hands a recorder to the profile's own reflect(), so it covers
 * whatever fields that reports, with or without a limit here.
 */
#include "fuzz/profile_check.h"

#include <cmath>
#include <cstring>

#include "frame/globals.h"
#include "frame/input_checks.h"

namespace game::check {
namespace {

// Just below 2^53 (about 9.007e15), up to which a double holds every whole number exactly.
constexpr double kMaxWhole = 9e15;

// Both ends belong to the range; `whole` also rejects fractions.
struct Range {
  double lo, hi;
  bool whole;
};

// Gives an empty string for a good value, otherwise its name and value: 1.5 in a 0 to 1 range
// gives "volume_music = 1.5". NaN and infinities are always bad. 17 significant digits are enough
// to tell any two doubles apart.
std::string outside(const char* name, double v, Range r) {
  if (std::isfinite(v) && v >= r.lo && v <= r.hi && (!r.whole || v == std::floor(v))) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, " = %.17g", v);
  return name + std::string(buf);
}

// The allowed codes come from gamepad_key() for buttons 1 to 14, so the check follows that mapping
// rather than a fixed range.
bool pad_button(double v) {
  for (int n = 1; n <= 14; ++n)
    if (v == gamepad_key(n)) return true;
  return false;
}

// Takes each field by reference because the interface does, but only reads it. Entries keep the
// order in which reflect() visits the fields, so two snapshots can be compared entry by entry.
class Recorder : public rt::Fields {
 public:
  Snapshot out;
  void num(const char* n, double& v) override { out.emplace_back(n, text(v)); }
  void num(const char* n, int& v) override { out.emplace_back(n, std::to_string(v)); }
  void num(const char* n, bool& v) override { out.emplace_back(n, v ? "1" : "0"); }
  void text(const char* n, std::string& v) override { out.emplace_back(n, "\"" + v + "\""); }
  void nums(const char* n, double* v, int count) override {
    for (int i = 0; i < count; ++i) out.emplace_back(index(n, i), text(v[i]));
  }
  void nums2(const char* n, double* v, int rows, int cols) override {
    // Rows lie one after another in memory and get one running index: with 4 columns, row 1 column
    // 2 is recorded as [6].
    for (int i = 0; i < rows * cols; ++i) out.emplace_back(index(n, i), text(v[i]));
  }
  void texts(const char* n, std::string* v, int count) override {
    for (int i = 0; i < count; ++i) out.emplace_back(index(n, i), v[i]);
  }
  void texts2(const char* n, std::string* v, int rows, int cols) override {
    for (int i = 0; i < rows * cols; ++i) out.emplace_back(index(n, i), v[i]);
  }

 private:
  static std::string index(const char* n, int i) { return n + ("[" + std::to_string(i) + "]"); }
  static std::string text(double v) {  // bit for bit: NaN equals NaN here
    uint64_t bits;
    // Copying the bytes is the well-defined way to read a double's bits. It also keeps 0.0 and
    // -0.0 apart, which == would not.
    std::memcpy(&bits, &v, sizeof bits);
    return std::to_string(bits);
  }
};

}  // namespace

// Walks the text one character at a time and stops at the first bad byte. An empty text passes.
bool clean_utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      // Control characters, among them tab and line breaks, are refused although they are valid
      // UTF-8.
      if (c < 32 || c == 127) return false;
      ++i;
      continue;
    }
    // The lead byte gives the length. 0 stands for bytes that cannot start a character: stray
    // continuation bytes, 0xC0 and 0xC1, and anything above 0xF4.
    const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3
                       : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    // Keeps the lead byte's payload bits; each further byte adds six. For C3 A9 that is 3, then 3
    // * 64 + 0x29 = 0xE9.
    uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) {
      const unsigned char b = static_cast<unsigned char>(s[i + k]);
      if ((b >> 6) != 2) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. E0 80 AF decodes to 0x2F,
    // below 0x800, and is refused as too long a form. Surrogates and values past the end of
    // Unicode are refused too.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += len;
  }
  return true;
}

std::string profile_out_of_range(const settings& s) {
  // Money may have a fraction, while counts must be whole.
  const Range flag{0, 1, true}, money{0, kMaxWhole, false}, count{0, kMaxWhole, true},
      color{0, 16777215, true}, state{0, 2, true};
  struct Item {
    const char* name;
    double v;
    Range r;
  };
  const Item items[] = {
      {"soul_points", s.soul_points, money},
      {"max_points", s.max_points, money},
      {"volume_music", s.volume_music, {0, 1, false}},
      {"volume_sound", s.volume_sound, {0, 1, false}},
      {"keyb_goleft", s.keyb_goleft, {32, 126, true}},
      {"keyb_goright", s.keyb_goright, {32, 126, true}},
      {"keyb_interact", s.keyb_interact, {32, 126, true}},
      {"tap_goleft", s.tap_goleft, {1, 2, true}},
      {"tap_goright", s.tap_goright, {1, 2, true}},
      {"gender", s.gender, flag},
      {"tutorial_mode", s.tutorial_mode, flag},
      {"tutorial_win", s.tutorial_win, flag},
      {"tutorial_fail", s.tutorial_fail, flag},
      {"tutorial_landed", s.tutorial_landed, flag},
      {"tutorial_habitat", s.tutorial_habitat, flag},
      {"max_points_new", s.max_points_new, flag},
      {"total_playtime", s.total_playtime, money},
      {"death_count", s.death_count, count},
      {"game_finished", s.game_finished, count},
      {"astro_suit_number", s.astro_suit_number, {1, kSuits, true}},
      {"astro_helmet_number", s.astro_helmet_number, {1, kHelmets, true}},
      {"astro_suit_color1", s.astro_suit_color1, color},
      {"astro_suit_color2", s.astro_suit_color2, color},
      {"astro_helmet_color1", s.astro_helmet_color1, color},
      {"astro_helmet_color2", s.astro_helmet_color2, color},
      {"astro_helmet_color3", s.astro_helmet_color3, color},
      {"picker_suit_color_1", s.picker_suit_color_1, color},
      {"picker_suit_color_2", s.picker_suit_color_2, color},
      {"picker_helmet_color_1", s.picker_helmet_color_1, color},
      {"picker_helmet_color_2", s.picker_helmet_color_2, color},
      {"rate_status", s.rate_status, count},
      {"language_id", s.language_id, flag},
      {"planet_new[1]", s.planet_new[1], {0, 0, true}},
      {"gear_helmet_unlock_status[1]", s.gear_helmet_unlock_status[1], {2, 2, true}},
      {"gear_suit_unlock_status[1]", s.gear_suit_unlock_status[1], {2, 2, true}},
  };
  for (const Item& it : items)
    if (std::string why = outside(it.name, it.v, it.r); !why.empty()) return why;
  std::string why;
  // Checks elements from..to of an array. It does nothing once `why` is set, so the calls below
  // can follow one another and the first problem is the one reported.
  const auto each = [&](const char* name, const double* v, int from, int to, Range r) {
    for (int i = from; i <= to && why.empty(); ++i)
      why = outside((name + ("[" + std::to_string(i) + "]")).c_str(), v[i], r);
  };
  each("game_diff_lock", s.game_diff_lock, 1, kPlanets, flag);
  // Starts at 2, as planet 1 is held to exactly 0 in the list above.
  each("planet_new", s.planet_new, 2, kPlanets, flag);
  each("artifact_parts", s.artifact_parts, 1, kPlanets, {0, 10, true});
  for (int p = 1; p <= kPlanets; ++p) each("planet_zone_lock", s.planet_zone_lock[p], 1, kZones, flag);
  // Upgrades 1 to 12 are either bought or not; from 13 on they have levels up to 5.
  each("upgrade_purchased", s.upgrade_purchased, 1, 12, flag);
  each("upgrade_purchased", s.upgrade_purchased, 13, kUpgrades, {0, 5, true});
  each("gear_helmet_unlock_status", s.gear_helmet_unlock_status, 1, kHelmets, state);
  each("gear_suit_unlock_status", s.gear_suit_unlock_status, 1, kSuits, state);
  if (!why.empty()) return why;
  for (double b : {s.gpad_btn_goleft, s.gpad_btn_goright, s.gpad_btn_interact})
    if (!pad_button(b)) return "gpad_btn = " + std::to_string(b);
  if (!clean_utf8(s.player_name)) return "player_name is not clean UTF-8";
  size_t chars = 0;
  // Counts the bytes that are not continuation bytes, which is the number of characters only
  // because the text has just passed as UTF-8. "Añil" is 5 bytes but 4 characters.
  for (unsigned char c : s.player_name) chars += (c >> 6) != 2;
  if (chars > 15) return "player_name has " + std::to_string(chars) + " characters";
  return "";
}

// The profile is not const because reflect() hands out its fields by reference; the recorder
// leaves them unchanged.
Snapshot profile_snapshot(settings& s) {
  Recorder snap;
  s.reflect(snap);
  return snap.out;
}

}  // namespace game::check
