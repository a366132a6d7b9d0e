// gl_check: draws known pictures through the drawing API with the real SDL + GL ES backend and
// reads the canvas back, checking pixels: inclusive rectangles, sprite frames and origins,
// flips and turns, text, surfaces, blending, alpha, circles, lines and the copy of the last
// frame. Writes the pictures to DIR. Exit 77 when no window can be opened.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/rt.h"
#include "../../tests/platform/test_assets_fixture.h"

namespace {

// The last picture grabbed, four bytes a pixel, row after row. at() and lit_in() read it, so every
// check speaks of the most recent grab().
std::vector<uint8_t> g_px;
int g_w = 0, g_h = 0;
int g_failures = 0;

// Replaces the shared picture with the frame just finished; call it after draw_end_frame and
// before the checks of that frame.
bool grab(const std::string& out) {
  if (!rt::backend().renderer->read_last_frame(g_px, g_w, g_h)) return false;
  stbi_write_png(out.c_str(), g_w, g_h, 4, g_px.data(), g_w * 4);
  std::printf("%s\n", out.c_str());
  return true;
}

struct Rgb {
  int r, g, b;
};

// The point must lie inside the grabbed picture, as the index is not checked. In a picture 960
// wide, (10, 10) starts at byte (10 * 960 + 10) * 4 = 38440.
Rgb at(int x, int y) {
  size_t i = (static_cast<size_t>(y) * g_w + x) * 4;
  return {g_px[i], g_px[i + 1], g_px[i + 2]};
}

// Each channel may be off by tol, which leaves room for rounding in the blending. A miss is
// counted and the run goes on, so one run reports every wrong pixel.
void expect(const char* what, int x, int y, Rgb want, int tol = 8) {
  Rgb got = at(x, y);
  if (std::abs(got.r - want.r) > tol || std::abs(got.g - want.g) > tol || std::abs(got.b - want.b) > tol) {
    std::printf("FAIL %s at (%d, %d): got %d %d %d, want %d %d %d\n", what, x, y, got.r, got.g, got.b,
                want.r, want.g, want.b);
    ++g_failures;
  }
}

// Counts bright pixels in a box whose far edges are included. The channels must sum to more than
// 300 of 765, so half-covered white (about 384) counts while pure red or blue (255) does not.
int lit_in(int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      Rgb c = at(x, y);
      if (c.r + c.g + c.b > 300) ++n;
    }
  return n;
}

