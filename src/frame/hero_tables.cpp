/*
 * Chooses which two of the three helmet layers are tinted and fills in the layer colours.
 */
#include "frame/hero_tables.h"

#include "frame/settings.h"

namespace game {

bool helmet_color_layers(int helmet_number, int& layer_1, int& layer_2) {
  if (helmet_number < 1 || helmet_number > 20) return false;
  layer_1 = 1;
  layer_2 = 2;
  if (helmet_number == 3) layer_2 = 3;
  if (helmet_number == 18) {
    layer_1 = 2;
    layer_2 = 3;
  }
  return true;
}

void helmet_layer_colors(double helmet_number, double color_1, double color_2, double (&layers)[3]) {
  int a = 1, b = 2;  // kept for a number outside the table
  // A failed lookup leaves a and b untouched; helmet 18 gives white, color_1, color_2.
  helmet_color_layers(static_cast<int>(helmet_number), a, b);
  layers[0] = layers[1] = layers[2] = kColorWhite;
  layers[a - 1] = color_1;
  layers[b - 1] = color_2;
}

}  // namespace game
