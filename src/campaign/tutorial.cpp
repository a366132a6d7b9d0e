/*
 * Places the props of the first landing, points a blinking glove at them, and opens the hint
 * conversation that may come before a run. Two hooks lead in: tutorial_props creates the tutorial
 * object at a position, and landing_dialog asks tutorial_pending whether a conversation was
 * opened. Both paths read tutorial_landed from the settings object, and tutorial_switch sets it
 * there and in the save file. The glove over the props stays undrawn until point_mineral or
 * point_air is 1.
 */
#include "campaign/tutorial.h"

#include <string>
#include <vector>

#include "campaign/dialog_ctrl.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "run/course.h"
#include "run/hooks.h"
#include "run/junk.h"
#include "run/radiation_block.h"

namespace game {

RT_REGISTER_OBJECT(tutorial);
RT_REGISTER_OBJECT(glove_pointer);

// ---------------------------------------------------------------------------------------------
void tutorial::on_create() {
  point_mineral = 0;
  point_air = 0;
  point_visible = 1;
  alarm[tutorial_alarm_place] = 1;
  alarm[tutorial_alarm_blink] = rt::kRoomSpeed;
}

void tutorial::on_alarm(int n) {
  if (n == tutorial_alarm_place) {
    const settings* s = rt::find<settings>();
    // Without a profile, or once tutorial_landed is nonzero, nothing is placed: gem and air stay
    // noone while the blink alarm runs on.
    if (!s || s->tutorial_landed != 0) return;
    static const int spr_c = rt::sprite_id("spr_infrared_C");
    radiation_block_create(384, 278, 384, 278, 'C', spr_c, 0, 0);
    if (junk* g = rt::instance_create<junk>(289, 138)) {
      g->junk_type = 0;
      // The id is kept, not the pointer: on_draw looks it up each time, so a prop that is gone by
      // then is skipped.
      gem = g->id();
    }
    if (junk* a = rt::instance_create<junk>(160, 328)) {
      a->junk_type = 1;
      air = a->id();
    }
  } else if (n == tutorial_alarm_blink) {
    // The glove blinks: shown 1 s, hidden 0.25 s.
    point_visible = point_visible == 1 ? 0 : 1;
    // The state has just been flipped, so this is the length of the new one; without setting the
    // alarm again the blink would stop.
    alarm[tutorial_alarm_blink] = point_visible == 1 ? rt::kRoomSpeed : rt::kRoomSpeed / 4;
  }
}

void tutorial::on_draw() {
  if (point_visible != 1) return;
  static const int glove = rt::sprite_id("spr_pointer_glove");
  if (glove < 0) return;
  auto point_at = [](rt::InstId id) {
    if (const rt::Instance* p = rt::instance_by_id(id))
      rt::draw_sprite(glove, 0, p->x + 25, p->y + 25);
  };
  if (point_mineral == 1) point_at(gem);
  if (point_air == 1) point_at(air);
}


// ---------------------------------------------------------------------------------------------
void glove_pointer::on_create() {
  depth = -50;  // over the orbit view and its contract bar
  visible = true;
  alarm[glove_alarm_blink] = 2 * rt::kRoomSpeed;
}

void glove_pointer::on_alarm(int n) {
  if (n != glove_alarm_blink) return;
  // on_draw does not test visible, so the hiding rests on the runtime leaving out the draw of an
  // invisible instance.
  visible = !visible;
  alarm[glove_alarm_blink] = visible ? 2 * rt::kRoomSpeed : rt::kRoomSpeed / 2;
}

void glove_pointer::on_draw() {
  static const int glove = rt::sprite_id("spr_glove_pointer");
  if (glove >= 0) rt::draw_sprite(glove, 0, x, y);
}

// ---------------------------------------------------------------------------------------------
int tutorial_pending() {
  const settings* s = rt::find<settings>();
  if (!s) return 0;
  if (s->tutorial_mode == 1 && s->tutorial_landed == 0) {
    dialog_open(3, rt::kRoomSpeed);
    return 1;  // the half-quota conversation waits for a later landing
  }
  // With a quota of 30, 15 mined is enough and 14 is not. No flag is set here, so the answer stays
  // 1 while the step is 4 and the amount holds.
  if (global.game_progression_step == 4 && global.game_quota_mined >= global.game_quota / 2) {
    dialog_open(6, 2 * rt::kRoomSpeed);
    return 1;
  }
  return 0;
}

void tutorial_switch(int on) {
  // Any value but 1 switches off. The flags are the inverse of the mode because 0 means a hint
  // still due, as tutorial_pending reads tutorial_landed.
  const double mode = on == 1 ? 1 : 0, flag = on == 1 ? 0 : 1;
  if (settings* s = rt::find<settings>()) {
    s->tutorial_mode = mode;
    s->tutorial_landed = s->tutorial_fail = s->tutorial_habitat = s->tutorial_win = flag;
  }
  // The file is written even when no settings object exists; the writes must stay between this
  // open and the close.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "tutorial_mode", mode);
  for (const char* key : {"tutorial_landed", "tutorial_fail", "tutorial_habitat", "tutorial_win"})
    rt::ini_write_real("progression", key, flag);
  ini_close_protect();
}

RT_BIND_HOOK(hooks::landing_dialog, tutorial_pending);
RT_BIND_HOOK(hooks::tutorial_props, [](double x, double y) { rt::instance_create<tutorial>(x, y); });

RT_REGISTER_SCRIPT("tutorial_switch", [](const std::vector<rt::ScriptArg>& a) {
  // A missing or text argument counts as 0 and so switches the tutorial off.
  tutorial_switch(!a.empty() && !a[0].is_text ? static_cast<int>(a[0].number) : 0);
  return std::string();
});

}  // namespace game
