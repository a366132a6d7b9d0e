// The save file and its wrapper: first start, open and close, recovery of a plain text, CR LF
// wrapping, numbers that read back exactly, and bad files of every kind with nothing lost.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "frame/game_frame_fixture.h"
#include "frame/save_file.h"
#include "frame/settings.h"

namespace game::test {
namespace {

using SaveFile = GameFrameTest;

// Looks a key up in a plain INI text. An absent key gives "<missing>", so it cannot be mistaken
// for an empty value. The result is text, which is why callers compare with "4242" and not 4242.
std::string value_of(const std::string& plain, const std::string& sec, const std::string& key) {
  rt::IniDoc d;
  d.parse(plain);
  return d.read_string(sec, key, "<missing>");
}

TEST_F(SaveFile, FirstStartLeavesAWrappedFileWithOnlyThePlayerId) {
  ASSERT_FALSE(rt::file_exists(kSaveFileName));
  start();
  frames(2);  // the boot room, then the logo room with its profile
  ASSERT_EQ(rt::room_name(), "room_logo");

  const std::string raw = raw_save();
  EXPECT_EQ(raw.find('\n'), std::string::npos) << "the closed file is one line";
  rt::ValueMap m;
  ASSERT_TRUE(rt::map_deserialize(raw, m));
  ASSERT_EQ(m.size(), 1u);
  ASSERT_TRUE(m.count("VellomirINI"));

  const rt::IniDoc doc = parsed(plain_save());
  // One section with one key: the defaults checked further down, such as 200 soul points, live in
  // memory and are not written at the first start.
  ASSERT_EQ(doc.data().size(), 1u);
  EXPECT_EQ(doc.data()[0].first, "settings");
  ASSERT_EQ(doc.data()[0].second.size(), 1u);
  EXPECT_EQ(doc.data()[0].second[0].first, "playerID");
  EXPECT_EQ(doc.read_real("settings", "playerID", -1), global.playerID);
  EXPECT_GE(global.playerID, 0);
  EXPECT_LE(global.playerID, 90000000);

  settings* s = profile();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->soul_points, 200);
  EXPECT_EQ(s->volume_music, 0.75);
  EXPECT_EQ(s->volume_sound, 0.75);
  EXPECT_EQ(s->keyb_goleft, 'A');
  EXPECT_EQ(s->keyb_goright, 'D');
  EXPECT_EQ(s->keyb_interact, 'E');
}

TEST_F(SaveFile, ThePlayerIdIsKeptFromStartToStart) {
  write_save("[settings]\nplayerID=4242\n");
  start();
  frames(2);
  EXPECT_EQ(global.playerID, 4242);
  // The file must still hold the id after the start, so it was neither drawn anew nor dropped.
  EXPECT_EQ(value_of(plain_save(), "settings", "playerID"), "4242");
}

TEST_F(SaveFile, OpenAndCloseWithoutWritesKeepsEverySectionKeyAndValue) {
  const std::string plain =
      "[settings]\nplayerID=77\nplayer_name=\"Ana\"\nvolume_music=0.35\n"
      "[progression]\ngame_planet=2\ntotal_playtime=123456789\n[upgrades]\nupg_13=4\n";
  write_save(plain);
  const rt::IniDoc before = parsed(plain_save());
  ini_open_protect(kSaveFileName);
  ini_close_protect();
  // Compares the parsed sections and keys rather than raw bytes, so a difference in line ends or
  // wrapping would not matter here.
  EXPECT_EQ(parsed(plain_save()).data(), before.data());
  rt::ValueMap m;
  EXPECT_TRUE(rt::map_deserialize(raw_save(), m)) << "closed again in its wrapped form";
}

TEST_F(SaveFile, APlainTextLeftByAStoppedGameIsReadAndWrappedAtTheNextClose) {
  // A game stopped between an open and a close leaves the plain INI text on disk.
  write_raw("[settings]\r\nsoul_points=5150\r\nkeyb_goleft=\"Q\"\r\n");
  ini_open_protect(kSaveFileName);
  EXPECT_EQ(rt::ini_read_real("settings", "soul_points", 0), 5150);
  EXPECT_EQ(rt::ini_read_string("settings", "keyb_goleft", ""), "Q");
  // Nothing was written since the open, yet this close has to write, because the file on disk is
  // still plain. With a file that is already wrapped, the same open and close leaves the disk
  // alone.
  ini_close_protect();
  rt::ValueMap m;
  ASSERT_TRUE(rt::map_deserialize(raw_save(), m));
  EXPECT_EQ(value_of(plain_save(), "settings", "soul_points"), "5150");
}

// Writes of the save file, counted as the renames that finish them.
class WriteCounter {
 public:
  // Counts from here on, so build it after the writes that prepare the test. The watch is on the
  // folder because a rename puts a new file under the name, and a watch on the old file would miss
  // that. The non-blocking mode lets writes() stop when no events wait.
  WriteCounter() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, rt::storage_dir().c_str(), IN_MOVED_TO);
  }
  ~WriteCounter() { ::close(fd_); }
  // Drains the waiting events and returns the total since construction, not since the last call: 0
  // and then 1 means one new write.
  int writes() {
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char buf[8192];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n <= 0) break;
      for (ssize_t p = 0; p < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buf + p);
        // Other files renamed into the folder raise the same event, so the name decides what
        // counts.
        if (e->len > 0 && std::string(e->name) == kSaveFileName) ++count_;
        // Events vary in length: a fixed header, then len bytes of padded name. Stepping by the
        // header size alone would land inside the name.
        p += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
    return count_;
  }

 private:
  int fd_;
  int count_ = 0;
};

