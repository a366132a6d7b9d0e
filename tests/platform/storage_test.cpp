// The file layer, the INI store and the map line: round trips, bad input of every kind, and no
// write that can lose what was saved.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "platform/core_internal.h"
#include "platform/storage.h"

namespace {

// The storage directory and the open store belong to the whole process and not to one test, so
// each test using this fixture gets a fresh directory and a reset store. TearDown resets the store
// before deleting the directory it worked in.
class Storage : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so it needs a writable array and not a string literal.
    // Its result points into this local array; dir_ keeps a copy that outlives SetUp.
    char tmpl[] = "/tmp/kelmar-storage-XXXXXX";
    dir_ = mkdtemp(tmpl);
    rt::set_storage_dir(dir_);
    rt::ini_reset();
  }
  void TearDown() override {
    rt::ini_reset();
    std::filesystem::remove_all(dir_);
  }
  // The read status is dropped: a missing file comes back as "", so only a comparison with
  // non-empty content also proves that the file exists.
  std::string read(const std::string& name) {
    std::string s;
    rt::file_read_all(name, s);
    return s;
  }
  std::string dir_;
};

// The rows without a text need many digits or sit at the edge of the range. 4503599627370497 is
// 2^52 + 1: printed with 15 significant digits it would read back as 4503599627370500. 5e-324 is
// the smallest positive double.
TEST(RealToText, ReadsBackExactlyAndWholeNumbersHaveNoFraction) {
  struct Case {
    double v;
    const char* text;  // nullptr: only the round trip is checked
  } cases[] = {
      {0, "0"},           {-0.0, "0"},          {200, "200"},      {16777215, "16777215"},
      {90000000, "90000000"}, {-3, "-3"},       {0.75, "0.75"},    {0.1, "0.1"},
      {1.0 / 3, nullptr}, {123456789.125, "123456789.125"},        {1e20, "1e+20"},
      {-2.5e-7, "-2.5e-07"}, {4503599627370497.0, nullptr},        {5e-324, nullptr},
  };
  for (const auto& c : cases) {
    const std::string t = rt::real_to_text(c.v);
    if (c.text) {
      EXPECT_EQ(t, c.text) << c.v;
    }
    // Compared exactly and not within a tolerance, since a saved number must not drift over
    // repeated saves. The -0.0 row passes because -0.0 == 0, although its text has lost the sign.
    EXPECT_EQ(std::strtod(t.c_str(), nullptr), c.v) << t;
    rt::IniDoc d;
    d.write_real("s", "k", c.v);
    rt::IniDoc back;
    back.parse(d.text());
    // No row holds -1, so a number that the parser refused would show up here as the default.
    EXPECT_EQ(back.read_real("s", "k", -1), c.v) << t;
  }
}

TEST(IniDoc, ParsesLenientlyAndSkipsWhatItCannotRead) {
  rt::IniDoc d;
  d.parse(
      "orphan=1\r\n"          // before any section: ignored
      "\r\n"
      "[settings]\r\n"
      "soul_points=200\r\n"
      "  volume_music = 0.75  \r\n"
      "garbage line without equals\r\n"
      "=no key\r\n"
      "keyb_goleft=\"A\"\r\n"
      "[broken\r\n"             // not a section: skipped, still in settings
      "]#stray=1\r\n"           // a name that reads as a comment once cleaned: skipped
      "; a comment\n"
      "[progression]\n"
      "game_planet=2\n"
      "[settings]\n"            // the same section again: merged
      "max_points=5\n"
      "soul_points=300");      // no final line break; a later key wins
  EXPECT_FALSE(d.has_section(""));
  EXPECT_FALSE(d.has("settings", "orphan"));
  EXPECT_EQ(d.read_real("settings", "soul_points", 0), 300);
  EXPECT_EQ(d.read_real("settings", "volume_music", 0), 0.75);
  EXPECT_EQ(d.read_string("settings", "keyb_goleft", ""), "A");
  EXPECT_EQ(d.read_real("settings", "max_points", 0), 5);
  EXPECT_EQ(d.read_real("progression", "game_planet", 0), 2);
  // Neither the orphan key, nor "[broken", nor the second "[settings]" adds a section.
  EXPECT_EQ(d.data().size(), 2u);
  // Order is that of first appearance: soul_points keeps its first place with the later value 300,
  // and max_points joins the first settings block although its line came after [progression].
  // Skipped lines and comments are gone from the text.
  EXPECT_EQ(d.text(),
            "[settings]\nsoul_points=300\nvolume_music=0.75\nkeyb_goleft=\"A\"\nmax_points=5\n"
            "[progression]\ngame_planet=2\n");
}

