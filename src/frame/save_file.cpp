#include "frame/save_file.h"

#include <cmath>
#include <cstdio>

#include "frame/globals.h"
#include "platform/rt.h"

namespace game {

const char* const kSaveFileName = "savedata.ini";
const char* const kSaveMapKey = "VellomirINI";

namespace {

const char* const kBrowserSaveName = "savehtml5.ini";
// Where the store is opened while the real save file cannot be read: never the save itself.
const char* const kScratchName = "savedata.ini.scratch";
// A copy of save content that was neither a wrapped map nor INI text, kept before anything can
// write over it, so that a person can still look at it.
const char* const kUnrecognisedCopy = "savedata.ini.bad";
// The real file is a few kilobytes; anything far larger is not ours to parse or rewrite.
constexpr long long kMaxSaveBytes = 1 << 20;

bool g_protected = false;
bool g_told = false;  // the reason a save file is left alone was told in this game start

// Something stands at that name: a file, or anything else that cannot be read as one.
bool present(const std::string& file) {
  return rt::file_exists(file) || rt::file_unreadable(file);
}

std::string first_line(const std::string& s) {
  std::string line = s.substr(0, s.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// The INI text of a wrapped file; false when the content is not a wrapped map with a text value.
bool unwrap_value(const std::string& content, std::string& plain) {
  rt::ValueMap m;
  if (!rt::map_deserialize(first_line(content), m)) return false;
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

// Content that is no INI text at all (noise, a cut-off wrapper): keep a copy before it is opened.
void keep_unrecognised(const std::string& content) {
  if (blank(content)) return;
  rt::IniDoc doc;
  doc.parse(content);
  if (!doc.data.empty()) return;
  std::string old;
  if (rt::file_read_all(kUnrecognisedCopy, old) && old == content) return;
  rt::file_write_atomic(kUnrecognisedCopy, content);
}

// Says once per start of the game why the save file is left alone.
void warn_protected(const std::string& file, const std::string& reason) {
  if (g_told) return;
  g_told = true;
  std::fprintf(stderr,
               "kelmar: the save file %s %s; the game runs on default values and will not "
               "write to it\n",
               rt::storage_path(file).c_str(), reason.c_str());
}

void open_protected(const std::string& file, const std::string& reason) {
  warn_protected(file, reason);
  g_protected = true;
  rt::file_delete(kScratchName);
  rt::ini_open(kScratchName);
}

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

void ini_open_protect(const std::string& file_name) {
  if (rt::ini_is_open()) ini_close_protect();  // opens never nest: finish the earlier one
  global.encrypted_ini = file_name;
  g_protected = false;
  const bool browser = rt::os_browser();
  const std::string file = browser && file_name == kSaveFileName ? kBrowserSaveName : file_name;

  if (present(file)) {
    const long long size = rt::file_size(file);
    if (size > kMaxSaveBytes) {
      open_protected(file, "is too large to be a save file (" + std::to_string(size) + " bytes)");
      return;
    }
    std::string content;
    if (rt::file_unreadable(file) || !rt::file_read_all(file, content)) {
      open_protected(file, "exists but cannot be read");
      return;
    }
    if (!browser) {
      std::string plain;
      if (unwrap_value(content, plain)) {
        // The open form of the file is the plain INI text; if it cannot be put there, the
        // wrapped file must not be opened (a close would write over it with only new keys).
        if (!rt::file_write_atomic(file, plain)) {
          open_protected(file, "cannot be rewritten in its folder");
          return;
        }
      } else {
        keep_unrecognised(content);
      }
    }
  }
  rt::ini_open(file);
}

void ini_close_protect() {
  if (!rt::ini_is_open()) return;
  rt::ini_close();
  if (g_protected) {
    rt::file_delete(kScratchName);
    g_protected = false;
    return;
  }
  if (rt::os_browser()) return;
  const std::string& file = global.encrypted_ini;
  std::string plain;
  if (!rt::file_read_all(file, plain) && present(file)) return;  // leave it as it is
  rt::file_write_atomic(file, save_wrap(plain));
}

void save_file_ensure_exists() {
  g_told = false;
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
