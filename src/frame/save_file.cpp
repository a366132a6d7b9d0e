#include "frame/save_file.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frame/globals.h"
#include "platform/rt.h"

namespace game {

const char* const kSaveFileName = "savedata.ini";
const char* const kSaveMapKey = "VellomirINI";
// The real file is a few kilobytes; anything far larger is not ours to parse or rewrite. The
// bound is on the file as it stands on disk (the wrapped form outside a browser), on both
// sides: the game never writes a file that it would refuse to read.
const size_t kSaveFileMaxBytes = 1 << 20;

namespace {

const char* const kBrowserSaveName = "savehtml5.ini";
// Copies of save content that was neither a wrapped map nor INI text, kept before anything can
// write over it, so that a person can still look at it: "savedata.ini.bad.N", the newest few.
const char* const kRefusedCopyPrefix = "savedata.ini.bad.";
constexpr int kRefusedCopiesKept = 5;
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// What was told on standard error in this game start, each at most once.
enum Told : unsigned {
  kToldRefused = 1,      // the file is left alone; the game runs on defaults
  kToldUnrecognised = 2, // the file held nothing readable; a copy was kept
  kToldUnwritable = 4,   // a write failed: progress is not kept
  kToldTooLarge = 8,     // a write would make a file too large to read back
};
unsigned g_told = 0;
bool g_protected = false;

void tell_once(Told what, const std::string& message) {
  if (g_told & what) return;
  g_told |= what;
  std::fprintf(stderr, "kelmar: %s\n", message.c_str());
}

std::string where(const std::string& file) { return "the save file " + rt::storage_path(file); }

// Something stands at that name: a file, or anything else that cannot be read as one.
bool present(const std::string& file) {
  return rt::file_exists(file) || rt::file_unreadable(file);
}

std::string without_bom(const std::string& s) {
  return s.compare(0, 3, kByteOrderMark) == 0 ? s.substr(3) : s;
}

std::string first_line(const std::string& s) {
  std::string line = s.substr(0, s.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The INI text of a wrapped file; false when the content is not a wrapped map with a text value.
bool unwrap_value(const std::string& content, std::string& plain) {
  rt::ValueMap m;
  if (!rt::map_deserialize(first_line(without_bom(content)), m)) return false;
  auto it = m.find(kSaveMapKey);
  if (it == m.end() || !it->second.is_text) return false;
  plain = it->second.text;
  return true;
}

bool blank(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// The numbers N of the kept copies "savedata.ini.bad.N", in no order.
std::vector<long> refused_copies() {
  std::vector<long> numbers;
  const std::string prefix = kRefusedCopyPrefix;
  if (DIR* d = ::opendir(rt::storage_dir().c_str())) {
    while (const dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n.compare(0, prefix.size(), prefix) != 0 || n.size() == prefix.size() ||
          n.size() > prefix.size() + 9 ||
          n.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
        continue;
      numbers.push_back(std::stol(n.substr(prefix.size())));
    }
    ::closedir(d);
  }
  return numbers;
}

// Content that is no INI text at all (noise, a cut-off wrapper): a copy is kept before it is
// opened, under a name of its own, unless one of the kept copies already holds it.
void keep_unrecognised(const std::string& file, const std::string& content,
                       const std::string& plain) {
  if (blank(plain)) return;
  rt::IniDoc doc;
  doc.parse(plain);
  if (!doc.data().empty()) return;
  // Compared as the file the game would write of it, so that the same content found again,
  // plain or wrapped by an earlier close, is not kept twice.
  const std::string same = save_wrap(plain);
  std::vector<long> kept = refused_copies();
  std::string copy;
  for (long n : kept) {
    std::string old;
    const std::string name = kRefusedCopyPrefix + std::to_string(n);
    if (rt::file_read_all(name, old) && save_wrap(save_unwrap(old)) == same) copy = name;
  }
  if (copy.empty()) {
    long next = 1;
    for (long n : kept) next = std::max(next, n + 1);
    copy = kRefusedCopyPrefix + std::to_string(next);
    std::string error;
    if (!rt::file_write_atomic(copy, content, &error)) {
      tell_once(kToldUnrecognised, where(file) + " holds nothing the game can read, and no copy "
                                   "of it can be kept (" + error + ")");
      return;
    }
    for (long n : kept)
      if (n <= next - kRefusedCopiesKept) rt::file_delete(kRefusedCopyPrefix + std::to_string(n));
  }
  tell_once(kToldUnrecognised, where(file) + " holds nothing the game can read; it is kept as " +
                                   rt::storage_path(copy));
}

// The file is left alone: the store runs on defaults in memory, and nothing is written.
void open_protected(const std::string& file, const std::string& reason) {
  tell_once(kToldRefused, where(file) + " " + reason +
                              "; the game runs on default values and will not write to it");
  g_protected = true;
  rt::ini_open_text("");
}

std::string size_text(size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

std::string save_unwrap(const std::string& file_content) {
  std::string plain;
  return unwrap_value(file_content, plain) ? plain : file_content;
}

std::string save_wrap(const std::string& plain_ini) {
  std::string text;
  size_t pos = 0;
  while (pos < plain_ini.size()) {
    size_t end = plain_ini.find('\n', pos);
    if (end == std::string::npos) end = plain_ini.size();
    std::string line = plain_ini.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    text += line;
    text += "\r\n";
    pos = end + 1;
  }
  rt::ValueMap m;
  rt::MapValue v;
  v.is_text = true;
  v.text = text;
  m[kSaveMapKey] = v;
  return rt::map_serialize(m);
}

// The file stays in its closed form on disk while it is open: the plain INI text lives in the
// store, and the close writes the file once, only when its bytes change. A game stopped at any
// moment leaves the old or the new file.
void ini_open_protect(const std::string& file_name) {
  if (rt::ini_is_open()) ini_close_protect();  // opens never nest: finish the earlier one
  global.encrypted_ini = file_name;
  g_protected = false;
  const bool browser = rt::os_browser();
  const std::string file = browser && file_name == kSaveFileName ? kBrowserSaveName : file_name;

  std::string content, plain;
  switch (rt::file_read(file, content, kSaveFileMaxBytes)) {
    case rt::ReadStatus::missing:
      break;
    case rt::ReadStatus::too_large:
      return open_protected(file, "is too large to be a save file (" +
                                      size_text(static_cast<size_t>(rt::file_size(file))) +
                                      ", at most " + size_text(kSaveFileMaxBytes) + ")");
    case rt::ReadStatus::not_a_file:
    case rt::ReadStatus::unreadable:
      return open_protected(file, "exists but cannot be read");
    case rt::ReadStatus::ok:
      if (browser || !unwrap_value(content, plain)) {
        plain = content;  // plain INI text: a browser's, or one left by a game stopped while open
        const size_t stored = browser ? plain.size() : save_wrap(plain).size();
        if (stored > kSaveFileMaxBytes)
          return open_protected(file, "is too large to be a save file (" + size_text(stored) +
                                          " once wrapped, at most " + size_text(kSaveFileMaxBytes) +
                                          ")");
      }
      keep_unrecognised(file, content, plain);
      break;
  }
  rt::ini_open_text(plain);
}

void ini_close_protect() {
  if (!rt::ini_is_open()) return;
  std::string plain;
  const bool written = rt::ini_close_text(plain);
  if (g_protected) {
    g_protected = false;
    return;
  }
  const bool browser = rt::os_browser();
  if (browser && !written) return;  // a browser's file is plain: nothing to wrap
  const std::string& name = global.encrypted_ini;
  const std::string file = browser && name == kSaveFileName ? kBrowserSaveName : name;
  const std::string stored = browser ? plain : save_wrap(plain);
  if (stored.size() > kSaveFileMaxBytes) {
    tell_once(kToldTooLarge, where(file) + " would grow to " + size_text(stored.size()) +
                                 ", more than the game reads back; it is left as it was");
    return;
  }
  std::string current;
  const rt::ReadStatus now = rt::file_read(file, current, kSaveFileMaxBytes);
  if (now == rt::ReadStatus::ok && current == stored) return;  // nothing changed
  if (now != rt::ReadStatus::ok && now != rt::ReadStatus::missing) {  // leave it as it is
    tell_once(kToldUnwritable, where(file) + " is no longer a file the game can read; it is "
                                             "left as it is and progress made now is not saved");
    return;
  }
  std::string error;
  if (!rt::file_write_atomic(file, stored, &error))
    tell_once(kToldUnwritable, where(file) + " cannot be written (" + error +
                                   "); progress made now is not saved");
}

void save_file_ensure_exists() {
  g_told = 0;
  rt::remove_stale_temp_files();
  const std::string file = rt::os_browser() ? kBrowserSaveName : kSaveFileName;
  if (!present(file)) rt::file_write_atomic(file, "");
}

bool save_file_protected() { return g_protected; }

double ini_read_code(const std::string& sec, const std::string& key, double def, double lo,
                     double hi) {
  const double v = rt::ini_read_real(sec, key, def);
  if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return def;
  return v;
}

double ini_read_clamped(const std::string& sec, const std::string& key, double def, double lo,
                        double hi) {
  const double v = rt::ini_read_real(sec, key, def);
  if (!std::isfinite(v)) return def;
  return v < lo ? lo : v > hi ? hi : v;
}

double ini_read_count(const std::string& sec, const std::string& key, double def, double lo,
                      double hi) {
  const double v = rt::ini_read_real(sec, key, def);
  if (!std::isfinite(v)) return def;
  const double w = std::floor(v);
  return w < lo ? lo : w > hi ? hi : w;
}

}  // namespace game
