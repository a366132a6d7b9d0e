// Drawing: what vertices the API makes (through a recording renderer), batching, the draw log,
// text metrics and layout, surfaces, colours.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/test_draw_fixture.h"

using gfx_test::GfxTest;

namespace {

// Compares position only, within a thousandth of a pixel because turned corners go through sine
// and cosine. Texture coordinates and colour need their own checks.
void expect_vertex(const rt::Vertex& v, float x, float y) {
  EXPECT_NEAR(v.x, x, 1e-3) << "x";
  EXPECT_NEAR(v.y, y, 1e-3) << "y";
}

}  // namespace

TEST_F(GfxTest, SpritesUseOriginScaleFlipAndTurn) {
  int two = rt::sprite_id("spr_two"), half = rt::sprite_id("spr_half");
  gui_frame();
  // Corners are taken relative to the origin and then scaled: the left edge gives 100 + (0 - 4) *
  // -2 = 108, the right edge 100 + (8 - 4) * -2 = 92.
  rt::draw_sprite_ext(two, 0, 100, 50, -2, 1, 0, rt::c_white, 1);  // origin (4, 4), flipped, wide
  end();
  ASSERT_EQ(rec->batches.size(), 1u);
  float x0, y0, x1, y1;
  rec->bounds(x0, y0, x1, y1);
  EXPECT_FLOAT_EQ(x0, 92);
  EXPECT_FLOAT_EQ(x1, 108);
  EXPECT_FLOAT_EQ(y0, 46);
  EXPECT_FLOAT_EQ(y1, 54);
  // The picture's left edge (u0) lands on the right: the flip.
  const auto& v = rec->batches[0].v;
  expect_vertex(v[0], 108, 46);
  // u still grows from v[0] to v[1] although x shrinks, so the flip lives in the positions and not
  // in the texture coordinates.
  EXPECT_LT(v[0].u, v[1].u);

  gui_frame();
  rt::draw_sprite_ext(half, 0, 300, 100, 1, 1, 90, rt::make_color_rgb(10, 20, 30), 0.5);
  end();
  ASSERT_EQ(rec->batches.size(), 1u);
  const auto& t = rec->batches[0].v;
  // 90 degrees counter-clockwise: the top edge now points up the screen.
  expect_vertex(t[0], 300, 100);
  // Vertices run top-left, top-right, bottom-right. With the origin at (0, 0) and y growing
  // downwards, the corner (8, 0) turns to (0, -8), hence (300, 92), and (8, 8) turns to (8, -8),
  // hence (308, 92).
  expect_vertex(t[1], 300, 92);
  expect_vertex(t[2], 308, 92);
  // Red sits in the lowest byte and alpha in the highest. Alpha 0.5 * 255 = 127.5 rounds up to
  // 128.
  EXPECT_EQ(t[0].rgba, 10u | 20u << 8 | 30u << 16 | 128u << 24);
}

TEST_F(GfxTest, FrameIndexWrapsAndUnknownSpritesDrawNothing) {
  int two = rt::sprite_id("spr_two");
  gui_frame();
  rt::draw_sprite(two, 2.7, 0, 0);   // floor 2, wraps to 0
  rt::draw_sprite(two, 0, 0, 0);
  rt::draw_sprite(two, -1, 0, 0);    // wraps to 1
  rt::draw_sprite(two, 1.2, 0, 0);
  rt::draw_sprite(-1, 0, 0, 0);
  end();
  ASSERT_EQ(rec->batches.size(), 1u);
  const auto& v = rec->batches[0].v;
  ASSERT_EQ(v.size(), 24u);
  // A sprite is two triangles, six vertices, so 0, 6, 12 and 18 are the same corner of the four
  // draws. Equal u means the same frame: 2.7 matches 0, and -1 matches 1.2.
  EXPECT_EQ(v[0].u, v[6].u);
  EXPECT_EQ(v[12].u, v[18].u);
  EXPECT_NE(v[0].u, v[12].u);
  EXPECT_EQ(rt::draw_log().size(), 4u);  // the -1 sprite is not even recorded
}

