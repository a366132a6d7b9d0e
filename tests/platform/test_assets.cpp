// Assets: manifests, collision masks, sounds and fonts, from the tiny test folder.
#include <gtest/gtest.h>

#include "platform/test_draw_fixture.h"

using gfx_test::GfxTest;

TEST_F(GfxTest, ManifestGivesSpritesByNameAndNumber) {
  int two = rt::sprite_id("spr_two");
  ASSERT_GE(two, 0);
  EXPECT_EQ(rt::sprite_get_name(two), "spr_two");
  EXPECT_EQ(rt::sprite_get_number(two), 2);
  EXPECT_EQ(rt::sprite_get_width(two), 8);
  EXPECT_EQ(rt::sprite_get_height(two), 8);
  EXPECT_EQ(rt::sprite_get_xoffset(two), 4);
  EXPECT_EQ(rt::sprite_get_yoffset(two), 4);
  EXPECT_EQ(rt::sprite_number(7), rt::sprite_id("sprite_7"));
  EXPECT_GE(rt::sprite_number(7), 0);
  // Unknown names, unknown numbers and a line with too few fields give -1, and nothing breaks.
  EXPECT_EQ(rt::sprite_id("spr_nothing"), -1);
  EXPECT_EQ(rt::sprite_number(99), -1);
  EXPECT_EQ(rt::sprite_id("spr_broken"), -1);
  EXPECT_EQ(rt::sprite_get_width(-1), 0);
  EXPECT_EQ(rt::sprite_get_name(-1), "");
}

TEST_F(GfxTest, MasksAreSolidFromAlpha128AndBoxTheSolidPixels) {
  int m = rt::sprite_id("spr_mask");
  struct Case {
    int frame, x, y;
    bool solid;
  } cases[] = {
      {0, 2, 1, true},   {0, 5, 3, true},  {0, 6, 3, false}, {0, 2, 4, false},
      {0, 0, 0, true},   // alpha 128
      {0, 8, 5, false},  // alpha 127
      {1, 3, 2, false},  // the empty frame
      {2, 3, 2, true},   // frame 2 wraps to frame 0
      {-1, 3, 2, false}, // frame -1 wraps to frame 1
      {0, -1, 0, false}, {0, 10, 0, false}, {0, 0, 6, false},  // outside the frame
  };
  for (const Case& c : cases)
    EXPECT_EQ(rt::sprite_mask_at(m, c.frame, c.x, c.y), c.solid) << c.frame << " " << c.x << "," << c.y;
  int l, t, r, b;
  rt::sprite_mask_bbox(m, 0, l, t, r, b);
  EXPECT_EQ(l, 0);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(r, 5);
  EXPECT_EQ(b, 3);
  // An empty frame's box is empty (right before left).
  rt::sprite_mask_bbox(m, 1, l, t, r, b);
  EXPECT_LT(r, l);
  EXPECT_LT(b, t);
  // A sprite whose picture is missing keeps its sizes and has no solid pixel.
  int missing = rt::sprite_id("spr_missing");
  ASSERT_GE(missing, 0);
  EXPECT_EQ(rt::sprite_get_width(missing), 8);
  EXPECT_FALSE(rt::sprite_mask_at(missing, 0, 3, 3));
  rt::sprite_mask_bbox(missing, 0, l, t, r, b);
  EXPECT_LT(r, l);
}

TEST_F(GfxTest, SoundsByNameAndNumberDecodeOnFirstUse) {
  int beep = rt::sound_id("snd_beep");
  ASSERT_GE(beep, 0);
  EXPECT_EQ(rt::sound_number(6), beep);
  EXPECT_EQ(rt::sound_get_number(beep), 6);
  EXPECT_EQ(rt::sound_get_name(beep), "snd_beep");
  const rt::Pcm* p = rt::sound_pcm(beep);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->channels, 1);
  EXPECT_EQ(p->rate, 22050);
  EXPECT_EQ(p->frames, 2205);
  EXPECT_NEAR(rt::sound_length_seconds(beep), 0.1, 1e-9);

  int wide = rt::sound_id("snd_wide");
  EXPECT_EQ(rt::sound_get_number(wide), -1);
  const rt::Pcm* w = rt::sound_pcm(wide);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->channels, 2);
  EXPECT_EQ(w->frames, 44100);
  EXPECT_EQ(w->samples.size(), 88200u);
  EXPECT_NEAR(rt::sound_length_seconds(wide), 1.0, 1e-9);

  // A broken file, an unknown number and -1: no sound, no crash.
  EXPECT_EQ(rt::sound_pcm(rt::sound_number(7)), nullptr);
  EXPECT_EQ(rt::sound_length_seconds(rt::sound_number(7)), 0);
  EXPECT_EQ(rt::sound_number(12345), -1);
  EXPECT_EQ(rt::sound_pcm(-1), nullptr);
}

TEST_F(GfxTest, FontsByName) {
  int f = rt::font_id("font_big");
  ASSERT_GE(f, 0);
  EXPECT_EQ(rt::font_get_name(f), "font_big");
  EXPECT_EQ(rt::font_get_size(f), 40);
  EXPECT_EQ(rt::font_id("font_nothing"), -1);
  EXPECT_EQ(rt::font_get_size(-1), 0);
}
