/*
 * Waits in the run's room until game_main reports the run over, then fades in the results, counts
 * them up, slides two columns into place and offers the planets, workshop and launch buttons. Each
 * step first derives three gates from the fade and the way the run ended; the gates release the
 * slide, the counting and the input, in that order of progress. The dead hero's figure is drawn
 * once to a surface whose id lives in global.death_sprite, and the backdrop and its speckles are
 * separate objects started from here. Closing the window of a button is left to that window,
 * through the shared pop-window flag.
 */
#include "campaign/points_screen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "campaign/hooks.h"
#include "campaign/orbit_menu.h"
#include "campaign/planet_select.h"
#include "campaign/progression_contract.h"
#include "campaign/screen_links.h"
#include "frame/audio_fx.h"
#include "frame/fade_ctrl.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astro_draw.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/run_end.h"
#include "online/banner_ads.h"
#include "workshop/upgrades.h"

namespace game {

RT_REGISTER_OBJECT(points_screen);
RT_REGISTER_OBJECT(points_bg);
RT_REGISTER_OBJECT(speckle);

namespace {

constexpr double kEps = 1e-9;
constexpr int kCountFrames = 2 * rt::kRoomSpeed;  // every line reaches its value within 2 s
constexpr double kFadeStep = 0.02;                // veil and contents: 50 frames
constexpr double kTweenFrames = 30;

// The button pictures (frame = language) and the hit boxes, by button: planets, workshop, launch.
constexpr double kBtnX = 652;
constexpr double kBtnTopFromBottom[3] = {334, 256, 140};
constexpr double kBtnW[3] = {185, 175, 175};
constexpr double kBtnH[3] = {76, 109, 90};

struct Assets {
  int btn[3];
  int new_tag, separator, jewel, coin, silhouette, speckle;
  int font_heading, font_big, font_small;
  int ding;
};

// The ids are looked up on the first call and kept, so no lookup happens during static
// initialisation or on later frames.
const Assets& assets() {
  static const Assets a = {
      {rt::sprite_id("spr_btn_points_planets"), rt::sprite_id("spr_btn_the_shop"),
       rt::sprite_id("spr_btn_points_launch")},
      rt::sprite_id("spr_new_tag"),
      rt::sprite_id("spr_separator"),
      rt::sprite_id("spr_quota_jewel_big"),
      rt::sprite_id("spr_coin_big"),
      rt::sprite_id("spr_astro_body_silhoute"),
      rt::sprite_id("spr_speckle"),
      rt::font_id("font_jls_24"),
      rt::font_id("font_roboto55"),
      rt::font_id("font_arial_12B"),
      rt::sound_id("sound_ding_01"),
  };
  return a;
}

double volume_sound() {
  const settings* s = rt::find<settings>();
  return s ? s->volume_sound : 0.75;
}

// A plain whole number: "1234".
std::string digits(double v) { return rt::real_to_text(std::floor(v + kEps)); }

// The figure surface id kept in death_sprite (id + 1, 0 for none).
int death_surface() { return static_cast<int>(global.death_sprite) - 1; }

// The sound loops until it is paused or stopped, so the caller has to keep the returned voice;
// losing it would leave a loop nobody can silence.
rt::SoundRef start_ding() {
  const rt::SoundRef v = rt::audio_play_sound(assets().ding, kPrioEffect, true);
  rt::audio_sound_gain(v, volume_sound(), 0);
  return v;
}

}  // namespace


// ---------------------------------------------------------------------------------------------
// Room start.
void points_screen::on_create() {
  rt::view().x = 0;
  rt::view().y = 0;

  // The figure of an earlier run outlives its screen, since on_destroy leaves it alone. It is
  // freed here, and the id is cleared even when the surface no longer exists.
  if (global.death_sprite != 0) {
    if (rt::surface_exists(death_surface())) rt::surface_free(death_surface());
    global.death_sprite = 0;
  }

  // The artifact bonus in whole per cent (1.2 - 1 is 0.19999... in binary: keep the tenth).
  artifact_bonus = std::floor((game::artifact_bonus() - 1) * 100 + 1e-6);
  upgrades_new = upgrades_get_new();

  ding_01_sound = static_cast<double>(start_ding());
  // Started and paused at once, so that ding() has a voice to resume when counting begins.
  rt::audio_pause_sound(static_cast<rt::SoundRef>(ding_01_sound));

  astronaut_bg_alpha = 1;
  contents_alpha = 0;
  astronaut_sprite_set = 0;
  background_exist = 0;
  for (int k = 0; k < kPointLines; ++k) visible_points[k] = visible_max[k] = 0;
  for (int k = 0; k < kPointLines - 1; ++k) visible_ready[k] = 0;
  // -1 means that the results have not been copied from game_main yet; count_up does that on its
  // first call.
  visible_count = -1;
  tween_left_time = 0;
  tween_left_pos_origin = 490;
  // Both columns start outside the view, the left one 490 px to the left and the right one 330 px
  // to the right, and slide to an offset of 0.
  tween_left_pos = -tween_left_pos_origin;
  tween_right_time = 0;
  tween_right_pos_origin = 330;
  tween_right_pos = tween_right_pos_origin;
  for (int i = 0; i < 3; ++i) {
    btn_x[i] = kBtnX;
    btn_y[i] = global.gui_h - kBtnTopFromBottom[i];
    btn_w[i] = kBtnW[i];
    btn_h[i] = kBtnH[i];
  }
  wallet_x = 749 + tween_right_pos;
  wallet_y = global.gui_h - 194;
  gear_unlock_active = 0;
  banner_shown = 0;
  screen_valid = points_valid = click_valid = 0;
  color_yellow = rt::make_color_rgb(255, 204, 0);
  color_green = rt::make_color_rgb(0, 255, 120);
}

void points_screen::on_destroy() {
  rt::audio_stop_sound(static_cast<rt::SoundRef>(ding_01_sound));
}

// ---------------------------------------------------------------------------------------------
// Each frame.
void points_screen::gates() {
  // After a death the black veil falling from 1 to 0 decides; after an escape it is the contents
  // rising from 0 to 1. Either way the slide opens first, counting about half way and input at the
  // end. With any other ending all three stay 0. The gates use the alphas of the previous frame,
  // because on_step moves the fades later.
  screen_valid = points_valid = click_valid = 0;
  const game_main* gm = rt::find<game_main>();
  if (!gm || gm->status_gameplay != status_over) return;
  if (gm->status_escape == escape_died) {
    screen_valid = astronaut_bg_alpha < 1 ? 1 : 0;
    points_valid = astronaut_bg_alpha < 0.5 ? 1 : 0;
    click_valid = astronaut_bg_alpha <= 0 ? 1 : 0;
  } else if (gm->status_escape == escape_left) {
    screen_valid = contents_alpha > 0 ? 1 : 0;
    points_valid = contents_alpha > 0.5 ? 1 : 0;
    click_valid = contents_alpha >= 1 ? 1 : 0;
  }
}

void points_screen::count_up() {
  const game_main* gm = rt::find<game_main>();
  if (!gm) return;
  // The targets are copied once, so the count runs towards fixed values. Entry 0 is the number of
  // gems, 1 to 6 are points and 7 is their total.
  if (visible_count == -1) {
    const double src[kPointLines] = {gm->end_parts_taken,
                                     gm->end_parts_taken_points,
                                     gm->end_meters_traveled_points,
                                     gm->end_habitats_reached_points,
                                     gm->end_speed_points,
                                     gm->end_hearts_points,
                                     gm->end_bonus_alive,
                                     gm->end_points};
    for (int k = 0; k < kPointLines; ++k) visible_max[k] = src[k];
    visible_count = 0;
  }
  for (int k = 0; k < kPointLines - 1; ++k) {
    if (visible_ready[k] == 1) continue;
    // Rounding the step up keeps small lines moving and ends every line in time. If kCountFrames
    // is 120, a value of 250 gets steps of 3 and passes its target on the 84th frame, where 252 is
    // cut back to 250; a value of 5 takes 5 frames. A value of 0 is ready at once.
    if (visible_points[k] < visible_max[k])
      visible_points[k] += std::ceil(visible_max[k] / kCountFrames);
    if (visible_points[k] >= visible_max[k]) {
      visible_points[k] = visible_max[k];
      visible_ready[k] = 1;
    }
  }
  double total = 0;
  // The gem count is left out, as it is not points. ding() falls silent only when this sum equals
  // end_points exactly, so a new kind of points has to be added both here and there.
  for (int k = 1; k <= 6; ++k) total += visible_points[k];
  visible_points[7] = total;
}

void points_screen::buttons() {
  // Buttons answer on the release of the left button at their resting place.
  int pressed = -1;
  if (rt::mouse_check_button_released(rt::mb_left)) {
    const double mx = rt::mouse_x(), my = rt::mouse_y();
    // The boxes ignore the slide's offset. That works because input opens after a 50-frame fade,
    // while the slide needs only 30 frames from the start of it. The first box hit wins.
    for (int i = 0; i < 3 && pressed < 0; ++i)
      if (mx > btn_x[i] && mx < btn_x[i] + btn_w[i] && my > btn_y[i] && my < btn_y[i] + btn_h[i])
        pressed = i;
  }
  switch (pressed) {
    case 0:
      button_sound();
      planet_select_open();
      // planet_select_close asks for the banner again, so it is hidden for as long as the map is
      // open.
      ads_hide();
      set_pop_window(1);
      break;
    case 1:
      button_sound();
      // The flag is set only when the hook reports success; otherwise this screen would be blocked
      // with no window to close.
      if (hooks::open_workshop()) set_pop_window(1);
      break;
    case 2:
      button_sound();
      set_pop_window(1);
      menu_orbit_launch();
      break;
    default:
      break;
  }
}

void points_screen::slide_in() {
  if (tween_left_time < kTweenFrames) {
    tween_left_time += 1;
    tween_left_pos = tween_1(tween_left_time, -tween_left_pos_origin, tween_left_pos_origin,
                             kTweenFrames);
    // The banner is asked for on the first frame of the slide, and once only.
    if (tween_left_time == 1 && banner_shown == 0) {
      banner_shown = 1;
      ads_show();
    }
  }
  if (tween_right_time < kTweenFrames) {
    tween_right_time += 1;
    tween_right_pos = tween_1(tween_right_time, tween_right_pos_origin, -tween_right_pos_origin,
                              kTweenFrames);
  }
  wallet_x = 749 + tween_right_pos;
}

void points_screen::ding() {
  const auto voice = static_cast<rt::SoundRef>(ding_01_sound);
  // Also true before counting starts, when both are still 0, so the loop keeps quiet until there
  // is something to count.
  if (visible_points[7] == visible_max[7]) {
    rt::audio_pause_sound(voice);
    return;
  }
  if (points_valid != 1) return;
  // The paused case is tested first, so that the waiting voice is resumed rather than a second
  // loop started. A voice that is no longer playing is replaced, and the new one stored for
  // on_destroy.
  if (rt::audio_is_paused(voice)) {
    rt::audio_resume_sound(voice);
  } else if (!rt::audio_is_playing(voice)) {
    ding_01_sound = static_cast<double>(start_ding());
  }
}

void points_screen::on_step() {
  game_main* gm = rt::find<game_main>();
  if (!gm) return;

  gates();

  int interact = 0;
  if (click_valid == 1 && pop_window_open() == 0) interact = check_interact();

  if (points_valid == 1) count_up();

  if (gm->status_gameplay == status_over && background_exist == 0) {
    background_exist = 1;
    rt::instance_create_depth<points_bg>(0, 0, depth + 50);
  }

  // The veil waits while the movement is paused, and with it the gates after a death. The
  // contents' fade below does not wait, so they may be fully drawn before the veil lifts.
  if (gm->status_escape == escape_died && gm->movement_pause == 0 && astronaut_bg_alpha > 0) {
    astronaut_bg_alpha -= kFadeStep;
    if (astronaut_bg_alpha < kEps) astronaut_bg_alpha = 0;
  }
  if (gm->status_gameplay == status_over && contents_alpha < 1) {
    contents_alpha += kFadeStep;
    if (contents_alpha > 1 - kEps) contents_alpha = 1;
  }

  if (click_valid == 1 && pop_window_open() == 0) {
    buttons();
    const int pad = global.gamepad_active == 1 ? check_gpad_interact() : 0;
    // The window flag is tested again because buttons() may just have opened a window; without
    // this a click and a key in the same frame would start two actions.
    if ((interact == 1 || pad == 1) && pop_window_open() == 0) {
      button_sound();
      set_pop_window(1);
      menu_orbit_launch();
    }
  }

  if (screen_valid == 1) slide_in();

  ding();

  // Opened at most once, and only when the run brought in parts.
  if (screen_valid == 1 && gear_unlock_active == 0 && gm->end_parts_taken != 0) {
    gear_unlock_active = 1;
    hooks::open_gear_unlocked(depth - 1);
  }
}

// ---------------------------------------------------------------------------------------------
// The dead hero's figure: the worn gear in the dead pose, on a black backing cut to the body's
// silhouette, 66 x 118 px. The body sprite's top-left corner meets the picture's, so the figure
// stands at the body's origin; the picture's centre (33, 59) is drawn over the astronaut.
void points_screen::make_death_figure() {
  const settings* s = rt::find<settings>();
  const int surf = rt::surface_create(static_cast<int>(kDeathFigureW),
                                      static_cast<int>(kDeathFigureH));
  // Set before the result is known, so a failed surface is not tried again on every frame.
  astronaut_sprite_set = 1;
  if (surf < 0) return;
  const int body = astro_sprite_get(0);
  const int details = astro_sprite_get(1);
  const double fx = body >= 0 ? rt::sprite_get_xoffset(body) : kDeathFigureOx;
  const double fy = body >= 0 ? rt::sprite_get_yoffset(body) : kDeathFigureOy + 43;
  rt::surface_set_target(surf);
  // A new surface has undefined contents; clearing it to zero alpha leaves only the figure
  // visible.
  rt::draw_clear_alpha(rt::c_black, 0);
  const double gender = s ? s->gender : 0;
  rt::draw_sprite_ext(assets().silhouette, gender, fx, fy, 1, 1, 1, rt::c_black, 1);
  draw_astro(fx, fy, 3, 1, 1, s ? s->astro_suit_number : 1, s ? s->astro_helmet_number : 1, body,
             details, 0, 1, 1);
  rt::surface_reset_target();
  // Stored one higher because 0 means that there is none, while a surface may well have the id 0.
  global.death_sprite = surf + 1;
}

void points_screen::draw_left_column(double a) {
  const Assets& as = assets();
  const double L = tween_left_pos;
  const std::string gems_heading = text_line(13, 1);
  const std::string credits_heading = text_line(13, 2);

  rt::draw_sprite_ext(as.separator, 0, 276 + L, 202, 1, 1, 0, rt::c_white, a);
  rt::draw_sprite_ext(as.separator, 0, 276 + L, 226, 1, -1, 0, rt::c_white, a);

  rt::draw_set_alpha(a);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_set_font(as.font_heading);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_color(rt::c_white);
  rt::draw_text(276 + L, 61, gems_heading);
  rt::draw_text(276 + L, 245, credits_heading);

  // The gems: the big jewel, a 58 px step and the number, centred on x 276.
  rt::draw_set_font(as.font_big);
  rt::draw_set_halign(rt::fa_left);
  const std::string gems = format_number_comma(visible_points[0]);
  const double gw = rt::string_width(gems);
  // The width depends on the font set above and changes as the number grows. With a number 42 px
  // wide the block is 100 px, so the jewel goes to 226, the number to 284, and the block ends at
  // 326, centred on 276.
  const double gx = 276 - (gw + 58) / 2 + L;
  rt::draw_sprite_ext(as.jewel, 0, gx, 118, 1, 1, 0, rt::c_white, a);
  rt::draw_text_color(gx + 58, 98, gems, rt::c_white, a);

  // The total with the big coin.
  const std::string total = format_number_comma(visible_points[7]);
  const double tw = rt::string_width(total);
  const double tx = 276 - (tw + 44) / 2 + L;
  rt::draw_text_color(tx, 275, total, color_yellow, a);
  rt::draw_sprite_ext(as.coin, 0, tx + tw + 6, 307, 1, 1, 0, rt::c_white, a);

  // The small texts are outlined in black, so that they read over the stars and the figure.
  rt::draw_set_font(as.font_small);
  if (artifact_bonus != 0)
    draw_text_outlined(216 + L, 181, "* " + digits(artifact_bonus) + "% bonus", rt::c_black, color_yellow);

  // The five small lines: label right-aligned before the anchor, value after it.
  const double gh = global.gui_h;
  const double ax[5] = {230, 230, 230, 408, 408};
  const double ay[5] = {gh - 140, gh - 110, gh - 80, gh - 140, gh - 110};
  for (int k = 1; k <= 5; ++k) {
    rt::draw_set_halign(rt::fa_right);
    draw_text_outlined(ax[k - 1] - 8 + L, ay[k - 1], text_line(13, k + 2), rt::c_black, rt::c_white);
    rt::draw_set_halign(rt::fa_left);
    draw_text_outlined(ax[k - 1] + 8 + L, ay[k - 1], digits(visible_points[k]), rt::c_black, color_yellow);
  }
  const game_main* gm = rt::find<game_main>();
  if (gm && gm->status_escape == escape_left)
    draw_text_outlined(224 + L, 355, text_line(13, 8), rt::c_black, color_green);
}

void points_screen::draw_right_column(double a) {
  const Assets& as = assets();
  const double R = tween_right_pos;
  settings* s = rt::find<settings>();
  const double lang = s ? s->language_id : 0;

  // The contract bar.
  if (s && s->quota_active == 0) {
    // Drawing this column also switches the contract on in the settings, so the bar shows from the
    // first results onwards.
    s->quota_active = 1;
    s->quota_show_pointer = 0;
  }
  rt::draw_set_alpha(a);
  draw_quota(R - 20, 20);

  for (int i = 0; i < 3; ++i)
    rt::draw_sprite_ext(as.btn[i], lang, btn_x[i] + R, btn_y[i], 1, 1, 0, rt::c_white, a);
  if (s && (s->planet_new[2] == 1 || s->planet_new[3] == 1))
    rt::draw_sprite_ext(as.new_tag, 0, kBtnX + 177 + R, global.gui_h - 336, 1, 1, 0, rt::c_white,
                        a);
  // The alpha is set again before each helper, so none depends on what the one before it left
  // behind.
  rt::draw_set_alpha(a);
  if (upgrades_new > 0)
    hooks::draw_the_shop_new(kBtnX + 164 + R, global.gui_h - 248, upgrades_new);

  // The launch key's hint and the pad glyph.
  rt::draw_set_alpha(a);
  draw_interact_hints(739 + R, global.gui_h - 70, global.gui_h - 54);

  if (screen_valid == 1) {
    rt::draw_set_alpha(a);
    draw_wallet(*this);
  }
}

void points_screen::on_draw() {
  const game_main* gm = rt::find<game_main>();
  if (!gm) return;
  if (gm->status_escape == escape_died && astronaut_sprite_set == 0) make_death_figure();
  if (gm->status_gameplay == status_over) {
    const double a = contents_alpha;
    draw_left_column(a);
    draw_right_column(a);
    rt::draw_set_alpha(1);
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_color(rt::c_white);
  }
  if (gm->status_escape == escape_died && astronaut_sprite_set == 1) {
    // The order matters: the veil covers the contents drawn above, and the figure comes after the
    // veil, so the hero stays visible on black while the results are still hidden.
    if (astronaut_bg_alpha > 0) {
      rt::draw_set_color(rt::c_black);
      rt::draw_set_alpha(astronaut_bg_alpha);
      rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
      rt::draw_set_alpha(1);
      rt::draw_set_color(rt::c_white);
    }
    const int surf = death_surface();
    const astronaut* hero = rt::find<astronaut>();
    if (hero && rt::surface_exists(surf)) {
      // The picture turns about its centre, as a sprite with origin (33, 59) would.
      const double rad = hero->image_angle * M_PI / 180.0;
      // Surfaces are drawn from their top-left corner, so that corner is turned about the centre
      // by hand. At 90 degrees and scale 1 the corner (-33, -59) moves to (-59, 33) from the
      // centre. The signs suit angles that run anticlockwise with y pointing down.
      const double dx = -kDeathFigureOx * hero->image_xscale;
      const double dy = -kDeathFigureOy * hero->image_yscale;
      const double cx = hero->x, cy = hero->y - 43;
      const double px = cx + dx * std::cos(rad) + dy * std::sin(rad);
      const double py = cy - dx * std::sin(rad) + dy * std::cos(rad);
      rt::draw_surface_ext(surf, px, py, hero->image_xscale, hero->image_yscale,
                           hero->image_angle, rt::c_white, 1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The backdrop.

void points_bg::on_create() {
  bg_alpha = 0;
  glow_surface = -1;
  speckle_count = 0;
}

void points_bg::on_destroy() {
  // The surface does not go away with the object, so it has to be freed here.
  if (rt::surface_exists(glow_surface)) rt::surface_free(glow_surface);
}

void points_bg::on_step() {
  // One speckle appears every 20 frames, the first on the first step. This stands before the
  // checks below, so speckles keep coming while the fade is held.
  if (speckle_count <= 0) {
    speckle_count = 20;
    const int sx = rt::irandom_range(20, static_cast<int>(global.gui_w) - 20);
    const int sy = rt::irandom_range(20, static_cast<int>(global.gui_h) - 20);
    rt::instance_create_depth<speckle>(sx, sy, depth - 5);
  }
  speckle_count -= 1;

  game_main* gm = rt::find<game_main>();
  if (!gm || gm->status_gameplay != status_over || gm->movement_pause != 0) return;
  // Two fades in sequence: the dark fill takes 20 frames, and only then does the glow rise over
  // about 10. The glow's alpha is kept on game_main, not here.
  if (bg_alpha < 1) {
    bg_alpha = std::min(1.0, bg_alpha + 0.05);
    if (bg_alpha > 1 - kEps) bg_alpha = 1;
  } else if (gm->points_screen_bg_alpha < 1) {
    gm->points_screen_bg_alpha = std::min(1.0, gm->points_screen_bg_alpha + 0.1);
    if (gm->points_screen_bg_alpha > 1 - kEps) gm->points_screen_bg_alpha = 1;
  }
}

void points_bg::on_draw() {
  const game_main* gm = rt::find<game_main>();
  if (!gm || gm->status_gameplay != status_over || gm->movement_pause != 0) return;
  const double w = global.gui_w, h = global.gui_h;
  const int dark = rt::make_color_rgb(18, 18, 20);
  // After a death the fill fades in from black, because this rectangle hides the run behind it.
  // After an escape it fades in over whatever was already drawn.
  if (gm->status_escape == escape_died && gm->points_screen_bg_alpha < 1) {
    rt::draw_set_color(rt::c_black);
    rt::draw_set_alpha(1);
    rt::draw_rectangle(-10, -10, w + 10, h + 10, false);
  }
  rt::draw_set_color(dark);
  rt::draw_set_alpha(bg_alpha);
  rt::draw_rectangle(-10, -10, w + 10, h + 10, false);

  // A surface can be lost while the game runs, so its existence is checked on each draw and it is
  // made again when needed.
  if (!rt::surface_exists(glow_surface))
    glow_surface = rt::surface_create(static_cast<int>(w), static_cast<int>(h));
  if (rt::surface_exists(glow_surface)) {
    rt::surface_set_target(glow_surface);
    rt::draw_set_alpha(gm->points_screen_bg_alpha);
    // The outer colour is that of the fill, so the glow ends without a visible rim.
    rt::draw_circle_color(w, 0, 575, rt::make_color_rgb(57, 23, 41), dark, false);
    rt::surface_reset_target();
    rt::draw_set_alpha(1);
    rt::draw_surface(glow_surface, 0, 0);
  }
  rt::draw_set_alpha(1);
  rt::draw_set_color(rt::c_white);
}

// ---------------------------------------------------------------------------------------------
// A speck of light: it grows and lights up, then turns into its blurred frame and fades.

void speckle::on_create() {
  scale = 0.25;
  scale_max = 0.75;
  alpha_clear = alpha_blur = 0;
  angle = rt::irandom_range(0, 359);
  phase = 0;
  shown = 0;
  age = 0;
  visible = false;
  alarm[speckle_alarm_show] = 1;
}

void speckle::on_step() {
  // Until the alarm has run out neither the age nor the picture starts.
  if (alarm[speckle_alarm_show] >= 0) return;  // not shown yet
  if (shown == 0) {
    shown = 1;
    visible = true;
  }
  age += 1;
  if (phase == 0) {
    // The scale gains 0.005 every 4 frames, so it passes 0.4 at age 124, long after the sharp
    // frame reached full alpha at 40. The blurred frame then rises over 50 frames while the sharp
    // one fades, and fades itself over 50 more. The speckle ends at about age 223 with a scale
    // near 0.465, so scale_max is not reached.
    if (static_cast<int>(age) % 4 == 0 && scale < scale_max)
      scale = std::min(scale_max, scale + 0.005);
    if (static_cast<int>(age) % 2 == 0 && alpha_clear < 1 && scale <= 0.4 + kEps)
      alpha_clear = std::min(1.0, alpha_clear + 0.05);
    if (scale > 0.4 + kEps) {
      if (alpha_clear > 0) alpha_clear = std::max(0.0, alpha_clear - 0.02);
      alpha_blur = std::min(1.0, alpha_blur + 0.02);
      if (alpha_blur > 1 - kEps) {
        alpha_blur = 1;
        phase = 1;
      }
    }
  } else {
    alpha_blur -= 0.02;
    if (alpha_blur < kEps) {
      alpha_blur = 0;
      rt::instance_destroy(this);
    }
  }
}

void speckle::on_draw() {
  if (shown == 0) return;
  static const int spr = rt::sprite_id("spr_speckle");
  // Both frames are drawn on top of each other at a quarter of their alpha, which makes the change
  // to the blurred one a cross-fade.
  rt::draw_sprite_ext(spr, 0, x, y, scale, scale, angle, rt::c_white, 0.25 * alpha_clear);
  rt::draw_sprite_ext(spr, 1, x, y, scale, scale, angle, rt::c_white, 0.25 * alpha_blur);
}

// The effects volume changed (frame/hooks.h): the count-up loop of the screen, found as a lookup
// by name finds it (an active one, else a deactivated one), takes it.
RT_BIND_HOOK(hooks::points_effects_volume, [](double volume) {
  // Deactivated instances are included, because the loop's voice keeps its own gain and would
  // otherwise resume at the old volume.
  const std::vector<rt::Instance*> all = rt::all_of_kind(typeid(points_screen), true);
  const points_screen* ps = rt::find<points_screen>();
  if (!ps && !all.empty()) ps = static_cast<const points_screen*>(all.front());
  if (!ps) return;
  const auto voice = static_cast<rt::SoundRef>(ps->ding_01_sound);
  // Values below the base are not voices that were started, so no gain is set on them.
  if (voice >= rt::kVoiceBase) rt::audio_sound_gain(voice, volume, 0);
});

}  // namespace game