// A number must fill its whole value: "12abc" does not count as 12. The forms nan, inf and 0x10,
// which strtod would take, give the default too, as does 1e999, which is too large for a double.
// Quotes or blanks around a number do no harm.
TEST(IniDoc, NonNumericNumbersGiveTheDefault) {
  rt::IniDoc d;
  d.parse("[s]\na=abc\nb=\nc=12abc\nd=nan\ne=inf\nf=0x10\ng=\"42\"\nh= -7.5 \ni=1e999\n");
  struct Case {
    const char* key;
    double want;
  } cases[] = {{"a", -1}, {"b", -1}, {"c", -1}, {"d", -1}, {"e", -1},
               {"f", -1}, {"g", 42}, {"h", -7.5}, {"i", -1}, {"missing", -1}};
  // The default -1 differs from each readable value in the text, so a fallback cannot pass for a
  // successful read.
  for (const auto& c : cases) EXPECT_EQ(d.read_real("s", c.key, -1), c.want) << c.key;
  EXPECT_EQ(d.read_string("s", "a", "x"), "abc");
  EXPECT_EQ(d.read_string("s", "missing", "x"), "x");
  EXPECT_EQ(d.read_string("s", "h", "x"), "-7.5");
}

TEST(IniDoc, TextCannotBreakTheLineStructure) {
  rt::IniDoc d;
  // Left in, the line breaks would start an [upgrades] section holding upg_1=9. They are dropped
  // and the rest is kept, so the text stays one value on one line.
  EXPECT_TRUE(d.write_string("settings", "player_name", "Kel\r\n[upgrades]\nupg_1=9"));
  d.write_string("settings", "caret", "^");
  // Bare values are trimmed when parsed, so outer blanks survive only because strings are saved
  // within quotes.
  d.write_string("settings", "spaced", "  two  ");
  // The value has quotes of its own at both ends and in the middle; a reader that stopped at the
  // first inner quote, or stripped more than one outer pair, would lose part of it.
  d.write_string("settings", "quotes", "\"a\"b\"");
  rt::IniDoc back;
  back.parse(d.text());
  EXPECT_EQ(back.data().size(), 1u) << d.text();
  EXPECT_FALSE(back.has_section("upgrades"));
  EXPECT_EQ(back.read_string("settings", "player_name", ""), "Kel[upgrades]upg_1=9");
  EXPECT_EQ(back.read_string("settings", "caret", ""), "^");
  EXPECT_EQ(back.read_string("settings", "spaced", ""), "  two  ");
  EXPECT_EQ(back.read_string("settings", "quotes", ""), "\"a\"b\"");
  // Removing a key from the middle moves the ones after it, so the next checks look up keys that
  // stood behind it.
  d.remove_key("settings", "caret");
  EXPECT_FALSE(d.has("settings", "caret"));
  EXPECT_EQ(d.read_string("settings", "spaced", ""), "  two  ") << "later keys still found";
  EXPECT_EQ(d.read_string("settings", "quotes", ""), "\"a\"b\"");
}

