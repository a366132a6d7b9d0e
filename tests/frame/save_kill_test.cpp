// The save file under kills: a child process saves in a loop and is killed at random moments, a
// few hundred times. After every kill the file is whole (wrapped, every key of one save) and
// holds the last save the child finished or the one it was making, and the next start's
// clean-up leaves no temporary file behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "frame/save_file.h"
#include "platform/core_internal.h"
#include "platform/storage.h"

namespace game::test {
namespace {

constexpr int kKills = 300;
constexpr unsigned kSeed = 1414;  // the kill moments are the same at every run

class SaveKill : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kelmar-kill-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    rt::set_storage_dir(dir_);
    rt::ini_reset();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int temporary_files() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
      n += e.path().filename().string().find(".tmp") != std::string::npos;
    return n;
  }
  std::string dir_;
};

// One save: every key carries the same number, and a long text makes the write take a while.
void save(long n) {
  const std::string t = std::to_string(n);
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "soul_points", static_cast<double>(n));
  rt::ini_write_string("settings", "player_name", "P" + t);
  rt::ini_write_string("settings", "notes", std::string(20000, static_cast<char>('a' + n % 26)));
  rt::ini_write_real("progression", "death_count", static_cast<double>(n));
  rt::ini_write_real("upgrades", "upg_13", static_cast<double>(n % 6));
  ini_close_protect();
}

// The number of the save the file holds, or -1 when it is not one whole save.
long saved_number() {
  std::string raw;
  if (!rt::file_read_all(kSaveFileName, raw)) return -1;
  rt::ValueMap m;
  if (!rt::map_deserialize(raw, m)) return -1;  // not (only) the closed form
  rt::IniDoc d;
  d.parse(save_unwrap(raw));
  const double n = d.read_real("settings", "soul_points", -1);
  const bool whole = d.read_string("settings", "player_name", "") == "P" + rt::real_to_text(n) &&
                     d.read_real("progression", "death_count", -2) == n &&
                     d.read_real("upgrades", "upg_13", -2) == static_cast<long>(n) % 6 &&
                     d.read_string("settings", "notes", "") ==
                         std::string(20000, static_cast<char>('a' + static_cast<long>(n) % 26));
  return whole ? static_cast<long>(n) : -1;
}

TEST_F(SaveKill, TheFileIsTheOldOrTheNewSaveAndNoTemporaryFileOutlivesTheNextStart) {
  save(0);
  std::mt19937 rng(kSeed);
  long last = 0;  // the number the file holds
  int caught_writing = 0;  // kills that left a temporary file
  for (int kill = 0; kill < kKills; ++kill) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {  // the game saving, again and again, telling each finished save
      ::close(report[0]);
      if (::write(report[1], &last, sizeof last) != sizeof last) ::_exit(1);  // started
      for (long n = last + 1; n < last + 1000000; ++n) {
        save(n);
        if (::write(report[1], &n, sizeof n) != sizeof n) break;
      }
      ::_exit(0);
    }
    ::close(report[1]);
    long done = last, n = 0;
    ASSERT_EQ(::read(report[0], &n, sizeof n), static_cast<ssize_t>(sizeof n));  // under way
    // A save takes some tens of milliseconds here (two flushes to the disk): the kill lands
    // anywhere in the first save or two.
    ::usleep(std::uniform_int_distribution<unsigned>(0, 60000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    while (::read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) done = n;
    ::close(report[0]);

    caught_writing += temporary_files() > 0;
    const long held = saved_number();
    ASSERT_TRUE(held == done || held == done + 1)
        << "kill " << kill << ": the file holds save " << held << ", the child had finished "
        << done;
    last = held;
    save_file_ensure_exists();  // what the next start does first
    ASSERT_EQ(temporary_files(), 0) << "kill " << kill;
  }
  std::printf("save kills: %d, %d of them during a write (a temporary file left), last save %ld\n",
              kKills, caught_writing, last);
  EXPECT_GT(caught_writing, 0) << "no kill landed during a write: the test tested nothing";
}

}  // namespace
}  // namespace game::test
