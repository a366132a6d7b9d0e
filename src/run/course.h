// The course of a planet run: block rooms built from fixed templates as the world scroll carries
// them in from the left, the habitats and the launch building in their gaps, and the gem tier.
//
// A block room is 6 rows by 12 columns of 80 x 81 px cells (960 x 486 px). A template is 72
// letters, row by row from the top, each row from the left (the block_char code):
//   0 empty, 1 covered by a block above or to the left, E empty (first and last column),
//   B mineral (gem and artifact rolls), Z power-up (rolled type),
//   A C D F G H J K Q U a level block with that letter's art,
//   X and any other letter: a generic block (spr_infrared_X, random frame and quarter turn).
#pragma once

#include "platform/rt.h"

namespace game {

constexpr int kRoomRows = 6;
constexpr int kRoomCols = 12;
constexpr double kCellW = 80;
constexpr double kCellH = 81;

// level_blocks[level][k]: level 1 (k 0..7), level 2 (k 0..7), level 3 (k 0..6); the same on
// every planet. Index 0 of the level is unused.
extern const char* const level_blocks[4][8];
int level_block_count(int level);  // 8, 8, 7 (0 for any other level)

// The art name a block letter is created with ("spr_infrared_X" for X and unknown letters).
const char* block_sprite_name(char letter);
bool block_letter_is_generic(char letter);
bool block_letter_is_block(char letter);  // not 0, 1, E, B or Z

// Run as the run controller (they do nothing where none exists).
// Builds one block room with its left edge at block_border_x; the last room also places the
// launch building and the end wall and sets block_room_limit.
void block_new();
// Places a habitat (or, once block_room_limit is set, the launch building) at the border and
// opens a 370 px gap; returns the building instance (nullptr while buildings do not exist yet).
rt::Instance* building_new();
// The tier of a gem, 1 to 3, by the rooms built so far and the Gem Discovery level.
int gem_type();

}  // namespace game
