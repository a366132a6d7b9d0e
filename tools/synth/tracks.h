// The music tracks, each a whole loop ready to write.
#pragma once

#include "dsp.h"

namespace synth {

Buffer music_menu();
Buffer music_planet_1();
Buffer music_planet_2();
Buffer music_planet_3();
Buffer music_fight();
Buffer music_habitat();
Buffer music_opening();
Buffer music_credits();

}  // namespace synth