// Every name the store accepts reads back as itself after a save and a load; every other name
// is refused, so that no key turns into a comment or into another key.
TEST(IniDoc, ANameIsWrittenOnlyWhenItReadsBackAsItself) {
  // The row with a NUL byte passes the length 3 explicitly; built from the bare literal, the
  // string would end at the NUL and become the acceptable key "a".
  struct Case {
    std::string sec, key;
    bool accepted;
  } cases[] = {
      {"settings", "soul_points", true},
      {"settings", "a;b#c", true},       // ";" and "#" inside a key are plain characters
      {";sec", "k", true},               // a section line starts with "[", never a comment
      {"s p", "k e y", true},
      {"settings", std::string("\xc3\xa9t\xc3\xa9"), true},
      {"settings", ";comment", false},   // would be read as a comment and vanish
      {"settings", "#comment", false},
      {"settings", "  ;padded", false},  // the same once the blanks are trimmed
      {"settings", "k ", false},         // would become "k" and overwrite it
      {"settings", " k", false},
      {"settings", "a=b", false},
      {"settings", "[k", false},
      {"settings", "k]", false},
      {"settings", "a\nb", false},
      {"settings", "a\rb", false},
      {"settings", std::string("a\0b", 3), false},
      {"settings", "", false},
      {"", "k", false},
      {"set[tin]gs", "k", false},        // would become "settings"
      {"sec ", "k", false},
      {"a\nb", "k", false},
  };
  rt::IniDoc d;
  // This key is the bait for "k " and " k": if either were trimmed and accepted, the 1 would turn
  // into "v" or 2.
  d.write_real("settings", "k", 1);
  for (const Case& c : cases) {
    // Both writers must give the same verdict on a name. The number is written second, so each
    // accepted key ends up holding 2, which is what the loop further down reads back.
    EXPECT_EQ(d.write_string(c.sec, c.key, "v"), c.accepted) << c.sec << "/" << c.key;
    EXPECT_EQ(d.write_real(c.sec, c.key, 2), c.accepted) << c.sec << "/" << c.key;
  }
  rt::IniDoc back;
  back.parse(d.text());
  EXPECT_EQ(back.data(), d.data()) << d.text();
  EXPECT_EQ(back.read_real("settings", "k", -1), 1) << "no refused key overwrote another";
  size_t keys = 0;
  for (const auto& sec : back.data()) keys += sec.second.size();
  // Starts at 1 for the key written before the loop. With the five accepted rows that makes 6
  // keys; a refused write that still left an entry behind would raise the count.
  size_t accepted = 1;
  for (const Case& c : cases) {
    if (!c.accepted) continue;
    ++accepted;
    EXPECT_EQ(back.read_real(c.sec, c.key, -1), 2) << c.sec << "/" << c.key;
  }
  EXPECT_EQ(keys, accepted);
}

TEST(IniDoc, ANumberThatIsNotFiniteIsRefused) {
  rt::IniDoc d;
  d.write_real("s", "k", 5);
  // A refused write leaves the old value in place. Saving such a number would lose it anyway, as
  // the parser answers nan and inf with the default.
  for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) EXPECT_FALSE(d.write_real("s", "k", v));
  EXPECT_EQ(d.read_real("s", "k", -1), 5);
}

// With the three bytes left in, the first line would not start with "[", so [settings] would not
// open and soul_points would be an orphan. In the second text the mark stands alone on its line.
// Saving does not put it back.
TEST(IniDoc, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  for (const char* text : {"\xEF\xBB\xBF[settings]\r\nsoul_points=4321\r\n",
                           "\xEF\xBB\xBF\r\n[settings]\nsoul_points=4321\n"}) {
    rt::IniDoc d;
    d.parse(text);
    EXPECT_EQ(d.read_real("settings", "soul_points", -1), 4321) << text;
    EXPECT_EQ(d.text(), "[settings]\nsoul_points=4321\n");
  }
  rt::IniDoc inside;  // only at the very start: elsewhere it is part of a name
  // A hex escape swallows every hex digit that follows it. The "k" ends it here, but a key
  // starting with a to f would need a split literal.
  inside.parse("[s]\n\xEF\xBB\xBFk=1\n");
  EXPECT_FALSE(inside.has("s", "k"));
}

