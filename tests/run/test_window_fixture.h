// The in-run window's tests: a started run, with helpers to open the services window as a habitat
// does and the wheel as a wheel token does.
#pragma once

#include <string>
#include <vector>

#include "frame/buttons.h"
#include "frame/pause.h"
#include "run/flight_fixture.h"
#include "run/junk.h"
#include "run/reward.h"
#include "run/wheel.h"
#include "run/window.h"

namespace game {

class WindowTest : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    start_run();
    step(16);
  }

  // The astronaut is inside habitat n: the run stands still and the services window opens.
  window* open_services(int habitat = 1, double wallet = 2000) {
    prof().soul_points = wallet;
    gm().status_gameplay = 3;
    gm().building_inside_id = habitat;
    window* w = rt::instance_create<window>(global.gui_w / 2, 50);
    w->win_id = win_habitat;
    return w;
  }
  // Steps until the window's buttons stand (the profile's readiness flag).
  void until_ready(int max = 40) {
    for (int i = 0; i < max && prof().hab_window_ready != 1; ++i) step();
  }
  window* services_ready(int habitat = 1, double wallet = 2000) {
    window* w = open_services(habitat, wallet);
    step(1);
    until_ready();
    return w;
  }
  button_6* service(int n) {
    for (button_6* b : rt::all<button_6>())
      if (b->btn_type == n) return b;
    return nullptr;
  }
  // A tap of a main-row digit key: the release is what counts.
  void digit(int n) {
    key('0' + n, true);
    step();
    key('0' + n, false);
    step();
  }
  void tap_key(int k) {
    key(k, true);
    step();
    key(k, false);
    step();
  }

  // The wheel token's pause: the overlay opens the wheel window in the next frame.
  window* open_wheel() {
    pause(1, pause_wheel);
    step(1);
    return window_of_kind(win_wheel);
  }
  button_7* spin_button() { return rt::find<button_7>(); }
  // The interact key ('E'): a key press with its typed character.
  void interact() {
    rt::input_feed::key_down('E');
    rt::input_feed::text("e");
    step();
    rt::input_feed::key_up('E');
  }

  // Reward pieces (of a purchase or a burst), not the course's collectibles.
  static int count_junk() {
    int n = 0;
    for (junk* j : rt::all<junk>()) n += j->is_reward == 1 ? 1 : 0;
    return n;
  }
  static bool played(const char* name) {
    const int id = rt::sound_id(name);
    for (const auto& r : rt::audio_started_this_frame())
      if (r.sound == id) return true;
    return false;
  }
  static bool playing(const char* name, bool* looping = nullptr) {
    const int id = rt::sound_id(name);
    for (const auto& v : rt::audio_voices())
      if (v.sound == id) {
        if (looping) *looping = v.loop;
        return true;
      }
    return false;
  }
  static int count_sprite(const char* name) {
    const int id = rt::sprite_id(name);
    int n = 0;
    for (const auto& r : rt::draw_log()) n += r.kind == rt::DrawRecord::Sprite && r.asset == id;
    return n;
  }
  static const rt::DrawRecord* text_at(const std::string& text) {
    for (const auto& r : rt::draw_log())
      if (r.kind == rt::DrawRecord::Text && r.text == text) return &r;
    return nullptr;
  }
};

}  // namespace game