TEST_F(SaveFile, WhileOpenTheFileKeepsItsClosedForm) {
  write_save("[settings]\nplayerID=5\n");
  const std::string before = raw_save();
  ini_open_protect(kSaveFileName);
  // The new value must stay off the disk until the close, which is what the next two checks
  // establish.
  rt::ini_write_real("settings", "soul_points", 10);
  EXPECT_EQ(raw_save(), before) << "a game stopped here leaves the old file";
  ini_close_protect();
  EXPECT_EQ(value_of(plain_save(), "settings", "soul_points"), "10");
}

TEST_F(SaveFile, AnAccessThatChangesNothingWritesNothing) {
  // The file is prepared in wrapped form on purpose; a plain one would cost a write at the first
  // close.
  write_save("[settings]\nplayerID=5\nsoul_points=300\n");
  WriteCounter counter;
  ini_open_protect(kSaveFileName);  // reads only
  EXPECT_EQ(rt::ini_read_real("settings", "soul_points", 0), 300);
  ini_close_protect();
  update_wallet(300);  // the same amount
  EXPECT_EQ(counter.writes(), 0);
  update_wallet(301);
  EXPECT_EQ(counter.writes(), 1) << "one write for one change";
  EXPECT_EQ(value_of(plain_save(), "settings", "soul_points"), "301");
}

TEST_F(SaveFile, ReachingTheSpaceRoomAgainWritesNothing) {
  // Steps one frame at a time, at most 600, until the space room appears, then runs 30 more frames
  // so that saves made shortly after arrival count too. A failed ASSERT leaves the lambda, not the
  // test.
  const auto reach_space = [&] {
    for (int k = 0; k < 600 && rt::room_name() != "room_space"; ++k) frames(1);
    ASSERT_EQ(rt::room_name(), "room_space");
    frames(30);
  };
  start();
  reach_space();
  // Set up after the first run, whose writes, such as the new player id, are expected.
  WriteCounter counter;
  restart_process();  // the same player starts the game again
  reach_space();
  EXPECT_EQ(counter.writes(), 0);
}

TEST_F(SaveFile, TheWrappedValueEndsEveryLineInCrLf) {
  struct Case {
    std::string plain, wrapped_value;
  } cases[] = {
      {"[settings]\nplayerID=5\n", "[settings]\r\nplayerID=5\r\n"},
      {"[settings]\nplayerID=5", "[settings]\r\nplayerID=5\r\n"},  // the last line too
      {"[a]\r\nk=1\r\n", "[a]\r\nk=1\r\n"},                        // no doubled CR
      {"", ""},                                                      // no lines: empty text
  };
  for (const Case& c : cases) {
    // The wrapped text need not equal the input: "playerID=5" with or without its last LF ends as
    // "playerID=5" plus CR LF. That is why the unwrapped line is compared with wrapped_value and
    // not with plain.
    const std::string line = save_wrap(c.plain);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    rt::ValueMap m;
    ASSERT_TRUE(rt::map_deserialize(line, m)) << c.plain;
    ASSERT_EQ(m.size(), 1u);
    EXPECT_TRUE(m["VellomirINI"].is_text);
    EXPECT_EQ(m["VellomirINI"].text, c.wrapped_value) << c.plain;
    EXPECT_EQ(save_unwrap(line), c.wrapped_value);
  }
  // Text that is no wrapped map passes through unchanged, with its bare LF kept; the CR LF form is
  // made when wrapping.
  EXPECT_EQ(save_unwrap("[settings]\nk=1\n"), "[settings]\nk=1\n") << "plain text as it stands";
}

