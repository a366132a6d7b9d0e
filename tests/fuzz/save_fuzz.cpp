#include "fuzz/save_fuzz.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/save_file.h"
#include "frame/settings.h"
#include "fuzz/profile_check.h"
#include "platform/storage.h"

namespace game::fuzz {
namespace {

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "save fuzz: %s\n", what.c_str());
  std::abort();
}

std::vector<std::string> kept_copies() {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(rt::storage_dir().c_str())) {
    while (const dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind("savedata.ini.bad.", 0) == 0) names.push_back(e->d_name);
    ::closedir(d);
  }
  return names;
}

std::string read(const std::string& name) {
  std::string s;
  rt::file_read_all(name, s);
  return s;
}

check::Snapshot load_profile() {
  auto s = std::make_unique<settings>();  // what every room start does: a new profile object
  s->on_create();
  if (const std::string why = check::profile_out_of_range(*s); !why.empty())
    broken("a loaded value is out of range: " + why);
  return check::profile_snapshot(*s);
}

// The input's bytes as writes: "section\x1fkey\x1fvalue\x1e..." (a value of "#" plus a number
// text is written as a number). Whatever the store accepts must read back after a save and a
// load; what it refuses must change nothing.
void store_round_trip(const std::string& input) {
  rt::IniDoc doc;
  doc.parse(save_unwrap(input));
  rt::IniDoc again;
  again.parse(doc.text());
  if (again.data() != doc.data()) broken("a parsed text does not read back as itself");

  std::map<std::pair<std::string, std::string>, std::string> want;
  size_t p = 0;
  while (p < input.size()) {
    size_t end = input.find('\x1e', p);
    if (end == std::string::npos) end = input.size();
    const std::string rec = input.substr(p, end - p);
    p = end + 1;
    const size_t a = rec.find('\x1f'), b = a == std::string::npos ? a : rec.find('\x1f', a + 1);
    if (b == std::string::npos) continue;
    const std::string sec = rec.substr(0, a), key = rec.substr(a + 1, b - a - 1),
                      value = rec.substr(b + 1);
    const rt::IniDoc before = doc;
    bool ok;
    std::string expect;
    if (!value.empty() && value[0] == '#') {
      const double v = std::strtod(value.c_str() + 1, nullptr);
      ok = doc.write_real(sec, key, v);
      expect = rt::real_to_text(v);
    } else {
      ok = doc.write_string(sec, key, value);
      for (char c : value)
        if (c != '\r' && c != '\n' && c != '\0') expect += c;  // line breaks are dropped
    }
    if (ok)
      want[{sec, key}] = expect;
    else if (doc.data() != before.data())
      broken("a refused write changed the store");
  }
  rt::IniDoc back;
  back.parse(doc.text());
  for (const auto& w : want) {
    const std::string got = back.has(w.first.first, w.first.second)
                                ? back.read_string(w.first.first, w.first.second, "")
                                : "<missing>";
    if (got != w.second)
      broken("the store lost a write it accepted: [" + w.first.first + "] " + w.first.second);
  }
}

}  // namespace

void save_fuzz_one(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (const std::string& n : kept_copies()) rt::file_delete(n);
  if (!rt::file_write_atomic(kSaveFileName, input)) broken("cannot prepare the save file");

  const auto first = load_profile();
  const std::string after_first = read(kSaveFileName);
  if (load_profile() != first) broken("loading twice gave two profiles");

  // Accepted: the file keeps the INI text it held (only its wrapping may change). Refused: the
  // file as it stood, byte for byte. Content that is no INI text: a copy, byte for byte.
  const std::string now = read(kSaveFileName);
  if (now != after_first) broken("a second load changed the file again");
  const std::string plain = save_unwrap(input);
  rt::IniDoc held, holds;
  held.parse(plain);
  holds.parse(save_unwrap(now));
  if (now != input && holds.data() != held.data()) broken("the save file lost what it held");
  if (held.data().empty() && plain.find_first_not_of(" \t\r\n") != std::string::npos &&
      input.size() <= kSaveFileMaxBytes) {
    bool copied = false;
    for (const std::string& n : kept_copies()) copied = copied || read(n) == input;
    if (!copied) broken("content that is no INI text was not kept");
  }

  store_round_trip(input);
}

}  // namespace game::fuzz
