// The habitat services window: its schedule, the six services and their prices, buying with the
// wallet, the readiness flag and the way out of the habitat.
#include <string>

#include "frame/widgets.h"
#include "run/test_window_fixture.h"

namespace game {
namespace {

TEST_F(WindowTest, ServicesWindowBuildsItselfFrameByFrame) {
  window* w = open_services(1, 1250);
  rt::Handle<window> h = w;
  EXPECT_EQ(prof().hab_window_ready, 0);
  EXPECT_FALSE(w->visible);
  EXPECT_TRUE(played("sound_pop"));
  step();  // frame 1: the set-up
  EXPECT_TRUE(w->visible);
  EXPECT_EQ(w->habitat_screen, 1);
  EXPECT_EQ(w->x, 480);
  EXPECT_EQ(w->y, 50);
  step(13);  // frame 14: not dressed yet
  EXPECT_EQ(w->window_start, 0);
  EXPECT_EQ(rt::instance_number<button_11>(), 0);
  step();  // frame 15: title, close button, first service button
  EXPECT_EQ(w->window_start, 1);
  EXPECT_EQ(w->win_title, "HABITAT");
  EXPECT_EQ(w->text_string[0], "Habitat Services");
  EXPECT_EQ(w->wallet_points, "1,250");
  button_11* close = rt::find<button_11>();
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->btn_id, btn_close_habitat);
  EXPECT_EQ(close->x, w->x + 175);
  EXPECT_EQ(close->y, w->y + 5);
  EXPECT_LT(close->depth, w->depth);
  EXPECT_EQ(rt::instance_number<button_6>(), 1);
  // One service button a frame on a 3 x 2 grid 148 px apart; the flag once all six stand.
  const double gx[7] = {0, -214, -66, 82, -214, -66, 82};
  const double gy[7] = {0, 106, 106, 106, 254, 254, 254};
  for (int n = 2; n <= 6; ++n) {
    EXPECT_EQ(prof().hab_window_ready, 0) << n;
    step();
    EXPECT_EQ(rt::instance_number<button_6>(), n);
  }
  for (int n = 1; n <= 6; ++n) {
    button_6* b = service(n);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, w->x + gx[n]) << n;
    EXPECT_EQ(b->y, w->y + gy[n]) << n;
    EXPECT_EQ(w->btn_window[n], static_cast<double>(b->id()));
    EXPECT_EQ(b->gamepad_focus, n == 1 ? 1 : 0);
  }
  EXPECT_EQ(prof().hab_window_ready, 0);
  step();
  EXPECT_EQ(prof().hab_window_ready, 1);
  // The line types two characters a frame from frame 16; the backdrop rose to 0.4.
  EXPECT_EQ(w->text_count[0], 12);
  step(3);
  EXPECT_EQ(w->text_count[0], 16);
  EXPECT_NEAR(w->bg_alpha, 0.4, 1e-9);
  EXPECT_NE(text_at("Habitat Services"), nullptr);
  EXPECT_NE(text_at("1,250"), nullptr);
  EXPECT_NE(text_at("HABITAT"), nullptr);
  EXPECT_TRUE(h);
}

TEST_F(WindowTest, ServiceButtonsPopInAndShowTheirOffer) {
  window* w = open_services(1);
  step(15);
  button_6* b = service(1);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->btn_xscale, 0.75);
  EXPECT_TRUE(played("sound_service_button"));
  const double expected[] = {0.95, 1.15, 1.2, 1, 1};
  for (double s : expected) {
    step();
    EXPECT_NEAR(b->btn_xscale, s, 1e-9);
  }
  EXPECT_EQ(b->btn_xscale, 1);
  step(3);
  // Price, count and label of the air service in the drawing.
  EXPECT_NE(text_at("200"), nullptr);
  EXPECT_NE(text_at("x"), nullptr);
  EXPECT_NE(text_at("air"), nullptr);
  EXPECT_NE(text_at("hearts"), nullptr);
  EXPECT_NE(text_at("[ 1 ]"), nullptr);  // the key hint on desktop
  const rt::DrawRecord* price = text_at("900");
  ASSERT_NE(price, nullptr);
  EXPECT_EQ(price->x, service(3)->x + 90);
  EXPECT_EQ(price->y, service(3)->y + 112);
  (void)w;
}

