// Stand-ins for the objects of later screens that the pause and the buttons create or close by
// name. Each is registered only while the build has no object of that name, once, before the
// first test runs (after every object of the game has registered itself, and before anything has
// looked a kind up and kept it).
#include <optional>
#include <string>

#include "frame/hooks.h"
#include "test_pause_fixture.h"

namespace game::test {
namespace {

// The fight screen: plays its battle track in a loop while it exists.
struct pause_test_fight : rt::Object<pause_test_fight> {
  double battle_music = -1;
  void on_create() override {
    const int track = rt::sound_id("music_fight_mode");
    if (track >= 0) battle_music = static_cast<double>(rt::audio_play_sound(track, 10, true));
  }
  void on_destroy() override { rt::audio_stop_sound(static_cast<rt::SoundRef>(battle_music)); }
  void on_draw() override {}
  void reflect(rt::Fields& f) override { RT_FIELD(f, battle_music); }
};

// A fight's hit number.
struct pause_test_fight_hit : rt::Object<pause_test_fight_hit> {
  void on_draw() override {}
};

// The in-run window, with the fields the close button and the overlay use.
struct pause_test_window : rt::Object<pause_test_window> {
  double win_id = 0, marker_status = 0, spin_btn = 0, alpha_all = 1;
  void on_draw() override {}
  void reflect(rt::Fields& f) override {
    RT_FIELD(f, win_id);
    RT_FIELD(f, marker_status);
    RT_FIELD(f, spin_btn);
    RT_FIELD(f, alpha_all);
  }
};

// The wheel's spin button.
struct pause_test_spin : rt::Object<pause_test_spin> {
  void on_draw() override {}
};

// The player-name window with the name being typed.
struct pause_test_name_window : rt::Object<pause_test_name_window> {
  std::string temporary_text;
  void on_draw() override {}
  void reflect(rt::Fields& f) override { RT_FIELD(f, temporary_text); }
};

template <class T>
void stand_in(const char* name) {
  if (rt::object_kind(name)) return;
  rt::register_object_kind(
      rt::ObjectKind{name, typeid(T), [] { return static_cast<rt::Instance*>(new T()); }});
}

class StandIns : public ::testing::Environment {
 public:
  void SetUp() override {
    stand_in<pause_test_fight>("fight_mode");
    stand_in<pause_test_fight_hit>("fight_hit");
    stand_in<pause_test_window>("window");
    stand_in<pause_test_spin>("button_7");
    stand_in<pause_test_name_window>("player_name_entry");
  }
};

::testing::Environment* const stand_ins = ::testing::AddGlobalTestEnvironment(new StandIns);

bool own_name_window = false;  // the build has a name window: its own binding stays

// The name window's stand-in, when one is registered under the window's name.
rt::Instance* name_window() {
  const rt::ObjectKind* k = rt::object_kind("player_name_entry");
  return k && k->type == typeid(pause_test_name_window) ? rt::find_kind(k->type) : nullptr;
}

}  // namespace

void bind_name_window_stand_in() {
  own_name_window = hooks::name_entry_text.bound();
  if (own_name_window) return;
  hooks::name_entry_text.bind([]() -> std::optional<std::string> {
    if (auto* w = static_cast<pause_test_name_window*>(name_window())) return w->temporary_text;
    return std::nullopt;
  });
  hooks::close_name_entry.bind([] { rt::instance_destroy(name_window()); });
}

void unbind_name_window_stand_in() {
  if (own_name_window) return;
  hooks::name_entry_text.bind(nullptr);
  hooks::close_name_entry.bind(nullptr);
}

}  // namespace game::test
