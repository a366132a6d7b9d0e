// The save file "savedata.ini" ("savehtml5.ini" in a browser) and its wrapper: on disk the INI
// text is the single value of a serialised one-entry map; it is plain only while open.
#pragma once

#include <string>

namespace game {

extern const char* const kSaveFileName;   // "savedata.ini"
extern const char* const kSaveMapKey;     // the wrapper map's one key

// The plain INI text inside a file's content (content that is not a wrapped map is returned as
// it stands: a plain INI text left by a game stopped while the file was open).
std::string save_unwrap(const std::string& file_content);
// The one line the game writes for a plain INI text (every line, the last too, ends in CR LF).
std::string save_wrap(const std::string& plain_ini);

void ini_open_protect(const std::string& file_name);
void ini_close_protect();

}  // namespace game
