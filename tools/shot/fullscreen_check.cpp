// fullscreen_check DIR: the real game in its SDL window on an X server without a window manager
// (plain Xvfb). During a run, F10 must cover the whole screen with the whole picture, the GUI
// as wide as the screen's shape gives; F10 again must give the window back at its place and size,
// with the GUI of that size. What the X screen shows (read from its root window) is compared
// with the game's own canvas in both states; both pictures of each state go to DIR. Exit 77
// when there is no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "campaign/tutorial.h"
#include "platform/backend.h"
#include "platform/rt.h"

#include "png_out.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

int g_failures = 0;

void fail(const std::string& what) {
  std::printf("FAIL %s\n", what.c_str());
  ++g_failures;
}

// Where the game's window stands on the screen, as the X server has it (not as SDL believes).
bool game_window(Display* d, Rect& r) {
  Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
  unsigned int n = 0;
  bool found = false;
  if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return false;
  for (unsigned int i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a) || a.map_state != IsViewable) continue;
    if (XFetchName(d, kids[i], &name) && name && std::string(name) == "Kelmar's Contract") {
      r = {a.x, a.y, a.width, a.height};
      found = true;
    }
    if (name) XFree(name);
  }
  if (kids) XFree(kids);
  return found;
}

Picture screen_picture(Display* d) {
  Picture p;
  XWindowAttributes a;
  Window root = DefaultRootWindow(d);
  XGetWindowAttributes(d, root, &a);
  XImage* img = XGetImage(d, root, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
  if (!img) return p;
  p.w = a.width;
  p.h = a.height;
  p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
  auto channel = [](unsigned long px, unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
      mask >>= 1;
      ++shift;
    }
    return mask ? static_cast<uint8_t>(((px >> shift) & mask) * 255 / mask) : uint8_t{0};
  };
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const unsigned long px = XGetPixel(img, x, y);
      uint8_t* o = &p.rgba[(static_cast<size_t>(y) * p.w + x) * 4];
      o[0] = channel(px, img->red_mask);
      o[1] = channel(px, img->green_mask);
      o[2] = channel(px, img->blue_mask);
      o[3] = 255;
    }
  XDestroyImage(img);
  return p;
}

Picture canvas_picture() {
  Picture p;
  rt::backend().renderer->read_last_frame(p.rgba, p.w, p.h);
  return p;
}

void save(const Picture& p, const std::string& path) {
  if (p.w > 0 && stbi_write_png(path.c_str(), p.w, p.h, 4, p.rgba.data(), p.w * 4))
    std::printf("%s\n", path.c_str());
}

// The mean colour difference, over a grid of 48 x 27 blocks, between the part `r` of the screen
// and the whole canvas stretched over it: near 0 when the screen shows the canvas whole, large
// when it shows a zoomed, cropped or shifted picture.
double block_difference(const Picture& screen, Rect r, const Picture& canvas) {
  constexpr int kCols = 48, kRows = 27;
  double total = 0;
  for (int by = 0; by < kRows; ++by)
    for (int bx = 0; bx < kCols; ++bx) {
      double sum[2][3] = {};
      int count[2] = {0, 0};
      auto add = [&](const Picture& p, int which, int x0, int y0, int x1, int y1) {
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const uint8_t* c = p.at(x, y);
            for (int k = 0; k < 3; ++k) sum[which][k] += c[k];
            ++count[which];
          }
      };
      add(screen, 0, r.x + bx * r.w / kCols, r.y + by * r.h / kRows, r.x + (bx + 1) * r.w / kCols,
          r.y + (by + 1) * r.h / kRows);
      add(canvas, 1, bx * canvas.w / kCols, by * canvas.h / kRows, (bx + 1) * canvas.w / kCols,
          (by + 1) * canvas.h / kRows);
      if (!count[0] || !count[1]) return 255;
      for (int k = 0; k < 3; ++k) total += std::fabs(sum[0][k] / count[0] - sum[1][k] / count[1]);
    }
  return total / (kCols * kRows * 3);
}

