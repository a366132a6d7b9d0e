// File sizes of the storage area (the save wrapper refuses files far too large to be a save).
#include <filesystem>
#include <system_error>

#include "platform/storage.h"

namespace rt {

long long file_size(const std::string& name) {
  std::error_code ec;
  const std::filesystem::path p = storage_path(name);
  if (!std::filesystem::is_regular_file(p, ec) || ec) return -1;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? -1 : static_cast<long long>(n);
}

}  // namespace rt
