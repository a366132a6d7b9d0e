/*
 * Carries out numbered steps of the opening, at once or after a wait. Kind 1 creates a
 * delay_timer, which later calls delay_action again with kind 2 and destroys itself.
 */
#include "frame/delay.h"

#include <string>
#include <vector>

#include "frame/asset_numbers.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/settings.h"

namespace game {

RT_REGISTER_OBJECT(delay_timer);

void delay_timer::on_create() {
  time_delay = 1;
  action_id = 0;
  first.start(1);
}

void delay_timer::on_begin_step() {
  // Both tick before either is started, so `second` is first counted a frame later: with a delay
  // of 60 set in frame N, `first` ends in N+1 and `second` in N+61.
  const bool first_done = first.tick(), second_done = second.tick();
  if (first_done) second.start(time_delay < 1 ? 1 : time_delay);
  if (second_done) {
    delay_action(2, 0, action_id);
    rt::instance_destroy(this);
  }
}


void delay_action(int kind, int frames, int id) {
  if (kind == 1) {
    if (delay_timer* t = rt::instance_create<delay_timer>(0, 0)) {
      t->time_delay = frames;
      t->action_id = id;
    }
    return;
  }
  if (kind != 2) return;
  switch (id) {
    case delay_name_entry:
      hooks::open_name_entry(global.gui_w / 2, 30, 1);
      break;
    case delay_wake_dialog:
      hooks::delay_wake_dialog();
      break;
    case delay_menu_music:
      sound_play(rt::sound_number(snd_arrival), 1);
      music_start(1);
      break;
    default:
      break;
  }
}

RT_REGISTER_SCRIPT("delay_action", [](const std::vector<rt::ScriptArg>& a) {
  // Missing or text arguments count as 0.
  auto n = [&a](size_t i) { return i < a.size() && !a[i].is_text ? static_cast<int>(a[i].number) : 0; };
  delay_action(n(0), n(1), n(2));
  return std::string();
});

}  // namespace game
