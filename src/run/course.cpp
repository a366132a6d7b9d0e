/*
 * Turns letter templates into the rooms, pickups and buildings of a run. As block_border_x comes
 * into reach, game_main::on_step calls building_new if a zone is full, then moves the border one
 * room left, raises the counters and calls block_new, which draws a template and fills it cell by
 * cell. Both work through fields of the run controller, and the room that brings block_room_count
 * to 0 also places the end of the course.
 */
#include "run/course.h"

#include <cstring>

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/spawn_seam.h"
#include "run/game_main.h"
#include "run/radiation_block.h"

namespace game {

// clang-format off
const char* const level_blocks[4][8] = {
  {},
  {  // level 1
    "A1000000000B" "11Z00000000E" "11111100000E" "11111100000E" "EB000000C111" "E000000B1111",
    "J100000000D1" "11B00000B011" "1ZX100D10011" "111100110011" "E0000011000E" "E0000B11000E",
    "EBX10000000E" "E011000000BE" "E00000G11111" "E00000111111" "E0X100000ZU1" "EB1100000011",
    "X1000000000E" "110000000B0E" "E0F01100D10E" "E00B1100110E" "E0111100110E" "E011110Z110E",
    "C111B0000BX1" "111100000011" "EZJ1X100000E" "E0111100000E" "E0110000C111" "E011000B1111",
    "E0000000000E" "EB000000000E" "C11100X1B10E" "11110011110E" "EZ00U1B0000E" "E0001100000E",
    "EBD1Z0D1000E" "E011001100BE" "E011001100J1" "E01100110011" "E0B000U10011" "E00000110011",
    "E0000X1B000E" "EZ000110000E" "EX1U10000X1E" "E1111000011E" "EB000X10000E" "E000011B000E",
  },
  {  // level 2
    "E100000000J1" "11B00000B011" "11110X1X1011" "111101111011" "EB00000ZX10E" "E0000000110E",
    "E00C1110000E" "EB01111B000E" "J100000X100E" "1100000110X1" "Z10X10000011" "1101100000BE",
    "E000C111ZJ1E" "E0001111011E" "EJ100BX10B1E" "E1100011011E" "B110000000X1" "E11000X10011",
    "E0BJ1Z00BX1E" "E0011X10011E" "E0011110000E" "E0011000000E" "E0X10000C111" "E0110X1B1111",
    "D1ZC111B00X1" "110111100011" "110J1000000E" "1101100000BE" "E001100C111E" "E001B001111E",
    "B00U1000C111" "E001B0001111" "E00A100000J1" "X10110000011" "110111111011" "E0Z111111B11",
    "EU100000J1BE" "E1B00000110E" "EQ111110110E" "E1111110110E" "E11Z0000000E" "B110000000X1",
    "E0K1ZQ11111E" "E0110111111E" "E011011B000E" "E0B101100X1E" "E0110000011E" "E01100000B0E",
  },
  {  // level 3
    "D1Z000D1B00E" "110J1011X10E" "11011011110E" "11011B11BU1E" "E0011000011E" "EC111000000E",
    "J1B00000000E" "11C1110C111E" "1B111101111E" "11X1B000F011" "E0110X100Z11" "E00001101111",
    "BU10C111BX1E" "E1101111011E" "ED100000000E" "E110C11100X1" "E11011110011" "E11Z000B000E",
    "D1Z00000C111" "110H11101111" "11011110000E" "11B11B00C111" "E00110001111" "E00000U1B00E",
    "C111ZX1B0J1E" "11110110011E" "E0000000011E" "J10C1110011E" "11011110C111" "1B00000B1111",
    "EX1ZX10J100E" "E11011B110D1" "EJ10J1011011" "E11011011011" "EB10110X1011" "E11011011B0E",
    "EB00000000J1" "EJ1G11111011" "E11111111011" "E110Z0000011" "E11G1111100E" "E0B111111B0E",
    nullptr,
  },
};
// clang-format on

int level_block_count(int level) {
  // Must match the filled entries of level_blocks: level 3 ends in a nullptr, and block_new draws
  // k below this count.
  switch (level) {
    case 1: return 8;
    case 2: return 8;
    case 3: return 7;
    default: return 0;
  }
}

bool block_letter_is_block(char letter) {
  return letter != '0' && letter != '1' && letter != 'E' && letter != 'B' && letter != 'Z';
}

// The listed letters have their own case in block_sprite_name and keep frame 0 and angle 0; a new
// letter with its own art belongs in both places.
bool block_letter_is_generic(char letter) {
  return block_letter_is_block(letter) && std::strchr("ACDFGHJKQU", letter) == nullptr;
}

const char* block_sprite_name(char letter) {
  switch (letter) {
    case 'A': return "spr_infrared_A";
    case 'C': return "spr_infrared_C";
    case 'D': return "spr_infrared_D";
    case 'F': return "spr_infrared_F";
    case 'G': return "spr_infrared_G";
    case 'H': return "spr_infrared_H";
    case 'J': return "spr_infrared_J";
    case 'K': return "spr_infrared_K";
    case 'Q': return "spr_infrared_Q";
    case 'U': return "spr_infrared_J";  // shows spr_infrared_U from one frame after creation
    default: return "spr_infrared_X";
  }
}

namespace {

// Sprite ids by letter, resolved once.
int block_sprite(char letter) {
  static int ids[128];
  static bool done = false;
  if (!done) {
    for (int c = 0; c < 128; ++c) ids[c] = -2;
    done = true;
  }
  int c = static_cast<unsigned char>(letter) & 127;
  if (ids[c] == -2) ids[c] = rt::sprite_id(block_sprite_name(letter));
  return ids[c];
}

// A Z cell's power-up: 1-14 heart (2), 15-19 wheel token (3), 20-69 air (1), 70-100 mineral (0).
int power_up_type(int roll) {
  if (roll <= 14) return 2;
  if (roll <= 19) return 3;
  if (roll <= 69) return 1;
  return 0;
}

void mineral_cell(game_main& gm, settings* s, double cx, double cy) {
  const int gem_roll = rt::irandom_range(1, 100);
  const int artifact_roll = rt::irandom_range(1, 100);
  int is_gem = s && gem_roll <= s->bal_gem_probability ? 1 : 0;
  int is_artifact = 0;
  const int planet = static_cast<int>(global.game_planet);
  const bool planet_ok = planet >= 1 && planet <= 3;
  // planet_ok stands before artifact_parts[planet] to guard the index. Level 1 is excluded, and
  // while an artifact is placed or has been gotten no other one is placed.
  if (s && gm.block_level >= 2 && gm.block_level <= 3 && planet_ok &&
      s->artifact_parts[planet] < 10 && gm.artifact_gotten == 0 && gm.artifact_active == 0) {
    // With a probability of 5 and upgrade 14 at level 3 the chance is 11, so rolls 1 to 11 hit.
    const double chance = s->bal_artifact_probability + 2 * s->upgrade_purchased[14];
    if (artifact_roll <= chance) {
      // Set at once, so a later B cell in the same room cannot place a second one; the artifact
      // also replaces a rolled gem.
      gm.artifact_active = 1;
      is_artifact = 1;
      is_gem = 0;
    } else {
      s->bal_artifact_probability += 1;
    }
  }
  spawn_seam::spawn("junk", cx, cy,
                     {{"junk_type", 0}, {"is_gem", double(is_gem)},
                      {"is_artifact", double(is_artifact)}});
}

void level_block_cell(game_main& gm, char letter, int r, int c) {
  const int spr = block_sprite(letter);
  double angle = 0, frame = 0;
  if (block_letter_is_generic(letter)) {
    angle = 90.0 * rt::irandom(3);
    const int frames = spr >= 0 ? rt::sprite_get_number(spr) : 1;
    frame = rt::irandom(frames > 0 ? frames - 1 : 0);
  }
  // The art starts half a cell left of and above its cell: with the border at 0, row 2, column 3
  // gives 200, 121.5 while the cell starts at 240, 162.
  const double ax = gm.block_border_x + kCellW * c - 40;
  const double ay = kCellH * r - 40.5;
  const double w = spr >= 0 ? rt::sprite_get_width(spr) : 0;
  const double h = spr >= 0 ? rt::sprite_get_height(spr) : 0;
  radiation_block_create(ax + w / 2, ay + h / 2, ax, ay, letter, spr, angle, frame);
}

}  // namespace

void block_new() {
  game_main* gm = run_controller();
  if (!gm) return;
  settings* s = rt::find<settings>();

  gm->game_first_block = 1;
  rt::randomize();  // every room draws from a fresh seed
  // game_main sets new_building for the room after a habitat, so the level rises with that room's
  // template and stops at 3.
  if (gm->new_building == 1 && gm->block_level < 3) gm->block_level += 1;
  // Row 0 of the table is empty, so the level is held to 1..3 before it indexes.
  const int level = gm->block_level < 1 ? 1 : (gm->block_level > 3 ? 3 : gm->block_level);
  const int k = rt::irandom(level_block_count(level) - 1);
  const char* tpl = level_blocks[level][k];

  for (int r = 0; r < kRoomRows; ++r) {
    for (int c = 0; c < kRoomCols; ++c) {
      // Row by row: row 2, column 3 is letter 27. A template shorter than 72 letters would be read
      // past its end.
      const char letter = tpl[kRoomCols * r + c];
      const double cx = gm->block_border_x + kCellW * c + 40;
      const double cy = kCellH * r + 40;
      if (letter == 'Z') {
        const int t = power_up_type(rt::irandom_range(1, 100));
        spawn_seam::spawn("junk", cx, cy,
                           {{"junk_type", double(t)}, {"is_gem", 0}, {"is_artifact", 0}});
      } else if (letter == 'B') {
        mineral_cell(*gm, s, cx, cy);
      } else if (block_letter_is_block(letter)) {
        level_block_cell(*gm, letter, r, c);
      }
    }
  }

  gm->block_room_count -= 1;
  if (gm->block_room_count == 0) {
    // The end of the planet: the scroll stops 1770 px on, the launch building and the wall.
    gm->block_room_limit = gm->distance_traveled + 2 * gm->block_room_width - 150;
    // Called after block_room_limit is set, because building_new takes a nonzero limit as the sign
    // of the launch building and shifts it 50 px left.
    rt::Instance* launch = building_new();
    spawn_seam::note_field(launch, "building", "endgame", 1);
    const int spr = block_sprite('X');
    // building_new has moved the border 370 px, so the wall stands 640 px left of the last room's
    // edge, beyond the launch building.
    const double wx = gm->block_border_x - 270;
    for (double wy : {28.0, 170.0, 312.0, 454.0})
      radiation_block_create(wx, wy, wx, wy, 'X', spr, 0, 0);
  }
}

rt::Instance* building_new() {
  game_main* gm = run_controller();
  if (!gm) return nullptr;
  const double shift = gm->block_room_limit != 0 ? -50 : 0;
  // The gap is 350 + 20 = 370 px; the building stands 180 px left of the old border, or 230 with
  // the shift.
  gm->block_border_x -= 350;
  rt::Instance* b = spawn_seam::spawn("building", gm->block_border_x + 170 + shift, 480,
                                       {{"building_id", double(gm->habitats_reached + 1)}});
  gm->game_building = b ? b->id() : rt::noone;
  gm->block_border_x -= 20;
  // After a habitat the caller counts the next room, which so becomes room 1 of the new zone.
  gm->block_rooms_created = 0;
  return b;
}

int gem_type() {
  game_main* gm = run_controller();
  if (!gm) return 1;
  settings* s = rt::find<settings>();
  const double u = s ? s->upgrade_purchased[13] : 0;
  // A start in land_zone 2 makes this 5, which puts limit2 at 0 or less and gives tier 2 from a
  // total of 1.
  const double R = gm->bal_gem_block_reduce_count;
  // With 5 and 9 rooms in the first two zones and no reduction, totals up to 5 give tier 1, 6 to
  // 14 tier 2, and 15 or more tier 3; each upgrade level brings both limits one room nearer.
  const double limit2 = gm->bal_block_room_habitat_lvl[1] - u - R;
  const double limit3 = gm->bal_block_room_habitat_lvl[1] + gm->bal_block_room_habitat_lvl[2] - u - R;
  if (gm->block_rooms_created_total > limit3) return 3;
  if (gm->block_rooms_created_total > limit2) return 2;
  return 1;
}

RT_REGISTER_SCRIPT_CALL("block_new", block_new);
RT_REGISTER_SCRIPT("gem_type", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return std::to_string(gem_type());
});

}  // namespace game
