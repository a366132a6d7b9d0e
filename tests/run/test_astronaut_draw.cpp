// The hero's layered figure and its tables, the low-air sign, the exhaust puffs and the shadow.
#include <functional>
#include <vector>

#include "run/astro_draw.h"
#include "platform/harness.h"
#include "run/flight_fixture.h"

namespace game {
namespace {

// Draws whatever the test asks for in the world layer of the next frame.
struct figure_probe : rt::Object<figure_probe> {
  // Set by the test before a frame runs; an empty function is skipped, so a probe without a
  // painter draws nothing.
  std::function<void()> paint;
  void on_draw() override {
    if (paint) paint();
  }
};
RT_REGISTER_OBJECT(figure_probe);

// The one field astro_suit_ini fills, so the table can be tested without a room or profile. It
// starts at zero, so a row left unfilled reads 0.
struct SuitTable {
  double astro_suit_sprite[15][3] = {};
};
// Starts at -1, a value no helmet of the test yields, so an index that sets no colour layers shows
// up as -1.
struct HelmetTable {
  double helmet_layer_color_change_1 = -1, helmet_layer_color_change_2 = -1;
};

// The sprites drawn at x (the probe's figure; the capsule and the run's astronaut stand elsewhere).
std::vector<rt::DrawRecord> sprites_drawn(double x) {
  std::vector<rt::DrawRecord> out;
  // The exact comparison of doubles works because the tests pass whole numbers that reach the log
  // unchanged. A test must therefore paint at an x where nothing else is drawn.
  for (const auto& r : rt::draw_log())
    if (r.kind == rt::DrawRecord::Sprite && r.x == x) out.push_back(r);
  return out;
}

TEST(HeroTables, SuitLayersByGender) {
  // Each suit takes four sprites, two per gender: suit s has layers 4s+11 and 4s+12 for gender 0,
  // 4s+13 and 4s+14 for gender 1. Suit 14 gives 67, 68 and 69, 70.
  const struct {
    double gender;
    int suit, layer1, layer2;
  } cases[] = {{0, 1, 15, 16}, {0, 2, 19, 20}, {0, 14, 67, 68},
               {1, 1, 17, 18}, {1, 2, 21, 22}, {1, 14, 69, 70}};
  for (const auto& c : cases) {
    SuitTable t;
    astro_suit_ini(t, c.gender);
    EXPECT_EQ(t.astro_suit_sprite[c.suit][1], c.layer1) << c.gender << " " << c.suit;
    EXPECT_EQ(t.astro_suit_sprite[c.suit][2], c.layer2) << c.gender << " " << c.suit;
  }
  // A gender other than 0 and 1 leaves the table as it was.
  SuitTable none;
  astro_suit_ini(none, 2);
  EXPECT_EQ(none.astro_suit_sprite[1][1], 0);
}

TEST(HeroTables, HelmetColourLayers) {
  // Helmets 3 and 18 are the exceptions to the pair 1, 2. The indexes 0 and 21 lie just outside
  // the range 1 to 20 and must change nothing.
  const struct {
    int helmet, first, second;
  } cases[] = {{1, 1, 2}, {2, 1, 2}, {3, 1, 3},  {4, 1, 2},   {17, 1, 2},
               {18, 2, 3}, {19, 1, 2}, {20, 1, 2}, {0, -1, -1}, {21, -1, -1}};
  for (const auto& c : cases) {
    HelmetTable t;
    astro_helmet_ini(t, c.helmet);
    EXPECT_EQ(t.helmet_layer_color_change_1, c.first) << c.helmet;
    EXPECT_EQ(t.helmet_layer_color_change_2, c.second) << c.helmet;
  }
}

class Figure : public FlightTest {
 protected:
  // Runs exactly one frame with fn as the painter and returns the sprites logged at x, in drawing
  // order. The rest of the room moves on by that frame too. The probe goes afterwards, so the next
  // call draws only its own figure.
  std::vector<rt::DrawRecord> paint(double x, std::function<void()> fn) {
    auto* p = rt::instance_create<figure_probe>(0, 0);
    p->paint = std::move(fn);
    step();
    auto out = sprites_drawn(x);
    rt::instance_destroy(p);
    return out;
  }
  static std::vector<rt::DrawRecord> of(const std::vector<rt::DrawRecord>& all, int sprite) {
    std::vector<rt::DrawRecord> out;
    for (const auto& r : all)
      if (r.asset == sprite) out.push_back(r);
    return out;
  }
};

TEST_F(Figure, LayersInOrderWithTheProfilesColours) {
  prof().gender = 1;
  // The suit table depends on the gender, so it is filled again after the gender changes;
  // draw_astro would otherwise pick layers from the old rows.
  astro_suit_ini(prof(), 1);
  prof().astro_suit_color1 = rt::make_color_rgb(10, 20, 30);
  prof().astro_suit_color2 = rt::make_color_rgb(40, 50, 60);
  prof().astro_helmet_color1 = rt::c_white;
  prof().astro_helmet_color2 = rt::make_color_rgb(1, 2, 3);
  prof().astro_helmet_color3 = rt::make_color_rgb(4, 5, 6);
  const auto drawn = paint(300, [] {
    draw_astro(300, 400, 2, -1, 1, 14, 18, astro_sprite_get(0), astro_sprite_get(1), 0, 1, 1);
  });
  // Back to front. Suit 14 of gender 1 gives sprites 69 and 70, and the three helmet layers come
  // last, each with its own colour.
  const std::vector<int> order = {rt::sprite_id("spr_astro_jetpack"), rt::sprite_number(11),
                                  rt::sprite_number(69),              rt::sprite_number(70),
                                  rt::sprite_number(13),              rt::sprite_id("spr_helmet_lay_1"),
                                  rt::sprite_id("spr_helmet_lay_2"),  rt::sprite_id("spr_helmet_lay_3")};
  ASSERT_EQ(drawn.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(drawn[i].asset, order[i]) << i;
    EXPECT_EQ(drawn[i].xscale, -1);
    EXPECT_EQ(drawn[i].x, 300);
  }
  EXPECT_EQ(drawn[2].color, rt::make_color_rgb(10, 20, 30));
  EXPECT_EQ(drawn[3].color, rt::make_color_rgb(40, 50, 60));
  EXPECT_EQ(drawn[1].frame, 2);
  // The helmet number is itself the frame of the helmet layers.
  EXPECT_EQ(drawn[5].frame, 18);
  EXPECT_EQ(drawn[5].color, rt::c_white);
  EXPECT_EQ(drawn[6].color, rt::make_color_rgb(1, 2, 3));
  EXPECT_EQ(drawn[7].color, rt::make_color_rgb(4, 5, 6));
  // Without the jetpack and the helmet (the spotlight's figure).
  const auto bare = paint(123, [] {
    draw_astro(123, 77, 0, 1, 1, 1, 1, astro_sprite_get(0), astro_sprite_get(1), 0, 0, 0);
  });
  // The eight sprites above less the jetpack and the three helmet layers.
  EXPECT_EQ(bare.size(), 4u);
}

TEST_F(Figure, LowAirSignAndDyingFace) {
  start_run();
  step();
  gm().air_loss_quot = 0;  // the HUD's copy holds the air set here
  const int sign = rt::sprite_id("spr_low_air");
  const int face = rt::sprite_id("spr_astronaut_dying");
  double show = 0, count = 0;
  // The face fades in as 1 - air/20, so 10 air gives 0.5. The sign is never mirrored and its scale
  // stops at 3, while its height over the figure still follows the full scale: 4 * 112 = 448.
  const struct {
    double air, xscale, sign_scale, sign_dy, face_alpha;
  } cases[] = {{20, 1, 1, 112, 0}, {0, -1, 1, 112, 1}, {10, 4, 3, 448, 0.5}};
  for (const auto& c : cases) {
    // Fresh blink counters put the sign at the start of its visible stretch, so the single frame
    // painted must show it.
    show = 0;
    count = 0;
    hud().air_avail = c.air;
    gm().air_avail = c.air;
    const auto drawn = paint(500, [&] {
      draw_astro(500, 450, 0, c.xscale, 1, 1, 1, astro_sprite_get(0), astro_sprite_get(1), 1, 1, 1,
                 &show, &count);
    });
    const auto signs = of(drawn, sign);
    const auto faces = of(drawn, face);
    ASSERT_EQ(signs.size(), 1u) << c.air;
    EXPECT_EQ(signs[0].xscale, c.sign_scale);
    EXPECT_EQ(signs[0].y, 450 - c.sign_dy);
    // At exactly 20 air the face is still drawn, only with alpha 0; above 20 there is no record at
    // all.
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_NEAR(faces[0].alpha, c.face_alpha, 1e-9);
  }
  // Above 20 air: neither.
  hud().air_avail = gm().air_avail = 21;
  const auto none = paint(500, [&] {
    draw_astro(500, 450, 0, 1, 1, 1, 1, astro_sprite_get(0), astro_sprite_get(1), 1, 1, 1, &show,
               &count);
  });
  EXPECT_TRUE(of(none, sign).empty());
  EXPECT_TRUE(of(none, face).empty());
}

TEST_F(Figure, TheSignBlinksTwentyOnFiveOffWithABeep) {
  // The blink state belongs to the caller and must outlive each draw, or the cycle would start
  // over every frame.
  double show = 0, count = 0;
  std::vector<int> shown;
  int beeps = 0;
  const int beep = rt::sound_number(26);
  // Two full cycles of 25 frames, one frame per paint call, hence two beeps. Index 25 opens the
  // second cycle.
  for (int i = 0; i < 50; ++i) {
    const auto drawn = paint(0, [&] { draw_low_air(0, 0, 1, show, count); });
    shown.push_back(static_cast<int>(of(drawn, rt::sprite_id("spr_low_air")).size()));
    // Lists only the sounds of the frame paint has just run, so it is read before the next one.
    for (const auto& r : rt::audio_started_this_frame()) beeps += r.sound == beep;
  }
  int on = 0;
  for (int i = 0; i < 25; ++i) on += shown[i];
  EXPECT_EQ(on, 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(shown[i], 1) << i;
  for (int i = 20; i < 25; ++i) EXPECT_EQ(shown[i], 0) << i;
  EXPECT_EQ(shown[25], 1);
  EXPECT_EQ(beeps, 2);
}

TEST_F(Figure, PuffsTurnRedBelowAFifthOfTheEnergy) {
  start_run();
  step(16);
  astronaut* a = astro();
  // With 200 as full energy the border is 40, so 39 falls just under it and 100 well above.
  const struct {
    double energy;
    double color;
    double pitch;
  } cases[] = {{100, a->jetpack_color_high, 1}, {39, a->jetpack_color_low, 0.5}};
  for (const auto& c : cases) {
    // Clears the old puffs, so an alpha of 0.8 or more can only come from the tick under test.
    for (double& al : a->jetpack_alpha) al = 0;
    a->jetpack = 1;
    a->boost_avail = c.energy;
    a->exhaust_tick();
    // The tick leaves jetpack_curr on the next slot, so the new puff is one behind it. The ring
    // has 15 slots: 0 wraps back to 14.
    const int slot = static_cast<int>(a->jetpack_curr) - 1 < 0 ? 14 : static_cast<int>(a->jetpack_curr) - 1;
    EXPECT_EQ(a->jetpack_color[slot], c.color) << c.energy;
    EXPECT_GE(a->jetpack_alpha[slot], 0.8);
    EXPECT_EQ(a->jetpack_y[slot], a->y - 16);
    EXPECT_EQ(rt::audio_sound_get_pitch(gm().air_sound), c.pitch);
    EXPECT_EQ(a->alarm[1], 3);
  }
}

TEST_F(Figure, ShadowWidensAndFadesWithHeight) {
  start_run();
  auto* sh = rt::instance_create<astronaut_shadow>(0, 0);
  // All three values run linearly over 350 px of height and then hold. At 175, halfway, the width
  // is 35 + 15/2 = 42.5 and the alpha 0.7/2 = 0.35.
  const struct {
    double height, w, h, alpha;
  } cases[] = {{0, 35, 7, 0.7}, {175, 42.5, 8.5, 0.35}, {350, 50, 10, 0}, {420, 50, 10, 0}};
  for (const auto& c : cases) {
    astro()->y = gm().floor_pos - c.height;
    // Called directly, with no frame run, so the astronaut cannot move from the height just set.
    sh->on_step();
    EXPECT_NEAR(sh->ellipse_x2 - sh->ellipse_x1, c.w, 1e-9) << c.height;
    EXPECT_NEAR(sh->ellipse_y2 - sh->ellipse_y1, c.h, 1e-9) << c.height;
    EXPECT_NEAR(sh->ellipse_alpha, c.alpha, 1e-9) << c.height;
  }
}

// The figure's art: a 66 x 118 picture with the body's origin at (33, 102) under the soles. At
// the ceiling (y 45, with the view 50 px up) the origin is 95 px under the view's top, so the head
// and every helmet's dome (layer 1) keep 7 px free above them; the exhaust puffs, drawn 16 px over
// the origin and 10 to 12 px behind it, start at the jetpack's nozzle.
TEST(HeroArt, FigureSizeOriginAndWhereItsPartsStand) {
  kt::Game g;
  g.start();
  struct Box {
    int l = 0, t = 0, r = 0, b = 0;
  };
  auto box = [](int sprite, int frame) {
    Box x;
    rt::sprite_mask_bbox(sprite, frame, x.l, x.t, x.r, x.b);
    return x;
  };
  for (int n : {10, 11}) {
    const int body = rt::sprite_number(n);
    EXPECT_EQ(rt::sprite_get_width(body), 66) << n;
    EXPECT_EQ(rt::sprite_get_height(body), 118) << n;
    EXPECT_EQ(rt::sprite_get_xoffset(body), 33) << n;
    EXPECT_EQ(rt::sprite_get_yoffset(body), 102) << n;
    EXPECT_NEAR(box(body, 0).b, 101, 1) << n;  // standing on the origin
    // The picture's top is 102 px over the origin but the view's top only 95 at the ceiling, so
    // rows 0 to 6 fall outside the view and row 7 is the first one seen.
    for (int f = 0; f < 4; ++f) EXPECT_GE(box(body, f).t, 7) << n << " frame " << f;
  }
  const int dome = rt::sprite_id("spr_helmet_lay_1");
  for (int helmet = 1; helmet <= 20; ++helmet) EXPECT_GE(box(dome, helmet).t, 7) << helmet;
  const int pack = rt::sprite_id("spr_astro_jetpack"), puff = rt::sprite_id("spr_jetpack");
  const Box p = box(pack, 0);
  // The nozzle is the middle of the pack's lower edge, measured from the origin so that it
  // compares with the puffs' offsets.
  const double nozzle_x = (p.l + p.r) / 2.0 - rt::sprite_get_xoffset(pack);
  const double nozzle_y = p.b - rt::sprite_get_yoffset(pack);
  // The flame of frame 1 leaves the nozzle; the clouds of frames 0 and 2 drift just under it.
  for (int f = 0; f < 3; ++f) {
    const Box q = box(puff, f);
    // The -16 is the height exhaust_tick gives a puff over the astronaut's y; the 11 below is the
    // middle of the 10 to 12 px behind him. Both must change along with the code that places the
    // puffs.
    const double top = -16 + q.t - rt::sprite_get_yoffset(puff);
    EXPECT_NEAR(11 + (q.l + q.r) / 2.0 - rt::sprite_get_xoffset(puff), nozzle_x, 2.5) << f;
    if (f == 1) {
      EXPECT_NEAR(top, nozzle_y, 3);
    } else {
      EXPECT_GE(top, nozzle_y - 1) << f;
      EXPECT_LE(top, nozzle_y + 12) << f;
    }
  }
}

}  // namespace
}  // namespace game