TEST_F(GfxTest, RectanglesIncludeTheirFarCorner) {
  gui_frame();
  rt::draw_rectangle(19, 19, 10, 10, false);  // corners in any order
  end();
  float x0, y0, x1, y1;
  rec->bounds(x0, y0, x1, y1);
  EXPECT_FLOAT_EQ(x0, 10);
  EXPECT_FLOAT_EQ(y0, 10);
  EXPECT_FLOAT_EQ(x1, 20);  // 10 pixels: 10..19
  EXPECT_FLOAT_EQ(y1, 20);
  gui_frame();
  rt::draw_rectangle(10, 10, 19, 19, true);
  end();
  rec->bounds(x0, y0, x1, y1);
  // The outline reaches the same far edge as the filled form, since its bars lie inside the
  // rectangle.
  EXPECT_FLOAT_EQ(x1, 20);
  EXPECT_EQ(rec->batches[0].v.size(), 24u);  // four one-pixel bars
}

TEST_F(GfxTest, BatchesBreakOnlyOnBlendOrTarget) {
  int two = rt::sprite_id("spr_two"), half = rt::sprite_id("spr_half");
  // Different sprites, a shape and text share the texture pages: one renderer call.
  gui_frame();
  rt::draw_sprite(two, 0, 10, 10);
  rt::draw_rectangle(0, 0, 5, 5, false);
  rt::draw_sprite(half, 0, 20, 10);
  rt::draw_text(30, 30, "Hola");
  rt::draw_circle(50, 50, 10, false);
  end();
  ASSERT_EQ(rec->batches.size(), 1u);

  gui_frame();
  rt::draw_sprite(two, 0, 10, 10);
  // The recorder stamps a batch with the blend and target in force when triangles() is called, so
  // waiting vertices must be flushed before either changes. Flushed late, the first sprite would
  // be recorded as additive.
  rt::gpu_set_blendmode(rt::bm_add);
  rt::draw_sprite(two, 0, 10, 10);
  rt::gpu_set_blendmode(rt::bm_normal);
  int s = rt::surface_create(16, 16);
  rt::surface_set_target(s);
  rt::draw_sprite(two, 0, 10, 10);
  rt::surface_reset_target();
  rt::draw_sprite(two, 0, 10, 10);
  end();
  ASSERT_EQ(rec->batches.size(), 4u);
  EXPECT_EQ(rec->batches[0].blend, rt::bm_normal);
  EXPECT_EQ(rec->batches[1].blend, rt::bm_add);
  EXPECT_NE(rec->batches[2].target, 0);
  EXPECT_EQ(rec->batches[3].target, 0);
  rt::surface_free(s);
}

TEST_F(GfxTest, DrawLogKeepsOneFrameAndItsLayer) {
  int two = rt::sprite_id("spr_two");
  // The world projection takes its corner from the view, so the view must be moved before
  // draw_begin_world.
  rt::view().x = 100;
  rt::draw_begin_frame();
  rt::draw_begin_world();
  EXPECT_EQ(rec->projections.back(), (std::vector<float>{100, 0, 960, 540}));
  rt::draw_sprite_ext(two, 1, 5, 6, 2, 3, 45, rt::c_red, 0.25);
  rt::draw_begin_gui();
  EXPECT_EQ(rec->projections.back(), (std::vector<float>{0, 0, 960, 540}));
  rt::draw_text_color(7, 8, "Pausa", rt::c_yellow, 0.5);
  rt::draw_end_frame();
  // The view is shared runtime state. It is put back before the ASSERT below, which leaves the
  // test at once when it fails.
  rt::view().x = 0;
  const auto& log = rt::draw_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, rt::DrawRecord::Sprite);
  EXPECT_FALSE(log[0].gui);
  EXPECT_EQ(log[0].asset, two);
  EXPECT_EQ(log[0].frame, 1);
  EXPECT_EQ(log[0].xscale, 2);
  EXPECT_EQ(log[0].yscale, 3);
  EXPECT_EQ(log[0].angle, 45);
  EXPECT_EQ(log[0].color, rt::c_red);
  EXPECT_EQ(log[0].alpha, 0.25);
  EXPECT_EQ(log[1].kind, rt::DrawRecord::Text);
  EXPECT_TRUE(log[1].gui);
  EXPECT_EQ(log[1].text, "Pausa");
  EXPECT_EQ(log[1].color, rt::c_yellow);
  // For text the asset is the font current at the call, here the one chosen in SetUp.
  EXPECT_EQ(log[1].asset, rt::font_id("font_test"));
  rt::draw_begin_frame();
  EXPECT_TRUE(rt::draw_log().empty());
  rt::draw_end_frame();
}