const Rgb kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kYellow{255, 255, 0};

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : "gl_check_out";
  rt::Backend b = rt::make_sdl_backend();
  if (!b.platform) return 77;
  rt::set_backend(std::move(b));
  rt::backend().platform->init("gl_check", 960, 540);
  // With the error_code form a failure does not throw, and a folder that is already there is no
  // error.
  std::error_code mkdir_error;
  std::filesystem::create_directories(out, mkdir_error);
  const std::string assets = test_assets::make();
  rt::set_assets_dir(assets);
  rt::assets_load();
  // The GUI has the window's size, so one GUI unit is one canvas pixel and the checks can use the
  // drawing coordinates as they are.
  rt::display_set_gui_size(960, 540);

  const int two = rt::sprite_id("spr_two"), half = rt::sprite_id("spr_half");
  // Frame 1: everything drawn in the GUI layer on black.
  rt::draw_begin_frame();
  rt::draw_begin_gui();
  // Without filtering, scaled sprites keep hard colour edges; the checks right beside those edges
  // depend on it.
  rt::gpu_set_texfilter(false);
  rt::draw_clear(rt::c_black);
  rt::draw_set_color(rt::c_red);
  rt::draw_rectangle(10, 10, 19, 19, false);
  rt::draw_sprite(two, 1, 100, 100);                                // blue, origin (4, 4)
  rt::draw_sprite(two, -2, 120, 100);                               // frame -2 wraps to 0: green
  rt::draw_sprite_ext(half, 0, 200, 100, -1, 1, 0, rt::c_white, 1); // flipped: red on the left
  rt::draw_sprite_ext(half, 0, 300, 100, 1, 1, 90, rt::c_white, 1); // turned up
  rt::draw_sprite_ext(half, 0, 340, 100, 2, 2, 0, rt::make_color_rgb(0, 255, 0), 1);  // blend
  rt::draw_set_color(rt::c_white);
  rt::draw_set_font(rt::font_id("font_big"));
  rt::draw_text(400, 100, "Año ¿ñ? ÁÉÍÓÚ");
  int surf = rt::surface_create(32, 32);
  rt::surface_set_target(surf);
  // Alpha 0 leaves the undrawn part of the surface transparent: its pixel (16, 16) lands on (516,
  // 216), where the black behind must still show.
  rt::draw_clear_alpha(rt::c_black, 0);
  rt::draw_set_color(rt::c_yellow);
  rt::draw_rectangle(0, 0, 15, 15, false);
  rt::surface_reset_target();
  rt::draw_surface(surf, 500, 200);
  rt::draw_set_color(rt::make_color_rgb(100, 0, 0));
  // The same dark red goes down twice, first normally and then added: 100 + 100 = 200, the value
  // checked below. Without the additive mode it would stay at 100.
  rt::draw_rectangle(600, 200, 609, 209, false);
  rt::gpu_set_blendmode(rt::bm_add);
  rt::draw_rectangle(600, 200, 609, 209, false);
  // Blend mode, alpha and alignment stay set until changed, so each is put back before the next
  // drawing that expects the default.
  rt::gpu_set_blendmode(rt::bm_normal);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(0.5);
  // White at half alpha over black gives 255 * 0.5, about 128 in each channel.
  rt::draw_rectangle(620, 200, 629, 209, false);
  rt::draw_set_alpha(1);
  rt::draw_circle(700, 220, 10, false);
  rt::draw_circle(760, 220, 10, true);
  rt::draw_line(10, 300, 49, 300);
  rt::draw_rectangle(10, 320, 29, 339, true);
  rt::draw_set_color(rt::make_color_rgb(0, 0, 255));
  rt::draw_ellipse(100, 300, 160, 330, false);
  rt::draw_roundrect(200, 300, 260, 340, 8, false);
  rt::draw_triangle(300, 300, 340, 300, 300, 340, false);
  // The first two colours belong to the top corners and the last two to the bottom ones, so only
  // the green channel changes, growing downwards.
  rt::draw_rectangle_color(400, 300, 499, 349, rt::c_red, rt::c_red, rt::c_yellow, rt::c_yellow, false);
  rt::draw_sprite_part_ext(half, 0, 2, 0, 4, 8, 600, 300, 1, 1, rt::c_white, 1);  // white 2, red 2
  rt::draw_sprite_stretched(half, 0, 640, 300, 16, 4);                             // origin ignored
  // Shown in the picture for the eye (not checked pixel by pixel): outlines and thick lines.
  rt::draw_set_color(rt::c_white);
  rt::draw_ellipse(100, 400, 160, 430, true);
  rt::draw_roundrect(200, 400, 260, 440, 8, true);
  rt::draw_triangle(300, 400, 340, 400, 300, 440, true);
  rt::draw_line_width(400, 400, 480, 440, 5);
  rt::draw_circle_color(540, 420, 20, rt::c_white, rt::make_color_rgb(0, 0, 255), false);
  rt::draw_set_font(rt::font_id("font_test"));
  rt::draw_text_transformed(620, 440, "Kel. Kelmar", 1.5, 1.5, 30);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_text_ext(860, 380, "Entrega la cuota de gemas#¡Buena suerte!", -1, 160);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_end_frame();
  if (!grab(out + "/gl_frame1.png")) {
    std::printf("FAIL no picture of the frame\n");
    return 1;
  }
  expect("rect corner", 10, 10, kRed);
  expect("rect far corner (inclusive)", 19, 19, kRed);
  expect("right of the rect", 20, 20, kBlack);
  expect("above the rect", 9, 9, kBlack);
  // The origin (4, 4) puts the sprite's top-left at 100 - 4 = 96, and its 8 pixels end at 103; 95
  // and 104 must therefore be black.
  expect("sprite frame 1 top-left at the origin offset", 96, 96, kBlue);
  expect("sprite frame 1 bottom-right", 103, 103, kBlue);
  expect("outside the sprite", 95, 95, kBlack);
  expect("outside the sprite", 104, 104, kBlack);
  expect("frame -2 wraps to frame 0", 118, 98, kGreen);
  expect("flipped sprite, left part from the right half", 193, 103, kRed);
  expect("flipped sprite, right part from the left half", 198, 103, kWhite);
  // A turn of 90 degrees is counter-clockwise: the sprite's columns run upwards from y = 99, so
  // the white left half lies below the red right half.
  expect("turned sprite, lower part from the left half", 303, 98, kWhite);
  expect("turned sprite, upper part from the right half", 303, 93, kRed);
  expect("scaled sprite with blend colour", 341, 101, kGreen);
  // The blend colour multiplies channel by channel: white times green stays green, red times green
  // leaves nothing.
  expect("scaled sprite's right half, red times green", 354, 110, kBlack);
  expect("scaled sprite's left half reaches its scaled bottom", 347, 115, kGreen);
  expect("below the scaled sprite", 347, 116, kBlack);
  expect("surface top-left", 500, 200, kYellow);
  expect("surface inside", 515, 215, kYellow);
  expect("surface transparent part", 516, 216, kBlack);
  expect("additive blending", 605, 205, {200, 0, 0}, 6);
  expect("half alpha", 625, 205, {128, 128, 128}, 6);
  expect("circle centre", 700, 220, kWhite);
  expect("circle inside the rim", 708, 220, kWhite);
  expect("outside the circle", 712, 220, kBlack);
  expect("outlined circle's hollow", 760, 220, kBlack);
  // The rim crosses x = 760 + 10 = 770. A small box is searched instead of one pixel, since the
  // exact column of a thin outline may vary.
  if (lit_in(768, 218, 772, 222) == 0) {
    std::printf("FAIL outlined circle has no rim\n");
    ++g_failures;
  }
  // Checked one pixel inside the ends at 10 and 49, so the test does not settle whether the end
  // pixels themselves are lit.
  expect("line start", 11, 300, kWhite);
  expect("line end", 48, 300, kWhite);
  expect("below the line", 30, 301, kBlack);
  expect("above the line", 30, 299, kBlack);
  expect("outline rect edge", 29, 339, kWhite);
  expect("outline rect hollow", 20, 330, kBlack);
  expect("ellipse centre", 130, 315, kBlue);
  expect("roundrect centre", 230, 320, kBlue);
  expect("roundrect cut corner", 200, 300, kBlack);
  // The slanted side runs where x + y = 640: (305, 305) sums to 610 and is inside, (335, 335) to
  // 670 and is outside.
  expect("triangle inside", 305, 305, kBlue);
  expect("triangle outside", 335, 335, kBlack);
  expect("gradient top", 450, 300, kRed, 12);
  expect("gradient bottom", 450, 349, kYellow, 12);
  // Columns 2 to 5 of the sprite land on x = 600 to 603: two white, two red, then black from 604.
  expect("sprite part: the left half's last columns", 601, 304, kWhite);
  expect("sprite part: the right half's first columns", 602, 304, kRed);
  expect("sprite part: no more than its width", 604, 304, kBlack);
  // Stretched to 16 x 4 from (640, 300), each half is 8 wide: white to 647, red from 648, and the
  // last row is 303.
  expect("stretched sprite: white half", 647, 303, kWhite);
  expect("stretched sprite: red half", 648, 303, kRed);
  expect("stretched sprite: its height", 648, 304, kBlack);
  // The exact glyph shapes are left open; the box only has to hold enough bright pixels to show
  // that text was drawn.
  int text_px = lit_in(400, 100, 760, 160);
  if (text_px < 200) {
    std::printf("FAIL text: only %d lit pixels\n", text_px);
    ++g_failures;
  }
  // Frame 2: the copy of frame 1 drawn back, then a mark; the copy must match frame 1.
  rt::draw_begin_frame();
  // Taken before anything is drawn in this frame; the clear below then makes sure that what the
  // checks find came from the copy.
  int copy = rt::surface_copy_last_frame();
  rt::draw_begin_gui();
  rt::draw_clear(rt::c_black);
  rt::draw_surface(copy, 0, 0);
  rt::draw_end_frame();
  // From here the checks read frame 2, at points already checked in frame 1.
  if (!grab(out + "/gl_frame2.png")) return 1;
  expect("copy of the last frame: rect", 10, 10, kRed);
  expect("copy of the last frame: sprite", 96, 96, kBlue);
  expect("copy of the last frame: surface", 500, 200, kYellow);
  expect("copy of the last frame: black", 20, 20, kBlack);
  if (rt::surface_get_width(copy) != 960 || rt::surface_get_height(copy) != 540) {
    std::printf("FAIL copy size %d x %d\n", rt::surface_get_width(copy), rt::surface_get_height(copy));
    ++g_failures;
  }
  // With no failures the chosen format has no conversion, and printf ignores the extra argument.
  std::printf(g_failures ? "%d checks failed\n" : "all checks passed\n", g_failures);
  rt::surface_free(surf);
  rt::surface_free(copy);
  std::error_code ec;
  std::filesystem::remove_all(assets, ec);
  return g_failures ? 1 : 0;
}
