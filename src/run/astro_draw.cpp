/*
 * Draws the astronaut as a stack of sprites, along with the jetpack puffs, the blinking low-air
 * sign and the shadow on the floor. The puffs live in parallel arrays used as a ring: exhaust_tick
 * fills a slot, and the astronaut's on_draw paints, moves and fades it, so puffs age per draw and
 * not per step. The sign's blink also advances by drawing, through two counters that the caller
 * owns. The shadow is worked out in its on_step from the astronaut's height, and its on_draw
 * paints the stored ellipse.
 */
#include "run/astro_draw.h"

#include <cmath>

#include "frame/asset_numbers.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(astronaut_shadow);

// The gender 1 sprite must directly follow the other one in the asset numbering, for the body and
// the details alike. An unknown kind gives -1.
int astro_sprite_get(int kind, double gender) {
  if (kind == 0) return rt::sprite_number(spr_hero_body + (gender == 1 ? 1 : 0));
  if (kind == 1) return rt::sprite_number(spr_hero_details + (gender == 1 ? 1 : 0));
  return -1;
}

// Without a settings object this falls back to gender 0.
int astro_sprite_get(int kind) {
  const auto* s = rt::find<settings>();
  return astro_sprite_get(kind, s ? s->gender : 0);
}

// One call is one tick of the blink. From 0 and 0 the sign shows for 20 calls, hides for 5, then
// starts again with the sound, a cycle of 25 calls. The phase changes on an exact 0, so the count
// must stay a whole number, and a second call in the same frame would double the speed.
void draw_low_air(double x, double y, double scale, double& low_air_show, double& low_air_count) {
  if (low_air_show == 0 && low_air_count == 0) {
    low_air_show = 1;
    low_air_count = 20;
    sound_play(rt::sound_number(snd_low_air), 1);
  } else if (low_air_show == 1 && low_air_count == 0) {
    low_air_show = 0;
    low_air_count = 5;
  }
  low_air_count -= 1;
  if (low_air_show == 1) {
    static const int spr = rt::sprite_id("spr_low_air");
    const double s = std::fabs(scale);
    rt::draw_sprite_ext(spr, 0, x, y, s, s, 0, rt::c_white, 1);
  }
}

// The order of the calls is the layering: jetpack at the back, then body, dying face, suit,
// details and helmet. Nothing is drawn without settings, which hold the suit and helmet colours.
void draw_astro(double x, double y, double frame, double xscale, double yscale, double suit_number,
                double helmet_number, int body_sprite, int detail_sprite, int low_air_face,
                int jetpack, int helmet, double* low_air_show, double* low_air_count) {
  static const int spr_jetpack = rt::sprite_id("spr_astro_jetpack");
  static const int spr_dying = rt::sprite_id("spr_astronaut_dying");
  static const int spr_helmet[3] = {rt::sprite_id("spr_helmet_lay_1"),
                                    rt::sprite_id("spr_helmet_lay_2"),
                                    rt::sprite_id("spr_helmet_lay_3")};
  const auto* s = rt::find<settings>();
  if (!s) return;
  if (jetpack != 0) rt::draw_sprite_ext(spr_jetpack, 0, x, y, xscale, yscale, 0, rt::c_white, 1);
  rt::draw_sprite_ext(body_sprite, frame, x, y, xscale, yscale, 0, rt::c_white, 1);
  if (low_air_face == 1) {
    const auto* hud = rt::find<gui_draw>();
    if (hud && hud->air_avail <= 20) {
      // Callers that keep no blink counters pass null and still get the dying face.
      if (low_air_show && low_air_count) {
        const double sign_scale = xscale == 4 ? 3 : xscale;
        draw_low_air(x, y - 112 * std::fabs(xscale), sign_scale, *low_air_show, *low_air_count);
      }
      // Fades in as the air runs out: invisible at 20, fully opaque at 0.
      rt::draw_sprite_ext(spr_dying, s->gender, x, y, xscale, yscale, 0, rt::c_white,
                          1 - hud->air_avail / 20);
    }
  }
  const int suit = static_cast<int>(suit_number);
  // Keeps the table index in range; any other suit number leaves the body without a suit.
  if (suit >= 1 && suit <= 14) {
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(s->astro_suit_sprite[suit][1])), frame, x,
                        y, xscale, yscale, 0, static_cast<int>(s->astro_suit_color1), 1);
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(s->astro_suit_sprite[suit][2])), frame, x,
                        y, xscale, yscale, 0, static_cast<int>(s->astro_suit_color2), 1);
  }
  rt::draw_sprite_ext(detail_sprite, frame, x, y, xscale, yscale, 0, rt::c_white, 1);
  if (helmet == 1) {
    const double colors[3] = {s->astro_helmet_color1, s->astro_helmet_color2, s->astro_helmet_color3};
    for (int i = 0; i < 3; ++i)
      rt::draw_sprite_ext(spr_helmet[i], helmet_number, x, y, xscale, yscale, 0,
                          static_cast<int>(colors[i]), 1);
  }
}

