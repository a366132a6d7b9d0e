// keyboard_check DIR: the real game in its SDL window, typed at through the X server's own
// keyboard (XTest key presses of the X layout, Shift included), so that what SDL delivers as key
// and text events goes all the way: a name typed in the name window reaches the save file, two
// signs are bound in the options' KEYBOARD view ("'" and "+", Shift with "="), and the run is
// steered with them. Pictures of the name window and of the binding go to DIR. Exit 77 when
// there is no display or no XTest.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/script.h"
#include "platform/rt.h"

#include "png_out.h"

namespace {

int g_failures = 0;
Display* g_display = nullptr;
rt::Platform* g_platform = nullptr;

void fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  ++g_failures;
}

// A name of the scenarios (a field, a global, count.object).
std::string text(const std::string& name) {
  std::vector<std::string> lines;
  bool multi = false;
  return rt::script::query(name, lines, multi) && !lines.empty() ? lines[0] : std::string("<none>");
}
double number(const std::string& name) {
  const std::string v = text(name);
  return v == "<none>" ? -1 : std::atof(v.c_str());
}
void expect_number(const std::string& name, double want) {
  if (number(name) != want) fail(name + " is " + text(name) + ", not " + rt::real_to_text(want));
}

void frames(int n) {
  for (int f = 0; f < n; ++f) {
    XSync(g_display, False);
    g_platform->poll_events();
    rt::run_frame();
  }
}
bool frames_until(const std::string& name, double want, int max) {
  for (int f = 0; f < max && number(name) != want; ++f) frames(1);
  return number(name) == want;
}
void call(const std::string& fn, std::vector<double> args = {}) {
  std::vector<rt::ScriptArg> a;
  for (double v : args) {
    rt::ScriptArg arg;
    arg.number = v;
    a.push_back(arg);
  }
  if (const rt::ScriptFn* f = rt::script_function(fn)) (*f)(a);
  else fail("no script function " + fn);
}
// A click of the game's own pointer (the keyboard is what this checks).
void click(double x, double y) {
  rt::input_feed::mouse_move_gui(x, y);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  frames(1);
  rt::input_feed::mouse_button(0, rt::mb_left, false);
  frames(1);
}

// A key of the X keyboard by its symbol, with Shift held around it when asked.
void key(KeySym sym, bool down) {
  const KeyCode code = XKeysymToKeycode(g_display, sym);
  if (!code) return fail("the X keyboard has no key for symbol " + std::to_string(sym));
  XTestFakeKeyEvent(g_display, code, down ? True : False, CurrentTime);
  XFlush(g_display);
}
void type_key(KeySym sym, bool shift) {
  if (shift) key(XK_Shift_L, true);
  key(sym, true);
  frames(2);
  key(sym, false);
  if (shift) key(XK_Shift_L, false);
  frames(2);
}

// Focus the game's window, so that the X server sends it the keys.
bool focus_game_window() {
  Window root = DefaultRootWindow(g_display), parent = 0, *kids = nullptr;
  unsigned int n = 0;
  bool found = false;
  if (!XQueryTree(g_display, root, &root, &parent, &kids, &n)) return false;
  for (unsigned int i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(g_display, kids[i], &a) || a.map_state != IsViewable) continue;
    if (XFetchName(g_display, kids[i], &name) && name && std::string(name) == "Kelmar's Contract") {
      XSetInputFocus(g_display, kids[i], RevertToParent, CurrentTime);
      found = true;
    }
    if (name) XFree(name);
  }
  if (kids) XFree(kids);
  XSync(g_display, False);
  return found;
}

