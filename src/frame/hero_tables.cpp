#include "frame/hero_tables.h"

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

}  // namespace game
