#include "frame/pause.h"

#include <string>
#include <vector>

#include "frame/asset_ref.h"
#include "frame/buttons.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/input_checks.h"
#include "frame/settings.h"

namespace game {

RT_REGISTER_OBJECT(pause_overlay);

namespace {

constexpr int kStartButton = 2;  // gamepad_button_number of Start

void destroy_by_id(double& id) {
  if (id != 0) rt::instance_destroy(rt::instance_by_id(static_cast<rt::InstId>(id)));
  id = 0;
}

double id_of(const rt::Instance* inst) { return inst ? static_cast<double>(inst->id()) : 0; }

int font_title() {
  static FontAsset f("font_jls_50");
  return f.get();
}
int sprite_logo() {
  static SpriteAsset s("spr_logo");
  return s.get();
}

}  // namespace

void pause_overlay::on_create() {
  pause_active = 0;
  pause_action_id = pause_none;
  pause_fight_mode = 0;
  enemy_fight_inst = 0;
  pause_sprite = -1;
  pause_sprite_ready = 0;
  depth = kPauseDepth;
  request_step.stop();
}

void pause_overlay::on_begin_step() {
  if (!request_step.tick()) return;
  if (request_on == 1)
    enter_sequence();
  else
    leave_sequence();
}

void pause_overlay::on_step() { input(); }

void pause_overlay::enter_sequence() {
  const bool over_fight = pause_fight_mode == 1;
  // A second request while a pause already holds the world (not a fight) keeps the first one's
  // backdrop and camera position: the last frame is then the paused picture, and the view the top.
  const bool again = pause_active == 1 && !over_fight;
  settings* s = rt::find<settings>();
  rt::View& view = rt::view();

  // 1. The backdrop: the last frame, as large as the view, from its top-left corner.
  if (!over_fight && !again) {
    free_backdrop();
    pause_sprite = rt::surface_copy_last_frame();
  }
  // 2. The camera to the room's top.
  if (!again) prepause_view_yview = view.y;
  view.y = 0;
  hooks::hud_top(0);
  // 3. The interact key while paused.
  if (!over_fight && s) keyb_interact = s->keyb_interact;
  // 4. Sound.
  if (!over_fight) {
    if (s) rt::audio_pause_sound(static_cast<rt::SoundRef>(s->music_world));
    if (s) temp_volume_sound = s->volume_sound;
    hooks::run_sounds_pause();
  } else {
    const rt::SoundRef music = hooks::battle_music().value_or(-1);
    if (music >= 0) rt::audio_pause_sound(music);
  }
  // 5. The world stops.
  pause_objects_all2(this);
  // 6.
  pause_active = 1;
  pause_sprite_ready = 1;
  // 7. What the action needs.
  if (pause_action_id == pause_wheel || pause_action_id == pause_fight) hooks::activate_hud();
  if (pause_action_id == pause_menu) rt::instance_activate_object<fade_ctrl>();
  rt::instance_activate_object<settings>();
  // 8. The action's screen.
  switch (pause_action_id) {
    case pause_wheel:
      depth = kPauseDepth;
      hooks::open_wheel();
      break;
    case pause_menu: {
      depth = kPauseMenuDepth;
      const double d = depth - 1;
      for (double* id : {&btn_home_inst, &btn_restart_inst, &btn_play_inst, &btn_quit_inst})
        destroy_by_id(*id);  // one set of buttons, also when the menu is asked for twice
      btn_home_inst = id_of(button_pause_create(35, 110, d, btn_kind_home));
      btn_restart_inst = id_of(button_pause_create(221, 143, d, btn_kind_restart));
      btn_play_inst = id_of(button_pause_create(35, 195, d, btn_kind_resume));
      if (!rt::os_browser())
        btn_quit_inst =
            id_of(rt::instance_create_depth<button_quit>(global.gui_w - 200, 25, d));
      break;
    }
    case pause_fight:
      depth = kPauseDepth;
      hooks::open_fight();
      pause_fight_mode = 1;
      break;
    default:
      break;
  }
}

void pause_overlay::leave_sequence() {
  // Ending a pause that is not in force changes nothing: the camera place and the HUD's copy
  // are not from a pause then (a copy not yet filled would hand the run controller zeros).
  if (pause_active == 0) {
    pause_action_id = pause_none;
    return;
  }
  const bool in_fight = pause_fight_mode == 1;
  const bool menu_over_fight = pause_action_id == pause_menu && in_fight;

  // 1. Re-activation.
  if (menu_over_fight) {
    hooks::activate_hud();
    hooks::activate_fight();
    rt::instance_activate_object<settings>();
  } else {
    rt::instance_activate_all();
  }
  // 2. The camera back where it was (after a fight it stays at the top; the run's camera follows
  // the astronaut again from the next frame).
  if (!in_fight) {
    rt::view().y = prepause_view_yview;
    hooks::hud_top(prepause_view_yview);
  }
  // 3. The run values changed during the wheel or the fight.
  if (pause_action_id == pause_wheel || pause_action_id == pause_fight) hooks::pause_handover();
  // 4. Sound. The air and Geiger loops wait for the jetpack and the hit rules.
  if (menu_over_fight) {
    const rt::SoundRef music = hooks::battle_music().value_or(-1);
    if (music >= 0) rt::audio_resume_sound(music);
  } else {
    if (settings* s = rt::find<settings>())
      rt::audio_resume_sound(static_cast<rt::SoundRef>(s->music_world));
    hooks::run_sounds_resume();
  }
  // 5.
  if (pause_action_id == pause_wheel) hooks::release_taps();
  // 6.
  if (pause_action_id == pause_menu) {
    destroy_by_id(btn_home_inst);
    destroy_by_id(btn_restart_inst);
    destroy_by_id(btn_play_inst);
    destroy_by_id(btn_quit_inst);
    if (in_fight) depth = kPauseDepth;
  }
  // 7.
  if (pause_action_id == pause_fight) {
    hooks::release_taps();
    pause_fight_mode = 0;
    enemy_fight_inst = 0;
  }
  // 8.
  if (pause_fight_mode == 0) {
    free_backdrop();
    pause_active = 0;
    pause_sprite_ready = 0;
    pause_action_id = pause_none;
  } else {
    pause_action_id = pause_fight;  // back to the fight; the pause stays
  }
}

void pause_overlay::input() {
  // 1. The system paused the game: also inside a habitat.
  if (rt::os_is_paused()) {
    if (pause_active == 0 && hooks::run_status().in_play())
      pause(1, pause_menu);
    else if (pause_action_id == pause_fight)
      pause(1, pause_menu);
  }
  // 2. Pad Start and Esc: not inside a habitat, where Esc belongs to the services window.
  if (check_gpad_key(kStartButton) == 1 || rt::keyboard_check_pressed(rt::vk_escape)) {
    if (pause_action_id == pause_none || pause_action_id == pause_menu) {
      if (pause_fight_mode == 1) {
        pause(0, pause_menu);
      } else if (pause_active == 0) {
        const hooks::RunStatus run = hooks::run_status();
        if (run.in_play() && run.building_inside_id == 0) pause(1, pause_menu);
      } else {
        pause(0, pause_menu);
      }
    } else if (pause_action_id == pause_fight) {
      pause(1, pause_menu);
    }
  }
}

void pause_overlay::on_draw() {
  if (pause_active != 1) return;
  const rt::View& view = rt::view();
  const bool menu = pause_action_id == pause_menu;
  const bool menu_over_fight = menu && pause_fight_mode == 1;
  // 1. The backdrop at the view's top-left (the room's, during a pause).
  if (!menu_over_fight && pause_sprite_ready == 1 && rt::surface_exists(pause_sprite)) {
    // The copy is as large as the view; a canvas of another size is fitted to it.
    const int w = rt::surface_get_width(pause_sprite), h = rt::surface_get_height(pause_sprite);
    const double sx = w > 0 ? view.w / w : 1, sy = h > 0 ? view.h / h : 1;
    rt::draw_surface_ext(pause_sprite, 0, view.y, sx, sy, 0, rt::c_white, 1);
  }
  if (!menu) return;
  // 2. The veil: opaque over a fight, which it hides.
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(menu_over_fight ? 1 : 0.75);
  rt::draw_rectangle(view.x, view.y, view.x + view.w, view.y + view.h, false);
  rt::draw_set_alpha(1);
  // 3. The title and the logo.
  const settings* s = rt::find<settings>();
  rt::draw_set_color(rt::c_white);
  rt::draw_set_font(font_title());
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text(view.x + 35, view.y + 30, s ? s->lang_text_line[7][1] : "");
  if (sprite_logo() >= 0) rt::draw_sprite(sprite_logo(), 0, view.x + global.gui_w - 210, view.y + 318);
}

void pause_overlay::free_backdrop() {
  if (pause_sprite >= 0 && rt::surface_exists(pause_sprite)) rt::surface_free(pause_sprite);
  pause_sprite = -1;
}

// The backdrop belongs to the overlay: it goes with it when the room restarts during a pause.
void pause_overlay::on_destroy() { free_backdrop(); }
void pause_overlay::on_room_end() { free_backdrop(); }


void pause(int on, int action) {
  pause_overlay* p = pause_ctrl();
  if (!p) return;
  p->pause_action_id = action;
  p->request_on = on == 1 ? 1 : 0;
  p->request_step.start(1);
}

void pause_objects_all2(rt::Instance* inst) { rt::instance_deactivate_all(inst); }

// ---- for scenarios and for the objects that reach the overlay by name ----
namespace {
int arg_int(const std::vector<rt::ScriptArg>& a, size_t i) {
  return i < a.size() && !a[i].is_text ? static_cast<int>(a[i].number) : 0;
}
}  // namespace

RT_REGISTER_SCRIPT("pause", [](const std::vector<rt::ScriptArg>& a) {
  pause(arg_int(a, 0), arg_int(a, 1));
  return std::string();
});

}  // namespace game
