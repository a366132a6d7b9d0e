/*
 * Runs the planet hub: a block of buttons, the planet and landing zone titles, the wallet and a
 * rotating tip. on_create lays out the button boxes that button_at tests and on_draw reuses, and
 * press carries out the button hit. Input passes while menu_click_active is 1 and no window is
 * open. Play goes through menu_planet_play, which shuts input off and arms two alarms, one on the
 * capsules and one that fades this menu out and destroys it. The tips are a small state machine in
 * on_alarm, stepped by tip_step.
 */
#include "campaign/hub_menu.h"

#include <cctype>
#include <cstdlib>

#include "campaign/artifacts.h"
#include "campaign/hooks.h"
#include "campaign/planet_select.h"
#include "campaign/screen_links.h"
#include "frame/ads.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/capsule.h"
#include "run/game_main.h"
#include "run/run_links.h"
#include "workshop/upgrades.h"

namespace game {

RT_REGISTER_OBJECT(planet_menu);

namespace {

constexpr double kEps = 1e-9;
// Above the HUD (-500), below the points screen (-600); the windows it opens go one step in front.
constexpr double kMenuDepth = -550;

// by_language marks the buttons whose sprite frame is the language id; the others draw frame 0.
struct HubAssets {
  int btn[kHubButtons];
  bool by_language[kHubButtons];
  int new_tag;
  int font_title, font_small;
};

// Ids are looked up once, on the first draw. The sprites and flags are listed in the order of the
// hub button indices, so a new button needs its entry at the same place in both lists and in the
// rows of on_create.
const HubAssets& hub_assets() {
  static const HubAssets a = {
      {rt::sprite_id("spr_btn_orbit"), rt::sprite_id("spr_btn_options_2"),
       rt::sprite_id("spr_btn_leaderboards_3"), rt::sprite_id("spr_btn_planets_2"),
       rt::sprite_id("spr_btn_the_shop"), rt::sprite_id("spr_btn_play_med"),
       rt::sprite_id("spr_btn_alien")},
      {true, false, false, false, true, true, false},
      rt::sprite_id("spr_new_tag"),
      rt::font_id("font_jls_30"),
      rt::font_id("font_arial_12"),
  };
  return a;
}

std::string upper(std::string s) {
  // The cast matters because toupper is undefined for negative values other than EOF, which a
  // plain char above 127 can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string whole(double v) { return rt::real_to_text(v); }

// Text with its shadow 2 px down and right at half the alpha.
void shadowed(double x, double y, const std::string& text, int color, int shadow, double alpha) {
  rt::draw_text_color(x + 2, y + 2, text, shadow, alpha / 2);
  rt::draw_text_color(x, y, text, color, alpha);
}

}  // namespace


void planet_menu::on_create() {
  depth = kMenuDepth;
  // L centres the 175 px column and R starts its right half: on a GUI 960 wide they are 393 and
  // 486, leaving 9 px between two 84 px buttons.
  const double L = global.gui_w / 2 - 87;
  const double R = L + 93;
  // Each row is x, y, width, height, and its place is the button's index in press. Play is
  // measured from the bottom edge, the others from the top.
  const double rows[kHubButtons][4] = {
      {L, 25, 175, 72},                       // orbit
      {L, 110, 84, 72},                       // options
      {R, 110, 84, 72},                       // leaderboards
      {L, 195, 84, 72},                       // planets
      {L, 280, 175, 109},                     // workshop
      {global.gui_w / 2 - 87, global.gui_h - 142, 175, 87},  // play
      {R, 195, 84, 72},                       // artifacts
  };
  for (int i = 0; i < kHubButtons; ++i) {
    btn_x[i] = rows[i][0];
    btn_y[i] = rows[i][1];
    btn_w[i] = rows[i][2];
    btn_h[i] = rows[i][3];
  }
  menu_alpha = 1;
  menu_click_active = 1;
  planet_color = planet_title_color();
  planet_color2 = planet_title_color_rev();
  tip_x = global.gui_w - 190;
  tip_y = 140;
  tip_w = 220;
  tip_alpha = 0;
  // Added once per frame by the tips alarm, so a full fade takes 20 frames.
  tip_alpha_quot = 0.05;
  tip_time_max = 5 * rt::kRoomSpeed;
  tip_step = 0;
  wallet_x = btn_x[hub_workshop] + 95;
  wallet_y = btn_y[hub_workshop] + 61;

  // The first tip is the one after a random index.
  tip_text_pos = std::atof(tip_get(1, tip_text_pos).c_str());
  // tip_get hands back text in both modes; with 1 it is a position, hence the atof above, and with
  // 2 the tip itself.
  tip_text = tip_get(2, tip_text_pos);
  alarm[hub_alarm_tips] = 2 * rt::kRoomSpeed;
  alarm[hub_alarm_rate] = 2 * rt::kRoomSpeed;
  // Counted once here; on_draw shows this stored number for the life of the menu.
  upgrades_new = upgrades_get_new();
  music_start(1);
}

// The bounds are strict, so a point exactly on an edge misses. A miss gives -1, which press
// ignores.
int planet_menu::button_at(double px, double py) const {
  for (int i = 0; i < kHubButtons; ++i)
    if (px > btn_x[i] && px < btn_x[i] + btn_w[i] && py > btn_y[i] && py < btn_y[i] + btn_h[i])
      return i;
  return -1;
}

void planet_menu::press(int button) {
  switch (button) {
    case hub_orbit:
      // Input is shut off before the fade starts, so no second button can be pressed while the
      // screen leaves.
      menu_click_active = 0;
      fadeout(fade_to_space);
      ads_hide();
      break;
    case hub_options:
      hooks::open_options();
      break;
    case hub_leaderboards:
      // One depth step less than the menu puts the window in front of it.
      hooks::open_leaderboards(global.gui_w / 2, global.gui_h / 2 - 241, depth - 1);
      break;
    case hub_planets:
      planet_select_open();
      ads_hide();
      break;
    case hub_workshop:
      hooks::open_workshop();
      break;
    case hub_play:
      menu_planet_play(*this);
      break;
    case hub_artifacts:
      artifacts_win();
      break;
    default:
      // Returns rather than breaks, so a click beside the buttons makes no sound.
      return;
  }
  button_sound();
}

void planet_menu::on_step() {
  const int interact = check_interact();
  if (menu_click_active == 1 && pop_window_open() == 0) {
    if (rt::mouse_check_button_pressed(rt::mb_left))
      press(button_at(rt::mouse_x(), rt::mouse_y()));
    // The gates are tested again because the click just handled may have opened a window or
    // already started Play; without this, one step could do both.
    if (interact == 1 && menu_click_active == 1 && pop_window_open() == 0) {
      menu_planet_play(*this);
      button_sound();
    }
  }
  // Play clears menu_click_active, so a start made above keeps the gamepad from starting it a
  // second time.
  if (global.gamepad_active == 1 && menu_click_active == 1 && pop_window_open() == 0 &&
      check_gpad_interact() == 1)
    menu_planet_play(*this);
}

void planet_menu::on_alarm(int n) {
  switch (n) {
    case hub_alarm_fade:  // the fade-out after Play
      menu_alpha -= 0.05;
      // Twenty steps of 0.05 bring 1 down to 0 give or take rounding, which kEps absorbs. The
      // return skips the rearming below, as the menu is destroyed.
      if (menu_alpha <= kEps) {
        rt::instance_destroy(this);
        return;
      }
      alarm[hub_alarm_fade] = 1;
      break;
    case hub_alarm_tips:
      // Step 0 is the opening delay, 1 fades in, 2 ends the hold and 3 fades out. Each pass sets
      // the alarm again, with 1 for the next frame of a fade or a longer count for a pause.
      if (tip_step == 0) {
        tip_step = 1;
        alarm[hub_alarm_tips] = 1;
      } else if (tip_step == 1) {
        tip_alpha += tip_alpha_quot;
        if (tip_alpha >= 1 - kEps) {
          tip_alpha = 1;
          tip_step = 2;
          alarm[hub_alarm_tips] = static_cast<int>(tip_time_max);
        } else {
          alarm[hub_alarm_tips] = 1;
        }
      } else if (tip_step == 2) {
        tip_step = 3;
        alarm[hub_alarm_tips] = 1;
      } else {
        tip_alpha -= tip_alpha_quot;
        if (tip_alpha <= kEps) {
          tip_alpha = 0;
          // Goes back to 1, since the opening delay is not repeated. The text is replaced while
          // the alpha is 0, so the change is not seen, and the next tip starts a second later.
          tip_step = 1;
          tip_text = tip_get(2, tip_text_pos);
          alarm[hub_alarm_tips] = rt::kRoomSpeed;
        } else {
          alarm[hub_alarm_tips] = 1;
        }
      }
      break;
    case hub_alarm_rate: {
      // Runs once per menu, as this alarm is not set again. The death count must match exactly:
      // rate_status 1 asks at 7 deaths, 2 at 14, and 0 turns the question off.
      const settings* s = rt::find<settings>();
      const rt::OsType os = rt::os_type();
      if (s && pop_window_open() == 0 && (os == rt::os_android || os == rt::os_winphone) &&
          s->rate_status != 0 && s->death_count == s->rate_status * 7) {
        // The window holds the menu's input while it is up; without one nothing is held.
        if (hooks::open_rate_us(depth - 1))
          if (settings* sm = rt::find<settings>()) sm->pop_window_active = 1;
      }
      break;
    }
    default:
      break;
  }
}

void planet_menu::on_draw() {
  const HubAssets& as = hub_assets();
  const settings* s = rt::find<settings>();
  const double a = menu_alpha;
  const double lang = s ? s->language_id : 0;

  // 1. Buttons, tags, badge, the Play key's hint and glyph.
  for (int i = 0; i < kHubButtons; ++i)
    rt::draw_sprite_ext(as.btn[i], as.by_language[i] ? lang : 0, btn_x[i], btn_y[i], 1, 1, 0,
                        rt::c_white, a);
  if (s && s->max_points_new == 1)
    rt::draw_sprite_ext(as.new_tag, 0, btn_x[hub_leaderboards] + 86, btn_y[hub_leaderboards] - 2,
                        1, 1, 0, rt::c_white, a);
  if (s && (s->planet_new[2] == 1 || s->planet_new[3] == 1))
    rt::draw_sprite_ext(as.new_tag, 0, btn_x[hub_planets] + 86, btn_y[hub_planets] - 2, 1, 1, 0,
                        rt::c_white, a);
  rt::draw_set_alpha(a);
  if (upgrades_new > 0)
    hooks::draw_upgrades_new(btn_x[hub_workshop] + 164, btn_y[hub_workshop] + 8, upgrades_new);
  // Set again because the badge hook draws with its own code and may leave another alpha behind.
  rt::draw_set_alpha(a);
  draw_interact_hints(btn_x[hub_play] + 87, btn_y[hub_play] + 74, btn_y[hub_play] + 86);

  // 2, 3. The planet's name and class.
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_halign(rt::fa_left);
  const int p = static_cast<int>(global.game_planet);
  rt::draw_set_font(as.font_title);
  // The range test guards the planet_name index; outside 1 to 3, or without settings, the name is
  // left out.
  if (s && p >= 1 && p <= 3) shadowed(30, 20, upper(s->planet_name[p]), planet_color, planet_color2, a);
  rt::draw_set_font(as.font_small);
  shadowed(30, 60, planet_class_line(p), planet_color, planet_color2, a);

  // 4. The wallet on the workshop button.
  rt::draw_set_alpha(a);
  draw_wallet(*this);

  // 5, 6. The landing zone.
  const game_main* gm = rt::find<game_main>();
  // Without a game_main the count is 0, which shows the language table's zone text instead of a
  // habitat number.
  const int hab = gm ? gm->habitats_reached : 0;
  rt::draw_set_halign(rt::fa_right);
  rt::draw_set_font(as.font_title);
  const std::string zone = hab == 0 ? (s ? s->lang_text_line[7][13] : std::string())
                                    : "HABITAT " + whole(hab);
  shadowed(global.gui_w - 30, 20, zone, planet_color, planet_color2, a);
  rt::draw_set_font(as.font_small);
  // The zone counted is the one being headed for: with 1 habitat reached the line ends in "2 of
  // 4".
  const std::string count =
      (s ? s->lang_text_line[7][14] : std::string()) + " " + whole(hab + 1) + " of 4";
  shadowed(global.gui_w - 30, 60, count, planet_color, planet_color2, a);

  // 7. The tip.
  const double ta = tip_alpha * a;
  // The tip's own fade is multiplied by the menu's, so it also vanishes with the menu after Play.
  if (ta > 0) {
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_font(as.font_small);
    rt::draw_set_color(planet_color2);
    rt::draw_set_alpha(ta / 2);
    rt::draw_text(tip_x + 1, tip_y - 28, "Tip:");
    rt::draw_text_ext(tip_x + 2, tip_y + 2, tip_text, 30, tip_w);
    // Over its shadow, the tip outlined in the shadow's colour, so that it reads over the sky.
    rt::draw_set_alpha(ta);
    draw_text_outlined(tip_x, tip_y - 30, "Tip:", planet_color2, planet_color);
    draw_text_ext_outlined(tip_x, tip_y, tip_text, 30, tip_w, planet_color2, planet_color);
  }
  // Draw settings outlast this call, so alpha, colour and horizontal alignment are put back for
  // whatever draws next.
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_halign(rt::fa_left);
}

// Shared by the Play button, the interact key, the gamepad and the script below. The capsules'
// alarm is set for one second ahead, while the menu's fade begins on the next alarm tick.
void menu_planet_play(planet_menu& menu) {
  music_gaindown(0, 1000);
  menu.menu_click_active = 0;
  for (capsule* c : rt::all<capsule>()) c->alarm[capsule_alarm_open] = rt::kRoomSpeed;
  ads_hide();
  menu.alarm[hub_alarm_fade] = 1;
}

// Lets Play be started by script name; with no menu present it does nothing, and the result is an
// empty string either way.
RT_REGISTER_SCRIPT("menu_planet_play", [](const std::vector<rt::ScriptArg>&) -> std::string {
  if (planet_menu* m = rt::find<planet_menu>()) menu_planet_play(*m);
  return "";
});

}  // namespace game