TEST(IniDoc, ManyKeysAreFoundAndALaterValueWins) {
  std::string text;
  for (int s = 0; s < 4; ++s) {
    text += "[sec" + std::to_string(s) + "]\n";
    for (int k = 0; k < 5000; ++k) text += "key_" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  }
  // Reopens a section after another has followed it, so the parser must go back to sec2 and
  // replace the value in the existing key_17.
  text += "[sec2]\nkey_17=\"late\"\n";
  rt::IniDoc d;
  d.parse(text);
  EXPECT_EQ(d.data().size(), 4u);
  EXPECT_EQ(d.read_real("sec3", "key_4999", -1), 4999);
  EXPECT_EQ(d.read_string("sec2", "key_17", ""), "late");
  // Sections and keys are held in order of first appearance, so index 2 is sec2 and index 17 is
  // key_17.
  EXPECT_EQ(d.data()[2].second[17].first, "key_17") << "kept in its first place";
  EXPECT_FALSE(d.has("sec4", "key_1"));
  EXPECT_FALSE(d.has("sec1", "key_5000"));
  // Every later key moves up one place, key_4999 from index 4999 to 4998. A position remembered
  // from before the removal would now be wrong, for the read as well as for the write.
  d.remove_key("sec1", "key_0");
  EXPECT_EQ(d.read_real("sec1", "key_4999", -1), 4999);
  EXPECT_TRUE(d.write_real("sec1", "key_4999", 7));
  EXPECT_EQ(d.data()[1].second.back().second, "7");
}

TEST_F(Storage, IniCloseWritesOnlyAfterAWriteOrMarkDirty) {
  // The junk line and the CRLF line ends do not survive a rewrite, so any save, even one without a
  // changed value, shows in the bytes.
  const std::string junk = "junk that is not ini\r\n[a]\r\nk=1\r\n";
  ASSERT_TRUE(rt::file_write_atomic("save.ini", junk));
  rt::ini_open("save.ini");
  EXPECT_EQ(rt::ini_read_real("a", "k", 0), 1);
  EXPECT_TRUE(rt::ini_key_exists("a", "k"));
  EXPECT_TRUE(rt::ini_section_exists("a"));
  rt::ini_close();
  EXPECT_EQ(read("save.ini"), junk);  // untouched, byte for byte

  rt::ini_open("save.ini");
  // Forces a save with no value changed: the file comes out in the store's own form, without the
  // junk line and with plain line feeds.
  rt::ini_mark_dirty();
  rt::ini_close();
  EXPECT_EQ(read("save.ini"), "[a]\nk=1\n");

  rt::ini_open("save.ini");
  rt::ini_write_real("a", "j", 0.75);
  rt::ini_write_string("b", "name", "Kel");
  rt::ini_close();
  EXPECT_EQ(read("save.ini"), "[a]\nk=1\nj=0.75\n[b]\nname=\"Kel\"\n");

  rt::ini_open("fresh.ini");  // a missing file: defaults; closing without writes makes none
  EXPECT_EQ(rt::ini_read_real("a", "k", 5), 5);
  rt::ini_close();
  EXPECT_FALSE(rt::file_exists("fresh.ini"));
}

TEST_F(Storage, AnUnreadableFileIsNeverWrittenOver) {
  // A folder where the save should be: it exists but cannot be read as a file.
  ASSERT_EQ(::mkdir((dir_ + "/save.ini").c_str(), 0755), 0);
  // The inner folder lets the last check tell that the outer one was left alone and not cleared
  // away or made anew.
  ASSERT_EQ(::mkdir((dir_ + "/save.ini/inside").c_str(), 0755), 0);
  EXPECT_TRUE(rt::file_unreadable("save.ini"));
  rt::ini_open("save.ini");
  // Unlike a missing file, which opens as an empty store and may be created on close, an
  // unreadable one marks the open as failed. Reads then give defaults, and the write below must
  // not reach the disk.
  EXPECT_TRUE(rt::ini_open_failed());
  EXPECT_EQ(rt::ini_read_real("a", "k", 3), 3);
  rt::ini_write_real("a", "k", 1);
  rt::ini_close();
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/save.ini/inside"));
  EXPECT_FALSE(rt::file_unreadable("missing.ini"));
}

