// The synthesised sounds and the hero's layered sprites in the built assets folder: every sound
// the game plays by number or name is there as 16-bit PCM (a WAV, or for music an OGG Vorbis file
// as the game decodes it), the looping ones run from their last sample into their first without a
// click, and every layer of the hero shares the body's canvas, origin and frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets_folder.h"
#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"  // the runtime's own decoder

namespace {

std::string folder() { return assets_folder(); }

// name -> the rest of its manifest line
std::map<std::string, std::vector<std::string>> lines_of(const std::string& manifest) {
  std::map<std::string, std::vector<std::string>> out;
  std::ifstream in(folder() + "/" + manifest);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string name, field;
    ss >> name;
    while (ss >> field) out[name].push_back(field);
  }
  return out;
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> pcm;
};

Wav read_wav(const std::string& rel) {
  Wav w;
  if (rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".ogg") == 0) {
    short* out = nullptr;
    const int frames = stb_vorbis_decode_filename((folder() + "/" + rel).c_str(), &w.channels, &w.rate, &out);
    if (frames > 0 && out) {
      w.bits = 16;
      w.pcm.assign(out, out + static_cast<size_t>(frames) * w.channels);
    }
    std::free(out);
    return w;
  }
  std::ifstream in(folder() + "/" + rel, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t at) { return static_cast<int>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8); };
  auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16; };
  if (b.size() < 44 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return w;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id(b.data() + at, 4);
    uint32_t len = u32(at + 4);
    if (id == "fmt ") {
      w.channels = u16(at + 10);
      w.rate = static_cast<int>(u32(at + 12));
      w.bits = u16(at + 22);
    } else if (id == "data") {
      for (size_t i = at + 8; i + 1 < at + 8 + len && i + 1 < b.size(); i += 2)
        w.pcm.push_back(static_cast<int16_t>(u16(i)));
    }
    at += 8 + len + (len & 1);
  }
  return w;
}

}  // namespace

TEST(SoundAssets, EveryNumberAndNameTheGamePlaysIsThere) {
  auto sounds = lines_of("sounds.txt");
  ASSERT_FALSE(sounds.empty()) << "no sounds.txt in " << folder();
  std::map<int, std::string> by_number;
  for (auto& [name, f] : sounds) {
    ASSERT_EQ(f.size(), 2u) << name;
    int n = std::atoi(f[0].c_str());
    if (n >= 0) { EXPECT_TRUE(by_number.emplace(n, name).second) << "number " << n << " twice"; }
    Wav w = read_wav(f[1]);
    EXPECT_EQ(w.channels, 1) << name;
    EXPECT_EQ(w.rate, 22050) << name;
    EXPECT_EQ(w.bits, 16) << name;
    EXPECT_GT(w.pcm.size(), 1000u) << name;
    int peak = 0;
    for (int16_t s : w.pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32767) << name << " clips";
    // Only the jetpack's hiss is levelled 12 LU under the rest (its peak near -17 dBFS).
    EXPECT_GT(peak, name == "sound_air" ? 3000 : 8000) << name << " is nearly silent";
  }
  for (int n : {2, 3, 4, 6, 7, 14, 15, 16, 17, 18, 19, 20, 22, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34,
                35, 36, 37, 38, 41, 42, 44, 45, 46})
    EXPECT_TRUE(by_number.count(n)) << "sound " << n;
  // Numbers and names that reach the same asset.
  EXPECT_EQ(by_number[6], "music_menu");
  EXPECT_EQ(by_number[2], "music_main_1");
  for (const char* name : {"sound_fanfare_star", "sound_air", "sound_geiger_long", "sound_button_press",
                           "sound_pop", "sound_slap", "sound_collect_01", "soud_chime_01", "sound_wheel_open",
                           "sound_wheel_turn", "sound_ding_01", "sound_pod_drop_1", "music_fight_mode"})
    EXPECT_TRUE(sounds.count(name)) << name;
}

TEST(SoundAssets, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
  auto sounds = lines_of("sounds.txt");
  for (const char* name : {"music_menu", "music_main_1", "music_main_2", "music_main_3", "music_habitat",
                           "music_fight_mode", "music_opening", "music_credits", "sound_air",
                           "sound_geiger_long", "sound_ding_01", "sound_wheel_turn",
                           "sound_satellite_float", "sound_service_button"}) {
    if (!sounds.count(name)) {
      ADD_FAILURE() << "missing " << name;
      continue;
    }
    Wav w = read_wav(sounds[name][1]);
    ASSERT_GT(w.pcm.size(), 2u) << name;
    // The step over the loop point against the sound's own typical step between neighbours.
    double sum = 0;
    for (size_t i = 1; i < w.pcm.size(); ++i) sum += std::abs(w.pcm[i] - w.pcm[i - 1]);
    double typical = sum / (w.pcm.size() - 1);
    double seam = std::abs(w.pcm.front() - w.pcm.back());
    EXPECT_LE(seam, 8 * typical + 64) << name << ": jump " << seam << ", typical step " << typical;
  }
}

TEST(HeroSprites, EveryLayerSharesTheBodysCanvasOriginAndFrames) {
  auto sp = lines_of("sprites.txt");
  ASSERT_TRUE(sp.count("sprite_10")) << "no body sprite";
  const auto& body = sp["sprite_10"];  // frames w h xo yo file
  EXPECT_EQ(body[0], "4");
  std::vector<std::string> layers = {"sprite_11", "sprite_12", "sprite_13", "spr_astro_shield",
                                     "spr_astro_jetpack", "spr_astronaut_dying", "spr_helmet_lay_1",
                                     "spr_helmet_lay_2", "spr_helmet_lay_3"};
  for (int n = 15; n <= 70; ++n) layers.push_back("sprite_" + std::to_string(n));
  for (const std::string& name : layers) {
    ASSERT_TRUE(sp.count(name)) << name;
    const auto& s = sp[name];
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(s[k], body[k]) << name << " field " << k;
  }
  for (int n = 11; n <= 70; ++n)
    if (n != 14) { EXPECT_EQ(sp["sprite_" + std::to_string(n)][0], "4") << n; }
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(sp["spr_helmet_lay_" + std::to_string(k)][0], "21");  // helmets 1..20
  EXPECT_EQ(sp["spr_astronaut_dying"][0], "2");  // one face a gender
}
