// Gear unlocks: a run that brings home gems unlocks one locked suit or helmet. The points screen
// opens the splash `gear_unlocked`, which picks the item at random, marks it new (state 1),
// saves the unlock states at once and shows the item in a turning glow with two words sliding in,
// to a fanfare; it takes no input and goes by itself after 20 frames in, 4 s and 20 frames out.
// The gear window turns a new item seen (2) when it is worn.
#pragma once

#include "platform/rt.h"

namespace game {

// gear_item_type: what a splash unlocked (0 nothing).
enum GearItemType { gear_item_none = 0, gear_item_helmet = 1, gear_item_suit = 2 };

// A locked item of that kind, each with the same chance (its number), or 0 when none is locked
// (then no random number is drawn).
int gear_unlock_get_valid(int item_type);
// Writes every unlock state that is not 0 (helmets 1..20, then suits 1..14) in one
// open-write-close; a stored state is never turned back to 0.
void gear_unlock_save();

#define GEAR_UNLOCKED_FIELDS(F)                                        \
  F(double, item_type, , gear_item_none)                               \
  F(double, item_valid, , 0) /* the unlocked item's number */          \
  F(double, glow_alpha, , 0)                                           \
  F(double, anim_step, , 1) /* 1 fading in, 2 holding, 3 fading out */ \
  F(double, glow_angle, , 0)                                           \
  F(double, move_time, , 0)  /* frames of the words' slide, 0..30 */   \
  F(double, word_x, [2], {}) /* the two words' x this frame */         \
  F(double, astro_suit_sprite, [15][3], {})                            \
  F(double, helmet_layer_color_change_1, , 1)                          \
  F(double, helmet_layer_color_change_2, , 2)                          \
  F(double, body_sprite, , -1)                                         \
  F(double, details_sprite, , -1)

// The splash's alarm: the four seconds it holds still.
constexpr int gear_unlocked_alarm_hold = 0;

struct gear_unlocked : rt::Object<gear_unlocked> {
  RT_FIELDS(GEAR_UNLOCKED_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
};

// The splash at that depth (the points screen puts it one step in front of itself).
gear_unlocked* gear_unlocked_open(double depth);

}  // namespace game
