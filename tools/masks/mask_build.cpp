// mask_build ASSETS: writes ASSETS/masks.bin, the collision masks of every sprite of
// ASSETS/sprites.txt, from the sprites' PNG strips (the format: src/platform/mask_file.h). The game
// then answers collision tests without decoding a picture. A sprite whose strip cannot be read is
// left out (the game then reads its strip itself).
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/mask_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"

namespace {

// Appends v least significant byte first whatever the host's byte order: 0x01020304 goes out as 04
// 03 02 01.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mask_build ASSETS_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::ifstream manifest(dir + "/sprites.txt");
  if (!manifest) {
    std::fprintf(stderr, "mask_build: no %s/sprites.txt\n", dir.c_str());
    return 1;
  }
  // The records gather here, apart from the header, because the count written before them is known
  // only once the whole manifest has been read.
  std::vector<uint8_t> body;
  uint32_t count = 0;
  for (std::string line; std::getline(manifest, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream is(line);
    std::string name, file;
    int frames = 0, w = 0, h = 0, xo = 0, yo = 0;
    // A line with a missing field, a non-numeric or non-positive size, or a name too long for the
    // record's two length bytes is passed over without a message.
    if (!(is >> name >> frames >> w >> h >> xo >> yo >> file) || frames < 1 || w < 1 || h < 1 ||
        name.size() > 65535)
      continue;
    const std::string path = dir + "/" + file;
    struct stat st;
    int iw = 0, ih = 0, n = 0;
    // stat comes first because the strip's file size goes into the record below. The 4 makes
    // stb_image deliver RGBA whatever the PNG holds; n only receives the file's own channel count.
    uint8_t* px = stat(path.c_str(), &st) == 0 ? stbi_load(path.c_str(), &iw, &ih, &n, 4) : nullptr;
    if (!px) {
      std::fprintf(stderr, "mask_build: cannot read %s (sprite %s)\n", path.c_str(), name.c_str());
      continue;
    }
    const std::vector<uint8_t> data = rt::maskfile::encode(px, iw, ih, frames, w, h);
    stbi_image_free(px);
    // The name's length takes two bytes, low byte first: 300 is stored as 44, 1.
    body.push_back(static_cast<uint8_t>(name.size()));
    body.push_back(static_cast<uint8_t>(name.size() >> 8));
    body.insert(body.end(), name.begin(), name.end());
    put_u32(body, static_cast<uint32_t>(st.st_size));
    put_u32(body, static_cast<uint32_t>(frames));
    put_u32(body, static_cast<uint32_t>(w));
    put_u32(body, static_cast<uint32_t>(h));
    put_u32(body, static_cast<uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
    ++count;
  }
  std::vector<uint8_t> out = {'K', 'M', 'S', 'K'};
  put_u32(out, rt::maskfile::kVersion);
  put_u32(out, count);
  out.insert(out.end(), body.begin(), body.end());
  // Written under a temporary name and renamed at the end, so a failed write leaves an existing
  // masks.bin as it was.
  const std::string target = dir + "/masks.bin", tmp = target + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  const bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose flushes what is still buffered, so a full disk may show only here; this must pass
  // before the rename.
  if (f && std::fclose(f) != 0) return 1;
  if (!ok || std::rename(tmp.c_str(), target.c_str()) != 0) {
    std::fprintf(stderr, "mask_build: cannot write %s\n", target.c_str());
    return 1;
  }
  std::printf("masks of %u sprites, %zu bytes\n", count, out.size());
  return 0;
}
