/*
 * Drives the real game headless for tests, mostly by turning calls into lines of the scenario
 * language that a script runner executes. Input and room starts take that one path, so a refused
 * line becomes a test failure with the line and the runner's error. Reads come back as lists of
 * strings from a query by name, or straight from the runtime's own tables and draw log. The
 * runtime is shared by the whole process, so building a Game shuts down what ran before and then
 * sets defaults. Platform changes and prepared files belong between construction and the first
 * frame.
 */
#include "platform/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frame/save_file.h"

namespace kt {
namespace {

// ADD_FAILURE marks the test as failed but lets it run on, which is why the callers below can
// ignore the result.
bool line(rt::script::Runner& r, const std::string& l) {
  if (r.line(l)) return true;
  ADD_FAILURE() << l << ": " << r.error();
  return false;
}

std::string fmt(double v) { return rt::real_to_text(v); }

std::vector<std::string> lines_of(const std::string& name) {
  std::vector<std::string> lines;
  bool multi;
  rt::script::query(name, lines, multi);
  return lines;
}

bool has_line(const std::vector<std::string>& lines, const std::string& want) {
  for (const auto& l : lines)
    if (l == want) return true;
  return false;
}

}  // namespace

// The browser check sits inside the reader, so it is made at read time and a later browser() call
// still takes effect. Browser saves are read as they stand, the others go through save_unwrap. A
// failed read returns false.
void install_save_reader() {
  rt::script::set_file_reader([](std::string& text) {
    if (rt::os_browser()) return rt::file_read_all("savehtml5.ini", text);
    std::string content;
    if (!rt::file_read_all(game::kSaveFileName, content)) return false;
    text = game::save_unwrap(content);
    return true;
  });
}

Game::Game() {
  rt::runtime_shutdown();
  rt::set_os_type(rt::os_linux);
  rt::set_os_browser(false);
  rt::set_seed_source(0);
  rt::clock_set_driven(false);  // the start turns it on again from 0
#ifdef KELMAR_ASSETS_DIR
  // A KELMAR_ASSETS environment variable wins over the folder compiled in.
  if (!std::getenv("KELMAR_ASSETS")) rt::set_assets_dir(KELMAR_ASSETS_DIR);
#endif
  install_save_reader();
  runner_ = std::make_unique<rt::script::Runner>();
  // Storage is prepared here and not at the start, so that write_file() and dir() work before the
  // first frame.
  runner_->prepare_storage();
}

Game::~Game() {
  // The runtime goes down while the runner still exists. Clearing the transport keeps a later game
  // from calling an object that belonged to this test.
  rt::runtime_shutdown();
  rt::set_http_transport(nullptr);
  runner_.reset();
}

Game& Game::system(rt::OsType os) {
  rt::set_os_type(os);
  return *this;
}
Game& Game::browser(bool on) {
  rt::set_os_browser(on);
  return *this;
}
Game& Game::seed(uint64_t source) {
  rt::set_seed_source(source);
  return *this;
}
Game& Game::write_file(const std::string& name, const std::string& content) {
  EXPECT_TRUE(rt::file_write_atomic(name, content)) << name;
  return *this;
}

void Game::start() { runner_->start(); }
void Game::start_room(const std::string& room) { line(*runner_, "room " + room); }
void Game::step(int frames) { runner_->frames(frames); }

// The value is checked before stepping, so one that already holds costs no frame. With max_frames
// 3 there are four checks and three steps; with 0 there is a single check. The comparison is on
// text, so "1" and "1.0" differ.
bool Game::step_until(const std::string& path, const std::string& value, int max_frames) {
  for (int k = 0; k <= max_frames; ++k) {
    std::string v;
    if (rt::field_get(path, v) && v == value) return true;
    if (k < max_frames) step(1);
  }
  return false;
}

void Game::press(const std::string& key) { line(*runner_, "press " + key); }
void Game::release(const std::string& key) { line(*runner_, "release " + key); }
void Game::tap(const std::string& key) { line(*runner_, "tap " + key); }
void Game::type(const std::string& text) {
  std::string q;
  // Quotes and backslashes are escaped because the text travels inside a quoted argument: a"b is
  // sent as a\"b. The quotes also keep trailing blanks.
  for (char c : text) q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  line(*runner_, "type \"" + q + "\"");
}
void Game::mouse_press(double gx, double gy, bool right) {
  line(*runner_, std::string(right ? "mouse_right_press " : "mouse_press ") + fmt(gx) + " " + fmt(gy));
}
void Game::mouse_release(double gx, double gy, bool right) {
  line(*runner_,
       std::string(right ? "mouse_right_release " : "mouse_release ") + fmt(gx) + " " + fmt(gy));
}
// Press and release get a frame each, since an edge is visible for one frame; without the steps
// the game's code would miss it.
void Game::click(double gx, double gy) {
  mouse_press(gx, gy);
  step(1);
  mouse_release(gx, gy);
  step(1);
}
void Game::touch_press(int i, double gx, double gy) {
  line(*runner_, "touch_press " + std::to_string(i) + " " + fmt(gx) + " " + fmt(gy));
}
void Game::touch_release(int i) { line(*runner_, "touch_release " + std::to_string(i)); }
void Game::pad_connect() { line(*runner_, "pad_connect"); }
void Game::pad_press(int n) { line(*runner_, "pad_press " + std::to_string(n)); }
void Game::pad_release(int n) { line(*runner_, "pad_release " + std::to_string(n)); }

// Takes the first line of the answer. An empty string can mean a missing field or an empty value;
// has() tells them apart.
std::string Game::field(const std::string& path) {
  std::vector<std::string> lines;
  bool multi;
  if (!rt::script::query(path, lines, multi) || lines.empty()) return "";
  return lines[0];
}

double Game::num(const std::string& path) {
  const std::string v = field(path);
  // Needed because strtod on "" returns 0 with the end pointer at the terminator, which would pass
  // for a real zero.
  if (v.empty()) return std::nan("");
  char* e = nullptr;
  const double d = std::strtod(v.c_str(), &e);
  // The whole text must be a number: "12ab" stops at the a and gives NaN.
  return e && *e == 0 ? d : std::nan("");
}

bool Game::has(const std::string& path) {
  std::vector<std::string> lines;
  bool multi;
  return rt::script::query(path, lines, multi);
}

void Game::set(const std::string& path, const std::string& value) {
  EXPECT_TRUE(rt::field_set(path, value)) << "cannot set " << path << " to " << value;
}
void Game::set(const std::string& path, double value) { set(path, fmt(value)); }

std::string Game::call(const std::string& fn, const std::vector<rt::ScriptArg>& args) {
  const rt::ScriptFn* f = rt::script_function(fn);
  if (!f) {
    ADD_FAILURE() << "unknown script function " << fn;
    return "";
  }
  return (*f)(args);
}

// An unknown object name also gives 0 and no failure, so a misspelt name looks like an object with
// no instances.
int Game::count(const std::string& object) {
  const rt::ObjectKind* k = rt::object_kind(object);
  return k ? rt::instance_number_kind(k->type) : 0;
}

std::vector<std::string> Game::texts() { return lines_of("texts"); }
std::vector<std::string> Game::sounds() { return lines_of("sounds"); }
bool Game::drew_text(const std::string& text) { return has_line(texts(), text); }
bool Game::played(const std::string& sound) { return has_line(sounds(), sound); }

bool Game::drew_text_containing(const std::string& part) {
  for (const auto& t : texts())
    if (t.find(part) != std::string::npos) return true;
  return false;
}

int Game::sprites_drawn(const std::string& sprite_name) {
  const int id = rt::sprite_id(sprite_name);
  int n = 0;
  // The kind is tested too, because an asset number alone does not say what sort of record it
  // belongs to.
  for (const rt::DrawRecord& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.asset == id) ++n;
  return n;
}

std::string Game::file() {
  std::vector<std::string> lines;
  bool multi;
  if (!rt::script::query("file", lines, multi) || lines.empty()) return "";
  return lines[0];
}

std::string Game::read_file(const std::string& name) {
  std::string out;
  rt::file_read_all(name, out);
  return out;
}

const std::string& Game::dir() const { return runner_->save_dir(); }

// Unlike the input calls, a failed line here does not fail the test; the caller decides, which
// lets tests expect a failure.
bool Game::run(const std::string& script) { return runner_->run(script); }
const std::string& Game::error() const { return runner_->error(); }
const std::string& Game::printed() const { return runner_->printed(); }

}  // namespace kt
