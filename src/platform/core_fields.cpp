// Field access by name for scenarios and tools: "object.field", "object.field[3]",
// "object.field[1][2]" (or "[1,2]"), "global", "global[4]"; the built-in fields of every
// instance (x, y, depth, visible, image_*, alarm[n], ...) too. Values travel as text: numbers in
// the INI store's exact number text, flags as 0 or 1.
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core.h"
#include "platform/storage.h"

namespace rt {
namespace {

// Turns a text path into a typed read or write of one field. field_get and field_set both go
// through access, which parses the path, picks an instance or the globals, and lets a Finder visit
// fields until a name and index count match. A null value pointer means read and a non-null one
// means write, and that single switch decides what the Finder does with the matched slot. Built-in
// fields are offered before the object's own, so a built-in wins a clash of names.
struct Path {
  std::string object;  // empty for a global
  std::string name;
  // Only the first "indices" entries count; "[1][2]" and "[1,2]" both give {1, 2} with indices 2.
  int index[2] = {0, 0};
  int indices = 0;
};

// Reads one whole number with optional blanks and minus sign, moving p past it. A negative index
// passes here and is refused later by the Finder's range checks.
bool parse_index(const std::string& s, size_t& p, int& out) {
  size_t start = p;
  while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
  bool neg = false;
  if (p < s.size() && s[p] == '-') {
    neg = true;
    ++p;
  }
  long v = 0;
  size_t digits = 0;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
    v = v * 10 + (s[p] - '0');
    if (v > 1000000000L) return false;
    ++p;
    ++digits;
  }
  while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
  if (digits == 0) {
    p = start;
    return false;
  }
  out = static_cast<int>(neg ? -v : v);
  return true;
}

// Needs a fresh Path, because indices are appended to it. "player.alarm[3]" gives object "player",
// name "alarm", index {3, 0} and indices 1.
bool parse_path(const std::string& text, Path& out) {
  std::string s = text;
  const size_t bracket = s.find('[');
  // Cutting at the bracket first means that only a dot before it separates object and name;
  // without a bracket the whole text is the head.
  const std::string head = s.substr(0, bracket);
  const size_t dot = head.find('.');
  if (dot != std::string::npos) {
    out.object = head.substr(0, dot);
    out.name = head.substr(dot + 1);
  } else {
    out.name = head;
  }
  if (out.name.empty()) return false;
  if (bracket == std::string::npos) return true;
  size_t p = bracket;
  while (p < s.size()) {
    if (s[p] != '[') return false;
    ++p;
    for (;;) {
      // Tested before the parse, so a third index never writes past the two slots.
      if (out.indices == 2) return false;
      if (!parse_index(s, p, out.index[out.indices])) return false;
      ++out.indices;
      if (p < s.size() && s[p] == ',') {
        ++p;
        continue;
      }
      break;
    }
    // After a closed group only another "[" or the end may follow: "a[1]b" fails at the top of the
    // loop.
    if (p >= s.size() || s[p] != ']') return false;
    ++p;
  }
  return true;
}

// Takes a number, or the words true and false. Trailing blanks are allowed, so "3.5 " passes and
// "3.5px" fails. out is overwritten even on failure, so test the result before using it.
bool parse_number(const std::string& v, double& out) {
  const char* b = v.c_str();
  char* e = nullptr;
  out = std::strtod(b, &e);
  if (e == b) {
    if (v == "true") return out = 1, true;
    if (v == "false") return out = 0, true;
    return false;
  }
  while (*e && std::isspace(static_cast<unsigned char>(*e))) ++e;
  return *e == 0;
}

// Visits the reflected fields and reads or writes the one the path names.
class Finder : public Fields {
 public:
  Finder(const Path& p, const std::string* value) : p_(p), value_(value) {}
  // found means that a name and index count matched, ok that the value got across. An index out of
  // range leaves found set and ok clear, which access reports as failure.
  bool found = false;
  bool ok = false;
  std::string out;

