// Private to the runtime's own files (assets.cpp, collision.cpp, core.cpp, text.cpp): what boxes
// and pixel collision tests need of a sprite, looked up once per test instead of once per pixel;
// reading a file whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_internal.h"

namespace rt {

// One frame's collision mask: bit (y * w + x) after base is set where the frame is solid.
struct MaskFrame {
  const uint64_t* bits = nullptr;  // nullptr: nothing is solid
  size_t base = 0;
  int w = 0, h = 0;
  bool solid(int px, int py) const {
    if (!bits || px < 0 || py < 0 || px >= w || py >= h) return false;
    const size_t bit = base + static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px);
    return (bits[bit >> 6] >> (bit & 63)) & 1;
  }
};

// A sprite's frames, size, origin and the mask box of each frame (4 ints a frame: left, top,
// right, bottom, inclusive; right < left for an empty frame; null until the masks are made).
struct SpriteShape {
  int frames = 1, w = 0, h = 0, xo = 0, yo = 0;
  const int* bbox = nullptr;
  // The frames' places in the texture pages for the renderer epoch tex_epoch (tex 0: not placed),
  // so that a draw finds a placed frame without asking (gfx::sprite_frame_region places it).
  const gfx::TexRegion* regions = nullptr;
  int tex_epoch = -1;
  // The frame that a (possibly negative or large) frame number shows.
  int wrap(int frame) const {
    const int n = frames > 0 ? frames : 1;
    const int f = frame % n;
    return f < 0 ? f + n : f;
  }
};

const SpriteShape* sprite_shape(int sprite);       // nullptr for an unknown sprite
const SpriteShape* sprite_mask_shape(int sprite);  // the same with the masks made (bbox set)
MaskFrame sprite_mask_frame(int sprite, int frame);  // the frame number wraps

// The whole file at path in one read (false when it cannot be read).
bool read_whole_file(const std::string& path, std::vector<uint8_t>& out);

}  // namespace rt
