// Picture checks shared by the screenshot tool and the GL checks.
#pragma once

#include <cstdint>
#include <vector>

namespace shot {

// The share of pixels that are not (nearly) black.
inline double lit_share(const std::vector<uint8_t>& rgba, int w, int h) {
  if (w <= 0 || h <= 0) return 0;
  size_t lit = 0;
  for (size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (rgba[i] > 24 || rgba[i + 1] > 24 || rgba[i + 2] > 24) ++lit;
  return static_cast<double>(lit) / (static_cast<double>(w) * h);
}

}  // namespace shot
