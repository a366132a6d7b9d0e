// The desktop host: $XDG_DATA_HOME/kelmar-contract/ (else ~/.local/share/kelmar-contract/), the
// assets folder found from /proc/self/exe, libcurl, and xdg-open for links.
#include "platform/native/native_host.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/http.h"

extern char** environ;

namespace rt {
namespace {

bool is_assets_dir(const std::string& p) {
  std::ifstream f(p + "/sprites.txt");
  if (f.good()) return true;
  std::ifstream g(p + "/fonts.txt");
  return g.good();
}

class NativeHost : public Host {
 public:
  std::string assets_dir() override {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "assets";
    buf[n] = 0;
    std::string dir(buf);
    // The executable's folder, then up to three folders above it (build/tests/platform/x).
    for (int up = 0; up < 4; ++up) {
      const size_t slash = dir.rfind('/');
      if (slash == std::string::npos) break;
      dir.erase(slash);
      if (is_assets_dir(dir + "/assets")) return dir + "/assets";
    }
    return "assets";
  }

  std::string storage_dir() override {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/kelmar-contract";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/kelmar-contract";
    return "./kelmar-contract";
  }

  std::unique_ptr<HttpTransport> http_transport() override { return make_curl_transport(); }

  void url_open(const std::string& url) override {
    // Opened by the desktop's handler; the URL is one argument, never seen by a shell.
    pid_t pid;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv),
                     environ) == 0) {
      // Reaped in the background so no zombie is left behind.
      std::thread([pid] {
        int status;
        waitpid(pid, &status, 0);
      }).detach();
    }
  }
};

}  // namespace

Host& host() {
  static NativeHost h;
  return h;
}

}  // namespace rt