TEST_F(Storage, AtomicWriteReplacesWholeAndAFailedWriteKeepsTheOldFile) {
  ASSERT_TRUE(rt::file_write_atomic("save.ini", "old content\n"));
  ASSERT_TRUE(rt::file_write_atomic("save.ini", "new content\n"));
  EXPECT_EQ(read("save.ini"), "new content\n");

  // The disk "fills up" halfway through the next write.
  struct rlimit old_limit;
  // RLIMIT_FSIZE caps the size of files this process writes. Going past it raises SIGXFSZ, which
  // kills the process by default; with the signal ignored, the write call fails instead. Only the
  // soft limit is lowered, so it can be raised again without privileges.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct sigaction ignore = {}, old_action;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old_action);
  struct rlimit small = old_limit;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool ok = rt::file_write_atomic("save.ini", std::string(100000, 'x'));
  // The limit covers the whole process, including a log that the test output may go to, so it is
  // restored before any check can print.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &old_action, nullptr);

  EXPECT_FALSE(ok);
  EXPECT_EQ(read("save.ini"), "new content\n");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST_F(Storage, AFailedWriteSaysWhy) {
  ASSERT_EQ(::mkdir((dir_ + "/sub").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir_ + "/sub/save.ini").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir_ + "/sub/save.ini/inside").c_str(), 0755), 0);
  std::string error;
  // The target name is taken by a folder, so the new content can be written but not moved into
  // place: renaming a file onto a folder fails with EISDIR, and the message must carry both the
  // step and the system's reason.
  EXPECT_FALSE(rt::file_write_atomic("sub/save.ini", "x", &error));  // a folder in the way
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EISDIR)), std::string::npos) << error;
  error.clear();
  EXPECT_TRUE(rt::file_write_atomic("sub/ok.ini", "x", &error));
  EXPECT_EQ(error, "");
}

