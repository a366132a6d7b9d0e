// The hero's layered figure and its tables: body by gender, the suit table (two tinted layers
// per suit) and the helmet table (which of the three helmet layers take the two picked colours).
// Also the low-air sign and the astronaut's floor shadow.
#pragma once

#include "platform/rt.h"

namespace game {

// Body sprites by the profile's gender: kind 0 the body (sprite 10, or 11), kind 1 the body
// detail (12, or 13); any other kind gives -1.
int astro_sprite_get(int kind);
int astro_sprite_get(int kind, double gender);

// The suit table on `target`: astro_suit_sprite[n][k] for suits 1..14, layers 1 and 2 (sprite
// numbers, 15..70), for the given gender. Any gender but 0 or 1 sets nothing.
template <class T>
void astro_suit_ini(T& target, double gender) {
  if (gender != 0 && gender != 1) return;
  const int first = gender == 0 ? 15 : 17;
  for (int n = 1; n <= 14; ++n) {
    target.astro_suit_sprite[n][1] = first + 4 * (n - 1);
    target.astro_suit_sprite[n][2] = first + 1 + 4 * (n - 1);
  }
}

// Which helmet layer (1..3) takes the first and which the second picked colour.
bool helmet_color_layers(int helmet_number, int& layer_1, int& layer_2);
template <class T>
void astro_helmet_ini(T& target, double helmet_number) {
  int a = 0, b = 0;
  if (!helmet_color_layers(static_cast<int>(helmet_number), a, b)) return;
  target.helmet_layer_color_change_1 = a;
  target.helmet_layer_color_change_2 = b;
}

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
struct astronaut_shadow : rt::Object<astronaut_shadow> {
  double shadow_max_distance = 350;
  double shadow_min_scale = 0.7;
  double shadow_max_alpha = 0.7;
  double shadow_distance = 0, ellipse_alpha = 0, ellipse_scale = 0;
  double ellipse_x1 = 0, ellipse_y1 = 0, ellipse_x2 = 0, ellipse_y2 = 0;
  bool shown = false;  // the shadow is worked out for this frame

  void on_step() override;
  void on_draw() override;
  void reflect(rt::Fields& f) override;
};

}  // namespace game