double number(const std::string& name) {
  std::string v;
  return rt::field_get(name, v) ? std::atof(v.c_str()) : -1;
}

void step(rt::Platform* platform, int frames, int key = 0) {
  for (int f = 0; f < frames; ++f) {
    platform->poll_events();
    if (key && f == 0) rt::input_feed::key_down(key);
    if (key && f == 1) rt::input_feed::key_up(key);
    rt::run_frame();
  }
}

// One state: the window's place against the expected one, the GUI size, and the picture.
void check(Display* d, const std::string& state, Rect want, const std::string& out) {
  XSync(d, False);
  Rect got;
  if (!game_window(d, got)) return fail(state + ": no game window on the screen");
  if (got.x != want.x || got.y != want.y || got.w != want.w || got.h != want.h)
    fail(state + ": the window stands at " + std::to_string(got.w) + "x" + std::to_string(got.h) +
         "+" + std::to_string(got.x) + "+" + std::to_string(got.y) + ", not " + std::to_string(want.w) +
         "x" + std::to_string(want.h) + "+" + std::to_string(want.x) + "+" + std::to_string(want.y));
  const double gui_w = number("gui_w"), gui_h = number("gui_h");
  const double want_gui_w = 540.0 * want.w / want.h;
  if (std::fabs(gui_w - want_gui_w) > 0.01 || gui_h != 540)
    fail(state + ": the GUI is " + std::to_string(gui_w) + " x " + std::to_string(gui_h) +
         ", not " + std::to_string(want_gui_w) + " x 540");
  const Picture screen = screen_picture(d), canvas = canvas_picture();
  save(screen, out + "/screen_" + state + ".png");
  save(canvas, out + "/canvas_" + state + ".png");
  if (std::lround(canvas.w) != std::lround(gui_w) || canvas.h != 540)
    fail(state + ": the canvas is " + std::to_string(canvas.w) + " x " + std::to_string(canvas.h));
  if (screen.w == 0 || canvas.w == 0) return fail(state + ": no picture");
  const double diff = block_difference(screen, got, canvas);
  std::printf("%s: window %dx%d+%d+%d, GUI %.1f x %.0f, picture difference %.2f\n", state.c_str(),
              got.w, got.h, got.x, got.y, gui_w, gui_h, diff);
  if (diff > 6) fail(state + ": the screen does not show the whole picture");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fullscreen_check DIR\n");
    return 2;
  }
  const std::string out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "fullscreen_check: no display\n");
    return 77;
  }
  char tmpl[] = "/tmp/kelmar-fullscreen-XXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const std::string storage = tmpl;
  rt::set_storage_dir(storage);
  game::tutorial_switch(0);  // a player past the tutorial: the run starts at the landing
  rt::Backend b = rt::make_sdl_backend();
  if (!b.platform) return 77;
  rt::set_backend(std::move(b));
  rt::runtime_start_in_room("room_planet");
  rt::runtime_init(rt::RunConfig{});
  rt::Platform* platform = rt::backend().platform.get();

  // Into a run, with the HUD in place.
  for (int f = 0; f < 1200 && number("game_main.status_gameplay") != 2; ++f) step(platform, 1);
  if (number("game_main.status_gameplay") != 2) fail("the run did not start");
  step(platform, 60);
  XSync(d, False);
  Rect windowed;
  if (!game_window(d, windowed)) fail("no game window on the screen");
  check(d, "windowed", windowed, out);

  const Rect whole{0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  step(platform, 20, rt::vk_f10);
  check(d, "fullscreen", whole, out);
  step(platform, 20, rt::vk_f10);
  check(d, "back", windowed, out);

  std::printf(g_failures ? "%d checks failed\n" : "all checks passed\n", g_failures);
  rt::runtime_shutdown();
  XCloseDisplay(d);
  std::filesystem::remove_all(storage, ec);
  return g_failures ? 1 : 0;
}