void picture(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (rt::backend().renderer->read_last_frame(rgba, w, h) &&
      stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4))
    std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: keyboard_check DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  g_display = XOpenDisplay(nullptr);
  int event_base, error_base, major, minor;
  if (!g_display || !XTestQueryExtension(g_display, &event_base, &error_base, &major, &minor)) {
    std::fprintf(stderr, "keyboard_check: no display with XTest\n");
    return 77;
  }
  char tmpl[] = "/tmp/kelmar-keyboard-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string storage = tmpl;
  rt::set_storage_dir(storage);
  rt::Backend b = rt::make_sdl_backend();
  if (!b.platform) return 77;
  rt::set_backend(std::move(b));
  call("tutorial_switch", {0});  // a player past the tutorial: no first-landing conversation
  rt::runtime_start_in_room("room_planet");
  rt::runtime_init(rt::RunConfig{});
  g_platform = rt::backend().platform.get();
  frames(5);
  if (!focus_game_window()) fail("no game window to type into");

  // The hub menu, then the name window as the leaderboard's submit opens it.
  if (!frames_until("game_main.status_gameplay", 2, 1200)) fail("the run did not start");
  call("fadeout", {16});
  if (!frames_until("count.planet_menu", 1, 120)) fail("no hub menu");
  frames(100);  // the fade-in
  rt::field_set("settings.pop_window_active", "1");
  call("delay_action", {2, 0, 1});
  frames(2);
  click(480, 155);
  expect_number("virtual_keyboard_active", 1);
  // "Kel'+" through the X layout: Shift and k, e, l, the apostrophe key, Shift and "=".
  type_key(XK_k, true);
  type_key(XK_e, false);
  type_key(XK_l, false);
  type_key(XK_apostrophe, false);
  type_key(XK_equal, true);
  if (text("player_name_entry.temporary_text") != "Kel'+")
    fail("the name window has \"" + text("player_name_entry.temporary_text") + "\", not \"Kel'+\"");
  picture(out + "/name_window.png");
  type_key(XK_BackSpace, false);
  type_key(XK_Return, false);
  expect_number("virtual_keyboard_active", 0);
  if (text("settings.player_name") != "Kel'") fail("the name saved is " + text("settings.player_name"));
  click(480, 419);  // OK
  expect_number("count.player_name_entry", 0);

  // Options, CONTROLS: go left on "'", go right on "+" (Shift and "=").
  call("options_win");
  frames(10);
  click(197, 275);
  click(620, 232);
  type_key(XK_apostrophe, false);
  expect_number("settings.keyb_goleft", '\'');
  click(620, 303);
  frames(1);
  picture(out + "/binding.png");
  type_key(XK_equal, true);
  expect_number("settings.keyb_goright", '+');
  type_key(XK_Escape, false);  // closes the options
  expect_number("count.options", 0);

  // The run, steered with them: the apostrophe key goes left; "=" with or without Shift right.
  if (!frames_until("capsule.open_ready", 1, 600)) fail("the capsule is not ready");
  type_key(XK_e, false);
  if (!frames_until("game_main.status_gameplay", 2, 600)) fail("the run did not start again");
  if (!frames_until("astronaut.control_active", 1, 600)) fail("no control of the astronaut");
  key(XK_apostrophe, true);
  frames(20);
  expect_number("astronaut.keyb_key_prime", '\'');
  if (number("astronaut.horz_speed") <= 0) fail("the apostrophe key did not move him forward");
  key(XK_apostrophe, false);
  frames(3);
  expect_number("astronaut.keyb_key_prime", 0);
  for (bool shift : {true, false}) {
    if (shift) key(XK_Shift_L, true);
    key(XK_equal, true);
    frames(5);
    expect_number("astronaut.keyb_key_prime", '+');
    expect_number("astronaut.tap_location", 1);
    key(XK_equal, false);
    if (shift) key(XK_Shift_L, false);
    frames(3);
    expect_number("astronaut.keyb_key_prime", 0);
  }

  rt::runtime_shutdown();
  std::filesystem::remove_all(storage, ec);
  XCloseDisplay(g_display);
  if (g_failures == 0) std::printf("keyboard_check: typed, bound and steered through the X keyboard\n");
  return g_failures == 0 ? 0 : 1;
}