  void num(const char* n, double& v) override {
    if (match(n, 0)) number_at(v);
  }
  void num(const char* n, int& v) override {
    if (match(n, 0)) int_at(v);
  }
  void num(const char* n, bool& v) override {
    if (!match(n, 0)) return;
    if (value_) {
      double d;
      // The field changes only when the text parses; any number but zero, such as "0.5", sets the
      // flag.
      if ((ok = parse_number(*value_, d))) v = d != 0;
    } else {
      out = v ? "1" : "0";
      ok = true;
    }
  }
  void text(const char* n, std::string& v) override {
    if (!match(n, 0)) return;
    if (value_) v = *value_;
    else out = v;
    ok = true;
  }
  void nums(const char* n, double* v, int count) override {
    if (!match(n, 1)) return;
    if (p_.index[0] < 0 || p_.index[0] >= count) return;
    number_at(v[p_.index[0]]);
  }
  void nums2(const char* n, double* v, int rows, int cols) override {
    if (!match(n, 2)) return;
    if (p_.index[0] < 0 || p_.index[0] >= rows || p_.index[1] < 0 || p_.index[1] >= cols) return;
    // Rows lie one after another: with 4 columns, [1][2] is element 1 * 4 + 2 = 6.
    number_at(v[p_.index[0] * cols + p_.index[1]]);
  }
  void texts(const char* n, std::string* v, int count) override {
    if (!match(n, 1)) return;
    if (p_.index[0] < 0 || p_.index[0] >= count) return;
    text_at(v[p_.index[0]]);
  }
  void texts2(const char* n, std::string* v, int rows, int cols) override {
    if (!match(n, 2)) return;
    if (p_.index[0] < 0 || p_.index[0] >= rows || p_.index[1] < 0 || p_.index[1] >= cols) return;
    text_at(v[p_.index[0] * cols + p_.index[1]]);
  }
  // The built-in alarm array (ints).
  void ints(const char* n, int* v, int count) {
    if (!match(n, 1)) return;
    if (p_.index[0] < 0 || p_.index[0] >= count) return;
    int_at(v[p_.index[0]]);
  }

 private:
  // Reads or writes one whole number (a written one is cut to its whole part).
  void int_at(int& slot) {
    if (value_) {
      double d;
      // Cut toward zero: "2.9" stores 2 and "-2.9" stores -2.
      if ((ok = parse_number(*value_, d))) slot = static_cast<int>(std::trunc(d));
    } else {
      out = std::to_string(slot);
      ok = true;
    }
  }
  // The first match claims the path and later fields are ignored. The index count must agree too,
  // so "alarm" without an index does not match the array.
  bool match(const char* n, int indices) {
    if (found || p_.name != n || p_.indices != indices) return false;
    found = true;
    return true;
  }
  void number_at(double& v) {
    if (value_) {
      double d;
      if ((ok = parse_number(*value_, d))) v = d;
    } else {
      out = real_to_text(v);
      ok = true;
    }
  }
  void text_at(std::string& v) {
    if (value_) v = *value_;
    else out = v;
    ok = true;
  }
  const Path& p_;
  const std::string* value_;
};

void reflect_builtins(Finder& f, Instance& i) {
  f.field("x", i.x);
  f.field("y", i.y);
  f.field("xstart", i.xstart);
  f.field("ystart", i.ystart);
  f.field("xprevious", i.xprevious);
  f.field("yprevious", i.yprevious);
  f.field("hspeed", i.hspeed);
  f.field("vspeed", i.vspeed);
  f.field("gravity", i.gravity);
  f.field("depth", i.depth);
  f.field("visible", i.visible);
  f.field("sprite_index", i.sprite_index);
  f.field("mask_index", i.mask_index);
  f.field("image_index", i.image_index);
  f.field("image_speed", i.image_speed);
  f.field("image_xscale", i.image_xscale);
  f.field("image_yscale", i.image_yscale);
  f.field("image_angle", i.image_angle);
  f.field("image_alpha", i.image_alpha);
  f.field("image_blend", i.image_blend);
  f.ints("alarm", i.alarm, kAlarmCount);
  f.field("timeline_index", i.timeline_index);
  f.field("timeline_position", i.timeline_position);
  f.field("timeline_speed", i.timeline_speed);
  f.field("timeline_running", i.timeline_running);
  f.field("timeline_loop", i.timeline_loop);
}

// The instance that "object.field" names: the first active one, else the first deactivated.
Instance* named_instance(const std::string& object) {
  const ObjectKind* k = object_kind(object);
  if (!k) return nullptr;
  if (Instance* i = find_kind(k->type)) return i;
  auto all = all_of_kind(k->type, true);
  return all.empty() ? nullptr : all.front();
}

bool access(const std::string& path, const std::string* value, std::string* out) {
  Path p;
  if (!parse_path(path, p)) return false;
  Finder f(p, value);
  if (!p.object.empty()) {
    Instance* i = named_instance(p.object);
    if (!i) return false;
    // The id comes from a call and has no slot to write, so reads are answered here and a write
    // goes on to the field search.
    if (p.name == "id" && p.indices == 0 && !value) {
      if (out) *out = std::to_string(i->id());
      return true;
    }
    reflect_builtins(f, *i);
    // The object's own fields are asked only when no built-in matched, even if that built-in then
    // refused the index or value.
    if (!f.found) i->reflect(f);
  } else {
    reflect_globals(f);
  }
  if (!f.found || !f.ok) return false;
  if (out) *out = f.out;
  return true;
}

}  // namespace

// Cleared first, so a failed read leaves empty text and not an older value.
bool field_get(const std::string& path, std::string& out) {
  out.clear();
  return access(path, nullptr, &out);
}

bool field_set(const std::string& path, const std::string& value) {
  return access(path, &value, nullptr);
}

}  // namespace rt
