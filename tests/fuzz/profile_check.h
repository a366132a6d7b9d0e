// Checks shared by the hostile-file table and the save fuzz target: every value the profile
// loads lies in its range, and a snapshot of every profile field to compare two loads.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "frame/settings.h"

namespace game::check {

// The first field of the loaded profile found outside its range ("" when all are in range),
// with its value.
std::string profile_out_of_range(const settings& s);

// Every field of the profile, in order, by name ("soul_points", "upgrade_purchased[13]"), as
// text (numbers bit for bit).
using Snapshot = std::vector<std::pair<std::string, std::string>>;
Snapshot profile_snapshot(settings& s);

// Whether the text is well-formed UTF-8 (no overlong form, surrogate or code point above
// U+10FFFF) without control characters.
bool clean_utf8(const std::string& s);

}  // namespace game::check
