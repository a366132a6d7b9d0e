// The interface texts of both languages: groups 0 to 13, index from 1, held by the profile object
// in settings.lang_text_line[group][index]. Language 0 is English, 1 Spanish.
#pragma once

#include <string>

namespace game {

struct settings;

constexpr int language_english = 0;
constexpr int language_spanish = 1;

// Sets the profile's language_id, saves it as settings/language_id when save is 1, and rewrites
// every line of the table in that language. Runs on the profile object (the room's settings when
// none is given). Ids other than 0 and 1 change nothing: they name no language, and the id is
// also the frame of every per-language button picture.
void language_text(double language_id, double save);
void language_text(settings& profile, double language_id, double save);

// One line of the fixed table, by language (0 or 1), group and index; "" outside the table.
const std::string& text_table_line(int language_id, int group, int index);
// How many lines a group has (0 for an unknown group).
int text_group_size(int group);

}  // namespace game