TEST_F(GfxTest, TiledLayerCoversTheWholeWidth) {
  int half = rt::sprite_id("spr_half");
  gui_frame();
  // Tiles 8 wide starting from x = 3 must reach back to -5 to cover the left edge, and 121 of them
  // then end at 963. The vertex limit below allows 122 tiles, so it catches needless drawing far
  // outside the screen.
  rt::draw_sprite_tiled_horizontal(half, 0, 3, 0, 1, 1, rt::c_white, 1);
  end();
  float x0, y0, x1, y1;
  rec->bounds(x0, y0, x1, y1);
  EXPECT_LE(x0, 0);
  EXPECT_GE(x1, 960);
  EXPECT_LE(rec->batches[0].v.size(), 6u * 122);
  // Copies stand at whole tile widths from the given x.
  EXPECT_FLOAT_EQ(std::fmod(rec->batches[0].v[0].x - 3 + 800, 8.0f), 0);
}

TEST_F(GfxTest, TextLinesBreakAtHashAndNewline) {
  rt::draw_set_font(rt::font_id("font_test"));
  const double h = rt::string_height("A");
  ASSERT_GT(h, 15);  // a 20 px font's line
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"A", 1}, {"A#B", 2}, {"A\nB", 2}, {"A##B", 3}, {"A\\#B", 1}, {"", 1}};
  // Each separator starts a line even when nothing stands between two of them, so "A##B" has
  // three. A backslash keeps # as a character, and empty text still has the height of one line.
  for (const Case& c : cases) EXPECT_EQ(rt::string_height(c.text), h * c.lines) << c.text;
  // The width of several lines is that of the widest one, not their sum.
  EXPECT_EQ(rt::string_width("ab#abcd"), rt::string_width("abcd"));
  EXPECT_GT(rt::string_width("a\\#b"), rt::string_width("ab"));  // the literal # has a width
  EXPECT_EQ(rt::string_width(""), 0);
  // A separation of 30 replaces the font's own line height, giving 2 * 30; a width of -1 turns
  // wrapping off.
  EXPECT_EQ(rt::string_height_ext("A#B", 30, -1), 60);
  // A bigger font measures bigger.
  const double w20 = rt::string_width("Contract");
  rt::draw_set_font(rt::font_id("font_big"));
  // Both fonts use the same file at sizes 20 and 40, so widths double but for a little rounding.
  EXPECT_NEAR(rt::string_width("Contract"), 2 * w20, 2);
}

TEST_F(GfxTest, TextWrapsAtBlanksAndKeepsLongWordsWhole) {
  const double two_words = rt::string_width("aaa bbb");
  // The limit is exactly the width of "aaa bbb", so a line that just fits must stay whole and only
  // "ccc" moves down.
  EXPECT_EQ(rt::string_height_ext("aaa bbb ccc", -1, two_words), 2 * rt::string_height("a"));
  // The blank at the break counts for nothing, or the first line would measure wider than
  // two_words.
  EXPECT_EQ(rt::string_width_ext("aaa bbb ccc", -1, two_words), two_words);
  EXPECT_EQ(rt::string_height_ext("aaa bbb ccc", -1, -1), rt::string_height("a"));
  // A word wider than the width stands alone on its line.
  const double narrow = rt::string_width("aa");
  EXPECT_EQ(rt::string_height_ext("aa bbbbbbbb cc", -1, narrow), 3 * rt::string_height("a"));
  // The measured width may exceed the limit asked for, because a long word is never split.
  EXPECT_EQ(rt::string_width_ext("aa bbbbbbbb cc", -1, narrow), rt::string_width("bbbbbbbb"));
}

