#include "frame/fade_ctrl.h"

#include <string>
#include <vector>

#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/save_file.h"
#include "frame/screen.h"
#include "frame/settings.h"

namespace game {

RT_REGISTER_OBJECT(fade_ctrl);

namespace {

constexpr double kOutStep = 0.05;  // 20 steps from clear to covered
constexpr double kInStep = 0.025;  // 40 steps from covered to clear

int room_index(const char* name) { return rt::room_find(name); }

// Fade action 12: travel to the planet chosen in planet selection.
void travel() {
  const int dest = static_cast<int>(global.travel_planet);
  if (dest < 1 || dest > 3) return;  // nothing chosen: no table is indexed with it
  global.game_planet = dest;
  if (rt::room_name() == "room_space") global.warp_engage = 1;
  global.planet_landed = 0;
  // The destination's start: the old planet's zone names a habitat the new one may not have.
  global.land_zone = 1;
  const settings* s = rt::find<settings>();
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", "game_planet", global.game_planet);
  // The new-planet flag is cleared in the file only: the "new" tag reads the profile until the
  // next room start.
  if (s && dest >= 2 && s->planet_new[dest] != 0)
    rt::ini_write_real("progression", "planet_new_" + std::to_string(dest), 0);
  ini_close_protect();
  if (global.first_travel[dest] == 1) {
    global.warp_engage = 1;
    global.first_travel[dest] = 0;
    const int space = room_index("room_space");
    if (space >= 0) rt::room_goto(space);
  } else {
    rt::room_restart();
  }
}

}  // namespace

void fade_ctrl::on_create() {
  fade_alpha = 1;
  fade_active = 0;
  fade_action = 0;
  fade_color = rt::c_black;
  if (global.auto_fadein == 1)
    in_step.start(rt::kRoomSpeed);  // black for one second, then clear
  else
    fade_alpha = 0;
  global.auto_fadein = 1;
}

void fade_ctrl::on_begin_step() {
  // At most one of them runs: every request stops the other two. All are counted before any
  // runs, so a step scheduled by another one this frame waits for the next frame.
  const bool out = out_step.tick(), in = in_step.tick(), act = action_step.tick();
  if (out) fade_out_step();
  if (in) fade_in_step();
  if (act) fade_action_step();
}

void fade_ctrl::fade_out_step() {
  if (fade_active == 0) return;
  if (fade_alpha < 1) {
    fade_alpha += kOutStep;
    out_step.start(1);
  } else {
    action_step.start(1);
  }
}

void fade_ctrl::fade_in_step() {
  if (fade_active == 1) return;
  if (fade_alpha > 0) {
    fade_alpha -= kInStep;
    in_step.start(1);
  } else {
    fade_color = rt::c_black;
  }
}

void fade_ctrl::fade_action_step() {
  switch (fade_action) {
    case fade_restart_room:
    case fade_land:
      rt::audio_stop_all();
      rt::room_restart();
      break;
    case fade_next_room:
      rt::room_goto_next();
      break;
    case fade_restart_game:
      rt::game_restart();
      break;
    case fade_end_opening:
      hooks::fade_end_opening(*this);
      break;
    case fade_travel:
      travel();
      break;
    case fade_end_warp:
      hooks::fade_end_warp(*this);
      break;
    case fade_to_space: {
      const int space = room_index("room_space");
      if (space >= 0) rt::room_goto(space);
      break;
    }
    case fade_wake_up:
      hooks::fade_wake_up(*this);
      break;
    default:
      break;  // 1, 4, 5, 7, 8, 9, 10 carry no action
  }
}

void fade_ctrl::on_draw_gui() {
  if (!(fade_alpha > 0)) return;
  rt::draw_set_color(fade_color);
  rt::draw_set_alpha(fade_alpha > 1 ? 1 : fade_alpha);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  rt::draw_set_alpha(1);
}


void fadeout(int action) {
  screen_init();
  fade_ctrl* fc = fade_controller();
  if (!fc) return;
  fc->fade_alpha = 0;
  fc->fade_active = 1;
  fc->fade_action = action;
  fc->in_step.stop();
  fc->action_step.stop();
  fc->out_step.start(1);
}

void fadein() {
  screen_init();
  fade_ctrl* fc = fade_controller();
  if (!fc) return;
  fc->fade_alpha = 1;
  fc->fade_active = 0;
  fc->fade_action = 0;
  fc->out_step.stop();
  fc->action_step.stop();
  fc->in_step.start(1);
}

void fade_color(int color) {
  if (fade_ctrl* fc = fade_controller()) fc->fade_color = color;
}

// ---- for scenarios: run as the fade controller ----
namespace {
double arg_num(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() && !a[i].is_text ? a[i].number : 0;
}
}  // namespace

RT_REGISTER_SCRIPT("fadeout", [](const std::vector<rt::ScriptArg>& a) {
  fadeout(static_cast<int>(arg_num(a, 0)));
  return std::string();
});
RT_REGISTER_SCRIPT_CALL("fadein", fadein);
RT_REGISTER_SCRIPT("fade_color", [](const std::vector<rt::ScriptArg>& a) {
  fade_color(static_cast<int>(arg_num(a, 0)));
  return std::string();
});

}  // namespace game
