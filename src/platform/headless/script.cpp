// The scenario language (see script.h).
#include "platform/headless/script.h"

#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/rt.h"
#include "platform/backend.h"

namespace rt {
namespace script {
namespace {

// Built on the first call, so installing a reader works from a static initialiser in another file
// too. query tests it for emptiness before calling it.
std::function<bool(std::string&)>& file_reader() {
  static std::function<bool(std::string&)> f;
  return f;
}

// Kept outside Runner, so the text outlives a runner and stays until the next call command
// replaces it.
std::string& last_result() {
  static std::string r;
  return r;
}

// The cast to unsigned char is needed because std::tolower is undefined for a negative char, which
// a UTF-8 byte can be.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits a line into words; "double quoted" words keep their blanks (\" and \\ escape).
bool split(const std::string& s, std::vector<std::string>& out, std::vector<bool>& quoted) {
  // out and quoted grow in step: quoted[k] tells whether word k stood in quotes, which is how
  // line() tells the text "5" from the number 5.
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    if (p >= s.size()) break;
    std::string w;
    if (s[p] == '"') {
      ++p;
      bool closed = false;
      while (p < s.size()) {
        // The backslash is dropped and the next character is taken as it is, so \n gives the
        // letter n, not a line break.
        if (s[p] == '\\' && p + 1 < s.size()) {
          w += s[p + 1];
          p += 2;
          continue;
        }
        if (s[p] == '"') {
          closed = true;
          ++p;
          break;
        }
        w += s[p++];
      }
      if (!closed) return false;
      // An empty pair of quotes still counts as a word, and the closing quote ends the word even
      // without a blank: "ab"cd gives ab and cd.
      out.push_back(w);
      quoted.push_back(true);
    } else {
      while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p]))) w += s[p++];
      out.push_back(w);
      quoted.push_back(false);
    }
  }
  return true;
}

// The whole word must be a number: strtod stops at the first character it cannot use, and e must
// then stand at the end. "1e3" gives 1000, "12x" fails. A failed call may still have changed v.
bool to_number(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* e = nullptr;
  v = std::strtod(s.c_str(), &e);
  return e && *e == 0;
}

// Goes through double, so "3.0" gives 3 while "2.5" fails. The 1e9 limit keeps the cast within
// int, and NaN fails the floor test. v is left alone on failure.
bool to_int(const std::string& s, int& v) {
  double d;
  if (!to_number(s, d) || d != std::floor(d) || std::fabs(d) > 1e9) return false;
  v = static_cast<int>(d);
  return true;
}

// A scenario's frames count from its own start (a page's game may have run before it).
uint64_t g_frame_base = 0;

// A sound by its number or its name; -1 for none.
int sound_named(const std::string& which) {
  int n = 0;
  // A word that reads as a whole number is looked up as a number and not tried as a name.
  return to_int(which, n) ? sound_number(n) : sound_id(which);
}

// Both prefixes are optional and case does not count: "gp_axisLH", "axislh" and "lh" all give
// gp_axislh. A trigger comes back as 100 plus its button code, which tells the pad_axis command to
// feed it as a trigger after taking the 100 off again.
int pad_axis_code(const std::string& n) {
  std::string s = lower(n);
  if (s.rfind("gp_", 0) == 0) s = s.substr(3);
  if (s.rfind("axis", 0) == 0) s = s.substr(4);
  if (s == "lh") return gp_axislh;
  if (s == "lv") return gp_axislv;
  if (s == "rh") return gp_axisrh;
  if (s == "rv") return gp_axisrv;
  if (s == "lt" || s == "shoulderlb") return 100 + gp_shoulderlb;  // triggers
  if (s == "rt" || s == "shoulderrb") return 100 + gp_shoulderrb;
  return -1;
}