// ---- the flying astronaut's drawing and exhaust ----------------------------------------------

void astronaut::on_draw() {
  // Returning here also freezes the puffs, since they move and fade in the loop below.
  if (!visible || astro_alive != 1) return;
  static const int spr_puff = rt::sprite_id("spr_jetpack");
  static const int spr_shield = rt::sprite_id("spr_astro_shield");
  const auto* gm = rt::find<game_main>();
  const bool scrolling = gm && gm->world_moving == 1;
  for (int i = 0; i < jetpack_max; ++i) {
    if (jetpack_alpha[i] <= 0) continue;
    rt::draw_sprite_ext(spr_puff, image_index, jetpack_x[i], jetpack_y[i], 1, 1, 0,
                        static_cast<int>(jetpack_color[i]), jetpack_alpha[i]);
    jetpack_alpha[i] -= jetpack_alpha_quot;
    jetpack_y[i] += jetpack_speed;
    if (scrolling) jetpack_x[i] += horz_speed;
  }
  const auto* s = rt::find<settings>();
  draw_astro(x, y, image_index, image_xscale, 1, s ? s->astro_suit_number : 1,
             s ? s->astro_helmet_number : 1, sprite_index, body_details_sprite, 1,
             static_cast<int>(jetpack_status), 1, &low_air_show, &low_air_count);
  if (global.perk_shield == 1 && gm && gm->perk_shield_life > 0)
    rt::draw_sprite_ext(spr_shield, image_index, x, y, image_xscale, image_yscale, 0, rt::c_white, 1);
}

void astronaut::exhaust_tick() {
  const int cur = static_cast<int>(jetpack_curr);
  // A slot is reused once its puff has faded out; if it is still visible, this tick adds no puff
  // but the cursor moves on.
  if (jetpack_alpha[cur] <= 0 && jetpack == 1) {
    jetpack_alpha[cur] = rt::random_range(0.8, 1.0);
    const auto* gm = rt::find<game_main>();
    const auto hiss = gm ? static_cast<rt::SoundRef>(gm->air_sound) : 0;
    const double maxb = global.boost_avail_max;
    // Boost 30 of 200 is 15 percent, so the low colour and pitch apply; 40 of 200 is exactly 20
    // and does not count as low. The check on maxb avoids dividing by zero.
    if (maxb > 0 && boost_avail / maxb * 100 < 20) {
      jetpack_color[cur] = jetpack_color_low;
      if (gm) rt::audio_sound_pitch(hiss, 0.5);
    } else {
      jetpack_color[cur] = jetpack_color_high;
      if (gm) rt::audio_sound_pitch(hiss, 1);
    }
    jetpack_x[cur] = image_xscale == 1 ? rt::irandom_range(static_cast<int>(x) + 10, static_cast<int>(x) + 12)
                                       : rt::irandom_range(static_cast<int>(x) - 22, static_cast<int>(x) - 20);
    jetpack_y[cur] = y - 16;
  }
  jetpack_curr = cur + 1 >= jetpack_max ? 0 : cur + 1;
  bool any = false;
  for (double a : jetpack_alpha) any = any || a > 0;
  // Keeps ticking after the thrust ends until the last puff has faded, then stops re-arming
  // itself.
  if (jetpack == 1 || any) alarm[astro_alarm_exhaust] = static_cast<int>(jetpack_loop_time);
}

// ---- the shadow ------------------------------------------------------------------------------


void astronaut_shadow::on_step() {
  // Cleared first, so that every early return below leaves the shadow hidden.
  shown = false;
  const auto* gm = rt::find<game_main>();
  const auto* a = rt::find<astronaut>();
  if (!gm || !a || gm->status_gameplay != status_running || gm->building_inside_id != 0) return;
  shadow_distance = std::min(std::floor(gm->floor_pos - a->y), shadow_max_distance);
  // k is 0 with the astronaut at floor level and 1 at shadow_max_distance or higher. The shadow
  // goes from small and dark to full size, 50 by 10, and fully transparent.
  const double k = shadow_distance / shadow_max_distance;
  ellipse_alpha = shadow_max_alpha - k * shadow_max_alpha;
  ellipse_scale = shadow_min_scale + (1 - shadow_min_scale) * k;
  ellipse_x1 = a->x - 25 * ellipse_scale;
  ellipse_y1 = gm->floor_pos - 5 * ellipse_scale;
  ellipse_x2 = a->x + 25 * ellipse_scale;
  ellipse_y2 = gm->floor_pos + 5 * ellipse_scale;
  shown = true;
}

void astronaut_shadow::on_draw() {
  if (!shown) return;
  rt::draw_set_color(rt::c_black);
  rt::draw_set_alpha(ellipse_alpha);
  rt::draw_ellipse(ellipse_x1, ellipse_y1, ellipse_x2, ellipse_y2, false);
  // The draw alpha is shared state, so it is put back for whatever is drawn next.
  rt::draw_set_alpha(1);
}

}  // namespace game
