// The hero's layered figure: body by gender, the suit and helmet layers (their tables are the
// profile's, frame/hero_tables.h), the low-air sign and the astronaut's floor shadow.
#pragma once

#include "frame/hero_tables.h"
#include "platform/rt.h"

namespace game {

// Body sprites by the profile's gender: kind 0 the body (sprite 10, or 11), kind 1 the body
// detail (12, or 13); any other kind gives -1.
int astro_sprite_get(int kind);
int astro_sprite_get(int kind, double gender);

// The blinking low-air sign, with the calling object's blink fields (20 calls shown, 5 hidden,
// sound 26 at each appearance).
void draw_low_air(double x, double y, double scale, double& low_air_show, double& low_air_count);

// The figure. Colours and the suit table come from the profile; the low-air face reads the
// HUD's air_avail and needs the caller's blink fields.
void draw_astro(double x, double y, double frame, double xscale, double yscale, double suit_number,
                double helmet_number, int body_sprite, int detail_sprite, int low_air_face,
                int jetpack, int helmet, double* low_air_show = nullptr,
                double* low_air_count = nullptr);

// The astronaut's shadow on the floor (one placed in the planet room).
#define ASTRONAUT_SHADOW_FIELDS(F)                                      \
  F(double, shadow_max_distance, , 350)                                 \
  F(double, shadow_min_scale, , 0.7)                                    \
  F(double, shadow_max_alpha, , 0.7)                                    \
  F(double, shadow_distance, , 0)                                       \
  F(double, ellipse_alpha, , 0)                                         \
  F(double, ellipse_scale, , 0)                                         \
  F(double, ellipse_x1, , 0)                                            \
  F(double, ellipse_y1, , 0)                                            \
  F(double, ellipse_x2, , 0)                                            \
  F(double, ellipse_y2, , 0)                                            \
  F(bool, shown, , false) /* the shadow is worked out for this frame */

struct astronaut_shadow : rt::Object<astronaut_shadow> {
  RT_FIELDS(ASTRONAUT_SHADOW_FIELDS)

  void on_step() override;
  void on_draw() override;
};

}  // namespace game