TEST_F(WindowTest, PricesFollowTheHabitat) {
  struct Case {
    int habitat;
    double factor;
  } cases[] = {{1, 1}, {2, 1}, {3, 2}};
  const double base[7] = {0, 200, 550, 900, 300, 550, 800};
  const char* shown[7] = {"", "1", "3", "5", "1", "2", "3"};
  const int tint[7] = {0,
                       rt::make_color_rgb(140, 114, 79),
                       rt::make_color_rgb(204, 209, 210),
                       rt::make_color_rgb(230, 161, 12),
                       rt::make_color_rgb(140, 114, 79),
                       rt::make_color_rgb(204, 209, 210),
                       rt::make_color_rgb(230, 161, 12)};
  for (const Case& c : cases) {
    window* w = services_ready(c.habitat);
    for (int n = 1; n <= 6; ++n) {
      button_6* b = service(n);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->use_number, base[n] * c.factor) << "habitat " << c.habitat << " service " << n;
      EXPECT_EQ(b->get_number, shown[n]);
      EXPECT_EQ(b->reward_type, n <= 3 ? 1 : 2);
      EXPECT_EQ(b->btn_content_image_index, n <= 3 ? 1 : 2);
      EXPECT_EQ(b->btn_color, tint[n]);
    }
    destroy_hab_services(1);
    for (button_11* b : rt::all<button_11>()) rt::instance_destroy(b);
    step();
    EXPECT_EQ(rt::instance_number<window>(), 0);
    EXPECT_EQ(rt::instance_number<button_6>(), 0);
    (void)w;
  }
}

TEST_F(WindowTest, DigitKeysBuyWithTheWallet) {
  struct Case {
    int key;
    int habitat;
    double wallet;
    double wallet_after;
    int deliveries;
  } cases[] = {
      {1, 1, 1000, 800, 1},   // one air
      {3, 1, 900, 0, 5},      // exactly the price buys
      {3, 1, 899, 899, 0},    // one credit short: nothing
      {6, 1, 5000, 4200, 3},  // three hearts
      {2, 3, 1100, 0, 3},     // doubled in habitat 3
      {1, 3, 399, 399, 0},
  };
  for (const Case& c : cases) {
    const std::string what = "key " + std::to_string(c.key) + " habitat " + std::to_string(c.habitat);
    window* w = services_ready(c.habitat, c.wallet);
    const int before = count_junk();
    key('0' + c.key, true);
    step();
    EXPECT_EQ(prof().soul_points, c.wallet) << what;  // the release counts, not the press
    key('0' + c.key, false);
    step();
    button_6* b = service(c.key);
    EXPECT_EQ(prof().soul_points, c.wallet_after) << what;
    EXPECT_EQ(saved("settings", "soul_points"), c.deliveries ? c.wallet_after : -1) << what;
    EXPECT_EQ(w->wallet_points, format_number_comma(c.deliveries ? c.wallet_after : c.wallet))
        << what;
    EXPECT_EQ(b->glow_color, c.deliveries ? rt::c_white : rt::make_color_rgb(153, 0, 0)) << what;
    EXPECT_TRUE(played("sound_button_press")) << what;
    // The deliveries: the first 5 frames after the purchase, then one every 10 frames.
    step(4);
    EXPECT_EQ(count_junk(), before) << what;
    int delivered = 0;
    for (int f = 0; f < 60; ++f) {
      const int n = count_junk();
      step();
      if (count_junk() > n) ++delivered;
    }
    EXPECT_EQ(delivered, c.deliveries) << what;
    EXPECT_EQ(b->reward_active, 0) << what;
    destroy_hab_services(1);
    for (button_11* x : rt::all<button_11>()) rt::instance_destroy(x);
    for (junk* j : rt::all<junk>()) rt::instance_destroy(j);
    step();
    rt::file_delete(kSaveFileName);
  }
}

TEST_F(WindowTest, DeliveriesCreditTheRunInsideTheHabitat) {
  global.air_avail_max = 100;
  global.health_max = 3;
  gm().air_avail = 50;
  gm().health_left = 2;
  services_ready(1, 5000);
  digit(3);  // five times 25 air: only 50 fit
  digit(5);  // two hearts: one fits
  auto busy = [this] {
    return count_junk() > 0 || service(3)->reward_active == 1 || service(5)->reward_active == 1;
  };
  for (int i = 0; i < 300 && busy(); ++i) step();
  EXPECT_EQ(count_junk(), 0);
  EXPECT_EQ(gm().air_avail, 100);
  EXPECT_EQ(gm().health_left, 3);
  EXPECT_EQ(prof().soul_points, 5000 - 900 - 550);
}

TEST_F(WindowTest, ASecondPurchaseWaitsForTheLastDelivery) {
  services_ready(1, 5000);
  button_6* b = service(2);
  digit(2);
  EXPECT_EQ(b->reward_active, 1);
  EXPECT_EQ(prof().soul_points, 4450);
  digit(2);  // still delivering: red flash, nothing bought
  EXPECT_EQ(prof().soul_points, 4450);
  EXPECT_EQ(b->glow_color, rt::make_color_rgb(153, 0, 0));
  digit(4);  // another service delivers at the same time
  EXPECT_EQ(prof().soul_points, 4150);
  EXPECT_EQ(service(4)->reward_active, 1);
  for (int i = 0; i < 30 && b->reward_active == 1; ++i) step();
  EXPECT_EQ(b->reward_active, 0);
  digit(2);
  EXPECT_EQ(prof().soul_points, 3600);
}

