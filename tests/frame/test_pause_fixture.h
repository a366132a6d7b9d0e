// The pause overlay's and the buttons' tests: the real planet room, headless, with a run under
// way (the capsule has landed and the astronaut flies).
//
// The fight screen, the in-run window and the name window belong to later screens. Where this
// build has none of them yet, a small stand-in of that name is registered for the tests (only
// then, in test_pause_stand_ins.cpp), carrying just the fields the overlay and the buttons read: a fight with a looping
// battle track, a window with its win_id and wheel state, a name window with its typed text (the
// name window's hooks are bound to it while these tests run).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "campaign/tutorial.h"
#include "frame/buttons.h"
#include "frame/globals.h"
#include "frame/pause.h"
#include "frame/settings.h"
#include "platform/harness.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"

namespace game::test {

// While a test of these runs, the name window's hooks (frame/hooks.h) reach the name window's
// stand-in, where this build has no name window of its own (test_pause_stand_ins.cpp).
void bind_name_window_stand_in();
void unbind_name_window_stand_in();

class PauseTest : public ::testing::Test {
 protected:
  void SetUp() override { bind_name_window_stand_in(); }
  void TearDown() override { unbind_name_window_stand_in(); }
  kt::Game& g() { return game_; }

  // The planet room with the run started: the capsule lands and opens by itself.
  void start_run(rt::OsType os = rt::os_linux, bool browser = false) {
    g().system(os).browser(browser).seed(3);
    game::tutorial_switch(0);  // a player past the tutorial
    g().start_room("room_planet");
    ASSERT_TRUE(g().step_until("game_main.status_gameplay", "2", 600)) << "no run started";
    g().step(30);
  }
  // Esc or another request, then the frame that carries it out.
  void esc() {
    g().tap("esc");
    g().step(1);
  }
  void request(int on, int action) {
    pause(on, action);
    g().step(1);
  }

  static pause_overlay& overlay() { return *pause_ctrl(); }
  static game_main* gm() { return first<game_main>(); }
  static gui_draw* hud() { return first<gui_draw>(); }
  static settings* prof() { return first<settings>(); }
  // The first instance of a kind, active or not.
  template <class T>
  static T* first() {
    const auto all = rt::all_of_kind(typeid(T), true);
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }
  static rt::Instance* first_named(const char* name) {
    const rt::ObjectKind* k = rt::object_kind(name);
    if (!k) return nullptr;
    const auto all = rt::all_of_kind(k->type, true);
    return all.empty() ? nullptr : all.front();
  }
  static bool active(const rt::Instance* i) { return i && i->is_active() && !i->is_destroyed(); }

  // Voices of a sound asset, by name.
  static bool voice_paused(rt::SoundRef voice) {
    for (const auto& v : rt::audio_voices())
      if (v.voice == voice) return v.paused;
    return false;
  }

  // Draw records of this frame.
  static int draws_of_kind(rt::DrawRecord::Kind kind) {
    int n = 0;
    for (const auto& r : rt::draw_log()) n += r.kind == kind ? 1 : 0;
    return n;
  }
  // The last draw of that text (an outlined text draws its outline copies first).
  static const rt::DrawRecord* text_drawn(const std::string& text) {
    const rt::DrawRecord* found = nullptr;
    for (const auto& r : rt::draw_log())
      if (r.kind == rt::DrawRecord::Text && r.text == text) found = &r;
    return found;
  }

 private:
  kt::Game game_;
};

}  // namespace game::test