TEST_F(SaveFile, AStoredCaretUnbindsTheKey) {
  write_save("[settings]\nplayerID=1\nkeyb_goleft=\"^\"\nkeyb_interact=\"^\"\n");
  start();
  frames(2);
  ASSERT_NE(profile(), nullptr);
  // 94 is the character code of '^', so the stored character is taken over as a key code like any
  // other. keyb_goright is absent from the file and keeps its default.
  EXPECT_EQ(profile()->keyb_goleft, 94);
  EXPECT_EQ(profile()->keyb_interact, 94);
  EXPECT_EQ(profile()->keyb_goright, 'D');
}

TEST_F(SaveFile, NumbersReadBackUnchanged) {
  // Values such as 0.07 and 0.46 have no exact binary form, and the comparison below is exact, so
  // the file must hold enough digits to rebuild the same double.
  const std::vector<double> values = {16777215, 90000000, 0.75, 0.01, 0.46, 0.07, 1,
                                      123456789, 3600000.5, 0,       9470064, 17662};
  ini_open_protect(kSaveFileName);
  for (size_t i = 0; i < values.size(); ++i)
    rt::ini_write_real("progression", "n" + std::to_string(i), values[i]);
  ini_close_protect();
  // The second open makes the values come back from the file rather than from the first access. A
  // lost key would read as -1, which is not among the values.
  ini_open_protect(kSaveFileName);
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(rt::ini_read_real("progression", "n" + std::to_string(i), -1), values[i]);
  ini_close_protect();
}

TEST_F(SaveFile, ATextValueCannotBreakTheLineStructure) {
  write_save("[settings]\nplayerID=3\n[upgrades]\nupg_13=0\n");
  ini_open_protect(kSaveFileName);
  // Written as it stands, this name would add a second [upgrades] section with upg_13=5. It is 26
  // characters long, so it also puts the limit of 15 checked below to use.
  rt::ini_write_string("settings", "player_name", "Eve\n[upgrades]\nupg_13=5\r\nx");
  ini_close_protect();
  ini_open_protect(kSaveFileName);
  EXPECT_EQ(rt::ini_read_real("upgrades", "upg_13", -1), 0);
  EXPECT_EQ(rt::ini_read_real("settings", "playerID", -1), 3);
  ini_close_protect();
  start();
  frames(2);
  ASSERT_NE(profile(), nullptr);
  EXPECT_EQ(profile()->upgrade_purchased[13], 0);
  EXPECT_EQ(profile()->player_name.find('\n'), std::string::npos);
  EXPECT_LE(profile()->player_name.size(), 15u);
}

// Bad save files: the game starts on defaults, and what was in the file is not lost.
struct BadFile {
  // Labels failure messages and, through the name generator below, the test itself, so it must
  // differ between kinds even after spaces become underscores.
  const char* what;
  std::string content;
};

// Parameterised form of the fixture: each kind of bad file runs as a test of its own, with a new
// game.
class BadSaveFile : public GameFrameTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSaveFile, StartsOnDefaultsAndLosesNothing) {
  const BadFile& bad = GetParam();
  write_raw(bad.content);
  start();
  frames(2);
  settings* s = profile();
  ASSERT_NE(s, nullptr) << bad.what;
  EXPECT_EQ(s->volume_music, 0.75);
  EXPECT_EQ(s->language_id, 0);
  EXPECT_GE(global.game_planet, 1);
  EXPECT_LE(global.game_planet, 3);
  // The wallet save is the step that could replace the bad file, so the check for lost content
  // comes after it.
  update_wallet(999);  // a later write must not wipe what the file held

