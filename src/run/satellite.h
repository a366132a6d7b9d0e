// The satellite: it drifts in from the left during a run, bobbing between the top of the screen
// and the floor. Touched by the flying astronaut it bursts into yellow sparks and a roulette of
// the six single-use upgrades turns above his head; 4 seconds later one of them, drawn at random,
// is his for the rest of the run (in the profile only, never in the save file), with a refill of
// air, hearts or boost to match. It goes 8 seconds after the touch, or 2 seconds after leaving
// the screen untouched. The run controller decides when one comes (one a zone at most).
//
// Alarms: 0 the roulette's next icon (every 3 frames), 1 the pick, 2 the removal.
#pragma once

#include <vector>

#include "platform/rt.h"

namespace game {

// In front of the astronaut: the roulette turns above his head.
constexpr double kSatelliteDepth = -20;

#define SATELLITE_FIELDS(F)                                                                       \
  F(double, origin_y, , 0) /* y at which the current half of the bob began */                     \
  F(int, up, , 0) /* direction of the current half; it starts going down */                       \
  F(int, down, , 1)                                                                               \
  F(double, floor_pos, , 446) /* the bob's lowest y: game_main.floor_pos - 40 */                  \
  F(double, move_speed, , 1) /* own drift to the right, px a frame */                             \
  F(double, tween_time, , 0) /* frame of the current half, 0..tween_time_max */                   \
  F(double, tween_time_max, , 75)                                                                 \
  F(int, flying, , 1) /* 1 until touched: drawn and touchable only while 1 */                     \
  F(int, cycle_upgrades, , 0) /* 1 while the roulette turns */                                    \
  F(int, upgrade_index, , 1) /* the upgrade shown by the roulette, then the one granted (1..6) */ \
  F(rt::SoundRef, sound_floating, , -1) /* sound 44, looping */                                   \
  F(rt::SoundRef, sound_cycle, , -1) /* sound 17, looping, while the roulette turns */            \
  F(int, particle_explosion, , 0) /* 1: the spark burst is due in this step */                    \
  F(int, left_screen, , 0) /* passed gui_w + 100 untouched; removal is set */                     \
  F(int, upgrade_granted, , 0) /* the upgrade_id granted at the pick (0: none) */

struct satellite : rt::Object<satellite> {
  SATELLITE_FIELDS(RT_MEMBER)

  struct Spark {
    double x, y, hs, vs, alpha, alpha_step, frame;
    int life, age;
  };
  std::vector<Spark> sparks;  // the spark system

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;
  void on_room_end() override;
  void reflect(rt::Fields& f) override;

 private:
  void touched();
  void pick();
  void bob();
  void burst();
  void stop_loops();
};

// The satellites' sounds, when game_main.satellite_alive is 1: 0 stops the floating sound;
// 1 resumes the floating sound of a satellite still flying, or else the roulette sound of one
// whose roulette turns; 2 pauses that same sound. The pause overlay calls it by name.
void audio_satellite_ctrl(int action);

}  // namespace game
