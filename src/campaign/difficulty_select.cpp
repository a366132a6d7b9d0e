/*
 * Runs a screen of three cards that fades in, takes a choice and starts a run with it. on_create
 * places the cards and buttons from the GUI size and starts a timeline whose moments set the
 * active flags; on_step turns those flags into rising alphas, which on_draw shows. Mouse and
 * number keys are read in on_step too, and a choice ends in choose(), which starts the run and
 * destroys the screen.
 */
#include "campaign/difficulty_select.h"

#include <string>
#include <utility>
#include <vector>

#include "campaign/hooks.h"
#include "campaign/screen_links.h"
#include "frame/analytics.h"
#include "frame/asset_ref.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/hooks.h"
#include "run/run_start.h"

namespace game {

RT_REGISTER_OBJECT(difficulty_select);

namespace {

constexpr double kEps = 1e-9;
constexpr double kDepthDifficulty = -650;  // over the HUD and the points screen
// The cards' click areas: fixed, matching the drawn cards on a GUI 960 px wide.
constexpr double kCardArea[4][4] = {
    {0, 0, 0, 0}, {180, 181, 354, 331}, {409, 181, 567, 331}, {606, 181, 780, 331}};
constexpr double kHomeW = 82, kHomeH = 67, kUpgradesW = 191, kUpgradesH = 67;

SpriteAsset spr_difficulty("spr_difficulty");
SpriteAsset spr_lock("spr_difficulty_lock");
SpriteAsset btn_home("btn_home");
SpriteAsset spr_btn_upgrades_2("spr_btn_upgrades_2");
FontAsset font_jls_30("font_jls_30");

// The reveal: the backdrop, the title and the three cards switch on one frame apart.
int difficulty_timeline() {
  // Built and registered on the first call; later screens reuse the same timeline index.
  static const int tl = [] {
    rt::Timeline t;
    t.name = "timeline_difficulty";
    // The cast relies on the timeline being run by a difficulty_select, as on_create does.
    auto on = [](double difficulty_select::*field) {
      return [field](rt::Instance& i) { static_cast<difficulty_select&>(i).*field = 1; };
    };
    auto card = [](int n) {
      return [n](rt::Instance& i) { static_cast<difficulty_select&>(i).active_btn[n] = 1; };
    };
    t.moments.push_back({0, on(&difficulty_select::active_back)});
    t.moments.push_back({1, on(&difficulty_select::active_title)});
    t.moments.push_back({2, card(1)});
    t.moments.push_back({3, card(2)});
    t.moments.push_back({4, card(3)});
    return rt::timeline_add(std::move(t));
  }();
  return tl;
}

// Leaves alpha alone until the flag is set. Ten steps of 0.04 make 0.4, but rounding can end a
// hair below, so a sum within kEps of top, or past it, becomes exactly top and the fade stops.
void fade_in(double active, double& alpha, double step, double top) {
  if (active != 1 || alpha >= top) return;
  alpha += step;
  if (alpha > top - kEps) alpha = top;
}

}  // namespace

// The range test comes before the array read, so another n gives false. Without a settings object
// just card 1 is open.
bool difficulty_select::card_open(int n) const {
  if (n == 1) return true;
  const settings* s = rt::find<settings>();
  return s && (n == 2 || n == 3) && s->game_diff_lock[n] == 0;
}

void difficulty_select::on_create() {
  // On a 960 by 540 GUI the card centres are x 267, 480 and 693 at y 240.
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  btn_x[1] = cx - 213;
  btn_x[2] = cx;
  btn_x[3] = cx + 213;
  btn_y = cy - 30;
  home_x = cx - 141;
  home_y = upgrades_y = cy + 132;
  upgrades_x = cx - 44;
  btn_frame[1] = 0;
  // A locked card uses the frame three further on: 1 becomes 4, 2 becomes 5.
  btn_frame[2] = card_open(2) ? 1 : 4;
  btn_frame[3] = card_open(3) ? 2 : 5;
  timeline_index = difficulty_timeline();
  timeline_position = 0;
  timeline_speed = 1;
  timeline_loop = false;
  timeline_running = true;
}

// The difficulty is recorded first, so it is in place when the session is logged and the run
// starts.
void difficulty_select::choose(int n) {
  game_difficulty_set(n);
  analytics_game_session(1);
  game_start();
  rt::instance_destroy(this);
}

void difficulty_select::on_step() {
  fade_in(active_back, alpha_back, 0.04, 0.4);
  fade_in(active_title, alpha_title, 0.04, 1);
  for (int n = 1; n <= 3; ++n) fade_in(active_btn[n], alpha_btn[n], 0.1, 1);

  // Under an open window the fades go on but input is ignored.
  if (pop_window_open() != 0) return;
  const bool press = rt::mouse_check_button_pressed(rt::mb_left);
  const double mx = rt::mouse_x(), my = rt::mouse_y();
  for (int n = 1; n <= 3; ++n) {
    if (!card_open(n)) continue;
    // The table holds corners while point_in_box takes a size: card 1 becomes 174 by 150.
    const double* a = kCardArea[n];
    if ((press && point_in_box(mx, my, a[0], a[1], a[2] - a[0], a[3] - a[1])) ||
        check_key_unpress(std::to_string(n)) == 1) {
      choose(n);
      // The screen has just destroyed itself, so no other card or button may act in this step.
      return;
    }
  }
  if (press && point_in_box(mx, my, home_x, home_y, kHomeW, kHomeH)) fadeout(fade_restart_room);
  if (press && point_in_box(mx, my, upgrades_x, upgrades_y, kUpgradesW, kUpgradesH))
    hooks::open_upgrades();
}

void difficulty_select::on_draw() {
  const double w = global.gui_w;
  if (active_back == 1) {
    rt::draw_set_color(rt::c_black);
    rt::draw_set_alpha(alpha_back);
    rt::draw_rectangle(-10, -10, w + 10, global.gui_h + 10, false);
    rt::draw_set_alpha(1);
  }
  for (int n = 1; n <= 3; ++n)
    rt::draw_sprite_ext(spr_difficulty.get(), btn_frame[n], btn_x[n], btn_y, 1, 1, 0, rt::c_white,
                        alpha_btn[n]);
  rt::draw_set_font(font_jls_30.get());
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(w / 2 + 2, 72, "Select a Difficulty", rt::c_black, alpha_title);
  rt::draw_text_color(w / 2, 70, "Select a Difficulty", rt::c_white, alpha_title);
  for (int n = 1; n <= 3; ++n) {
    // tooltip takes no alpha argument, so the card's alpha goes into the draw state first.
    rt::draw_set_alpha(alpha_btn[n]);
    if (!card_open(n))
      rt::draw_sprite_ext(spr_lock.get(), 0, btn_x[n], btn_y + 98, 1, 1, 0, rt::c_white,
                          alpha_btn[n]);
    else
      tooltip(btn_x[n], btn_y + 70, std::to_string(n));
  }
  // Both buttons borrow the third card's alpha and so appear with the last card.
  rt::draw_sprite_ext(btn_home.get(), language_now(), home_x, 402, 1, 1, 0, rt::c_white,
                      alpha_btn[3]);
  // upgrades_x and upgrades_y are the click box's top left corner; the sprite goes at its middle.
  rt::draw_sprite_ext(spr_btn_upgrades_2.get(), language_now(), upgrades_x + kUpgradesW / 2,
                      upgrades_y + kUpgradesH / 2, 1, 1, 0, rt::c_white, alpha_btn[3]);
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_halign(rt::fa_left);
}

RT_BIND_HOOK(hooks::open_difficulty_select,
             [] { rt::instance_create_depth<difficulty_select>(0, 0, kDepthDifficulty); });

}  // namespace game