TEST_F(GfxTest, SpanishLettersHaveTheirOwnGlyphs) {
  const double q = rt::string_width("?");
  gui_frame();
  rt::draw_text(0, 0, "?");
  end();
  // A glyph's place on the texture page serves as its identity. It is copied out here because the
  // next gui_frame clears the batches.
  const float q_u = rec->batches[0].v[0].u, q_v = rec->batches[0].v[0].v;
  // Each of these letters takes two bytes in UTF-8. Reading bytes as characters would draw two
  // glyphs, twelve vertices instead of six.
  for (const char* s : {"á", "é", "í", "ó", "ú", "ü", "ñ", "¿", "¡", "Á", "É", "Í", "Ó", "Ú", "Ü", "Ñ"}) {
    gui_frame();
    rt::draw_text(0, 0, s);
    end();
    ASSERT_EQ(rec->batches.size(), 1u) << s;
    EXPECT_EQ(rec->batches[0].v.size(), 6u) << s;  // one glyph, not the "?" of a missing one
    EXPECT_TRUE(rec->batches[0].v[0].u != q_u || rec->batches[0].v[0].v != q_v) << s;
    EXPECT_GT(rt::string_width(s), 0) << s;
  }
  // What the font has not: drawn as "?", and broken UTF-8 too.
  EXPECT_EQ(rt::string_width("漢"), q);
  EXPECT_EQ(rt::string_width("\xff"), q);
  // A lead byte with its second byte missing: the decoder must stop at the end of the string and
  // still give one "?".
  EXPECT_EQ(rt::string_width("\xc3"), q);
}

TEST_F(GfxTest, AlignmentMovesTextByItsMeasure) {
  const std::string text = "Kelmar";
  const double w = rt::string_width(text), h = rt::string_height(text);
  auto bounds_of = [&](rt::HAlign ha, rt::VAlign va) {
    rt::draw_set_halign(ha);
    rt::draw_set_valign(va);
    gui_frame();
    rt::draw_text(500, 300, text);
    end();
    std::vector<float> b(4);
    rec->bounds(b[0], b[1], b[2], b[3]);
    return b;
  };
  // Later cases are compared with this one rather than with (500, 300), because a glyph's box need
  // not start exactly at the drawing point.
  auto base = bounds_of(rt::fa_left, rt::fa_top);
  struct Case {
    rt::HAlign ha;
    rt::VAlign va;
    double dx, dy;
  } cases[] = {{rt::fa_center, rt::fa_top, -w / 2, 0}, {rt::fa_right, rt::fa_top, -w, 0},
               {rt::fa_left, rt::fa_middle, 0, -h / 2}, {rt::fa_left, rt::fa_bottom, 0, -h},
               {rt::fa_center, rt::fa_middle, -w / 2, -h / 2}};
  for (const Case& c : cases) {
    auto b = bounds_of(c.ha, c.va);
    EXPECT_NEAR(b[0] - base[0], c.dx, 1) << c.ha << " " << c.va;
    // Checking the right edge as well as the left shows that the text moved without changing
    // width.
    EXPECT_NEAR(b[2] - base[2], c.dx, 1) << c.ha << " " << c.va;
    EXPECT_NEAR(b[1] - base[1], c.dy, 1) << c.ha << " " << c.va;
  }
  // Each line is aligned on its own: a narrow line centred under a wide one.
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  gui_frame();
  rt::draw_text(500, 300, "I#WWWWWWWW");
  end();
  const auto& v = rec->batches[0].v;
  EXPECT_NEAR((v[0].x + v[1].x) / 2, 500, 2);  // the I
}