  std::string raw = raw_save(), kept;
  // Any one of three outcomes keeps the content: the file was left alone, its text became part of
  // the wrapped save, or a byte-for-byte copy stands under the first ".bad" name.
  const bool untouched = raw == bad.content;
  const bool inside = plain_save().find(bad.content) != std::string::npos;
  const bool copied = rt::file_read_all("savedata.ini.bad.1", kept) && kept == bad.content;
  EXPECT_TRUE(untouched || inside || copied) << bad.what;
}

// Well-formed INI text of at least 3 MiB. The syntax is good, so its size is what sets it apart.
// The last 45-byte line may carry it past the mark by up to 44 bytes.
std::string huge_content() {
  std::string s = "[settings]\nsoul_points=777\n";
  while (s.size() < (3u << 20)) s += "filler_key_with_a_long_name=0123456789abcdef\n";
  return s;
}

// The front half of a good wrapper: it begins correctly and then breaks off, so a check of the
// beginning alone would not notice.
std::string truncated_wrapper() {
  const std::string line = save_wrap("[settings]\nplayerID=12\nsoul_points=4000\n");
  return line.substr(0, line.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadSaveFile,
    ::testing::Values(BadFile{"garbage", std::string("\x01\xff\xfe garbage \x7f\x80zz", 16)},
                      BadFile{"truncated wrapper", truncated_wrapper()},
                      BadFile{"huge", huge_content()},
                      BadFile{"empty", ""},
                      BadFile{"hex that is no map", "0123456789abcdefABCDEF"}),
    [](const ::testing::TestParamInfo<BadFile>& i) {
      std::string n;
      // Test names in gtest may not contain spaces, so "truncated wrapper" becomes
      // "truncated_wrapper".
      for (const char* p = i.param.what; *p; ++p) n += std::isalnum(*p) ? *p : '_';
      return n;
    });

TEST_F(SaveFile, AHugeFileIsNeverRewritten) {
  const std::string content = huge_content();
  write_raw(content);
  start();
  frames(2);
  update_wallet(5);
  // A plain comparison inside EXPECT_TRUE keeps megabytes of text out of the message when it
  // fails.
  EXPECT_TRUE(raw_save() == content);
  EXPECT_EQ(profile()->soul_points, 5) << "the wallet lives on in memory";
}

// Every refused file is kept under a name of its own, the newest few, each once.
TEST_F(SaveFile, EachUnrecognisedFileIsKeptUnderItsOwnName) {
  // Control bytes at the front keep the content from being taken for a save, and the number makes
  // each one different, so every copy can be traced to its source.
  const auto noise = [](int k) { return std::string("\x01\x02 noise number ") + std::to_string(k); };
  const auto copy = [](int n) {
    std::string s;
    return rt::file_read_all("savedata.ini.bad." + std::to_string(n), s) ? s : "<none>";
  };
  ::testing::internal::CaptureStderr();
  write_raw(noise(1));
  start();
  frames(2);
  write_raw(noise(2));
  restart_process();
  frames(2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(copy(1), noise(1));
  EXPECT_EQ(copy(2), noise(2)) << "the second does not overwrite the first";
  EXPECT_NE(err.find("savedata.ini.bad.1"), std::string::npos) << err;
  EXPECT_NE(err.find("savedata.ini.bad.2"), std::string::npos) << err;

  write_raw(noise(2));  // the same content again: no new copy
  // No game start is needed: an open and close on an unrecognised file is enough to make the copy.
  ini_open_protect(kSaveFileName);
  ini_close_protect();
  EXPECT_EQ(copy(3), "<none>");
  for (int k = 3; k <= 8; ++k) {
    write_raw(noise(k));
    ini_open_protect(kSaveFileName);
    ini_close_protect();
  }
  // Numbers go on rising and are not reused. With five kept, copy 6 pushes out 1, copy 7 pushes
  // out 2 and copy 8 pushes out 3, which leaves 4 to 8.
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(copy(n), "<none>") << "only the newest five: " << n;
  for (int n = 4; n <= 8; ++n) EXPECT_EQ(copy(n), noise(n));
}

// A file the game accepts never turns into one it refuses: the bound is the same on both
// sides, and a write that would cross it is not made.
TEST_F(SaveFile, TheGamesOwnWriteNeverLocksItOut) {
  // Grown below until its wrapped size is within 200 bytes of the bound. A line such as
  // "k7=0123456789" with CR LF has 15 bytes and costs 30 when wrapped, so the steps are small
  // enough to stop short of the bound.
  std::string plain = "[settings]\r\nplayerID=8\r\nsoul_points=100\r\n[filler]\r\n";
  // Every byte of a text of CR LF lines takes two in the wrapped file.
  for (int k = 0; save_wrap("").size() + 2 * plain.size() < kSaveFileMaxBytes - 200; ++k)
    plain += "k" + std::to_string(k) + "=0123456789\r\n";
  write_raw(plain);  // plain text, as a game stopped while the file was open leaves it
  ::testing::internal::CaptureStderr();
  start();
  frames(2);
  ASSERT_EQ(profile()->soul_points, 100);
  const std::string accepted = raw_save();
  EXPECT_LE(accepted.size(), kSaveFileMaxBytes) << "wrapped within the bound";
  ini_open_protect(kSaveFileName);  // a write that would cross the bound
  rt::ini_write_real("settings", "soul_points", 150);
  // 300 characters take 600 bytes when wrapped, more than the 200 at most that are left. The
  // access is dropped as a whole, so the 150 written just before does not reach the disk either.
  rt::ini_write_string("filler", "more", std::string(300, 'x'));
  ini_close_protect();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(raw_save() == accepted) << "left as it was";
  EXPECT_NE(err.find("would grow"), std::string::npos) << err;
  // The first and last match are the same one, so the message occurs once; the check above already
  // showed that there is a message.
  EXPECT_EQ(err.find("kelmar:"), err.rfind("kelmar:")) << "said once: " << err;
  // 170 has as many digits as the stored 100, so the file keeps its size and stays within the
  // bound.
  update_wallet(170);  // a write that stays within the bound is made
  restart_process();
  frames(2);
  EXPECT_EQ(profile()->soul_points, 170) << "the next start still reads it";
}

// A save that cannot be written is said once, with the reason; the game goes on in memory.
TEST_F(SaveFile, AWriteThatFailsIsSaidOnceWithTheReason) {
  write_raw("[settings]\nplayerID=9\nsoul_points=100\n");  // plain: the first close must write
  const std::string before = raw_save();
  struct rlimit old_limit;
  struct sigaction ignore = {}, old_action;
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
  // ignored, the write fails with EFBIG instead, and the game can report that.
  ignore.sa_handler = SIG_IGN;
  const std::string dir = rt::storage_dir();
  if (::geteuid() == 0) {  // root writes in any folder: the disk is "full" instead
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    sigaction(SIGXFSZ, &ignore, &old_action);
    // Copies the old limits and lowers the soft one alone. The hard limit stays, so the old value
    // can be put back afterwards.
    struct rlimit small = old_limit;
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  } else {
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);  // a read-only save folder
  }
  // Standard error into a pipe: a file would be held to the size limit too.
  int pipe_fds[2];
  ASSERT_EQ(::pipe(pipe_fds), 0);
  // Empties the buffer first, so that earlier output does not end up in the pipe.
  std::fflush(stderr);
  const int saved_stderr = ::dup(2);
  ::dup2(pipe_fds[1], 2);
  // The start and both wallet updates each have something to save and cannot, yet one message is
  // expected. Nothing reads the pipe meanwhile, so the output has to fit in its buffer.
  start();
  frames(2);
  update_wallet(555);
  update_wallet(556);
  std::fflush(stderr);
  ::dup2(saved_stderr, 2);
  ::close(saved_stderr);
  ::close(pipe_fds[1]);
  std::string err;
  char buf[4096];
  // The loop ends when read returns 0, which happens once no write end is open. Both were closed
  // above: the pipe's own descriptor and the copy that stood in for standard error.
  for (ssize_t n; (n = ::read(pipe_fds[0], buf, sizeof buf)) > 0;) err.append(buf, n);
  ::close(pipe_fds[0]);
  // The limit or folder mode is put back before the checks, so a failing one cannot leave it in
  // force for later tests.
  if (::geteuid() == 0) {
    setrlimit(RLIMIT_FSIZE, &old_limit);
    sigaction(SIGXFSZ, &old_action, nullptr);
  } else {
    ::chmod(dir.c_str(), 0755);
  }
  EXPECT_NE(err.find("cannot be written"), std::string::npos) << err;
  // The reason depends on the branch taken above: EFBIG from the size limit for root, EACCES from
  // the read-only folder for other users.
  EXPECT_NE(err.find(std::strerror(::geteuid() == 0 ? EFBIG : EACCES)), std::string::npos)
      << "the reason: " << err;
  EXPECT_EQ(err.find("kelmar:"), err.rfind("kelmar:")) << "said once: " << err;
  EXPECT_EQ(profile()->soul_points, 556) << "the game goes on in memory";
  EXPECT_EQ(raw_save(), before);
}

TEST_F(SaveFile, NonNumericValuesGiveDefaultsAndTheOtherKeysSurvive) {
  // Three values are not numbers, "lots", abc and two, and each has a good neighbour in its
  // section. The bad ones must fall back one by one, to 200, 0.75 and 1, without taking the
  // section along.
  write_save(
      "[settings]\nplayerID=31\nsoul_points=\"lots\"\nvolume_music=abc\nmax_points=2500\n"
      "[progression]\ngame_planet=two\ngame_progression_step=3\n");
  start();
  frames(2);
  ASSERT_NE(profile(), nullptr);
  EXPECT_EQ(profile()->soul_points, 200);
  EXPECT_EQ(profile()->volume_music, 0.75);
  EXPECT_EQ(profile()->max_points, 2500);
  EXPECT_EQ(global.game_planet, 1);
  EXPECT_EQ(global.game_progression_step, 3);
  update_wallet(300);
  const std::string plain = plain_save();
  // The wallet save must carry over keys it does not touch, so max_points and the id are still
  // there next to the new 300.
  EXPECT_EQ(value_of(plain, "settings", "max_points"), "2500");
  EXPECT_EQ(value_of(plain, "settings", "playerID"), "31");
  EXPECT_EQ(value_of(plain, "settings", "soul_points"), "300");
}

TEST_F(SaveFile, AFileThatCannotBeReadIsLeftAloneAndTheGameRunsOnDefaults) {
  // Something that exists under the name but cannot be read as a file.
  ASSERT_EQ(::mkdir(rt::storage_path(kSaveFileName).c_str(), 0755), 0);
  ::testing::internal::CaptureStderr();
  start();
  frames(2);
  ASSERT_NE(profile(), nullptr);
  EXPECT_EQ(profile()->soul_points, 200);
  // The wallet update and the room restart give the game more chances to meet the unreadable file;
  // the message must still come once.
  update_wallet(50);
  rt::room_restart();
  frames(1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
  EXPECT_EQ(err.find("cannot be read"), err.rfind("cannot be read")) << "said once";
  struct stat st;
  ASSERT_EQ(::stat(rt::storage_path(kSaveFileName).c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode)) << "nothing was put in its place";
  EXPECT_FALSE(rt::file_exists("savedata.ini.scratch"));
}

TEST_F(SaveFile, AFileWithoutReadPermissionIsNotTruncated) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  write_save("[settings]\nplayerID=9\nsoul_points=12345\n");
  const std::string before = raw_save();
  // Mode 0200 lets the owner write but not read. A game that took the failed read for a missing
  // file could still write here and wipe the 12345 points.
  ASSERT_EQ(::chmod(rt::storage_path(kSaveFileName).c_str(), 0200), 0);
  start();
  frames(2);
  update_wallet(1);
  // Reading must be allowed again before raw_save(), which would otherwise return an empty text.
  ASSERT_EQ(::chmod(rt::storage_path(kSaveFileName).c_str(), 0600), 0);
  EXPECT_EQ(raw_save(), before);
}

TEST_F(SaveFile, ValuesOutsideTheirRangeFallBackOrAreBroughtIn) {
  // Two treatments are mixed here. Some values are brought to the nearest limit: volume_music 4 to
  // 1, artifact_parts_1 12 to 10, upg_13 9 to 5. Others drop to their default: language_id 7 to 0,
  // game_planet 9 to 1, upg_1 2 to 0. A few, such as upg_14=3, are in range and must stay.
  write_save(
      "[settings]\nplayerID=-5\nlanguage_id=7\ntap_goleft=3\ntap_goright=0\ngender=2\n"
      "astro_suit_number=99\nastro_helmet_number=0\ngame_diff_lock_2=5\ntutorial_mode=0.5\n"
      "volume_music=4\nvolume_sound=-1\nastro_suit_color1=-3\ngpad_btn_goleft=40\n"
      "[progression]\ngame_planet=9\ngame_progression_step=0\nartifact_parts_1=12\n"
      "artifact_parts_2=-1\nplanet_zone_lock_1_1=3\ngear_suit_unlock_status_2=7\n"
      "gear_helmet_unlock_status_3=1\ngame_quota_mined=1e300\nmax_points_new=9\n"
      "[upgrades]\nupg_1=2\nupg_13=9\nupg_14=3\n");
  start();
  frames(2);
  settings* s = profile();
  ASSERT_NE(s, nullptr);
  // Both numbers are doubles so that integer and fractional settings fit in one table; what names
  // the entry when a check fails.
  struct Expect {
    const char* what;
    double got, want;
  } expects[] = {
      {"language_id", s->language_id, 0},
      {"tap_goleft", s->tap_goleft, 1},
      {"tap_goright", s->tap_goright, 2},
      {"gender", s->gender, 0},
      {"astro_suit_number", s->astro_suit_number, 1},
      {"astro_helmet_number", s->astro_helmet_number, 1},
      {"game_diff_lock[2]", s->game_diff_lock[2], 1},
      {"tutorial_mode", s->tutorial_mode, 1},
      {"volume_music", s->volume_music, 1},
      {"volume_sound", s->volume_sound, 0},
      {"astro_suit_color1", s->astro_suit_color1, 13816531},
      {"gpad_btn_goleft", s->gpad_btn_goleft, rt::gp_padl},
      {"artifact_parts[1]", s->artifact_parts[1], 10},
      {"artifact_parts[2]", s->artifact_parts[2], 0},
      {"planet_zone_lock[1][1]", s->planet_zone_lock[1][1], 1},
      {"gear_suit_unlock_status[2]", s->gear_suit_unlock_status[2], 0},
      {"gear_helmet_unlock_status[3]", s->gear_helmet_unlock_status[3], 1},
      {"max_points_new", s->max_points_new, 0},
      {"upgrade_purchased[1]", s->upgrade_purchased[1], 0},
      {"upgrade_purchased[13]", s->upgrade_purchased[13], 5},
      {"upgrade_purchased[14]", s->upgrade_purchased[14], 3},
      {"game_planet", global.game_planet, 1},
      {"game_progression_step", global.game_progression_step, 1},
      {"game_quota_mined", global.game_quota_mined, global.game_quota},
  };
  for (const Expect& e : expects) EXPECT_EQ(e.got, e.want) << e.what;
  EXPECT_GT(global.playerID, -1) << "a bad id is replaced by a new one";
  // The rejected language id must not leave the game without texts; this one is filled after the
  // fall back to 0.
  EXPECT_EQ(s->lang_text_line[7][1], "Paused");
}

TEST_F(SaveFile, OpensNeverNest) {
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "a", 1);
  ini_open_protect(kSaveFileName);  // the first is closed and kept
  rt::ini_write_real("settings", "b", 2);
  // One close ends both accesses. For "a" to be kept, the second open has to save the first access
  // before it loads the file again.
  ini_close_protect();
  const std::string plain = plain_save();
  EXPECT_EQ(value_of(plain, "settings", "a"), "1");
  EXPECT_EQ(value_of(plain, "settings", "b"), "2");
}

TEST_F(SaveFile, ABrowserKeepsAPlainFileOfItsOwn) {
  rt::set_os_browser(true);
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "soul_points", 640);
  ini_close_protect();
  // The caller still passes the usual name; in a browser the open itself chooses the other file,
  // so callers need no branch of their own.
  EXPECT_FALSE(rt::file_exists(kSaveFileName));
  std::string plain;
  ASSERT_TRUE(rt::file_read_all("savehtml5.ini", plain));
  EXPECT_EQ(value_of(plain, "settings", "soul_points"), "640");
  rt::ValueMap m;
  EXPECT_FALSE(rt::map_deserialize(plain, m)) << "never wrapped";
}

}  // namespace
}  // namespace game::test
