// The collision masks that the build works out ahead (masks.bin) are those of the strips as they
// are: for every sprite of the built assets, every pixel of every frame is solid exactly where the
// strip's alpha is at least 128, and the mask box is the box of those pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "assets/assets_folder.h"
#include "platform/rt.h"
#include "stb_image.h"  // the runtime's own decoder

TEST(SpriteMasks, TheBuiltMasksAreThoseOfTheStrips) {
  const std::string dir = assets_folder();
  std::ifstream masks(dir + "/masks.bin");
  ASSERT_TRUE(masks.good()) << "no masks.bin in " << dir;
  rt::set_assets_dir(dir);
  rt::assets_load();
  std::ifstream in(dir + "/sprites.txt");
  int checked = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string name, file;
    int frames = 0, w = 0, h = 0, xo = 0, yo = 0;
    if (!(ss >> name >> frames >> w >> h >> xo >> yo >> file)) continue;
    int iw = 0, ih = 0, n = 0;
    stbi_uc* px = stbi_load((dir + "/" + file).c_str(), &iw, &ih, &n, 4);
    ASSERT_NE(px, nullptr) << file;
    const int id = rt::sprite_id(name);
    int wrong = 0;
    for (int f = 0; f < frames; ++f) {
      int l = w, t = h, r = -1, b = -1;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const int sx = f * w + x;
          const bool solid = y < ih && sx < iw && px[(y * iw + sx) * 4 + 3] >= 128;
          if (solid) {
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = y;
          }
          if (rt::sprite_mask_at(id, f, x, y) != solid) ++wrong;
        }
      int ml, mt, mr, mb;
      rt::sprite_mask_bbox(id, f, ml, mt, mr, mb);
      if (r < 0) {
        EXPECT_LT(mr, ml) << name << " frame " << f;
      } else {
        EXPECT_EQ((std::vector<int>{ml, mt, mr, mb}), (std::vector<int>{l, t, r, b}))
            << name << " frame " << f;
      }
    }
    stbi_image_free(px);
    EXPECT_EQ(wrong, 0) << name;
    ++checked;
  }
  EXPECT_GT(checked, 100);
}
