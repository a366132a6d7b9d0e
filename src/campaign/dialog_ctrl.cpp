/*
 * Shows a conversation one line at a time in a bar at the bottom of the screen. dialog_open
 * creates the object, and two chained alarms lead to start_line, which loads the rows on its first
 * call and puts the next one in text slot 1. on_step raises it into place, moves it to slot 0 and
 * lets the player dismiss it there. Dismissal runs the row's action, which can change the
 * progression, the run or the profile, and then either schedules the next line or fades the bar
 * out and destroys it.
 */
#include "campaign/dialog_ctrl.h"

#include <algorithm>
#include <vector>

#include "campaign/credits.h"
#include "campaign/orbit_menu.h"
#include "campaign/progression_contract.h"
#include "campaign/tutorial.h"
#include "frame/audio_fx.h"
#include "frame/conversations.h"
#include "frame/delay.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/progression.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astronaut.h"
#include "run/building.h"
#include "run/capsule.h"
#include "run/game_main.h"
#include "run/hooks.h"
#include "run/run_end.h"
#include "run/run_start.h"

namespace game {

RT_REGISTER_OBJECT(dialog_ctrl);

namespace {

// In front of the HUD (-500), the points screen (-600) and the pause button (-700); the fade
// (-10000) covers it.
constexpr double kDialogDepth = -5000;
constexpr double kLineRise = 30;  // an incoming line starts this far below its place

std::string replace_all(std::string s, const std::string& mark, const std::string& with) {
  // The search goes on after the inserted text, so a replacement that contains the mark is not
  // replaced again without end: X to XX turns "aX" into "aXX". The mark must not be empty.
  for (size_t at = s.find(mark); at != std::string::npos; at = s.find(mark, at + with.size()))
    s.replace(at, mark.size(), with);
  return s;
}

settings* profile() { return rt::find<settings>(); }

void save_progression_flag(const char* key) {
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("progression", key, 1);
  ini_close_protect();
}

// The run starts from the landed capsule: the hero in the door goes, the door shuts 1 s later.
void start_run_from_capsule() {
  for (capsule* c : rt::all<capsule>()) {
    c->draw_astronaut = 0;
    c->alarm[capsule_alarm_close] = rt::kRoomSpeed;
  }
  planet_init();
}

// The building the hero is in (every building when there is no run controller to say which).
template <class Fn>
void with_entered_building(Fn fn) {
  const game_main* gm = rt::find<game_main>();
  for (building* b : rt::all<building>())
    if (!gm || b->building_id == gm->building_inside_id) fn(*b);
}

// The astronaut's death pause ends 1 s later, and the run is scored as failed.
void end_death_pause() {
  for (astronaut* a : rt::all<astronaut>()) a->alarm[astro_alarm_unpause] = rt::kRoomSpeed;
  game_over(0);
}

}  // namespace

std::string drawn_name(const std::string& name) { return literal_text(name); }

// ---------------------------------------------------------------------------------------------
dialog_ctrl* dialog_open(int text_group, int wait_time) {
  dialog_ctrl* d = rt::instance_create<dialog_ctrl>(0, 0);
  // These values replace the defaults of on_create in time: wait_time is first read when the
  // one-frame wait alarm fires, and text_group when the first line starts.
  if (d) {
    d->text_group = text_group;
    d->wait_time = wait_time;
  }
  return d;
}

void dialog_text_load(dialog_ctrl& self, int text_group) {
  const settings* s = profile();
  const int language = s && s->language_id != 0 ? 1 : 0;
  const bool later = s && s->game_finished != 0;
  const std::string quota = format_number_comma(global.game_quota);
  const std::string name = drawn_name(s ? s->player_name : std::string());
  const std::vector<ConversationRow>& rows = conversation_rows(text_group, later);
  self.row_count = 0;
  for (const ConversationRow& r : rows) {
    const int i = static_cast<int>(self.row_count);
    // A group longer than the fixed arrays loses its last rows, together with the actions they
    // carry.
    if (i >= kDialogRowsMax) break;
    self.row_speaker[i] = r.speaker;
    self.row_action[i] = r.action;
    // The quota goes in before the name, so a player name that happens to contain the quota mark
    // is left as it is.
    self.row_text[i] = replace_all(replace_all(r.line(language), kQuotaMark, quota), kNameMark, name);
    self.row_count += 1;
  }
}

void dialog_set_char(int speaker) {
  for (dialog_ctrl* d : rt::all<dialog_ctrl>()) {
    d->portrait_char = speaker;
    d->portrait_x = speaker == 0 ? global.gui_w / 2 + 231 : global.gui_w / 2 - 306;
    d->portrait_y = 452;
  }
}

void dialog_set_pos(dialog_ctrl& self, int position) {
  // Only position 0 has a layout; other values leave the bar where it is.
  if (position != 0) return;
  self.pos_x1 = 0;
  self.pos_y1 = 437;
  self.pos_x2 = global.gui_w;
  self.pos_y2 = global.gui_h;
}

void dialog_action(dialog_ctrl& self) {
  settings* s = profile();
  // An action closes the bar unless its case clears this, so an unknown action also ends the
  // conversation.
  bool closes = true;
  switch (static_cast<int>(self.click_action)) {
    case click_next_line:
      closes = false;
      break;
    case click_close:
      break;
    case click_end_opening:
      fade_color(rt::c_white);
      fadeout(fade_end_opening);
      music_gaindown(0, 1000);
      break;
    case click_show_contract:
      if (s) s->quota_active = 1;
      // The pointer stays up after this line, until click_ready_launch destroys it.
      rt::instance_create<glove_pointer>(global.gui_w - 160, 128);
      closes = false;
      break;
    case click_ready_launch:
      fade_color(rt::c_black);
      game_progression_action(0, 3);
      launch_button_place();
      rt::instance_destroy_all<glove_pointer>();
      break;
    case click_first_landing_start:
      start_run_from_capsule();
      game_progression_action(0, 4);
      save_progression_flag("tutorial_landed");  // the profile's copy follows at the next room start
      break;
    case click_point_gem:
      // The three pointer actions form a sequence: gem on, then gem off and air on, then air off.
      // The loops do nothing when there is no tutorial object.
      for (tutorial* t : rt::all<tutorial>()) t->point_mineral = 1;
      closes = false;
      break;
    case click_point_air:
      for (tutorial* t : rt::all<tutorial>()) {
        t->point_mineral = 0;
        t->point_air = 1;
      }
      closes = false;
      break;
    case click_pointers_off:
      for (tutorial* t : rt::all<tutorial>()) t->point_air = 0;
      closes = false;
      break;
    case click_first_death_over:
      end_death_pause();
      // The flag is set in the loaded profile as well as in the save file, so it counts in this
      // session and not just after the next load.
      if (s) s->tutorial_fail = 1;
      save_progression_flag("tutorial_fail");
      break;
    case click_first_habitat_open:
      with_entered_building([](building& b) { b.alarm[building_alarm_door] = rt::kRoomSpeed; });
      if (s) s->tutorial_habitat = 1;
      save_progression_flag("tutorial_habitat");
      break;
    case click_contract_done:
      game_complete_reset();
      rt::instance_create<credits>(0, 0);
      break;
    case click_half_quota_start:
      start_run_from_capsule();
      // Advances from step 4 only, so playing this conversation at another step leaves the
      // progression alone.
      if (global.game_progression_step == 4) game_progression_action(0, 5);
      break;
    case click_wake_spotlight:
      fadeout(fade_wake_up);
      break;
    case click_name_entry:
      delay_action(1, rt::kRoomSpeed, delay_name_entry);
      break;
    case click_launch_platform_go:
      if (s) s->tutorial_win = 1;
      save_progression_flag("tutorial_win");
      with_entered_building([](building& b) { b.alarm[building_alarm_door] = rt::kRoomSpeed; });
      break;
    case click_store_hint_over:
      end_death_pause();
      break;
    default:
      break;
  }
  // Status 3 makes on_step fade the bar out and destroy the object. Otherwise the alarm calls
  // start_line one frame later, while the dismissed line is still leaving in slot 0.
  if (closes)
    self.bar_view_status = 3;
  else
    self.alarm[dialog_alarm_line] = 1;
}

// ---------------------------------------------------------------------------------------------
void dialog_ctrl::on_create() {
  depth = kDialogDepth;
  text_group = 1;
  wait_time = 4 * rt::kRoomSpeed;
  const settings* s = profile();
  static const int hero_male = rt::sprite_id("spr_portrait_hero_male");
  static const int hero_female = rt::sprite_id("spr_portrait_hero_female");
  static const int ai = rt::sprite_id("spr_portrait_ai");
  portrait_sprite[0] = s && s->gender == 1 ? hero_female : hero_male;
  portrait_sprite[1] = ai;
  const std::string rank = s ? s->lang_text_line[7][12] : std::string("Kel.");
  bar_nametag_name[0] = rank + " " + drawn_name(s ? s->player_name : std::string());
  bar_nametag_name[1] = "DODER.ID";
  // The default x is the edge each text is aligned to: speaker 0's lines end 210 px right of the
  // centre and speaker 1's begin 210 px left of it. Both then fill the same 420 px, which is the
  // wrap width in on_draw_gui.
  text_default_x[0] = global.gui_w / 2 + 210;
  text_default_x[1] = global.gui_w / 2 - 210;
  text_default_y = 492;
  btn_next_x = global.gui_w / 2 + 318;
  dialog_set_pos(*this, 0);
  alarm[dialog_alarm_talk] = rt::kRoomSpeed;
  alarm[dialog_alarm_wait] = 1;
}

void dialog_ctrl::start_line() {
  if (bar_view_status == 0) {
    dialog_text_load(*this, static_cast<int>(text_group));
    bar_view_status = 1;
    alarm[dialog_alarm_next_button] = 3 * rt::kRoomSpeed;
    // dialog_jump_id skips that many rows at the start and is cleared at once, so it affects one
    // conversation.
    if (settings* s = profile()) {
      text_number += s->dialog_jump_id;
      s->dialog_jump_id = 0;
    }
  }
  // The last row of every group closes the bar, so the counter never passes it.
  text_number = std::min(text_number + 1, std::max(0.0, row_count - 1));
  // With 4 rows the index stops at 3; with none the upper limit is 0 rather than -1.
  const int row = static_cast<int>(text_number);
  const int speaker = row_speaker[row] == 0 ? 0 : 1;
  // The line starts invisible and 30 px low. At 2 px and 0.05 alpha a step it needs 15 steps to
  // rise and 20 to become opaque, so it counts as placed after 20.
  text_status[1] = line_incoming;
  text_x[1] = text_default_x[speaker];
  text_y[1] = text_default_y + kLineRise;
  text_alpha[1] = 0;
  text_string[1] = row_text[row];
  text_align[1] = speaker == 0 ? 1 : 0;
  btn_next_x = global.gui_w / 2 + 318;
  dialog_set_char(speaker);
}

void dialog_ctrl::dismiss() {
  // Leaving line_placed at once keeps a key press and a click in the same frame from dismissing
  // two lines. text_number still points at the shown row, whose action is run now.
  text_status[0] = line_outgoing;
  click_action = row_action[static_cast<int>(text_number)];
  dialog_action(*this);
}

void dialog_ctrl::on_alarm(int n) {
  switch (n) {
    case dialog_alarm_wait:
      alarm[dialog_alarm_line] = static_cast<int>(wait_time);
      break;
    case dialog_alarm_line:
      start_line();
      break;
    case dialog_alarm_next_button:  // the next-line button bobs down 10 px and back, then rests 3 s
      // The button is drawn with the portrait's alpha, so the bobbing waits, checking again each
      // frame, until the portrait is fully shown.
      if (portrait_view_alpha < 1) {
        alarm[dialog_alarm_next_button] = 1;
        break;
      }
      if (btn_next_anim == 0) {
        // The offsets go 2, 4, 6, 8, 10 on the way down and 8, 6, 4, 2, 0 on the way back, one a
        // frame, so a bob takes 10 frames.
        btn_next_y += 2;
        if (btn_next_y >= btn_next_y_base + 10) btn_next_anim = 1;
        alarm[dialog_alarm_next_button] = 1;
      } else {
        btn_next_y -= 2;
        if (btn_next_y <= btn_next_y_base) {
          btn_next_y = btn_next_y_base;
          btn_next_anim = 0;
          alarm[dialog_alarm_next_button] = 3 * rt::kRoomSpeed;
        } else {
          alarm[dialog_alarm_next_button] = 1;
        }
      }
      break;
    case dialog_alarm_talk:  // the portrait talks
      dialog_image_index = dialog_image_index == 0 ? 1 : 0;
      alarm[dialog_alarm_talk] = rt::irandom_range(3, 5);
      break;
    default:
      break;
  }
}

void dialog_ctrl::on_step() {
  // 1-2. The interact key, face button 1 or a press on the bar dismiss a placed line.
  const bool key = check_interact() == 1;
  const bool pad = global.gamepad_active == 1 && check_gpad_interact() == 1;
  // Cleared here, so it holds an action only from a dismissal to the next step.
  click_action = -1;
  if (text_status[0] == line_placed && (key || pad)) dismiss();
  if (text_status[0] == line_placed && rt::mouse_check_button_pressed(rt::mb_left)) {
    const double mx = rt::mouse_gui_x(), my = rt::mouse_gui_y();
    if (mx > pos_x1 && mx < pos_x2 && my > pos_y1 && my < pos_y2) dismiss();
  }
  // 3. The first frame sets the bar again (the GUI size may have changed since the creation).
  if (first_frame == 1) {
    dialog_set_pos(*this, 0);
    first_frame = 0;
  }
  // 4. The bar fades in, or out while closing.
  if (bar_view_status == 1) {
    // The name tag decides when this phase ends: from 0 it takes 14 steps of 0.075 to reach 1,
    // while the bar itself stops at bar_alpha. Only then does the portrait start.
    bar_alpha_vis = std::min(bar_alpha, bar_alpha_vis + 0.075);
    bar_nametag_alpha = std::min(1.0, bar_nametag_alpha + 0.075);
    if (bar_nametag_alpha >= 1) {
      bar_view_status = 2;
      portrait_view_status = 1;
    }
  } else if (bar_view_status == 3) {
    bar_alpha_vis = std::max(0.0, bar_alpha_vis - 0.1);
    bar_nametag_alpha -= 0.1;
    portrait_view_alpha = std::max(0.0, portrait_view_alpha - 0.1);
    // Ten subtractions of 0.1 from 1 leave a tiny rest above zero, hence the tolerance.
    if (bar_nametag_alpha <= 1e-9) {
      rt::instance_destroy(this);
      // Nothing below may work on the object once it is destroyed.
      return;
    }
  }
  // 5. The portrait fades in once the name tag is shown.
  if (portrait_view_status == 1) {
    portrait_view_alpha = std::min(1.0, portrait_view_alpha + 0.075);
    if (portrait_view_alpha >= 1) portrait_view_status = 2;
  }
  // 6. Lines rise into place, or away.
  for (int i = 0; i < 2; ++i) {
    if (text_status[i] == line_incoming) {
      text_y[i] = std::max(text_default_y, text_y[i] - 2);
      text_alpha[i] = std::min(1.0, text_alpha[i] + 0.05);
      // The exact comparison holds for y because std::max ends on text_default_y itself; the alpha
      // is a sum and needs the tolerance.
      if (text_y[i] == text_default_y && text_alpha[i] >= 1 - 1e-9) {
        text_alpha[i] = 1;
        text_status[i] = line_placed;
      }
    } else if (text_status[i] == line_outgoing) {
      text_y[i] -= 2;
      text_alpha[i] -= 0.05;
      if (text_alpha[i] <= 1e-9) {
        text_alpha[i] = 0;
        text_status[i] = line_hidden;
      }
    }
  }
  // 7. A placed incoming line becomes the current one.
  if (text_status[1] == line_placed) {
    text_x[0] = text_x[1];
    text_string[0] = text_string[1];
    text_align[0] = text_align[1];
    text_y[0] = text_default_y;
    text_alpha[0] = 1;
    text_status[0] = line_placed;
    // Without this the copy would repeat each step and mark slot 0 as placed again, undoing a
    // dismissal.
    text_status[1] = line_hidden;
  }
}

void dialog_ctrl::on_draw_gui() {
  static const int font = rt::font_id("font_arial_12");
  static const int btn_next = rt::sprite_id("spr_btn_dialog_next");
  const double cx = global.gui_w / 2;
  const double alpha_before = rt::draw_get_alpha();
  rt::draw_set_font(font);
  // 1. The bar.
  rt::draw_set_alpha(bar_alpha_vis);
  rt::draw_set_color(bar_color);
  rt::draw_rectangle(pos_x1, pos_y1, pos_x2, pos_y2, false);
  // 2. The top line and the name tag.
  if (bar_nametag_alpha > 0) {
    const std::string& name = bar_nametag_name[portrait_char == 0 ? 0 : 1];
    rt::draw_set_alpha(bar_nametag_alpha);
    rt::draw_set_color(rt::c_white);
    rt::draw_line_width(pos_x1, pos_y1 - 2, pos_x2, pos_y1 - 2, 4);
    // Leaves 20 px on each side of the name: 200 px of text give a tag of 240, 120 each way from
    // the centre.
    const double half = (rt::string_width(name) + 40) / 2;
    rt::draw_roundrect(cx - half, pos_y1 - 17, cx + half, pos_y1 + 15, 10, false);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_middle);
    rt::draw_set_color(rt::c_black);
    rt::draw_text(cx, pos_y1 - 1, name);
  }
  // 3. The portrait and the next-line button.
  if (portrait_view_alpha > 0) {
    const int sprite = static_cast<int>(portrait_sprite[portrait_char == 0 ? 0 : 1]);
    if (sprite >= 0)
      rt::draw_sprite_ext(sprite, dialog_image_index, portrait_x, portrait_y, 1, 1, 0, rt::c_white,
                          portrait_view_alpha);
    if (btn_next >= 0)
      rt::draw_sprite_ext(btn_next, 0, btn_next_x, btn_next_y, 1, 1, 0, rt::c_white,
                          portrait_view_alpha);
  }
  // 4. The lines: a black copy 2 px down and right, then the white text.
  rt::draw_set_valign(rt::fa_middle);
  for (int i = 0; i < 2; ++i) {
    if (text_status[i] == line_hidden) continue;
    rt::draw_set_halign(text_align[i] == 1 ? rt::fa_right : rt::fa_left);
    rt::draw_set_alpha(text_alpha[i]);
    rt::draw_set_color(rt::c_black);
    rt::draw_text_ext(text_x[i] + 2, text_y[i] + 2, text_string[i], 30, 420);
    rt::draw_set_color(rt::c_white);
    rt::draw_text_ext(text_x[i], text_y[i], text_string[i], 30, 420);
  }
  // 5. The key hint and the pad glyph beside the button.
  if (portrait_view_alpha > 0) {
    rt::draw_set_alpha(portrait_view_alpha);
    const settings* s = profile();
    const char key = static_cast<char>(s ? s->keyb_interact : 'E');
    // With a pad active the key hint moves from 11 px below the button's y to 5 px above it,
    // leaving room for the pad glyph at 39.
    const double hint_y = btn_next_y + (global.gamepad_active == 1 ? -5 : 11);
    tooltip(btn_next_x + 72, hint_y, std::string(1, key));
    draw_gpad_key(btn_next_x + 72, btn_next_y + 39, 11);
  }
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_alpha(alpha_before);
}


// The run's openers: the death, habitat and launch-building conversations.
RT_BIND_HOOK(hooks::dialog_bar, [](int text_group, int wait_time) { dialog_open(text_group, wait_time); });

RT_REGISTER_SCRIPT("dialog_open", [](const std::vector<rt::ScriptArg>& a) {
  // A missing argument or a text one counts as 0, and a number is cut to a whole one.
  auto n = [&a](size_t i) { return i < a.size() && !a[i].is_text ? static_cast<int>(a[i].number) : 0; };
  dialog_open(n(0), n(1));
  return std::string();
});

}  // namespace game
