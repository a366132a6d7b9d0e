/*
 * Runs the options window: each step turns mouse input into changes of the shared settings, and
 * each draw rebuilds the picture from those settings. section_id picks both the press handler and
 * the draw method of a tab, and section_sub_id does the same for the views of the controls tab.
 * Hit areas and drawings use the same panel coordinates through in_panel, px and py, but as
 * separate numbers, so a moved control needs both changed. Slider drags live in two flags that
 * last until the button is released. The opening function chooses the depth, and the hooks open
 * and close the window.
 */
#include "options/options.h"

#include <cmath>
#include <string>
#include <vector>

#include "campaign/hooks.h"
#include "campaign/hub_menu.h"
#include "campaign/points_screen.h"
#include "campaign/tutorial.h"
#include "frame/analytics.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/buttons.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/options_services.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "frame/widgets.h"
#include "options/key_binding.h"
#include "options/keyboard_platform.h"
#include "options/option_draw.h"
#include "options/reset_window.h"
#include "run/game_main.h"

namespace game {

RT_REGISTER_OBJECT(options);

namespace {

constexpr int kCloseButtonAlarm = 0;
// Steps between the window's creation and the appearance of its close button.
constexpr int kCloseButtonDelay = 7;
// A step of 67 leaves a 10 px gap between tabs 57 px high. press_tabs and draw_tabs both use
// these.
constexpr double kTabW = 181, kTabH = 57, kTabStep = 67;
// In panel coordinates the track runs from 153 to 451. The 15 px allowed past each end give the
// 138 and 466 used as hit limits in hold_sliders.
constexpr double kTrackStart = 153, kTrackLength = 298, kTrackOver = 15;
constexpr double kMusicKnobY = 61, kSoundKnobY = 155;
// Where the options stand when no screen they know opened them.
constexpr double kOptionsDefaultDepth = -1000;
constexpr int kYellow = 0x00FFFF;  // RGB(255, 255, 0)
// The bound keys' bottom edges in the KEYBOARD view (go left, go right, action); each key box
// runs from 50 px above to 3 px below.
constexpr double kKeyBottom[3] = {143, 214, 285};

// The credits tab's five links: a person's page, the studio's two social pages, its web site
// and its credits page.
struct CreditLink {
  // a1..a2 is the horizontal range and b1..b2 the vertical one, in the panel coordinates that
  // in_panel takes.
  double a1, a2, b1, b2;
  const char* url;
};
// The rectangles do not overlap, so one press opens at most one link.
constexpr CreditLink kCreditLinks[] = {
    {30, 84, 18, 64, "https://social.ombrix.example/@kelmar-lead"},
    {98, 152, 281, 327, "https://social.ombrix.example/@ombrix"},
    {163, 217, 281, 327, "https://video.ombrix.example/ombrix"},
    {241, 546, 281, 327, "https://ombrix.example/"},
    {298, 344, 213, 233, "https://ombrix.example/credits"},
};

struct OptionsArt {
  SpriteAsset window{"spr_window_options"};
  SpriteAsset tab{"spr_btn_options"};
  SpriteAsset view{"spr_btn_controls"};
  SpriteAsset reset{"spr_btn_reset"};
  SpriteAsset check{"spr_tutorial_check"};
  SpriteAsset knob{"spr_volume_button"};
  SpriteAsset settings_panel{"spr_options_settings"};
  SpriteAsset controls_panel{"spr_options_controls"};
  SpriteAsset credits_panel{"spr_options_credits"};
  SpriteAsset credits{"spr_credits"};
  SpriteAsset logo{"spr_ombrix"};
  FontAsset f24{"font_jls_24"};
  FontAsset f30{"font_jls_30"};
  FontAsset arial12{"font_arial_12"};
  FontAsset arial12b{"font_arial_12B"};
};
// One shared set, built at the first call and kept for the rest of the run.
OptionsArt& art() {
  static OptionsArt a;
  return a;
}

bool desktop() { return global.os_config == platform_desktop; }
bool keyboard_off() { return global.virtual_keyboard_active == 0; }

const std::string& text(int g, int i) { return option_text(g, i); }

void text_at(double x, double y, const std::string& t, int font, int color, rt::HAlign h,
             rt::VAlign v, double max_w = 0) {
  draw_text_at(x, y, t, font, color, h, v, max_w);
}

}  // namespace

void options::on_create() {
  sprite_index = art().window.get();
  image_speed = 0;
  // The layout is fixed here once: with gui_w 1280 the tab column starts at 640 - 373 = 267 and
  // the panel at 452.
  options_section_x = global.gui_w / 2 - 373;
  options_section_y = kOptionsPanelY;
  options_section_sub_x = options_section_x + 185;
  // 1-2.
  section_id = options_tab_profile;
  section_sub_id = controls_keyboard;
  music_changing = sound_changing = 0;
  // Must agree with section_id, because draw_tabs reads these flags and not section_id.
  for (int k = 1; k <= 4; ++k) section_btn_on[k] = k == 1 ? 1 : 0;
  if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
  // 3-5.
  analytics_event_send("Options", rt::ValueMap{});
  bounce(*this, 1);
  alarm[kCloseButtonAlarm] = kCloseButtonDelay;
}

void options::on_alarm(int n) {
  if (n != kCloseButtonAlarm) return;
  // The button goes one depth step in front of the window, and its position is taken from where
  // the window stands when the alarm fires.
  if (auto* b = rt::instance_create_depth<button_11>(x + 326, y + 5, depth - 1)) {
    b->btn_id = btn_close_options;
    btn_exit = b->id();
  }
  // Set once more, in case it was cleared since on_create.
  if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
}

// The bounds are strict, so a pointer exactly on an edge is outside. With the panel at x 452, the
// range 77..207 means 529 to 659 on the screen.
bool options::in_panel(double a1, double a2, double b1, double b2) const {
  const double dx = rt::mouse_x() - options_section_sub_x, dy = rt::mouse_y() - kOptionsPanelY;
  return dx > a1 && dx < a2 && dy > b1 && dy < b2;
}

void options::on_step() {
  // A press: the tabs, then the shown panel (the two never overlap).
  if (rt::mouse_check_button_pressed(rt::mb_left)) {
    // Runs first and may change section_id, so the switch below sees the new tab. The tab column
    // ends 181 px from its left edge and the panel starts at 185, so the same press cannot hit a
    // control there.
    press_tabs();
    switch (static_cast<int>(section_id)) {
      case options_tab_profile: press_profile(); break;
      case options_tab_settings: press_settings(); break;
      case options_tab_controls: press_controls(); break;
      case options_tab_credits: press_credits(); break;
      default: break;
    }
  }
  // Tests the held button and not the press, so it runs on every step of a drag, including the
  // first.
  if (section_id == options_tab_settings && rt::mouse_check_button(rt::mb_left)) hold_sliders();
  // Cleared whatever tab is shown, so no drag outlives the button.
  if (rt::mouse_check_button_released(rt::mb_left)) music_changing = sound_changing = 0;
}

void options::press_tabs() {
  const settings* s = rt::find<settings>();
  // Tabs are locked while a keyboard is in use or the reset confirmation is open. Without settings
  // only the second test applies.
  if ((s && s->keyboard_system != keyboard_none) || section_id == options_tab_none) return;
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  for (int k = 1; k <= 4; ++k) {
    // For k = 3 the tab covers 113 + 134 = 247 to 304 vertically.
    const double top = kOptionsPanelY + kTabStep * (k - 1);
    if (!(mx > options_section_x && mx < options_section_x + kTabW && my > top && my < top + kTabH))
      continue;
    // All four flags are rewritten so that exactly one tab is drawn selected.
    for (int j = 1; j <= 4; ++j) section_btn_on[j] = j == k ? 1 : 0;
    section_id = k;
    // The view starts afresh at each tab press, even on the tab already shown: touch on a
    // non-desktop controls tab, keyboard otherwise.
    section_sub_id = k == options_tab_controls && !desktop() ? controls_touch : controls_keyboard;
    options_close();
    button_sound();
    return;
  }
}

void options::press_profile() {
  // Neither Reset nor the tutorial switch reacts while the on-screen keyboard is active.
  if (!keyboard_off()) return;
  settings* s = rt::find<settings>();
  if (in_panel(77, 207, 205, 261)) {
    // With no tab chosen, on_step and on_draw skip the panels and press_tabs returns early, so the
    // confirmation has the input to itself.
    section_id = options_tab_none;
    if (auto* r = rt::instance_create_depth<reset_window>(global.gui_w / 2, 80, depth - 1))
      reset_inst = r->id();
    button_sound();
    // Stops here so that one press cannot also reach the tutorial switch.
    return;
  }
  // Off marks the four tutorial dialogs as played; on arms them all again. No sound.
  if (s && in_panel(150, 183, 88, 121)) tutorial_switch(s->tutorial_mode == 1 ? 0 : 1);
}

void options::press_controls() {
  // The view buttons (desktop; no gamepad view in a browser) work while a key is captured.
  if (desktop()) {
    // The same left edges are repeated in draw_controls. Button v = 1 takes presses from 232 to
    // 384.
    const double xs[3] = {70, 232, 394};
    for (int v = 0; v <= 2; ++v) {
      if (v == controls_gamepad && rt::os_browser()) continue;
      if (in_panel(xs[v], xs[v] + 152, 12, 69)) {
        // The tests below already see the new view, but the buttons end at 69 and the highest
        // control under them starts at 93, so the press does nothing more.
        section_sub_id = v;
        button_sound();
      }
    }
  }
  // Only one capture may exist at a time. The type is written with game:: because inside this
  // class the plain name means the field that holds the instance id.
  if (section_sub_id == controls_keyboard && desktop() && keyboard_off() &&
      !rt::instance_exists<game::keyboard_platform>()) {
    for (int k = 0; k < 3; ++k) {
      // For k = 0 the box runs from 93 to 146, for k = 1 from 164 to 217.
      if (!in_panel(281, 375, kKeyBottom[k] - 50, kKeyBottom[k] + 3)) continue;
      if (auto* cap = rt::instance_create_depth<game::keyboard_platform>(0, 0, depth - 1)) {
        // Relies on the entry types for left, right and action being consecutive. draw_controls
        // uses the same sum to find the box being captured.
        cap->keyboard_type = text_entry_goleft + k;
        // The same anchor at which draw_controls prints the key's label, so the capture's text
        // takes its place.
        cap->text_x = px(328);
        cap->text_y = py(kKeyBottom[k]);
        keyboard_platform = cap->id();
      }
      return;
    }
  }
  // The view can match only one of these two tests, so a press swaps the sides once. A second swap
  // would undo the first.
  if (section_sub_id == controls_mouse && desktop() && in_panel(192, 365, 267, 320)) key_reverse();
  if (section_sub_id == controls_touch && in_panel(186, 359, 256, 309)) key_reverse();
}

// The language in use may be chosen again: it is written again.
void options::press_settings() {
  settings* s = rt::find<settings>();
  if (!s) return;
  // Each area is 86 px wide, like the line draw_settings puts under the chosen language.
  if (in_panel(170, 256, 228, 263)) language_text(*s, language_english, 1);
  if (in_panel(276, 362, 228, 263)) language_text(*s, language_spanish, 1);
}

void options::press_credits() {
  for (const CreditLink& l : kCreditLinks)
    if (in_panel(l.a1, l.a2, l.b1, l.b2)) rt::url_open(l.url);
}

// Sets the volume from the pointer on each held step. A slider is grabbed when the pointer is in
// its band, even if the press began elsewhere, and its flag then keeps the other slider out until
// release.
void options::hold_sliders() {
  settings* s = rt::find<settings>();
  if (!s) return;
  const double mx = rt::mouse_x();
  const double start = px(kTrackStart), end = start + kTrackLength;
  auto value_at = [&] {
    // Clamping makes the 15 px beyond each end count as 0 or 1. The middle of the track, start +
    // 149, gives 0.5 before rounding.
    const double clamped = mx < start ? start : mx > end ? end : mx;
    return volume_round((clamped - start) / kTrackLength);
  };
  // Past either end of the track while dragging: 0 or 1, at any height.
  auto ends = [&](double& volume, int which) {
    // A fast drag can leave the band between two steps and would otherwise stop short, at 0.9 for
    // example. Between the two limits but above or below the band, the volume keeps its last
    // value.
    if (mx < start - kTrackOver) {
      volume = 0;
      sound_setvol(which);
    } else if (mx > end + kTrackOver) {
      volume = 1;
      sound_setvol(which);
    }
  };
  // The bands overlap between 114 and 116. Music is tested first and sets its flag, so it wins
  // there unless the effects slider is already held.
  if (sound_changing == 0 && in_panel(138, 466, 6, 116)) {
    s->volume_music = value_at();
    sound_setvol(1);
    music_changing = 1;
  }
  if (music_changing == 1) ends(s->volume_music, 1);
  // Reads the flag just set above, so the order of the two blocks matters.
  if (music_changing == 0 && in_panel(138, 466, 114, 196)) {
    s->volume_sound = value_at();
    sound_setvol(2);
    sound_changing = 1;
  }
  if (sound_changing == 1) ends(s->volume_sound, 2);
}

// ---- drawing ----

void options::on_draw() {
  rt::draw_set_color(rt::c_black);
  // Painted before everything else, hiding what was drawn behind the window.
  rt::draw_rectangle(0, 0, global.gui_w, global.gui_h + 75, false);
  rt::draw_set_color(rt::c_white);
  draw_self();
  // The title follows the window's own x and y, while the tabs and panels stay at fixed places.
  text_at(x, y + 13, text(0, 1), art().f30.get(), rt::c_black, rt::fa_center, rt::fa_top);
  switch (static_cast<int>(section_id)) {
    case options_tab_profile: draw_profile(); break;
    case options_tab_settings: draw_settings(); break;
    case options_tab_controls: draw_controls(); break;
    case options_tab_credits: draw_credits(); break;
    default: break;
  }
  draw_tabs();
}

void options::draw_tabs() {
  for (int k = 0; k < 4; ++k) {
    const double top = kOptionsPanelY + kTabStep * k;
    // k counts from 0 here, but the flags and the tab names count from 1.
    const bool on = section_btn_on[k + 1] == 1;
    rt::draw_sprite(art().tab.get(), on ? 1 : 0, options_section_x, top);
    // The tab's width less 15 px at both sides, so 151 px. Longer names are narrowed to it.
    const double fit = kTabW - 30;
    // The selected tab's name is aligned to the right and sits 4 px lower than the others.
    if (on)
      text_at(options_section_x + kTabW - 15, top + 14, text(1, k + 1), art().f24.get(), rt::c_white,
              rt::fa_right, rt::fa_top, fit);
    else
      text_at(options_section_x + 15, top + 10, text(1, k + 1), art().f24.get(), rt::c_white,
              rt::fa_left, rt::fa_top, fit);
  }
}

void options::draw_profile() {
  const settings* s = rt::find<settings>();
  if (!s) return;
  const int f = art().f24.get();
  // Whole minutes, rounded down: a play time of 150000 gives 2.5 and shows 2.
  const double minutes = std::floor(s->total_playtime / 1000 / 60);
  text_at(px(49), py(65), text(3, 1) + rt::real_to_text(minutes) + text(3, 2), f, rt::c_white,
          rt::fa_left, rt::fa_bottom);
  // The label may be 89 px wide, which ends it 8 px before the box at 146.
  text_at(px(49), py(125), text(3, 3), f, rt::c_white, rt::fa_left, rt::fa_bottom, 146 - 49 - 8);
  draw_text_box(px(146), py(84), px(196), py(134), 3);
  if (s->tutorial_mode == 1) rt::draw_sprite(art().check.get(), 0, px(150), py(88));
  text_at(px(49), py(185), text(3, 4), f, rt::c_white, rt::fa_left, rt::fa_bottom);
  // The language id serves as the frame number, so the sprite's frames must follow the order of
  // the ids.
  rt::draw_sprite(art().reset.get(), s->language_id, px(77), py(205));
}

void options::draw_settings() {
  const settings* s = rt::find<settings>();
  if (!s) return;
  const int f = art().f24.get();
  rt::draw_sprite(art().settings_panel.get(), 0, px(0), py(0));
  // The reverse of value_at in hold_sliders: a volume of 0.5 puts the knob at 153 + 149 = 302.
  rt::draw_sprite(art().knob.get(), 0, px(kTrackStart + kTrackLength * s->volume_music), py(kMusicKnobY));
  rt::draw_sprite(art().knob.get(), 0, px(kTrackStart + kTrackLength * s->volume_sound), py(kSoundKnobY));
  text_at(px(125), py(60), text(2, 1), f, rt::c_white, rt::fa_right, rt::fa_middle);
  text_at(px(125), py(155), text(2, 2), f, rt::c_white, rt::fa_right, rt::fa_middle);
  // At most 101 px, which keeps it 8 px clear of the first language name's area at 170.
  text_at(px(61), py(243), text(2, 3), f, rt::c_white, rt::fa_left, rt::fa_middle, 170 - 61 - 8);
  text_at(px(179), py(243), text(2, 4), f, rt::c_white, rt::fa_left, rt::fa_middle);
  rt::draw_set_color(kYellow);
  // Any language other than Spanish puts the line under the first name.
  const double line_x = px(s->language_id == language_spanish ? 276 : 170);
  rt::draw_rectangle(line_x, py(263), line_x + 86, py(267), false);
  rt::draw_set_color(rt::c_white);
  text_at(px(61), py(303), text(2, 5), f, rt::c_white, rt::fa_left, rt::fa_middle);
}

void options::draw_controls() {
  const settings* s = rt::find<settings>();
  if (!s) return;
  const int f24 = art().f24.get(), f30 = art().f30.get();
  const int view = static_cast<int>(section_sub_id);
  // The view number is also the frame, so the ControlsView values must keep the order of the
  // frames.
  rt::draw_sprite(art().controls_panel.get(), view, px(0), py(0));
  if (desktop() && view != controls_touch) {
    const double xs[3] = {70, 232, 394};
    for (int v = 0; v <= 2; ++v) {
      // Skipped as in press_controls, so no button is shown that would not react.
      if (v == controls_gamepad && rt::os_browser()) continue;
      rt::draw_sprite(art().view.get(), v == view ? 1 : 0, px(xs[v]), py(12));
      // Entries 5 to 7 follow the four tab names in the same text group. The width left is 125 px.
      text_at(px(xs[v] + 17), py(12 + 12), text(1, 5 + v), f24, rt::c_white, rt::fa_left, rt::fa_top,
              152 - 17 - 10);
    }
  }
  // Decides which side gets which label in the mouse and touch views, so Reverse shows at the next
  // draw.
  const bool straight = s->tap_goleft == 1;
  switch (view) {
    case controls_keyboard: {
      // The order must match kKeyBottom and the entry types set in press_controls, or a key would
      // show in the wrong box.
      const double codes[3] = {s->keyb_goleft, s->keyb_goright, s->keyb_interact};
      const game::keyboard_platform* cap = rt::find<game::keyboard_platform>();
      const double label_y[3] = {117, 189, 262};
      for (int k = 0; k < 3; ++k) {
        text_at(px(263), py(label_y[k]), text(4, 1 + k), f24, rt::c_white, rt::fa_right,
                rt::fa_middle);
        if (cap && cap->keyboard_type == text_entry_goleft + k) continue;  // its caret stands there
        text_at(px(328), py(kKeyBottom[k]), key_label(codes[k]), f30, rt::c_white, rt::fa_center,
                rt::fa_bottom);
      }
      break;
    }
    case controls_mouse: {
      const int fa = art().arial12b.get();
      // The two texts trade places when the sides are reversed: entry 4 is on the left when
      // straight, on the right otherwise.
      text_at(px(132), py(129), text(4, straight ? 4 : 5), fa, rt::c_white, rt::fa_right, rt::fa_middle);
      text_at(px(426), py(129), text(4, straight ? 5 : 4), fa, rt::c_white, rt::fa_left, rt::fa_middle);
      rt::draw_sprite(art().tab.get(), 0, px(192), py(267));
      text_at(px(240), py(295), text(4, 15), f24, rt::c_white, rt::fa_left, rt::fa_middle);
      break;
    }
    case controls_gamepad: {
      const int fa = art().arial12.get();
      // Each pair is a text entry and its height in the panel. The left column's entries are not
      // in number order.
      const double left[4][2] = {{3, 132}, {11, 180}, {6, 232}, {7, 287}};
      for (const auto& l : left)
        text_at(px(120), py(l[1]), text(4, static_cast<int>(l[0])), fa, rt::c_white, rt::fa_left, rt::fa_middle);
      const double right[3][2] = {{8, 132}, {9, 180}, {10, 232}};
      for (const auto& r : right)
        text_at(px(368), py(r[1]), text(4, static_cast<int>(r[0])), fa, rt::c_white, rt::fa_left, rt::fa_middle);
      break;
    }
    case controls_touch: {
      text_at(px(268), py(138), text(4, 16), f30, rt::c_white, rt::fa_center, rt::fa_middle);
      text_at(px(65), py(263), text(4, 12), f30, rt::c_white, rt::fa_center, rt::fa_bottom);
      text_at(px(484), py(263), text(4, 12), f30, rt::c_white, rt::fa_center, rt::fa_bottom);
      // Entries 13 and 14 trade sides just as the mouse labels do.
      text_at(px(65), py(299), text(4, straight ? 13 : 14), f30, rt::c_white, rt::fa_center, rt::fa_bottom);
      text_at(px(484), py(299), text(4, straight ? 14 : 13), f30, rt::c_white, rt::fa_center, rt::fa_bottom);
      // Drawn from the top left corner of the area press_controls tests for Reverse in this view.
      rt::draw_sprite(art().tab.get(), 0, px(186), py(256));
      text_at(px(274), py(301), text(4, 15), f24, rt::c_white, rt::fa_center, rt::fa_bottom);
      break;
    }
    default:
      break;
  }
}

// Nothing here draws the links as such, so if this artwork moves, kCreditLinks must move with it.
void options::draw_credits() {
  rt::draw_sprite(art().credits_panel.get(), 0, px(0), py(0));
  rt::draw_sprite(art().credits.get(), 0, px(30), py(18));
  rt::draw_sprite(art().logo.get(), 0, px(98), py(248));
}

// ---- opening and closing ----

void options_win() {
  // Kept outside room_planet, and also when the expected opener is not found.
  double depth = kOptionsDefaultDepth;
  if (rt::room_name() == "room_planet") {
    const game_main* gm = rt::find<game_main>();
    const rt::Instance* opener = nullptr;
    // Above status 3 the points screen is taken as the opener. A lower status, or no game_main,
    // means the planet menu.
    if (gm && gm->status_gameplay > 3) opener = rt::find<points_screen>();
    else opener = rt::find<planet_menu>();
    // A lower depth is nearer the viewer, so an opener at -50 gives -51.
    if (opener) depth = opener->depth - 1;
  }
  rt::instance_create_depth<options>(global.gui_w / 2, global.gui_h / 2 - 241, depth);
  if (settings* s = rt::find<settings>()) s->pop_window_active = 1;
}

// The menus open it; its close button closes it, and a reset confirmation left over it.
RT_BIND_HOOK(hooks::open_options, [] { options_win(); });
// The confirmation goes together with the window, so it cannot stay behind alone. Nothing is saved
// here: options_close writes the volumes.
RT_BIND_HOOK(hooks::close_options, [] {
  rt::instance_destroy_all<reset_window>();
  rt::instance_destroy_all<options>();
});

RT_REGISTER_SCRIPT_CALL("options_win", options_win);

}  // namespace game
