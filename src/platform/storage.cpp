// Storage: the storage area, atomic file writes, the INI store and the one-line map format.
#include "platform/storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/backend.h"
#include "platform/core_internal.h"

namespace rt {
namespace {

// Root folder for relative names. It stays empty until set_storage_dir runs or storage_dir first
// asks the host, and trailing slashes are stripped except from a lone "/".
std::string g_dir;

// Tries mkdir on each prefix in turn: "/a/b" makes "/a", then "/a/b". Results are ignored, since a
// folder that already exists fails here too; a real failure shows when the caller opens its file.
void make_dirs(const std::string& dir) {
  if (dir.empty()) return;
  std::string part;
  // One step past the last character, so that the final component, which no slash follows, is made
  // too.
  for (size_t p = 0; p <= dir.size(); ++p) {
    if (p == dir.size() || dir[p] == '/') {
      if (!part.empty()) ::mkdir(part.c_str(), 0755);
    }
    if (p < dir.size()) part += dir[p];
  }
}

// "save.ini" gives ".", "/save.ini" gives "/", and "/a/save.ini" gives "/a".
std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A single write may take fewer bytes than asked, so the loop moves on by what was taken until
// nothing is left.
bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    const ssize_t k = ::write(fd, p, n);
    if (k < 0) {
      // A signal came before any byte was written: the same write is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

}  // namespace

// Only records the path. The folder is made by the next storage_dir call, and an empty dir makes
// that call ask the host again.
void set_storage_dir(const std::string& dir) {
  g_dir = dir;
  while (g_dir.size() > 1 && g_dir.back() == '/') g_dir.pop_back();
}

const std::string& storage_dir() {
  static std::string made;  // the folder last made, so that it is made once
  if (g_dir.empty()) set_storage_dir(host().storage_dir());
  // Compared by path instead of by a flag, so that a later set_storage_dir gets its new folder
  // made as well.
  if (made != g_dir) {
    make_dirs(g_dir);
    made = g_dir;
  }
  return g_dir;
}

// Absolute names pass through unchanged and neither ask the host nor create the storage folder.
std::string storage_path(const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return storage_dir() + "/" + name;
}

// stat follows symbolic links, so a link to a regular file counts as existing; a folder does not.
bool file_exists(const std::string& name) {
  struct stat st;
  return ::stat(storage_path(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool file_unreadable(const std::string& name) {
  const std::string path = storage_path(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;  // missing: not "unreadable"
  // Tested before the open, because opening a pipe for reading could block.
  if (!S_ISREG(st.st_mode)) return true;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char c;
  // One byte is read because a file can open and still fail on reading. An empty file gives 0 here
  // and counts as readable.
  const ssize_t k = ::read(fd, &c, 1);
  ::close(fd);
  return k < 0;
}

// The limit is applied twice: to the size stat reports, before anything is opened, and to the
// bytes as they really arrive.
ReadStatus file_read(const std::string& name, std::string& out, size_t max_bytes) {
  out.clear();
  const std::string path = storage_path(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? ReadStatus::missing : ReadStatus::unreadable;
  if (!S_ISREG(st.st_mode)) return ReadStatus::not_a_file;
  if (static_cast<unsigned long long>(st.st_size) > max_bytes) return ReadStatus::too_large;
  // Non-blocking, and checked again once open: a pipe put in its place never blocks the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // The file can vanish between stat and open, which still counts as missing.
  if (fd < 0) return errno == ENOENT ? ReadStatus::missing : ReadStatus::unreadable;
  // fstat judges the descriptor that will be read, whereas the path may name something else since
  // the stat above.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return ReadStatus::not_a_file;
  }
  char buf[65536];
  for (;;) {
    const ssize_t k = ::read(fd, buf, sizeof buf);
    if (k < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      out.clear();
      return ReadStatus::unreadable;
    }
    if (k == 0) break;
    // out never exceeds max_bytes, so the subtraction cannot wrap; adding k to out.size() could,
    // with the limit file_read_all passes. With a limit of 10 and 8 bytes held, a chunk of 3 is
    // refused because 3 > 2.
    if (static_cast<size_t>(k) > max_bytes - out.size()) {  // it grew while being read
      ::close(fd);
      out.clear();
      return ReadStatus::too_large;
    }
    out.append(buf, static_cast<size_t>(k));
  }
  ::close(fd);
  return ReadStatus::ok;
}

// The largest size_t lifts the limit. The reason for a failure is lost here, which is why ini_open
// asks file_unreadable afterwards.
bool file_read_all(const std::string& name, std::string& out) {
  return file_read(name, out, std::numeric_limits<size_t>::max()) == ReadStatus::ok;
}

namespace {
constexpr char kTempMark[] = ".tmp";  // NAME.tmpPID_N: the name of an atomic write in progress

// Reads errno, so it has to run before any other call that may change it. Returns false so that a
// caller can return its result directly.
bool fail_with(std::string* error, const char* step) {
  if (error) *error = std::string(step) + ": " + std::strerror(errno);
  return false;
}
}  // namespace

// The temporary file sits in the target's own folder because rename cannot cross file systems. The
// target stays untouched until that rename, so a failure before it leaves the old content.
bool file_write_atomic(const std::string& name, const std::string& data, std::string* error) {
  const std::string path = storage_path(name);
  const std::string dir = parent_of(path);
  make_dirs(dir);
  // The pid separates processes and the counter separates writes within one, as in
  // "save.ini.tmp812_3". O_EXCL makes the open fail if that name is already taken.
  static unsigned counter = 0;
  const std::string tmp =
      path + kTempMark + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail_with(error, "cannot create a file in its folder");
  // Names the first step that failed; the later ones are then skipped, except close, which must
  // run to free the descriptor.
  const char* step = nullptr;
  if (!write_all(fd, data.data(), data.size())) step = "cannot write";
  // The data has to reach the disk before the rename; otherwise a crash could leave the final name
  // on a file with missing content.
  if (!step && ::fsync(fd) != 0) step = "cannot flush";
  // Some file systems report a delayed write error only at close, so this counts as a failed
  // write.
  if (::close(fd) != 0 && !step) step = "cannot write";
  if (!step && ::rename(tmp.c_str(), path.c_str()) != 0) step = "cannot replace";
  if (step) {
    // Before the unlink, which could overwrite errno.
    fail_with(error, step);
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself becomes durable with the folder.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is not reported: the new content already stands under its name.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  host().storage_persist();
  return true;
}

// Must not overlap an atomic write in another thread of this process, because files bearing its
// own pid count as stale.
int remove_stale_temp_files() {
  const std::string& dir = storage_dir();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (const dirent* e = ::readdir(d)) {
    // NAME.tmpPID_N with a name before it and digits only after the mark
    const std::string n = e->d_name;
    // The last mark counts, so NAME may itself contain ".tmp".
    const size_t mark = n.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) continue;
    // sizeof also counts the closing NUL, so 5 - 1 skips the four characters of the mark:
    // "save.ini.tmp812_3" leaves "812_3".
    const std::string rest = n.substr(mark + sizeof kTempMark - 1);
    const size_t bar = rest.find('_');
    // "812_3" passes; "_3", "812_", "812", "8_1_2" and "81x_3" are left alone. At most nine pid
    // digits are let through, so the conversion below cannot overflow.
    if (bar == 0 || bar == std::string::npos || bar + 1 == rest.size() ||
        rest.find_first_not_of("0123456789_") != std::string::npos ||
        rest.find('_', bar + 1) != std::string::npos || bar > 9)
      continue;
    const std::string path = dir + "/" + n;
    struct stat st;
    // lstat does not follow links, so a symbolic link with a matching name is kept.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(rest.substr(0, bar)));
    // Signal 0 sends nothing and only tests whether the process exists; EPERM means that it does
    // but belongs to another user.
    const bool running = pid != ::getpid() && (::kill(pid, 0) == 0 || errno == EPERM);
    if (running) continue;  // another game writing right now
    if (::unlink(path.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  if (removed > 0) host().storage_persist();
  return removed;
}

// Adds to the file in place, without a temporary file, so a failure half-way can leave part of the
// line behind.
bool file_append_line(const std::string& name, const std::string& line) {
  const std::string path = storage_path(name);
  make_dirs(parent_of(path));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // Line and "\n" go out from one buffer, so that they normally reach the file in a single write.
  const std::string text = line + "\n";
  bool ok = write_all(fd, text.data(), text.size());
  // close stands first in the condition so that it runs even after a failed write.
  ok = ::close(fd) == 0 && ok;
  if (ok) host().storage_persist();
  return ok;
}

// A missing file gives false as well, and then the host is not asked to persist anything.
bool file_delete(const std::string& name) {
  if (::unlink(storage_path(name).c_str()) != 0) return false;
  host().storage_persist();
  return true;
}

// ---------------------------------------------------------------------------------------------
// Numbers as text

std::string real_to_text(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Negative zero compares equal too, so it loses its sign and becomes "0".
  if (v == 0) return "0";
  char buf[64];
  // Whole numbers are handled apart because the loop below would turn 200 into "2e+02". Below 1e15
  // a double holds each whole number exactly.
  if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // Takes the first precision that reads back equal: 0.75 gives "0.8" at one digit, then "0.75" at
  // two. Seventeen digits are enough for any double, so the last round succeeds.
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return buf;
}

namespace {

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r' || s[a] == '\n')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r' || s[b - 1] == '\n'))
    --b;
  return s.substr(a, b - a);
}

// Keys and sections: no brackets, "=" or line breaks; no surrounding blanks.
std::string clean_name(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '[' && c != ']' && c != '=' && c != '\r' && c != '\n' && c != '\0') out += c;
  // Trimmed after the removal, since dropping a bracket can expose blanks: "[ a ]" becomes " a "
  // and then "a".
  return trim(out);
}

// A line break inside a value would end its line and let the rest be parsed as another entry.
// Quotes and "=" may stay: unquote strips only the outer pair, and parse splits at the first "=".
std::string clean_value(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != '\r' && c != '\n' && c != '\0') out += c;
  return out;
}

// A stored value as the reader sees it: text values are written between double quotes.
std::string unquote(const std::string& raw) {
  // The size test keeps a lone quote from being taken as both the opening and the closing one.
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
    return raw.substr(1, raw.size() - 2);
  return raw;
}

// The whole text must be a finite decimal number, else out is left untouched. The character filter
// refuses forms that strtod would accept, such as "0x10", "inf" and "nan".
bool text_to_real(const std::string& raw, double& out) {
  const std::string t = trim(unquote(raw));
  if (t.empty()) return false;
  for (char c : t)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
          c == 'e' || c == 'E'))
      return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The end test refuses leftovers as in "1-2"; the finite test refuses an overflow such as
  // "1e999".
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// IniDoc. On disk: "[section]" lines and "key=value" lines; numbers stand bare (16777215, 0.75),
// texts between double quotes (keyb_goleft="A"). Values are kept as they stand in the text.

namespace {
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // some editors put it before the first line

bool blank_char(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

bool IniDoc::section_name_ok(const std::string& sec) {
  if (sec.empty() || blank_char(sec.front()) || blank_char(sec.back())) return false;
  for (char c : sec)
    if (c == '[' || c == ']' || c == '=' || c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

bool IniDoc::key_name_ok(const std::string& key) {
  // section_name_ok refuses an empty name first, so key[0] exists.
  return section_name_ok(key) && key[0] != ';' && key[0] != '#';
}

// data_, keys_ and sections_ grow together: slot i is the same section in data_ and keys_. An
// index is returned because a reference into data_ would not survive a later push_back. Slots stay
// valid since sections are never removed singly.
size_t IniDoc::section_slot(const std::string& sec) {
  const auto it = sections_.find(sec);
  if (it != sections_.end()) return it->second;
  data_.push_back({sec, {}});
  keys_.emplace_back();
  sections_.emplace(sec, data_.size() - 1);
  return data_.size() - 1;
}

// Does not check the name; callers do that first. A key that exists keeps its place in the order
// and only its value changes.
void IniDoc::put(size_t slot, const std::string& key, const std::string& raw) {
  Keys& keys = data_[slot].second;
  auto& index = keys_[slot];
  const auto it = index.find(key);
  if (it != index.end()) {
    keys[it->second].second = raw;  // a later value wins
    return;
  }
  keys.push_back({key, raw});
  index.emplace(key, keys.size() - 1);
}

// The pointer leads into data_ and holds only until the document is next changed.
const std::string* IniDoc::find(const std::string& sec, const std::string& key) const {
  const auto s = sections_.find(sec);
  if (s == sections_.end()) return nullptr;
  const auto k = keys_[s->second].find(key);
  return k == keys_[s->second].end() ? nullptr : &data_[s->second].second[k->second].second;
}

void IniDoc::parse(const std::string& text) {
  *this = IniDoc{};
  // -1 means no usable section: key lines before the first header, or after one with an empty
  // name, are skipped.
  long current = -1;
  size_t p = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
  // The last line may lack a "\n": e is then the text's size, p becomes size + 1 and the loop
  // ends.
  while (p <= text.size()) {
    size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size();
    const std::string line = trim(text.substr(p, e - p));
    p = e + 1;
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      if (close == std::string::npos) continue;
      const std::string name = clean_name(line.substr(1, close - 1));
      // A section named twice gets its existing slot back, so both parts merge.
      current = name.empty() ? -1 : static_cast<long>(section_slot(name));
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string::npos || current < 0) continue;
    // A name that would read back as a comment once written (";x" left of a stray "]") is
    // skipped like one.
    const std::string key = clean_name(line.substr(0, eq));
    if (!key_name_ok(key)) continue;
    // Only blanks outside the quotes are trimmed; the quotes stay in the stored value, so blanks
    // inside them survive.
    put(static_cast<size_t>(current), key, trim(line.substr(eq + 1)));
  }
}

// Comments and blank lines were not kept by parse, so they are absent from the result. A section
// without keys still gets its header.
std::string IniDoc::text() const {
  std::string out;
  for (const auto& sec : data_) {
    out += "[" + sec.first + "]\n";
    for (const auto& kv : sec.second) out += kv.first + "=" + kv.second + "\n";
  }
  return out;
}

bool IniDoc::has(const std::string& sec, const std::string& key) const {
  return find(sec, key) != nullptr;
}

bool IniDoc::has_section(const std::string& sec) const { return sections_.count(sec) > 0; }

double IniDoc::read_real(const std::string& sec, const std::string& key, double def) const {
  const std::string* raw = find(sec, key);
  double v;
  // v is read only after text_to_real succeeded, the one case in which it is set.
  return raw && text_to_real(*raw, v) ? v : def;
}

std::string IniDoc::read_string(const std::string& sec, const std::string& key,
                                const std::string& def) const {
  const std::string* raw = find(sec, key);
  // A number stored bare comes back as its text, such as "200".
  return raw ? unquote(*raw) : def;
}

bool IniDoc::write_real(const std::string& sec, const std::string& key, double v) {
  // Checked before section_slot, which would otherwise leave an empty section behind after a
  // refused write.
  if (!section_name_ok(sec) || !key_name_ok(key) || !std::isfinite(v)) return false;
  put(section_slot(sec), key, real_to_text(v));
  return true;
}

bool IniDoc::write_string(const std::string& sec, const std::string& key, const std::string& v) {
  if (!section_name_ok(sec) || !key_name_ok(key)) return false;
  // The quotes protect blanks at either end from the trim in parse.
  put(section_slot(sec), key, "\"" + clean_value(v) + "\"");
  return true;
}

void IniDoc::remove_key(const std::string& sec, const std::string& key) {
  const auto s = sections_.find(sec);
  if (s == sections_.end()) return;
  auto& index = keys_[s->second];
  const auto k = index.find(key);
  if (k == index.end()) return;
  Keys& keys = data_[s->second].second;
  keys.erase(keys.begin() + static_cast<long>(k->second));
  index.clear();
  // Erasing shifts each later key down by one, so the index is rebuilt. The section itself remains
  // even when its last key goes.
  for (size_t i = 0; i < keys.size(); ++i) index.emplace(keys[i].first, i);
}

// ---------------------------------------------------------------------------------------------
// The INI store on a file or on a text

namespace {
struct IniStore {
  bool open = false;
  bool dirty = false;
  bool failed = false;     // the file exists but could not be read: never written over
  bool in_memory = false;  // opened on a text: nothing is written at the close
  std::string name;
  std::string original;    // the text read at the open
  IniDoc doc;
};
IniStore& store() {
  static IniStore s;
  return s;
}
}  // namespace

namespace {
// Closes what is open and starts a new open store.
IniStore& reopened_store() {
  IniStore& s = store();
  // Unsaved changes of a file store are written out before the new one starts; those of a text
  // store are dropped.
  if (s.open) ini_close();
  s = IniStore{};
  s.open = true;
  return s;
}
}  // namespace

// A missing file is no failure: the document stays empty and ini_close can create the file.
void ini_open(const std::string& name) {
  IniStore& s = reopened_store();
  s.name = name;
  if (file_read_all(name, s.original)) {
    s.doc.parse(s.original);
  } else if (file_unreadable(name)) {
    s.failed = true;
  }
}

void ini_open_text(const std::string& text) {
  IniStore& s = reopened_store();
  s.in_memory = true;
  s.original = text;
  s.doc.parse(text);
}

void ini_close() {
  IniStore& s = store();
  if (!s.open) return;
  if (s.dirty && !s.failed && !s.in_memory) {
    const std::string text = s.doc.text();
    // An unchanged text is still written when the file is missing, so ini_mark_dirty on a new
    // store creates even an empty file.
    if (text != s.original || !file_exists(s.name)) file_write_atomic(s.name, text);
  }
  s = IniStore{};
}

// Writes no file, even when the store was opened by ini_open. With nothing open, text becomes
// empty and the result is false.
bool ini_close_text(std::string& text) {
  IniStore& s = store();
  const bool written = s.open && s.dirty;
  text = !s.open ? std::string() : written ? s.doc.text() : s.original;
  s = IniStore{};
  return written;
}

// Drops the store without saving, unlike ini_close.
void ini_reset() { store() = IniStore{}; }

bool ini_is_open() { return store().open; }
bool ini_open_failed() { return store().open && store().failed; }

// With nothing open the document is empty, so the default comes back.
double ini_read_real(const std::string& sec, const std::string& key, double def) {
  return store().doc.read_real(sec, key, def);
}
std::string ini_read_string(const std::string& sec, const std::string& key,
                            const std::string& def) {
  return store().doc.read_string(sec, key, def);
}
bool ini_write_real(const std::string& sec, const std::string& key, double v) {
  IniStore& s = store();
  // A refused write leaves dirty as it was, so it alone causes no save.
  if (!s.open || !s.doc.write_real(sec, key, v)) return false;
  s.dirty = true;
  return true;
}
bool ini_write_string(const std::string& sec, const std::string& key, const std::string& v) {
  IniStore& s = store();
  if (!s.open || !s.doc.write_string(sec, key, v)) return false;
  s.dirty = true;
  return true;
}
bool ini_key_exists(const std::string& sec, const std::string& key) {
  return store().doc.has(sec, key);
}
bool ini_section_exists(const std::string& sec) { return store().doc.has_section(sec); }
void ini_mark_dirty() {
  if (store().open) store().dirty = true;
}

// ---------------------------------------------------------------------------------------------
// The map line: hexadecimal digits of
//   "KM" 0x01 | count (u32) | per entry: key length (u32), key, type (0 text, 1 number),
//   then for a text its length (u32) and bytes, for a number 8 bytes of IEEE 754.
// All integers big-endian. Anything else is rejected.

namespace {
constexpr char kHex[] = "0123456789ABCDEF";
// Counts decoded bytes: 64 * 2^20 = 67108864, thus a line of up to 134217728 digits.
constexpr size_t kMaxMapBytes = 64u << 20;  // no save comes near this

void put_u8(std::string& b, unsigned v) { b += static_cast<char>(v & 0xFF); }
// Highest byte first: 258 becomes 00 00 01 02.
void put_u32(std::string& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) put_u8(b, (v >> s) & 0xFF);
}

// Lower case is accepted as well, though map_serialize writes upper case; -1 marks any other
// character.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Keeps a reference, so the string must outlive the reader. p never passes b.size(), as each
// method checks the remaining length before it advances.
struct Reader {
  const std::string& b;
  size_t p = 0;
  bool u8(unsigned& v) {
    if (p + 1 > b.size()) return false;
    v = static_cast<unsigned char>(b[p++]);
    return true;
  }
  bool u32(uint32_t& v) {
    if (p + 4 > b.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) v = (v << 8) | static_cast<unsigned char>(b[p++]);
    return true;
  }
  bool bytes(uint32_t n, std::string& out) {
    // Compared with the bytes left instead of summing p + n, which could wrap where size_t has 32
    // bits.
    if (n > b.size() - p) return false;
    out.assign(b, p, n);
    p += n;
    return true;
  }
};
}  // namespace

// ValueMap is ordered by key, so the order of insertion does not affect the line. An empty map
// gives "4B4D0100000000".
std::string map_serialize(const ValueMap& m) {
  std::string b = "KM";
  put_u8(b, 1);
  put_u32(b, static_cast<uint32_t>(m.size()));
  for (const auto& kv : m) {
    put_u32(b, static_cast<uint32_t>(kv.first.size()));
    b += kv.first;
    if (kv.second.is_text) {
      put_u8(b, 0);
      put_u32(b, static_cast<uint32_t>(kv.second.text.size()));
      b += kv.second.text;
    } else {
      put_u8(b, 1);
      uint64_t bits;
      // Copies the bit pattern, so the number returns exactly, without rounding through decimal
      // text: 1.0 is written as 3FF0000000000000.
      std::memcpy(&bits, &kv.second.number, 8);
      for (int s = 56; s >= 0; s -= 8) put_u8(b, static_cast<unsigned>((bits >> s) & 0xFF));
    }
  }
  std::string out;
  out.reserve(b.size() * 2);
  // Unsigned, because a negative char would make c >> 4 an index before the start of kHex.
  for (unsigned char c : b) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// out is cleared first and filled only at the very end, so a rejected line leaves it empty and
// never half read.
bool map_deserialize(const std::string& line, ValueMap& out) {
  out.clear();
  // Fourteen digits are the seven bytes of the smallest valid line: "KM", version and count.
  if (line.size() % 2 != 0 || line.size() / 2 > kMaxMapBytes || line.size() < 14) return false;
  std::string b;
  b.reserve(line.size() / 2);
  for (size_t k = 0; k < line.size(); k += 2) {
    const int hi = hex_digit(line[k]), lo = hex_digit(line[k + 1]);
    if (hi < 0 || lo < 0) return false;
    // "4B" gives 4 * 16 + 11 = 75, the letter K.
    b += static_cast<char>(hi * 16 + lo);
  }
  Reader r{b};
  std::string magic;
  unsigned version = 0;
  uint32_t count = 0;
  if (!r.bytes(2, magic) || magic != "KM" || !r.u8(version) || version != 1 || !r.u32(count))
    return false;
  // Every entry takes at least 9 bytes (key length, type, a number's or a text's length).
  if (count > (b.size() - r.p) / 9) return false;
  ValueMap m;
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t klen;
    std::string key;
    unsigned type;
    if (!r.u32(klen) || !r.bytes(klen, key) || !r.u8(type)) return false;
    MapValue v;
    if (type == 0) {
      uint32_t tlen;
      if (!r.u32(tlen) || !r.bytes(tlen, v.text)) return false;
      v.is_text = true;
    } else if (type == 1) {
      uint64_t bits = 0;
      // Rebuilds the bits highest byte first, the reverse of the loop in map_serialize.
      for (int s = 0; s < 8; ++s) {
        unsigned c;
        if (!r.u8(c)) return false;
        bits = (bits << 8) | c;
      }
      std::memcpy(&v.number, &bits, 8);
      v.is_text = false;
    } else {
      return false;
    }
    if (!m.emplace(std::move(key), std::move(v)).second) return false;  // a key twice
  }
  if (r.p != b.size()) return false;  // trailing bytes
  out = std::move(m);
  return true;
}

}  // namespace rt