TEST_F(GfxTest, SurfacesNestAndCopyTheFrame) {
  int a = rt::surface_create(32, 16), b = rt::surface_create(8, 8);
  ASSERT_TRUE(rt::surface_exists(a));
  EXPECT_EQ(rt::surface_get_width(a), 32);
  EXPECT_EQ(rt::surface_get_height(a), 16);
  // A surface with no area is refused with -1, which is not a usable handle.
  EXPECT_EQ(rt::surface_create(0, 5), -1);
  gui_frame();
  rt::surface_set_target(a);
  const int ta = rec->target;
  EXPECT_EQ(rec->projections.back(), (std::vector<float>{0, 0, 32, 16}));
  rt::surface_set_target(b);
  EXPECT_NE(rec->target, ta);
  // Targets form a stack: each reset goes back one level, from b to a and then to the screen,
  // whose GUI projection must return too.
  rt::surface_reset_target();
  EXPECT_EQ(rec->target, ta);
  rt::surface_reset_target();
  EXPECT_EQ(rec->target, 0);
  EXPECT_EQ(rec->projections.back(), (std::vector<float>{0, 0, 960, 540}));
  end();
  rt::surface_free(b);
  EXPECT_FALSE(rt::surface_exists(b));
  EXPECT_EQ(rt::surface_get_width(b), 0);
  // Without a picture of the last frame the copy is a surface of the frame's size.
  int copy = rt::surface_copy_last_frame();
  ASSERT_TRUE(rt::surface_exists(copy));
  // The recorder's copy_last_frame returns 0 and leaves both sizes untouched, so 960 x 540 has to
  // come from the runtime.
  EXPECT_EQ(rt::surface_get_width(copy), 960);
  EXPECT_EQ(rt::surface_get_height(copy), 540);
  // A new renderer loses every surface.
  rt::set_backend(rt::make_headless_backend());
  // The backend that owned the recorder has been replaced, so rec must not be used from here on.
  EXPECT_FALSE(rt::surface_exists(a));
}

TEST_F(GfxTest, PicturesGoToPagesWithAOnePixelBorder) {
  int two = rt::sprite_id("spr_two");
  gui_frame();
  rt::draw_sprite(two, 0, 0, 0);
  end();
  // Both frames of the sprite were placed, each 8 x 8 with its border.
  int frames = 0;
  // An 8 x 8 frame with one pixel on every side is 10 x 10. Drawing frame 0 alone must place both
  // frames; glyphs may add updates of their own, hence at least two.
  for (const auto& u : rec->updates)
    if (u[3] == 10 && u[4] == 10) ++frames;
  EXPECT_GE(frames, 2);
  // A bookkeeping renderer gets no pictures at all.
  rt::Backend bk;
  auto r = std::make_unique<gfx_test::RecordingRenderer>();
  r->pixels = false;
  // Ownership moves to the backend below, so a plain pointer is kept for reading the results.
  gfx_test::RecordingRenderer* quiet = r.get();
  bk.renderer = std::move(r);
  rt::set_backend(std::move(bk));
  // The frame is opened by hand because gui_frame clears batches through rec, which belonged to
  // the replaced backend.
  rt::draw_begin_frame();
  rt::draw_begin_gui();
  rt::draw_sprite(two, 0, 0, 0);
  rt::draw_text(0, 0, "Hola");
  rt::draw_end_frame();
  EXPECT_TRUE(quiet->updates.empty());
  // Vertices are still made and batched without pictures, so the sprite and the text share one
  // call here too.
  EXPECT_EQ(quiet->batches.size(), 1u);
}

TEST(Colours, MergeAndHsv) {
  // Halfway between 0 and 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(rt::merge_color(rt::c_black, rt::c_white, 0.5), rt::make_color_rgb(128, 128, 128));
  EXPECT_EQ(rt::merge_color(rt::c_red, rt::c_yellow, 0), rt::c_red);
  EXPECT_EQ(rt::merge_color(rt::c_red, rt::c_yellow, 2), rt::c_yellow);  // clamped
  struct Case {
    int h, s, v, rgb;
  } cases[] = {{0, 255, 255, rt::make_color_rgb(255, 0, 0)},   {85, 255, 255, rt::make_color_rgb(0, 255, 0)},
               {170, 255, 255, rt::make_color_rgb(0, 0, 255)}, {0, 0, 128, rt::make_color_rgb(128, 128, 128)},
               {42, 255, 255, rt::make_color_rgb(255, 252, 0)}, {0, 255, 0, rt::c_black}};
  // Hue goes round in 255 steps, so 85 and 170 are the thirds, green and blue. Hue 42 is 42 * 6 /
  // 255 = 0.988 of the way from red to yellow, giving green 252. Zero saturation leaves grey, and
  // zero value leaves black.
  for (const Case& c : cases) EXPECT_EQ(rt::make_color_hsv(c.h, c.s, c.v), c.rgb) << c.h << " " << c.s << " " << c.v;
}
