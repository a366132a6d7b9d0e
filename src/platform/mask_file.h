// The collision masks of every sprite, worked out at build time (tools/masks) from the sprites'
// PNG strips and read by the runtime, so that no picture is decoded to answer a collision test.
// A pixel is solid where its alpha is at least kMaskAlphaThreshold.
//
// masks.bin in the assets folder: "KMSK", then little-endian u32 version (1) and u32 count, then
// per sprite: u16 name length, the name, u32 size in bytes of the PNG it was made from, u32
// frames, u32 width, u32 height, u32 length of its data, the data. The data is, per frame, the
// mask box (left, top, right, bottom, inclusive; right < left when nothing is solid) as varints
// of value + 1, then per row the number of solid runs and each run as (gap since the end of the
// last run, length), varints.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {
namespace maskfile {

constexpr int kMaskAlphaThreshold = 128;
constexpr uint32_t kVersion = 1;

inline void put_varint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Reads a varint at p (p < end); false when the data ends inside it.
inline bool get_varint(const uint8_t*& p, const uint8_t* end, uint32_t& v) {
  v = 0;
  for (int shift = 0; shift < 35 && p < end; shift += 7) {
    const uint8_t b = *p++;
    v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

// The data of one sprite from its decoded strip (RGBA, iw x ih; frames side by side, each w x h;
// what the strip lacks is clear).
inline std::vector<uint8_t> encode(const uint8_t* strip, int iw, int ih, int frames, int w, int h) {
  std::vector<uint8_t> out;
  auto solid = [&](int f, int x, int y) {
    const int sx = f * w + x;
    return y < ih && sx < iw && strip[(static_cast<size_t>(y) * iw + sx) * 4 + 3] >= kMaskAlphaThreshold;
  };
  for (int f = 0; f < frames; ++f) {
    int l = w, t = h, r = -1, b = -1;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (solid(f, x, y)) {
          if (x < l) l = x;
          if (x > r) r = x;
          if (y < t) t = y;
          b = y;
        }
    if (r < 0) l = t = 0, r = b = -1;
    for (int v : {l, t, r, b}) put_varint(out, static_cast<uint32_t>(v + 1));
    for (int y = 0; y < h; ++y) {
      std::vector<uint32_t> runs;
      int last_end = 0;
      for (int x = 0; x < w;) {
        if (!solid(f, x, y)) {
          ++x;
          continue;
        }
        int e = x;
        while (e < w && solid(f, e, y)) ++e;
        runs.push_back(static_cast<uint32_t>(x - last_end));
        runs.push_back(static_cast<uint32_t>(e - x));
        last_end = e;
        x = e;
      }
      put_varint(out, static_cast<uint32_t>(runs.size() / 2));
      for (uint32_t v : runs) put_varint(out, v);
    }
  }
  return out;
}

// Decodes one sprite's data into its mask bits (frame after frame, w * h bits each) and boxes
// (4 a frame); false when the data is short or runs past a row.
inline bool decode(const uint8_t* p, const uint8_t* end, int frames, int w, int h,
                   std::vector<uint64_t>& bits, std::vector<int>& bbox) {
  const size_t per = static_cast<size_t>(w) * static_cast<size_t>(h);
  bits.assign((per * static_cast<size_t>(frames) + 63) / 64, 0);
  bbox.assign(static_cast<size_t>(frames) * 4, 0);
  for (int f = 0; f < frames; ++f) {
    for (int k = 0; k < 4; ++k) {
      uint32_t v;
      if (!get_varint(p, end, v)) return false;
      bbox[static_cast<size_t>(f) * 4 + k] = static_cast<int>(v) - 1;
    }
    for (int y = 0; y < h; ++y) {
      uint32_t n;
      if (!get_varint(p, end, n)) return false;
      uint32_t x = 0;
      for (uint32_t k = 0; k < n; ++k) {
        uint32_t gap, len;
        if (!get_varint(p, end, gap) || !get_varint(p, end, len)) return false;
        x += gap;
        if (x + len > static_cast<uint32_t>(w)) return false;
        // The run's bits, a word at a time.
        for (size_t bit = per * f + static_cast<size_t>(y) * w + x, e = bit + len; bit < e;) {
          const size_t first = bit & 63, n = std::min<size_t>(64 - first, e - bit);
          bits[bit >> 6] |= (n == 64 ? ~uint64_t(0) : ((uint64_t(1) << n) - 1)) << first;
          bit += n;
        }
        x += len;
      }
    }
  }
  return true;
}

}  // namespace maskfile
}  // namespace rt
