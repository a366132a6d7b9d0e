// The save file "savedata.ini" ("savehtml5.ini" in a browser) and its wrapper: on disk the INI
// text is the single value of a serialised one-entry map (a plain INI text is read too).
//
// Every access is one ini_open_protect, the runtime's INI reads and writes (rt::ini_read_real,
// rt::ini_write_string, ...), and one ini_close_protect, within one event. While open the file
// keeps its closed form on disk (the plain text lives in the store), and the close writes it
// only when its bytes change, so that a game stopped at any moment leaves the old or the new
// file.
//
// A save file that exists but cannot be read (no permission, not a file, far too large) is never
// written: every read then gives its default, writes last until the close, and the reason is told
// once on standard error. Content that is no INI text at all reads as empty, and a copy of it is
// kept first ("savedata.ini.bad.N", the newest few). A write that fails is told once too.
#pragma once

#include <cstddef>
#include <string>

namespace game {

extern const char* const kSaveFileName;   // "savedata.ini"
extern const char* const kSaveMapKey;     // the wrapper map's one key
// The largest save file, as it stands on disk, that the game reads or writes (1 MiB).
extern const size_t kSaveFileMaxBytes;

// The plain INI text inside a file's content (content that is not a wrapped map is returned as
// it stands: a plain INI text left by a game stopped while the file was open).
std::string save_unwrap(const std::string& file_content);
// The one line the game writes for a plain INI text (every line, the last too, ends in CR LF).
std::string save_wrap(const std::string& plain_ini);

void ini_open_protect(const std::string& file_name);
void ini_close_protect();

// Start-up's guarantee: removes the temporary files of writes that a kill cut short, and creates
// the save file empty when there is none. An existing file, even one that cannot be read, is
// never touched. (Each kind of trouble is told once per start.)
void save_file_ensure_exists();

// Whether the save file was found unreadable by the last open (the game then runs on defaults).
bool save_file_protected();

// Reads of outside input for the open store: a value that is missing, not a number, not whole
// or outside lo..hi gives def (codes: flags, languages, states, numbers that index a table).
double ini_read_code(const std::string& sec, const std::string& key, double def, double lo,
                     double hi);
// A number brought into lo..hi (a value that is missing or not a finite number gives def).
double ini_read_clamped(const std::string& sec, const std::string& key, double def, double lo,
                        double hi);
// The same for a whole number: rounded down, then brought into lo..hi.
double ini_read_count(const std::string& sec, const std::string& key, double def, double lo,
                      double hi);

}  // namespace game