bool compare_numbers(double a, const std::string& op, double b) {
  // The tolerance grows with the larger value and is at least 1e-9: against 1000000 it is 0.001.
  // It lets 0.1 + 0.2 equal 0.3. The strict < and > do not use it.
  const double eps = 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
  if (op == "==") return std::fabs(a - b) <= eps;
  if (op == "!=") return std::fabs(a - b) > eps;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b + eps;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b - eps;
  return false;
}

// Compares byte by byte, so "10" < "9" holds here although it would not as numbers.
bool compare_texts(const std::string& a, const std::string& op, const std::string& b) {
  if (op == "==") return a == b;
  if (op == "!=") return a != b;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  return false;
}

// Checked before a comparison runs, so a mistyped operator is reported as such and not as a failed
// expectation.
bool valid_op(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

std::string join(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t k = 0; k < lines.size(); ++k) out += (k ? "\n" : "") + lines[k];
  return out;
}

// Callback for nftw: a non-zero result ends the walk, so the first entry that cannot be removed
// leaves the rest in place.
int remove_entry(const char* path, const struct stat*, int, struct FTW*) {
  return ::remove(path);
}

}  // namespace

int key_code(const std::string& name) {
  if (name.size() == 1) {
    // Letters map to their upper-case code, so "a" and "A" are both 65. Another single sign falls
    // through to 0, and the press commands then look for its scan code.
    const unsigned char c = static_cast<unsigned char>(name[0]);
    if (std::isalpha(c)) return std::toupper(c);
    if (std::isdigit(c)) return c;
  }
  const std::string s = lower(name);
  if (s == "space") return vk_space;
  if (s == "esc" || s == "escape") return vk_escape;
  if (s == "backspace") return vk_backspace;
  if (s == "enter" || s == "return") return vk_enter;
  if (s == "tab") return vk_tab;
  if (s == "shift") return vk_shift;
  if (s == "control" || s == "ctrl") return vk_control;
  if (s == "alt") return vk_alt;
  if (s == "delete") return vk_delete;
  if (s == "left") return vk_left;
  if (s == "right") return vk_right;
  if (s == "up") return vk_up;
  if (s == "down") return vk_down;
  if (s.size() >= 2 && s[0] == 'f') {
    int n;
    // "f12" gives vk_f1 + 11, and "f13" falls through to 0. A lone "f" was already taken as a
    // letter above.
    if (to_int(s.substr(1), n) && n >= 1 && n <= 12) return vk_f1 + n - 1;
  }
  return 0;
}

void set_file_reader(std::function<bool(std::string&)> reader) {
  file_reader() = std::move(reader);
}

// Names are tried from the fixed ones down to field_get, so a global called room or frame is
// hidden by the built-in meaning. multi tells the caller to match against each line instead of the
// first.
bool query(const std::string& name, std::vector<std::string>& lines, bool& multi) {
  lines.clear();
  multi = false;
  if (name == "texts") {
    multi = true;
    for (const DrawRecord& r : draw_log())
      if (r.kind == DrawRecord::Text) lines.push_back(r.text);
    return true;
  }
  if (name == "sounds") {
    multi = true;
    for (const AudioRecord& r : audio_started_this_frame()) {
      const int n = sound_get_number(r.sound);
      const std::string& nm = sound_get_name(r.sound);
      // A sound adds its number and its name as separate lines, so a script can expect either. One
      // with neither is listed by its raw index.
      if (n >= 0) lines.push_back(std::to_string(n));
      if (!nm.empty()) lines.push_back(nm);
      if (n < 0 && nm.empty()) lines.push_back(std::to_string(r.sound));
    }
    return true;
  }
  if (name.rfind("gain.", 0) == 0) {
    // The gain now of the newest live voice of a sound (by number or by name).
    const int sound = sound_named(name.substr(5));
    // Points into the local voices vector, which therefore has to live until the gain is read. The
    // highest voice number counts as the newest; an unknown sound matches no voice and ends in
    // false.
    const VoiceState* newest = nullptr;
    const std::vector<VoiceState> voices = audio_voices();
    for (const VoiceState& v : voices)
      if (sound >= 0 && v.sound == sound && (!newest || v.voice > newest->voice)) newest = &v;
    if (!newest) return false;
    lines.push_back(real_to_text(newest->gain));
    return true;
  }
  if (name == "file") {
    std::string text;
    // Without a reader, or when the reader finds nothing, the name counts as unknown.
    if (!file_reader() || !file_reader()(text)) return false;
    lines.push_back(text);
    return true;
  }
  if (name == "result") {
    lines.push_back(last_result());
    return true;
  }
  if (name == "room") {
    lines.push_back(room_name());
    return true;
  }
  if (name == "frame") {
    // g_frame_base is the count taken at the end of start(), so the first query after a start
    // gives 0.
    lines.push_back(std::to_string(frame_count() - g_frame_base));
    return true;
  }
  if (name.rfind("count.", 0) == 0) {
    const ObjectKind* k = object_kind(name.substr(6));
    // A kind that is not found counts 0 and still succeeds, so expecting a count of 0 holds for
    // it.
    lines.push_back(std::to_string(k ? instance_number_kind(k->type) : 0));
    return true;
  }
  std::string v;
  if (!field_get(name, v)) return false;
  lines.push_back(v);
  return true;
}

