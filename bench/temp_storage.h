// A save folder of the benchmark's own for as long as it lives, so that no run touches a player's.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/storage.h"

namespace bench {

class TempStorage {
 public:
  TempStorage() {
    char tmpl[] = "/tmp/kelmar-bench-XXXXXX";
    if (mkdtemp(tmpl)) {
      dir_ = tmpl;
      rt::set_storage_dir(dir_);
    }
  }
  ~TempStorage() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

}  // namespace bench
