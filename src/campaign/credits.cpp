/*
 * Plays a timed sequence counted by process_step, in which alarms end the waiting steps and
 * on_step ends the fade between them. Step 0 waits, 1 fades in the roles, 2 waits while the panel
 * slides in, and 3 fades in the thank-you line and Continue. on_draw_gui only reads the alphas and
 * the slide offset that on_step changes, and a click on Continue ends the sequence with a
 * fade-out.
 */
#include "campaign/credits.h"

#include <algorithm>
#include <string>

#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/widgets.h"

namespace game {

RT_REGISTER_OBJECT(credits);

namespace {

// Over the spotlight and under the dialog bar (-5000) and the fade.
constexpr double kCreditsDepth = -4000;

struct Role {
  double y;
  const char* label;
  const char* name;
};
// The names of the studio's people who filled each role.
constexpr Role kRoles[] = {
    {56, "Game Design, Programming & Art", "Ilse Varonen"},
    {161, "Art", "Tomas Egerland"},
    {266, "Music & SFX", "Noor Halvik"},
};

}  // namespace

void credits::on_create() {
  depth = kCreditsDepth;
  btn_x = global.gui_w - 333;
  btn_y = 418;
  alarm[credits_alarm_step] = 3 * rt::kRoomSpeed;
  music_story("music_credits");
}

void credits::on_alarm(int n) {
  if (n == credits_alarm_step) {
    // Moves 0 to 1 and later 2 to 3; the change from 1 to 2 is made in on_step once the roles are
    // fully shown.
    process_step += 1;
  } else if (n == credits_alarm_tween) {
    tween_start = 1;
    sound_fanfare();
  }
}

void credits::on_step() {
  if (process_step == 1) {
    credit_alpha[1] = std::min(1.0, credit_alpha[1] + 0.02);
    // Adding 0.02 fifty times may end just beside 1, hence the tolerance and the snap to exactly
    // 1.
    if (credit_alpha[1] >= 1 - 1e-9) {
      credit_alpha[1] = 1;
      process_step = 2;
      credit_alpha[3] = 1;  // opaque, but still 480 px to the left of its place
      alarm[credits_alarm_step] = 5 * rt::kRoomSpeed;
      alarm[credits_alarm_tween] = 2 * rt::kRoomSpeed;
    }
  } else if (process_step == 3) {
    credit_alpha[2] = std::min(1.0, credit_alpha[2] + 0.02);
    // The exact 1 matters here, since the Continue test below compares with == 1.
    if (credit_alpha[2] >= 1 - 1e-9) credit_alpha[2] = 1;
  }
  if (tween_start == 1) {
    if (tween_time < tween_time_max) {
      // Frames 0 to 44 run the tween; from 45 on the offset is held at 480, which cancels the -480
      // of unlock_hide_x.
      unlock_tween_x = tween_1(tween_time, 0, 480, tween_time_max);
      tween_time += 1;
    } else {
      unlock_tween_x = 480;
    }
  }
  // Continue, once it is fully shown; no key or pad button acts here.
  if (continued == 0 && credit_alpha[2] == 1 && rt::mouse_check_button_pressed(rt::mb_left)) {
    const double mx = rt::mouse_gui_x(), my = rt::mouse_gui_y();
    if (mx > btn_x && mx < btn_x + btn_w && my > btn_y && my < btn_y + btn_h) {
      // Blocks further presses, so the music fade and the fade-out start once.
      continued = 1;
      music_gaindown(0, 1000);
      fadeout(fade_restart_game);
    }
  }
}

void credits::on_draw_gui() {
  static const int font = rt::font_id("font_roboto26");
  static const int separator = rt::sprite_id("spr_separator");
  static const int coin = rt::sprite_id("spr_coin_sml");
  static const int cont = rt::sprite_id("spr_btn_continue");
  const double alpha_before = rt::draw_get_alpha();
  rt::draw_set_font(font);
  // 1. The roles.
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_valign(rt::fa_top);
  for (const Role& r : kRoles) {
    rt::draw_text_color(72, r.y, r.label, rt::make_color_rgb(255, 255, 0), credit_alpha[1]);
    rt::draw_text_color(72, r.y + 35, r.name, rt::c_white, credit_alpha[1]);
  }
  // 2. The NEW GAME+ panel, sliding in from the left.
  const double t = unlock_hide_x + unlock_tween_x;
  // t runs from -480 to 0, so text placed at 270 starts at -210, beyond the left edge of the
  // screen.
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_alpha(credit_alpha[3]);
  if (separator >= 0) rt::draw_sprite(separator, 0, 295 + t, 505);
  rt::draw_text_color(270 + t, 377, "NEW GAME+", rt::c_white, credit_alpha[3]);
  rt::draw_text_color(320 + t, 410, "UNLOCKED", rt::c_white, credit_alpha[3]);
  rt::draw_text_color(362 + t, 451, "BONUS", rt::c_white, credit_alpha[3]);
  if (coin >= 0) rt::draw_sprite(coin, 0, 279 + t, 459);
  rt::draw_text_color(228 + t, 451, "50,000", rt::make_color_rgb(221, 177, 0), credit_alpha[3]);
  // 3. The thank-you line and Continue.
  rt::draw_text_color(global.gui_w - 242, 365, "Thank You for playing.", rt::c_white, credit_alpha[2]);
  const settings* s = rt::find<settings>();
  // draw_sprite takes no alpha of its own, so the button's fade comes from the global one.
  rt::draw_set_alpha(credit_alpha[2]);
  if (cont >= 0) rt::draw_sprite(cont, s ? s->language_id : 0, btn_x, btn_y);
  rt::draw_set_halign(rt::fa_left);
  rt::draw_set_alpha(alpha_before);
}


}  // namespace game
