// The hero's layer tables that the profile keeps: the suit table (two tinted layers per suit)
// and the helmet table (which of the three helmet layers take the two picked colours). The
// profile fills them when it loads; the run's figure (run/astro_draw.h) draws with them.
#pragma once

#include "frame/asset_numbers.h"

namespace game {

// The suit table on `target`: astro_suit_sprite[n][k] for suits 1..14, layers 1 and 2 (sprite
// numbers, 15..70), for the given gender. Any gender but 0 or 1 sets nothing.
template <class T>
void astro_suit_ini(T& target, double gender) {
  if (gender != 0 && gender != 1) return;
  const int first = spr_hero_suits + (gender == 0 ? 0 : 2);
  for (int n = 1; n <= 14; ++n) {
    target.astro_suit_sprite[n][1] = first + 4 * (n - 1);
    target.astro_suit_sprite[n][2] = first + 1 + 4 * (n - 1);
  }
}

// Which helmet layer (1..3) takes the first and which the second picked colour.
bool helmet_color_layers(int helmet_number, int& layer_1, int& layer_2);
// The three helmet layer colours of a helmet worn in two picked colours: its two recolour layers
// take the first and the second colour, the remaining layer is white (the rule by which the worn
// colours astro_helmet_color1..3 are derived, and by which every helmet preview is tinted). A
// number outside 1..20 takes the rule of most helmets (layers 1 and 2).
void helmet_layer_colors(double helmet_number, double color_1, double color_2, double (&layers)[3]);

template <class T>
void astro_helmet_ini(T& target, double helmet_number) {
  int a = 0, b = 0;
  if (!helmet_color_layers(static_cast<int>(helmet_number), a, b)) return;
  target.helmet_layer_color_change_1 = a;
  target.helmet_layer_color_change_2 = b;
}

}  // namespace game
