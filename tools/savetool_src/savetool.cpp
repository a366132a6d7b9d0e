// The save tool: shows the plain INI text inside a save file, or wraps a plain INI text the way
// the game writes its save file.
//   savetool show FILE
//   savetool wrap PLAIN OUT
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "frame/save_file.h"
#include "platform/storage.h"

namespace {

std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return path;
  return std::string(cwd) + "/" + path;
}

int usage() {
  std::fprintf(stderr,
               "usage: savetool show FILE        print the plain INI text of a save file\n"
               "       savetool wrap PLAIN OUT   write PLAIN wrapped as the game's save file\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string cmd = argv[1];
  if (cmd == "show" && argc == 3) {
    std::string content;
    if (!rt::file_read_all(absolute(argv[2]), content)) {
      std::fprintf(stderr, "savetool: cannot read %s\n", argv[2]);
      return 1;
    }
    const std::string plain = game::save_unwrap(content);
    std::fwrite(plain.data(), 1, plain.size(), stdout);
    return 0;
  }
  if (cmd == "wrap" && argc == 4) {
    std::string plain;
    if (!rt::file_read_all(absolute(argv[2]), plain)) {
      std::fprintf(stderr, "savetool: cannot read %s\n", argv[2]);
      return 1;
    }
    if (!rt::file_write_atomic(absolute(argv[3]), game::save_wrap(plain))) {
      std::fprintf(stderr, "savetool: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  return usage();
}
