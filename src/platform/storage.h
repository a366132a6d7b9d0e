// Storage: the game's own storage area, files written atomically, the INI store and the
// one-line map serialisation. All names are relative to the storage area unless absolute.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace rt {

// The storage area: the host's (on a desktop $XDG_DATA_HOME/kelmar-contract/, else
// ~/.local/share/kelmar-contract/; in a browser a folder kept in its database); tests and tools
// point it elsewhere. Created on first use. Every write, append or delete is made to last by
// the host (storage_persist) once it succeeded.
void set_storage_dir(const std::string& dir);
const std::string& storage_dir();
std::string storage_path(const std::string& name);

bool file_exists(const std::string& name);
// Reads a whole file; false when it is missing or cannot be read (out is then cleared).
bool file_read_all(const std::string& name, std::string& out);
// Writes through a temporary file, flush and rename: the old or the new content, never a mix.
bool file_write_atomic(const std::string& name, const std::string& data);
bool file_append_line(const std::string& name, const std::string& line);  // adds "\n"
bool file_delete(const std::string& name);
// Whether the file exists but cannot be opened for reading.
bool file_unreadable(const std::string& name);
// Size in bytes; -1 when it is missing or not a regular file (src/platform/extra_storage.cpp).
long long file_size(const std::string& name);

// The INI store. One file open at a time. Values are text; numbers are written in a decimal
// text that reads back exactly (whole numbers without a fraction). Keys and sections are kept
// in the order first written. Text written into a value has line breaks removed; keys and
// sections may hold no "[", "]", "=" or line breaks (such characters are dropped).
// In the text numbers stand bare ("soul_points=200", "volume_music=0.75") and texts between
// double quotes ('keyb_goleft="A"'); data holds the values as they stand in the text.
class IniDoc {
 public:
  void parse(const std::string& text);   // lenient: reads what it can, skips the rest
  std::string text() const;              // "\n" after every line, "" for an empty doc
  bool has(const std::string& sec, const std::string& key) const;
  bool has_section(const std::string& sec) const;
  double read_real(const std::string& sec, const std::string& key, double def) const;
  std::string read_string(const std::string& sec, const std::string& key,
                          const std::string& def) const;
  void write_real(const std::string& sec, const std::string& key, double v);
  void write_string(const std::string& sec, const std::string& key, const std::string& v);
  void remove_key(const std::string& sec, const std::string& key);
  // sections in order, keys in order
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> data;
};
std::string real_to_text(double v);  // shortest text that reads back to the same double

// The runtime's INI store on a file of the storage area (open parses the file; close writes the
// text back only when something was written, atomically). Reads of a non-numeric number value
// give the default.
void ini_open(const std::string& name);
void ini_close();
bool ini_is_open();
double ini_read_real(const std::string& sec, const std::string& key, double def);
std::string ini_read_string(const std::string& sec, const std::string& key, const std::string& def);
void ini_write_real(const std::string& sec, const std::string& key, double v);
void ini_write_string(const std::string& sec, const std::string& key, const std::string& v);
bool ini_key_exists(const std::string& sec, const std::string& key);
bool ini_section_exists(const std::string& sec);
// Make the open store save on close even without writes (used by the save wrapper)
void ini_mark_dirty();
// The open file exists but could not be read: the store runs on defaults and ini_close leaves
// the file untouched whatever was written.
bool ini_open_failed();

// The one-line map serialisation: a map of text keys to text or number values, written as
// one line of hexadecimal digits. decode returns false for anything that is not such a line.
struct MapValue {
  bool is_text = true;
  std::string text;
  double number = 0;
};
using ValueMap = std::map<std::string, MapValue>;
std::string map_serialize(const ValueMap& m);
bool map_deserialize(const std::string& line, ValueMap& out);

}  // namespace rt