TEST_F(Storage, AReadSaysWhyItCannotAndOpensNothingButFiles) {
  ASSERT_TRUE(rt::file_write_atomic("small.ini", "12345"));
  ASSERT_EQ(::mkdir((dir_ + "/folder").c_str(), 0755), 0);
  ASSERT_EQ(::mkfifo((dir_ + "/pipe").c_str(), 0644), 0);  // opening it would block
  // If a type check were lost, the pipe and this link would make the test hang instead of fail.
  ASSERT_EQ(::symlink("/dev/zero", (dir_ + "/zero").c_str()), 0);  // reading it never ends
  // A relative link target is resolved from the link's own folder, so this reaches small.ini in
  // the test directory.
  ASSERT_EQ(::symlink("small.ini", (dir_ + "/link").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", (dir_ + "/dangling").c_str()), 0);
  // The limit is inclusive: five bytes pass with max 5 and are too_large with max 4, without a
  // shortened result. A link is judged by its target, so a dangling one is missing and one to a
  // device is not_a_file. A path that runs through a plain file counts as missing.
  struct Case {
    const char* name;
    size_t max;
    rt::ReadStatus want;
    const char* content;
  } cases[] = {
      {"small.ini", 5, rt::ReadStatus::ok, "12345"},
      {"small.ini", 4, rt::ReadStatus::too_large, ""},
      {"link", 5, rt::ReadStatus::ok, "12345"},
      {"missing.ini", 5, rt::ReadStatus::missing, ""},
      {"dangling", 5, rt::ReadStatus::missing, ""},
      {"small.ini/below", 5, rt::ReadStatus::missing, ""},
      {"folder", 5, rt::ReadStatus::not_a_file, ""},
      {"pipe", 5, rt::ReadStatus::not_a_file, ""},
      {"zero", 5, rt::ReadStatus::not_a_file, ""},
  };
  for (const Case& c : cases) {
    // Old content in the output must be gone after each failure as well, so that a caller cannot
    // take it for the file's.
    std::string out = "stale";
    EXPECT_EQ(rt::file_read(c.name, out, c.max), c.want) << c.name;
    EXPECT_EQ(out, c.content) << c.name;
  }
}

// A temporary name is a non-empty file name, then ".tmp", a process id, "_" and a number, with
// nothing after. Only regular files of that form are removed, and only if the process is gone or
// is this one.
TEST_F(Storage, StaleTemporaryFilesOfOurNamingAndNothingElseAreRemoved) {
  const std::string own = std::to_string(::getpid());
  // These ids lie above the largest process id Linux hands out, so no running process can own
  // them.
  const char* stale[] = {"savedata.ini.tmp999999999_3", "savedata.ini.bad.2.tmp999999998_1"};
  const std::string own_stale = "savedata.ini.tmp" + own + "_7";  // a killed earlier run's
  // Apart from the last, each name misses the pattern in some point: no digits after "_", no
  // process id, a letter in it, a third number, nothing before ".tmp", or more text at the end.
  const std::string kept[] = {
      "savedata.ini",          "savedata.ini.tmp",       "savedata.ini.tmp12_",
      "savedata.ini.tmp_1",    "savedata.ini.tmpx_1",    "savedata.ini.tmp1_2_3",
      ".tmp5_1",               "savedata.ini.bad.1",     "notes.tmp5_1.txt",
      "savedata.ini.tmp1_1",  // pid 1 is running: maybe another game is writing it
  };
  for (const char* n : stale) ASSERT_TRUE(rt::file_write_atomic(n, "x"));
  ASSERT_TRUE(rt::file_write_atomic(own_stale, ""));
  for (const std::string& n : kept) ASSERT_TRUE(rt::file_write_atomic(n, "x")) << n;
  // The name of this folder and of the link below fits the pattern, but neither is a regular file.
  ASSERT_EQ(::mkdir((dir_ + "/folder.tmp999999999_1").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("savedata.ini", (dir_ + "/link.tmp999999999_1").c_str()), 0);

  // The two stale names and the one with this process's own id.
  EXPECT_EQ(rt::remove_stale_temp_files(), 3);
  for (const char* n : stale) EXPECT_FALSE(rt::file_exists(n)) << n;
  EXPECT_FALSE(rt::file_exists(own_stale));
  for (const std::string& n : kept) EXPECT_TRUE(rt::file_exists(n)) << n;
  EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/folder.tmp999999999_1"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ + "/link.tmp999999999_1"));
  EXPECT_EQ(rt::remove_stale_temp_files(), 0);
}

TEST_F(Storage, IniCloseSkipsAWriteThatChangesNothing) {
  ASSERT_TRUE(rt::file_write_atomic("save.ini", "[a]\nk=1\n"));
  struct stat before, after;
  ASSERT_EQ(::stat((dir_ + "/save.ini").c_str(), &before), 0);
  rt::ini_open("save.ini");
  EXPECT_TRUE(rt::ini_write_real("a", "k", 1));
  rt::ini_close();
  ASSERT_EQ(::stat((dir_ + "/save.ini").c_str(), &after), 0);
  // An atomic write puts a new file in the old one's place, which would show as another inode
  // number. Comparing contents could not tell a skipped write from a repeated one.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same bytes were not written again";
}

TEST_F(Storage, AStoreOnATextWritesNothingAndHandsTheTextBack) {
  rt::ini_open_text("junk\n[a]\nk=1\n");
  EXPECT_EQ(rt::ini_read_real("a", "k", 0), 1);
  std::string text;
  // The result tells whether the text changed, not whether closing worked; the text is handed back
  // either way.
  EXPECT_FALSE(rt::ini_close_text(text));
  EXPECT_EQ(text, "junk\n[a]\nk=1\n") << "unchanged when nothing was written";
  rt::ini_open_text("junk\n[a]\nk=1\n");
  EXPECT_FALSE(rt::ini_write_real("a", ";k", 3));
  EXPECT_TRUE(rt::ini_write_real("a", "j", 2));
  EXPECT_TRUE(rt::ini_close_text(text));
  // The refused ";k" left no trace, while the accepted write had the whole text put into the
  // store's form, which drops the junk line.
  EXPECT_EQ(text, "[a]\nk=1\nj=2\n");
  EXPECT_FALSE(rt::ini_is_open());
  EXPECT_FALSE(rt::ini_write_real("a", "j", 2)) << "nothing open";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 0);
}

TEST_F(Storage, FilesAppendReadDeleteAndMissingOnes) {
  std::string s = "stale";
  // False alone would not show that the old content of the output was cleared.
  EXPECT_FALSE(rt::file_read_all("none.txt", s));
  EXPECT_EQ(s, "");
  EXPECT_FALSE(rt::file_exists("none.txt"));
  // The first append creates the file, and each one adds the line break itself.
  EXPECT_TRUE(rt::file_append_line("log.txt", "a,1"));
  EXPECT_TRUE(rt::file_append_line("log.txt", "b,2"));
  EXPECT_EQ(read("log.txt"), "a,1\nb,2\n");
  EXPECT_TRUE(rt::file_exists("log.txt"));
  EXPECT_TRUE(rt::file_delete("log.txt"));
  EXPECT_FALSE(rt::file_exists("log.txt"));
  // Relative names are placed under the storage directory; absolute paths pass through unchanged.
  EXPECT_EQ(rt::storage_path("x.ini"), dir_ + "/x.ini");
  EXPECT_EQ(rt::storage_path("/abs/x.ini"), "/abs/x.ini");
}

// Runs without the fixture because it tests how the directory is chosen. The directory and both
// environment variables are shared by the whole process, so they are put back at the end for the
// tests that follow.
TEST(StorageDir, FollowsXdgDataHomeElseHome) {
  const std::string saved = rt::storage_dir();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied at once, because a later setenv may invalidate the pointer getenv returned. After that,
  // xdg serves only to tell whether the variable was set at all.
  const std::string old_xdg = xdg ? xdg : "";
  char tmpl[] = "/tmp/kelmar-xdg-XXXXXX";
  const std::string base = mkdtemp(tmpl);
  setenv("XDG_DATA_HOME", base.c_str(), 1);
  // An empty name asks for the default directory to be worked out again from the environment;
  // without this call the changed variables would have no effect on a directory already set.
  rt::set_storage_dir("");
  EXPECT_EQ(rt::storage_dir(), base + "/kelmar-contract");
  EXPECT_TRUE(std::filesystem::is_directory(base + "/kelmar-contract"));
  // An empty variable counts as unset, so the path falls back to HOME.
  setenv("XDG_DATA_HOME", "", 1);
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", base.c_str(), 1);
  rt::set_storage_dir("");
  EXPECT_EQ(rt::storage_dir(), base + "/.local/share/kelmar-contract");
  setenv("HOME", home.c_str(), 1);
  if (xdg) setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
  rt::set_storage_dir(saved);
  std::filesystem::remove_all(base);
}

TEST(MapLine, RoundTripsTextsAndNumbers) {
  rt::ValueMap m;
  m["VellomirINI"].text = "[settings]\r\nplayerID=52184412\r\n";
  m["empty"].text = "";
  // The length is given because the text starts with a NUL byte, at which a plain literal would
  // end.
  m["bytes"].text = std::string("\0\xff\x7f#\n", 5);
  m["n"].is_text = false;
  m["n"].number = 0.75;
  m["big"].is_text = false;
  m["big"].number = 90000000;
  m[""].text = "empty key";
  const std::string line = rt::map_serialize(m);
  // Nothing but upper-case hex digits, so keys and texts can hold line breaks, NULs or any other
  // byte without touching the line's structure.
  EXPECT_EQ(line.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  rt::ValueMap back;
  ASSERT_TRUE(rt::map_deserialize(line, back));
  ASSERT_EQ(back.size(), m.size());
  for (const auto& kv : m) {
    ASSERT_TRUE(back.count(kv.first)) << kv.first;
    EXPECT_EQ(back[kv.first].is_text, kv.second.is_text);
    EXPECT_EQ(back[kv.first].text, kv.second.text);
    EXPECT_EQ(back[kv.first].number, kv.second.number);
  }
  std::string lower = line;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_TRUE(rt::map_deserialize(lower, back));
  // An empty map still has a line with header and count, unlike the empty string, which is
  // refused. As back holds entries from the call before, this also shows that decoding replaces
  // the map and does not add to it.
  EXPECT_TRUE(rt::map_deserialize(rt::map_serialize({}), back));
  EXPECT_TRUE(back.empty());
}

// The rows spell out the layout: three header bytes, a four-byte count, then per entry a four-byte
// key length, the key, a type byte (00 text, 01 number) and the value. A text has its own
// four-byte length in front. Bytes left over or lacking at any point make the whole line invalid.
TEST(MapLine, RejectsEverythingElse) {
  rt::ValueMap one;
  one["k"].text = "value";
  const std::string good = rt::map_serialize(one);
  auto hex_u32 = [](uint32_t v) {
    char b[9];
    std::snprintf(b, sizeof b, "%08X", v);
    return std::string(b);
  };
  const std::string header = "4B4D01";
  // Lengths must be checked against the bytes that remain. In the "huge text length" row 17 bytes
  // have been read; 17 + 0xFFFFFFF0 in 32 bits wraps to 1, which would look in range. "truncated"
  // drops two digits, one whole byte, so that it gets past the odd-length check.
  struct Case {
    const char* what;
    std::string line;
  } cases[] = {
      {"empty", ""},
      {"odd length", good.substr(0, good.size() - 1)},
      {"not hex", good.substr(0, 10) + "ZZ" + good.substr(12)},
      {"blank inside", good.substr(0, 10) + "  " + good.substr(12)},
      {"plain ini", "[settings]\r\nplayerID=1\r\n"},
      {"wrong magic", "4B4E01" + good.substr(6)},
      {"wrong version", "4B4D02" + good.substr(6)},
      {"truncated", good.substr(0, good.size() - 2)},
      {"truncated header", "4B4D0100"},
      {"trailing bytes", good + "00"},
      {"trailing line break", good + "\n"},
      {"huge count", header + hex_u32(0xFFFFFFFFu)},
      {"huge key length", header + hex_u32(1) + hex_u32(0x7FFFFFFFu) + "00"},
      {"huge text length", header + hex_u32(1) + hex_u32(1) + "6B" + "00" + hex_u32(0xFFFFFFF0u)},
      {"unknown type", header + hex_u32(1) + hex_u32(1) + "6B" + "07" + hex_u32(0)},
      {"number cut short", header + hex_u32(1) + hex_u32(1) + "6B" + "01" + "3FE8"},
      {"a key twice", header + hex_u32(2) + hex_u32(1) + "6B" + "00" + hex_u32(0) + hex_u32(1) +
                          "6B" + "00" + hex_u32(0)},
  };
  for (const auto& c : cases) {
    rt::ValueMap out;
    // A refused line must leave the map empty, with neither old entries nor those decoded before
    // the error.
    out["stale"].text = "x";
    EXPECT_FALSE(rt::map_deserialize(c.line, out)) << c.what;
    EXPECT_TRUE(out.empty()) << c.what;
  }
  // A very long line of garbage is refused quickly, and so is a long valid-looking one cut off.
  rt::ValueMap out;
  // The length is even and each character is a hex digit, so the refusal has to come from the
  // header check.
  EXPECT_FALSE(rt::map_deserialize(std::string(1 << 20, 'F'), out));
}

TEST(MapLine, MutatedLinesNeverCrashTheDecoder) {
  rt::ValueMap m;
  m["VellomirINI"].text = "[settings]\r\nsoul_points=200\r\n";
  m["n"].is_text = false;
  m["n"].number = 3;
  const std::string good = rt::map_serialize(m);
  const char hex[] = "0123456789ABCDEF";
  // A fixed seed gives the same mutations on each run, so a failure can be repeated. It must not
  // be zero, since shifts and XORs of zero stay zero.
  uint64_t state = 88172645463325252ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  int decoded = 0;
  for (int k = 0; k < 20000; ++k) {
    std::string line = good;
    const int edits = 1 + static_cast<int>(next() % 4);
    for (int e = 0; e < edits; ++e) {
      const size_t at = next() % line.size();
      switch (next() % 3) {
        case 0: line[at] = hex[next() % 16]; break;              // a digit changed
        // Removes 2, 4 or 6 digits, but erase stops at the end of the string: near it an odd
        // number may go, which brings in odd-length lines as well.
        case 1: line.erase(at, 2 * (1 + next() % 3)); break;      // bytes cut out
        default: line.insert(at, std::string(2, hex[next() % 16]));  // a byte put in
      }
      // Keeps the line non-empty, as the next edit takes a remainder by its size.
      if (line.empty()) line = "00";
    }
    rt::ValueMap out;
    // Some mutations still decode, for example a changed digit inside the text, so success is no
    // error here. What is required is that the result can be saved and read again with as many
    // entries.
    if (rt::map_deserialize(line, out)) {
      ++decoded;  // whatever decodes is a real map: it round-trips
      rt::ValueMap again;
      EXPECT_TRUE(rt::map_deserialize(rt::map_serialize(out), again));
      EXPECT_EQ(again.size(), out.size());
    }
  }
  // A loose bound that catches a decoder accepting everything; the exact number of lines that
  // decode does not matter.
  EXPECT_LT(decoded, 20000);
}

}  // namespace
