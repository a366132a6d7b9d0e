// A tiny assets folder written at test time: a few sprites with known pixels, two sounds, and a
// font at two sizes (the Liberation Sans of the game's own fonts). Used by the drawing and asset
// tests and by the GL checks of the screenshot tool.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../../tools/shot/png_out.h"

namespace test_assets {

struct Px {
  uint8_t r, g, b, a;
};

inline void write_png(const std::string& path, int w, int h, const std::vector<Px>& px) {
  stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4);
}

inline void write_wav(const std::string& path, int channels, int frames, int rate) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
  auto u16 = [&](uint16_t v) { f.put(char(v)).put(char(v >> 8)); };
  uint32_t data = static_cast<uint32_t>(frames * channels * 2);
  f.write("RIFF", 4);
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  f.write("data", 4);
  u32(data);
  for (int i = 0; i < frames * channels; ++i) u16(static_cast<uint16_t>((i % 50) * 600 - 15000));
}

inline std::string source_font() {
  std::string here = __FILE__;  // <source>/tests/platform/test_assets_fixture.h
  for (int up = 0; up < 3; ++up) here.erase(here.rfind('/'));
  return here + "/assets/fonts/LiberationSans-Regular.ttf";
}

// Writes the folder and returns its path (a fresh temporary folder).
inline std::string make() {
  char tmpl[] = "/tmp/kelmar-gfx-assets-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  mkdir((dir + "/sprites").c_str(), 0755);
  mkdir((dir + "/sounds").c_str(), 0755);
  mkdir((dir + "/fonts").c_str(), 0755);
  const Px green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255},
      red{255, 0, 0, 255}, clear{0, 0, 0, 0};
  // spr_two: two 8 x 8 frames, green then blue, origin in the middle.
  std::vector<Px> two(16 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) two[y * 16 + x] = x < 8 ? green : blue;
  write_png(dir + "/sprites/two.png", 16, 8, two);
  // spr_half: 8 x 8, the left half white and the right half red, origin top-left.
  std::vector<Px> half(64);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) half[y * 8 + x] = x < 4 ? white : red;
  write_png(dir + "/sprites/half.png", 8, 8, half);
  // spr_mask: frame 0 solid at x 2..5, y 1..3, plus a faint pixel (alpha 127) at (8, 5) and a
  // just-solid one (alpha 128) at (0, 0); frame 1 empty.
  std::vector<Px> mask(20 * 6, clear);
  for (int y = 1; y <= 3; ++y)
    for (int x = 2; x <= 5; ++x) mask[y * 20 + x] = red;
  mask[5 * 20 + 8] = {255, 0, 0, 127};
  mask[0] = {255, 0, 0, 128};
  write_png(dir + "/sprites/mask.png", 20, 6, mask);
  {
    std::ofstream s(dir + "/sprites.txt");
    s << "# name frames width height xorig yorig file\n"
      << "spr_two 2 8 8 4 4 sprites/two.png\n"
      << "spr_half 1 8 8 0 0 sprites/half.png\n"
      << "spr_mask 2 10 6 0 0 sprites/mask.png\n"
      << "sprite_7 1 8 8 0 0 sprites/half.png\n"
      << "spr_missing 1 8 8 0 0 sprites/nowhere.png\n"
      << "spr_broken 1 8\n";
  }
  write_wav(dir + "/sounds/beep.wav", 1, 2205, 22050);
  write_wav(dir + "/sounds/wide.wav", 2, 44100, 44100);
  std::ofstream(dir + "/sounds/bad.wav") << "not a wave";
  std::ofstream(dir + "/sounds.txt") << "# name number file\nsnd_beep 6 sounds/beep.wav\n"
                                        "snd_wide -1 sounds/wide.wav\nsnd_bad 7 sounds/bad.wav\n";
  {
    std::ifstream in(source_font(), std::ios::binary);
    std::ofstream out(dir + "/fonts/test.ttf", std::ios::binary);
    out << in.rdbuf();
  }
  std::ofstream(dir + "/fonts.txt") << "font_test 20 fonts/test.ttf\nfont_big 40 fonts/test.ttf\n";
  return dir;
}

}  // namespace test_assets
