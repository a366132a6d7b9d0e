// Hostile save files: whatever stands under the save file's name, the game starts with every
// value in range, leaves the original byte for byte unless it accepted it, and says what it
// refused once per start. Each row is started twice, with a wallet write and a room restart
// between, so that a file the game accepted must still be read the same way afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/game_frame_fixture.h"
#include "frame/save_file.h"
#include "fuzz/profile_check.h"

namespace game::test {
namespace {

const std::string kBom = "\xEF\xBB\xBF";
const std::string kProfile =
    "[settings]\r\nplayerID=77\r\nplayer_name=\"Ana\"\r\nsoul_points=4321\r\n"
    "volume_music=0.3\r\nlanguage_id=1\r\n[progression]\r\n";

// The profile text padded with filler keys so that its wrapped file is exactly `wrapped` bytes
// long (even); the text itself is what a game stopped while the file was open leaves.
std::string padded_profile(size_t wrapped) {
  const size_t text = (wrapped - save_wrap("").size()) / 2;  // the wrapper is hex: two per byte
  std::string s = kProfile;
  for (int k = 0; text - s.size() > 80; ++k) s += "filler_" + std::to_string(k) + "=0123456789\r\n";
  s += "last=" + std::string(text - s.size() - 7, 'x') + "\r\n";
  return s;
}

struct Hostile {
  const char* name;
  std::function<std::string(const std::string& path)> make;  // makes it; returns its bytes
  bool accepted;
  int warnings;  // over both starts
  std::function<void(settings&, int start)> check;  // for an accepted file
};

void keeps_the_profile(settings& s, int start) {
  EXPECT_EQ(s.player_name, "Ana");
  EXPECT_EQ(s.soul_points, start == 1 ? 4321 : 999);
  EXPECT_EQ(s.volume_music, 0.3);
  EXPECT_EQ(s.language_id, 1);
  EXPECT_EQ(global.playerID, 77);
}

std::string file_of(const std::string& content, const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
  return content;
}

const bool kRoot = ::geteuid() == 0;  // root reads a file without read permission

const Hostile kRows[] = {
    {"bom_plain", [](auto& p) { return file_of(kBom + kProfile, p); }, true, 0, keeps_the_profile},
    {"bom_before_the_wrapper",
     [](auto& p) { return file_of(kBom + save_wrap(kProfile) + "\r\n", p); }, true, 0,
     keeps_the_profile},
    {"bom_inside_the_wrapper", [](auto& p) { return file_of(save_wrap(kBom + kProfile), p); },
     true, 0, keeps_the_profile},
    {"wrapped_at_the_cap",
     [](auto& p) { return file_of(save_wrap(padded_profile(kSaveFileMaxBytes)), p); }, true, 0,
     keeps_the_profile},
    {"wrapped_just_over_the_cap",
     [](auto& p) { return file_of(save_wrap(padded_profile(kSaveFileMaxBytes + 2)), p); }, false,
     2, nullptr},
    {"plain_that_wraps_to_the_cap",
     [](auto& p) { return file_of(padded_profile(kSaveFileMaxBytes), p); }, true, 0,
     keeps_the_profile},
    {"plain_that_wraps_just_over_the_cap",
     [](auto& p) { return file_of(padded_profile(kSaveFileMaxBytes + 2), p); }, false, 2, nullptr},
    {"plain_of_three_quarters_of_the_cap",
     [](auto& p) { return file_of(padded_profile(kSaveFileMaxBytes * 3 / 2), p); }, false, 2,
     nullptr},
    {"far_too_large",
     [](auto& p) { return file_of(padded_profile(6 * kSaveFileMaxBytes), p); }, false, 2, nullptr},
    {"directory",
     [](auto& p) {
       ::mkdir(p.c_str(), 0755);
       return std::string();
     },
     false, 2, nullptr},
    {"no_permission",
     [](auto& p) {
       const std::string c = file_of(save_wrap(kProfile), p);
       ::chmod(p.c_str(), 0);
       return c;
     },
     kRoot, kRoot ? 0 : 2, keeps_the_profile},
    {"symlink_to_a_device",
     [](auto& p) {
       EXPECT_EQ(::symlink("/dev/zero", p.c_str()), 0);
       return std::string();
     },
     false, 2, nullptr},
    {"pipe",
     [](auto& p) {
       EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
       return std::string();
     },
     false, 2, nullptr},
    {"not_a_number",
     [](auto& p) {
       return file_of("[settings]\nsoul_points=nan\nvolume_music=NaN\nmax_points=-nan\n"
                      "astro_suit_color1=nan\nlanguage_id=nan\n[upgrades]\nupg_13=nan\n", p);
     },
     true, 0,
     [](settings& s, int start) {
       EXPECT_EQ(s.soul_points, start == 1 ? 200 : 999);
       EXPECT_EQ(s.volume_music, 0.75);
       EXPECT_EQ(s.upgrade_purchased[13], 0);
     }},
    {"huge_numbers",
     [](auto& p) {
       return file_of("[settings]\nsoul_points=1e308\nvolume_music=1e400\nmax_points=-1e308\n"
                      "playerID=1e300\nrate_status=1e20\n[progression]\nartifact_parts_1=1e9\n"
                      "death_count=9007199254740993\n[upgrades]\nupg_14=1e300\n", p);
     },
     true, 0,
     [](settings& s, int start) {
       EXPECT_EQ(s.soul_points, start == 1 ? 9e15 : 999);
       EXPECT_EQ(s.volume_music, 0.75);
       EXPECT_EQ(s.max_points, 0);
       EXPECT_EQ(s.artifact_parts[1], 10);
       EXPECT_EQ(s.upgrade_purchased[14], 5);
     }},
    {"malformed_utf8_name",
     [](auto& p) {
       return file_of(
           "[settings]\nplayer_name=\"A\xc0\xaf" "B\xed\xa0\x80" "C\xf4\x90\x80\x80" "D\xe0\x80\x80"
           "E\xc3\xa9\xf0\x9f\x98\x80\x7f\x1b" "[31mF\xc3\"\n", p);
     },
     true, 0,
     [](settings& s, int) { EXPECT_EQ(s.player_name, "ABCDE\xc3\xa9\xf0\x9f\x98\x80[31mF"); }},
    {"noise",
     [](auto& p) {
       std::string c;
       for (int k = 0; k < 256; ++k) c += static_cast<char>(k);
       return file_of(c, p);
     },
     true, 1, nullptr},
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

class HostileSaveFile : public GameFrameTest, public ::testing::WithParamInterface<Hostile> {};

int warnings_in(const std::string& err) {
  int n = 0;
  for (size_t p = err.find("kelmar: "); p != std::string::npos; p = err.find("kelmar: ", p + 1))
    ++n;
  return n;
}

TEST_P(HostileSaveFile, TheGameStartsKeepsTheOriginalAndSaysSoOnce) {
  const Hostile& row = GetParam();
  const std::string path = rt::storage_path(kSaveFileName);
  const std::string original = row.make(path);
  struct stat made;
  ASSERT_EQ(::lstat(path.c_str(), &made), 0);

  ::testing::internal::CaptureStderr();
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    if (start == 1) {
      this->start();
    } else {
      restart_process();
    }
    frames(2);
    ASSERT_EQ(rt::room_name(), "room_logo");
    for (int visit = 0; visit < 2; ++visit) {
      settings* s = profile();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(check::profile_out_of_range(*s), "");
      if (row.accepted && row.check && visit == 0) row.check(*s, start);
      if (start == 1 && visit == 0) update_wallet(999);
      rt::room_restart();
      frames(1);
    }
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(warnings_in(err), row.warnings) << err;

  struct stat now;
  ASSERT_EQ(::lstat(path.c_str(), &now), 0);
  if (!row.accepted) {
    EXPECT_EQ(now.st_ino, made.st_ino) << "the same thing stands there";
    EXPECT_EQ(now.st_mode, made.st_mode);
    if (S_ISREG(made.st_mode)) {
      ::chmod(path.c_str(), 0600);
      std::string raw;
      ASSERT_TRUE(rt::file_read_all(kSaveFileName, raw));
      EXPECT_TRUE(raw == original) << "byte for byte";
    }
  }
  if (row.accepted && !row.check) {  // read as no text at all: a copy is kept byte for byte
    std::string copy;
    EXPECT_TRUE(rt::file_read_all("savedata.ini.bad.1", copy) && copy == original);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileSaveFile, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Hostile>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace game::test