TEST_F(WindowTest, MouseReleaseOverAButtonBuys) {
  services_ready(1, 1000);
  button_6* b = service(4);
  const double gx = b->x + 40, gy = b->y + 60 - rt::view().y;
  rt::input_feed::mouse_move_gui(gx, gy);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  step();
  EXPECT_EQ(prof().soul_points, 1000);  // a press alone buys nothing
  rt::input_feed::mouse_button(0, rt::mb_left, false);
  step();
  EXPECT_EQ(prof().soul_points, 700);
}

TEST_F(WindowTest, ButtonsWorkBeforeTheCloseButtonDoes) {
  window* w = open_services(1, 1000);
  step(16);  // buttons 1 and 2 stand, the flag is still 0
  ASSERT_NE(service(1), nullptr);
  digit(1);
  EXPECT_EQ(prof().soul_points, 800);
  EXPECT_EQ(prof().hab_window_ready, 0);
  tap_key(rt::vk_escape);  // only the click sound
  EXPECT_TRUE(rt::Handle<window>(w));
  EXPECT_EQ(gm().status_gameplay, 3);
  until_ready();
  EXPECT_EQ(prof().hab_window_ready, 1);
}

TEST_F(WindowTest, GamepadSelectionMovesOnTheGrid) {
  struct Case {
    int from;
    int pad;  // gamepad button number: 7 down, 8 left, 9 right, 10 up
    int to;
  } cases[] = {{1, 7, 4}, {3, 7, 6}, {5, 7, 5}, {4, 10, 1}, {2, 10, 2}, {1, 8, 1},
               {4, 8, 3}, {3, 9, 4}, {6, 9, 6}, {2, 9, 3}};
  rt::input_feed::pad_connect(0, true);
  global.gamepad_active = 1;
  window* w = services_ready(1, 1000);
  for (const Case& c : cases) {
    w->hab_btn_selected = c.from;
    const int b = gamepad_key(c.pad);
    rt::input_feed::pad_button(0, b, true);
    step();
    rt::input_feed::pad_button(0, b, false);
    step();
    EXPECT_EQ(w->hab_btn_selected, c.to) << c.from << " by " << c.pad;
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(service(n)->gamepad_focus, n == c.to ? 1 : 0);
  }
  // Face button 1 buys on the focused button only.
  w->hab_btn_selected = 1;
  rt::input_feed::pad_button(0, gamepad_key(9), true);  // to 2
  step();
  rt::input_feed::pad_button(0, gamepad_key(9), false);
  rt::input_feed::pad_button(0, rt::gp_face1, true);
  step();
  rt::input_feed::pad_button(0, rt::gp_face1, false);
  step();
  EXPECT_EQ(prof().soul_points, 450);
  EXPECT_EQ(service(2)->reward_active, 1);
  EXPECT_EQ(service(1)->reward_active, 0);
  global.gamepad_active = 0;
}

TEST_F(WindowTest, LeavingTheHabitatResumesTheRunWithAFreshAstronaut) {
  rt::Handle<astronaut> old = astro();
  rt::Handle<window> w = services_ready(2, 250);
  digit(3);  // not enough: nothing
  digit(6);  // not enough either
  digit(1);  // one air, still on its way when he leaves
  prof().hab_window_ready = 1;
  tap_key(rt::vk_escape);
  EXPECT_FALSE(w);
  EXPECT_EQ(rt::instance_number<button_6>(), 0);
  EXPECT_EQ(rt::instance_number<button_11>(), 0);
  EXPECT_FALSE(old);
  astronaut* a = astro();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->control_active, 0);
  EXPECT_EQ(a->image_xscale, 1);
  EXPECT_EQ(gm().status_gameplay, 2);
  EXPECT_EQ(gm().building_inside_id, 0);
  EXPECT_EQ(prof().hab_window_ready, 1);  // kept until the next window
  // The purchase's delivery went with its button: nothing more arrives.
  EXPECT_EQ(count_junk(), 0);
  EXPECT_EQ(prof().soul_points, 50);
  step(30);
  EXPECT_EQ(count_junk(), 0);
}

TEST_F(WindowTest, LeavingPlaysTheDoorSoundAndPushesHimUp) {
  services_ready(1, 0);
  key(rt::vk_escape, true);
  step();
  bool door = false;
  for (const auto& r : rt::audio_started_this_frame()) door |= r.sound == rt::sound_number(16);
  EXPECT_TRUE(door);
  key(rt::vk_escape, false);
  astronaut* a = astro();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, global.gui_w / 2);  // no habitat placed: where he is created
  EXPECT_GT(a->vert_speed, 20);      // the upward push of 24, one frame of gravity later
}

}  // namespace
}  // namespace game
