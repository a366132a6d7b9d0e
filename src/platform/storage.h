// Storage: the game's own storage area, files written atomically, the INI store and the
// one-line map serialisation. All names are relative to the storage area unless absolute.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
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
// Reads a whole regular file of at most max_bytes, and says why when it cannot (out is then
// cleared). Anything but a regular file (a folder, a device, a pipe) is never opened.
enum class ReadStatus { ok, missing, not_a_file, unreadable, too_large };
ReadStatus file_read(const std::string& name, std::string& out, size_t max_bytes);
// Writes through a temporary file, flush and rename: the old or the new content, never a mix.
// On failure error (when given) says which step failed and why.
bool file_write_atomic(const std::string& name, const std::string& data,
                       std::string* error = nullptr);
bool file_append_line(const std::string& name, const std::string& line);  // adds "\n"
bool file_delete(const std::string& name);
// Whether the file exists but cannot be opened for reading.
bool file_unreadable(const std::string& name);
// Size in bytes; -1 when it is missing or not a regular file (src/platform/extra_storage.cpp).
long long file_size(const std::string& name);
// Removes the temporary files that an atomic write killed half-way left in the storage folder
// ("NAME.tmpPID_N", regular files only), except those of another process still running.
// Returns how many it removed.
int remove_stale_temp_files();

// The INI store. Values are text; numbers are written in a decimal text that reads back
// exactly (whole numbers without a fraction). Keys and sections are kept in the order first
// written and found by a hash lookup. Text written into a value has line breaks and NUL bytes
// removed. A name (key or section) is written only when it reads back as the same name: not
// empty, no "[", "]", "=", line breaks or NUL, no blanks at either end, and a key does not start
// with ";" or "#" (a comment); other names are refused, and so is a number that is not finite.
// In the text numbers stand bare ("soul_points=200", "volume_music=0.75") and texts between
// double quotes ('keyb_goleft="A"'); data() holds the values as they stand in the text.
class IniDoc {
 public:
  using Keys = std::vector<std::pair<std::string, std::string>>;
  using Sections = std::vector<std::pair<std::string, Keys>>;

  // Lenient: reads what it can, skips the rest (and a UTF-8 byte-order mark at the start).
  void parse(const std::string& text);
  std::string text() const;              // "\n" after every line, "" for an empty doc
  bool has(const std::string& sec, const std::string& key) const;
  bool has_section(const std::string& sec) const;
  double read_real(const std::string& sec, const std::string& key, double def) const;
  std::string read_string(const std::string& sec, const std::string& key,
                          const std::string& def) const;
  // false when refused (see above): nothing is written then.
  bool write_real(const std::string& sec, const std::string& key, double v);
  bool write_string(const std::string& sec, const std::string& key, const std::string& v);
  void remove_key(const std::string& sec, const std::string& key);
  // sections in order, keys in order
  const Sections& data() const { return data_; }

  static bool section_name_ok(const std::string& sec);
  static bool key_name_ok(const std::string& key);

 private:
  const std::string* find(const std::string& sec, const std::string& key) const;
  size_t section_slot(const std::string& sec);  // adds the section when missing
  void put(size_t slot, const std::string& key, const std::string& raw);

  Sections data_;
  std::unordered_map<std::string, size_t> sections_;               // name -> index in data_
  std::vector<std::unordered_map<std::string, size_t>> keys_;      // per section: key -> index
};
std::string real_to_text(double v);  // shortest text that reads back to the same double

// The runtime's INI store, one open at a time, on a file of the storage area (open parses the
// file; close writes the text back only when something was written and the text differs from
// the file's, atomically) or on a text in memory (nothing is read or written: ini_close_text
// hands the text back). Reads of a non-numeric number value give the default; writes return
// false when refused or when nothing is open.
void ini_open(const std::string& name);
void ini_open_text(const std::string& text);
void ini_close();
// Closes a store opened on a text: text is the store's text after a write, else the text it
// was opened on, unchanged. Returns whether anything was written.
bool ini_close_text(std::string& text);
bool ini_is_open();
double ini_read_real(const std::string& sec, const std::string& key, double def);
std::string ini_read_string(const std::string& sec, const std::string& key, const std::string& def);
bool ini_write_real(const std::string& sec, const std::string& key, double v);
bool ini_write_string(const std::string& sec, const std::string& key, const std::string& v);
bool ini_key_exists(const std::string& sec, const std::string& key);
bool ini_section_exists(const std::string& sec);
// Make the open store save on close even without writes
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
