// The text keyboard (text_input.h) and the UTF-8 helpers of text entry.
#include "platform/text_input.h"

#include "platform/core_internal.h"

namespace rt {
namespace {

// Keeps the one text being typed and turns its events into reports that each answer a single
// query. The feed functions change this state only while the keyboard is shown, and the query
// functions read it, lowering a report as they answer. Both sides reach the same static object
// through ti(), so there is one keyboard for the whole program. Typing, erasing and the counting
// helpers all rest on decode, which settles what one character is.
struct TextInput {
  bool shown = false;
  std::string text;
  std::string last_char;
  bool changed = false, returned = false, hidden = false, key = false;
};

TextInput& ti() {
  static TextInput t;
  return t;
}

// Decodes one UTF-8 sequence at s[i] and advances i; false (i moved by one) for an invalid one.
bool decode(const std::string& s, size_t& i, uint32_t& cp) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t c = byte(i++);
  if (c < 0x80) {
    cp = c;
    return true;
  }
  const int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return false;
  // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuation bytes.
  cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    const uint8_t b = byte(i + k);
    if ((b & 0xC0) != 0x80) return false;
    cp = cp << 6 | (b & 0x3F);
  }
  // Refuses overlong forms, surrogates and values past U+10FFFF: E0 80 AF would give 0x2F, below
  // the 0x800 that three bytes must reach.
  static const uint32_t min_of[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < min_of[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  // Moves only after every check, so a failure leaves i just past the lead byte and callers' loops
  // still advance.
  i += extra;
  return true;
}

// Reads a report and lowers it, so a second query answers false until the next event.
bool take(bool& report) {
  const bool r = report;
  report = false;
  return r;
}

}  // namespace

void text_input_reset() { ti() = TextInput{}; }

void text_input_show() {
  TextInput& t = ti();
  t.shown = true;
  // The text and the last character stay as they were; only the reports are lowered.
  t.changed = t.returned = t.hidden = t.key = false;
}

void text_input_hide() {
  TextInput& t = ti();
  // Tested before shown is cleared, so hiding twice raises a single report.
  if (t.shown) t.hidden = true;
  t.shown = false;
}

bool text_input_shown() { return ti().shown; }
void text_input_set_text(const std::string& utf8) { ti().text = utf8; }
const std::string& text_input_text() { return ti().text; }
bool text_input_changed() { return take(ti().changed); }
bool text_input_return_pressed() { return take(ti().returned); }
bool text_input_did_hide() { return take(ti().hidden); }
bool text_input_key_pressed() { return take(ti().key); }
const std::string& text_input_last_char() { return ti().last_char; }

namespace text_feed {

void typed(const std::string& utf8_char) {
  TextInput& t = ti();
  if (!t.shown || utf8_char.empty()) return;
  size_t i = 0;
  uint32_t cp = 0;
  // The i check refuses input holding more than one character.
  if (!decode(utf8_char, i, cp) || i != utf8_char.size() || is_control_char(cp)) return;
  t.text += utf8_char;
  t.last_char = utf8_char;
  t.changed = t.key = true;
}

void erase() {
  TextInput& t = ti();
  if (!t.shown || t.text.empty()) return;
  t.text = utf8_drop_last(t.text);
  t.changed = true;
}

void enter() {
  if (ti().shown) ti().returned = true;
}

void dismiss() { text_input_hide(); }

}  // namespace text_feed

bool is_control_char(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool utf8_valid(const std::string& s) {
  size_t i = 0;
  uint32_t cp;
  while (i < s.size())
    if (!decode(s, i, cp)) return false;
  return true;
}

size_t utf8_length(const std::string& s) {
  size_t i = 0, n = 0;
  uint32_t cp;
  while (i < s.size()) {
    // The result is ignored on purpose: an invalid byte counts as one character, in step with
    // utf8_prefix.
    decode(s, i, cp);
    ++n;
  }
  return n;
}

std::string utf8_prefix(const std::string& s, size_t n) {
  size_t i = 0;
  uint32_t cp;
  for (size_t k = 0; k < n && i < s.size(); ++k) decode(s, i, cp);
  return s.substr(0, i);
}

std::string utf8_drop_last(const std::string& s) {
  const size_t n = utf8_length(s);
  return n == 0 ? s : utf8_prefix(s, n - 1);
}

std::string utf8_char(uint32_t c) {
  std::string s;
  if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC.
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

uint32_t utf8_first(const std::string& s) {
  size_t i = 0;
  uint32_t cp = 0;
  if (s.empty() || !decode(s, i, cp)) return 0;
  return cp;
}

}  // namespace rt
