// Starts and stops a kelmar_scoreboard process on a free loopback port, for the tests and the
// load benchmark: start() returns once the server has printed the address it listens on.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace scoreboard {

class Launched {
 public:
  Launched() = default;
  Launched(const Launched&) = delete;
  Launched& operator=(const Launched&) = delete;
  ~Launched() { stop(); }

  // binary --port 0 --db db_file extra...; false (with why) when it does not come up in 20 s.
  bool start(const std::string& binary, const std::string& db_file,
             const std::vector<std::string>& extra, std::string& why) {
    stop();
    int out[2];
    if (pipe(out) != 0) return fail("no pipe", why);
    std::vector<std::string> args = {binary, "--port", "0", "--db", db_file};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(out[1]);
    if (rc != 0) {
      close(out[0]);
      return fail("cannot start " + binary, why);
    }
    pid_ = pid;
    std::string line;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    const size_t end = line.find('\n');
    if (end == std::string::npos) {
      stop();
      return fail("the score server printed no address", why);
    }
    address_ = line.substr(0, end);
    return true;
  }

  // SIGTERM and wait, SIGKILL after 10 s (a server that hangs cannot hang its caller); a no-op
  // when it is not running.
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t done = 0;
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
      usleep(10000);
    if (done == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
  }

  bool running() const { return pid_ > 0; }
  const std::string& address() const { return address_; }  // "http://127.0.0.1:PORT"
  int exit_status() const { return exit_status_; }         // of the last stop

 private:
  static bool fail(const std::string& what, std::string& why) {
    why = what;
    return false;
  }
  pid_t pid_ = -1;
  int exit_status_ = -1;
  std::string address_;
};

}  // namespace scoreboard