Runner::Runner() = default;

Runner::~Runner() {
  // The game is shut down before its folder goes, so nothing it does while closing meets a missing
  // folder.
  if (started_) {
    runtime_shutdown();
    g_frame_base = 0;
  }
  // Removes just a folder made by prepare_storage, not one named by save_dir. FTW_DEPTH visits the
  // contents before the folder, which must be empty to be removed, and FTW_PHYS removes links
  // without following them.
  if (own_dir_ && !save_dir_.empty())
    ::nftw(save_dir_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

void Runner::prepare_storage() {
  if (!save_dir_.empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/kelmar-scenario-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a writable buffer with a
  // closing zero.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back(0);
  // On failure save_dir_ stays empty, so a later call tries again.
  if (::mkdtemp(buf.data())) {
    save_dir_ = buf.data();
    own_dir_ = true;
    set_storage_dir(save_dir_);
  }
}

// install_ is read once, inside start(), so this has to come before the first command that starts
// the game.
void Runner::set_driver(std::function<void()> install, std::function<void()> frame) {
  install_ = std::move(install);
  frame_ = std::move(frame);
}

void Runner::start() {
  if (started_) return;
  // Storage and backend have to be in place before runtime_init, which starts the game on top of
  // them.
  prepare_storage();
  RunConfig cfg;
  // An installed driver looks after its own clock and backend; the driven clock and the headless
  // flag are set just in the other branch.
  if (install_) {
    install_();
  } else {
    set_backend(make_headless_backend());
    clock_set_driven(true);
    cfg.headless = true;
  }
  runtime_init(cfg);
  started_ = true;
  g_frame_base = frame_count();
}

void Runner::start_in_room(const std::string& name) {
  // The room is asked for before start(), so a fresh game begins there. When the game already
  // runs, start() returns at once and the request alone remains.
  runtime_start_in_room(name);
  start();
}

void Runner::frames(int n) {
  // Even frames(0) starts the game. The loop ends early once the game has asked to end, so fewer
  // than n frames may run.
  start();
  for (int k = 0; k < n && !game_end_requested(); ++k) frame_ ? frame_() : run_frame();
}

bool Runner::fail(int number, const std::string& why) {
  // A number of 0, the default for C++ callers of line(), leaves out the prefix. The false result
  // lets callers write return fail(...).
  error_ = number > 0 ? "line " + std::to_string(number) + ": " + why : why;
  return false;
}

bool Runner::run(const std::string& text) {
  std::istringstream in(text);
  std::string l;
  int n = 0;
  while (std::getline(in, l))
    if (!line(l, ++n)) return false;
  return true;
}

bool Runner::line(const std::string& raw, int number) {
  // Comments: "#" outside double quotes.
  std::string text;
  bool inq = false;
  for (size_t k = 0; k < raw.size(); ++k) {
    const char c = raw[k];
    // A quote after a backslash does not switch the state, so a # later in the same quoted text is
    // still kept.
    if (c == '"' && (k == 0 || raw[k - 1] != '\\')) inq = !inq;
    if (c == '#' && !inq) break;
    text += c;
  }
  std::vector<std::string> w;
  std::vector<bool> q;
  if (!split(text, w, q)) return fail(number, "unclosed quote: " + raw);
  if (w.empty()) return true;
  const std::string cmd = w[0];
  // Most commands test their exact word count with this. A mismatch skips the branch and, with no
  // other branch fitting, ends at the bad command at the bottom.
  auto args = [&](size_t n) { return w.size() == n + 1; };
  auto bad = [&]() { return fail(number, "bad command: " + raw); };
  double a = 0, b = 0;
  int i = 0;

  if (cmd == "save_dir" && args(1)) {
    save_dir_ = w[1];
    // The folder belongs to the script's author, so the destructor leaves it alone, and
    // prepare_storage makes no other since save_dir_ is now set.
    own_dir_ = false;
    set_storage_dir(w[1]);
    return true;
  }
  if (cmd == "system" && args(1)) {
    static const std::pair<const char*, OsType> systems[] = {
        {"windows", os_windows}, {"macos", os_macosx}, {"linux", os_linux},
        {"android", os_android}, {"ios", os_ios},      {"winphone", os_winphone}};
    for (const auto& s : systems)
      if (lower(w[1]) == s.first) {
        set_os_type(s.second);
        return true;
      }
    return fail(number, "unknown system: " + w[1]);
  }
  if (cmd == "browser" && args(1) && to_int(w[1], i)) {
    set_os_browser(i != 0);
    return true;
  }
  if (cmd == "seed" && args(1) && to_number(w[1], a)) {
    // The step through int64_t lets a negative seed wrap round (-1 becomes the largest uint64_t);
    // casting a negative double straight to an unsigned type is undefined.
    set_seed_source(static_cast<uint64_t>(static_cast<int64_t>(a)));
    return true;
  }
  if (cmd == "room" && args(1)) {
    if (room_find(w[1]) < 0) return fail(number, "unknown room: " + w[1]);
    start_in_room(w[1]);
    return true;
  }
  if (cmd == "frames" && args(1) && to_int(w[1], i) && i >= 0) {
    frames(i);
    return true;
  }
  if ((cmd == "press" || cmd == "release" || cmd == "tap") && args(1)) {
    // A named key, or a sign: the default layout's key that types it (no code of its own).
    const int key = key_code(w[1]);
    const int scan = key ? 0 : w[1].size() == 1 ? input_feed::default_scan(w[1][0]) : 0;
    if (!key && !scan) return fail(number, "unknown key: " + w[1]);
    // press skips the up, release skips the down, and tap does both with one frame between. The
    // release edge of a tap is fed after that frame, so it waits for the next one.
    if (cmd != "release") input_feed::key_down(key, scan);
    if (cmd == "tap") frames(1);
    if (cmd != "press") input_feed::key_up(key, scan);
    return true;
  }
  if (cmd == "type" && w.size() >= 2) {
    // The text after the command word, as typed: one character a frame, each a keystroke.
    // Quoted text is typed exactly, blanks included; bare text ends at its last non-blank.
    std::string t = q[1] ? w[1] : text.substr(text.find(w[1], text.find(cmd) + cmd.size()));
    if (!q[1])
      while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    size_t p = 0;
    while (p < t.size()) {
      size_t len = 1;
      // The lead byte of a UTF-8 character gives its length: 0xC3 starts two bytes, 0xE2 three,
      // 0xF0 four. substr stops at the end of the text if the last character is cut short.
      const unsigned char c = static_cast<unsigned char>(t[p]);
      if (c >= 0xF0) len = 4;
      else if (c >= 0xE0) len = 3;
      else if (c >= 0xC0) len = 2;
      const std::string ch = t.substr(p, len);
      p += len;
      // The key that types it on the default layout; a character without one comes as Shift.
      int key = ch.size() == 1 ? key_code(ch) : 0;
      if (ch == " ") key = vk_space;
      const int scan = ch.size() == 1 ? input_feed::default_scan(ch[0]) : 0;
      if (!key && !scan) key = vk_shift;
      // The key goes down before its text, because input_feed::text ties the character to the last
      // key that went down.
      input_feed::key_down(key, scan);
      input_feed::text(ch);
      frames(1);
      input_feed::key_up(key, scan);
    }
    return true;
  }
  if ((cmd == "mouse_press" || cmd == "mouse_release" || cmd == "mouse_right_press" ||
       cmd == "mouse_right_release") &&
      args(2) && to_number(w[1], a) && to_number(w[2], b)) {
    // The pointer moves first, so the button's edge is seen at the new place.
    input_feed::mouse_move_gui(a, b);
    const int button = cmd.find("right") != std::string::npos ? mb_right : mb_left;
    input_feed::mouse_button(0, button, cmd.find("press") != std::string::npos);
    return true;
  }
  if (cmd == "wheel" && (w.size() == 2 || w.size() == 3) && (w[1] == "up" || w[1] == "down")) {
    // Each notch in a frame of its own, as a player turns the wheel.
    int n = 1;
    if (w.size() == 3 && (!to_int(w[2], n) || n < 1)) return fail(number, "bad notch count: " + w[2]);
    for (int k = 0; k < n; ++k) {
      input_feed::mouse_wheel(w[1] == "down" ? 1 : -1);
      frames(1);
    }
    return true;
  }
  if (cmd == "touch_press" && args(3) && to_int(w[1], i) && to_number(w[2], a) &&
      to_number(w[3], b)) {
    if (i < 0 || i >= kMaxTouch) return fail(number, "no such touch point: " + w[1]);
    // Remembered because touch_release names no position and lifts the finger where it was
    // pressed.
    touch_x_[i] = a;
    touch_y_[i] = b;
    input_feed::touch(i, true, a, b);
    return true;
  }
  if (cmd == "touch_release" && args(1) && to_int(w[1], i)) {
    if (i < 0 || i >= kMaxTouch) return fail(number, "no such touch point: " + w[1]);
    input_feed::touch(i, false, touch_x_[i], touch_y_[i]);
    return true;
  }
  // Needed before pad_press and trigger values, which input_feed drops for a slot that is not
  // connected.
  if (cmd == "pad_connect" && args(0)) {
    input_feed::pad_connect(0, true);
    return true;
  }
  if ((cmd == "pad_press" || cmd == "pad_release") && args(1) && to_int(w[1], i)) {
    // The script gives the game's own button number, translated by the map the game registered or
    // by the default table.
    const int button = pad_button_from_number(i);
    if (button < 0) return fail(number, "no such pad button number: " + w[1]);
    const bool down = cmd == "pad_press";
    // Triggers are fed as values: 1.0 lies above the 0.5 at which pad_trigger counts one as
    // pressed.
    if (button == gp_shoulderlb || button == gp_shoulderrb)
      input_feed::pad_trigger(0, button, down ? 1.0 : 0.0);
    else
      input_feed::pad_button(0, button, down);
    return true;
  }
  if (cmd == "pad_axis" && args(2) && to_number(w[2], a)) {
    const int axis = pad_axis_code(w[1]);
    if (axis < 0) return fail(number, "unknown pad axis: " + w[1]);
    if (axis >= 100)
      input_feed::pad_trigger(0, axis - 100, a);
    else
      input_feed::pad_axis(0, axis, a);
    return true;
  }
  if (cmd == "stop_sound" && args(1)) {
    const int sound = sound_named(w[1]);
    if (sound < 0) return fail(number, "unknown sound: " + w[1]);
    audio_stop_sound(sound);
    return true;
  }
  if (cmd == "set" && args(2)) {
    if (!field_set(w[1], w[2])) return fail(number, "cannot set " + w[1] + " to " + w[2]);
    return true;
  }
  if (cmd == "call" && w.size() >= 2) {
    prepare_storage();  // a call before the start writes to the scenario's own storage
    const ScriptFn* fn = script_function(w[1]);
    if (!fn) return fail(number, "unknown function: " + w[1]);
    std::vector<ScriptArg> fargs;
    for (size_t k = 2; k < w.size(); ++k) {
      ScriptArg arg;
      // Quotes decide the type: "5" is passed as a text and 5 as a number. A bad argument returns
      // before the call, so the previous result is kept.
      if (q[k]) {
        arg.is_text = true;
        arg.text = w[k];
      } else if (!to_number(w[k], arg.number)) {
        return fail(number, "argument is neither a number nor a quoted text: " + w[k]);
      }
      fargs.push_back(arg);
    }
    last_result() = (*fn)(fargs);
    return true;
  }
  if (cmd == "print" && args(1)) {
    std::vector<std::string> lines;
    bool multi;
    const std::string out =
        w[1] + " = " + (query(w[1], lines, multi) ? join(lines) : std::string("<none>"));
    printed_ += out + "\n";
    if (echo_) std::printf("%s\n", out.c_str());
    return true;
  }
  // expect and run_until share the checks and the comparison below; run_until adds a frame limit
  // and repeats the test.
  const bool until = cmd == "run_until" && args(4);
  if ((cmd == "expect" && args(3)) || until) {
    const std::string& name = w[1];
    const std::string& op = w[2];
    const std::string& want = w[3];
    if (!valid_op(op)) return fail(number, "unknown comparison: " + op);
    int max_frames = 0;
    if (until && (!to_int(w[4], max_frames) || max_frames < 0)) return bad();
    double wanted = 0;
    // A bare value has to be a number, so forgotten quotes round a text are reported instead of
    // compared.
    if (!q[3] && !to_number(want, wanted))
      return fail(number, "a text value needs double quotes: " + want);
    // Makes one test and leaves in saw what was found, for the error message. A name that cannot
    // be read fails every operator, != included.
    auto holds = [&](std::string& saw) {
      std::vector<std::string> lines;
      bool multi;
      if (!query(name, lines, multi)) {
        saw = "no such name";
        return false;
      }
      saw = join(lines);
      if (name == "file") {
        const bool has = lines[0].find(want) != std::string::npos;
        return op == "!=" ? !has : op == "==" ? has : false;
      }
      if (multi) {
        bool any = false;
        for (const auto& l : lines) any = any || l == want;
        return op == "!=" ? !any : op == "==" ? any : false;
      }
      // The quotes round the expected value choose a text comparison even if both sides look like
      // numbers. With a bare value, a field that is not a number fails.
      if (q[3]) return compare_texts(lines[0], op, want);
      double v;
      if (!to_number(lines[0], v)) return false;
      return compare_numbers(v, op, wanted);
    };
    std::string saw;
    if (until) {
      start();
      // Tests before the first frame and after each one: a limit of 2 runs at most two frames and
      // tests three times, and a limit of 0 tests once.
      for (int k = 0; k <= max_frames; ++k) {
        if (holds(saw)) return true;
        if (k < max_frames) frames(1);
      }
      return fail(number, "not reached in " + w[4] + " frames: " + name + " " + op + " " + want +
                              " (saw " + saw + ")");
    }
    if (holds(saw)) return true;
    return fail(number, "expect " + name + " " + op + " " + (q[3] ? "\"" + want + "\"" : want) +
                            " failed, saw: " + saw);
  }
  // Reached by unknown commands and by known ones whose words do not fit, such as frames -1.
  return bad();
}

}  // namespace script
}  // namespace rt
