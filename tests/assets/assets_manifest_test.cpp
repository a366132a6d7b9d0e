// The built assets folder: the manifests list every asset the game names, every file loads, each
// PNG strip has the size its line states, the level blocks' collision shapes stay clear of their
// glow, the floor tiles and landscape layers tile without seams, and the fonts carry the
// accented letters of the Spanish texts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include "stb_image.h"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
#pragma GCC diagnostic pop

#include "assets/assets_folder.h"

namespace {

std::vector<std::vector<std::string>> read_manifest(const std::string& file) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(assets_folder() + "/" + file);
  std::string line;
  while (std::getline(in, line)) {
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream ss(line);
    std::vector<std::string> fields;
    std::string f;
    while (ss >> f) fields.push_back(f);
    if (!fields.empty()) rows.push_back(fields);
  }
  return rows;
}

struct SpriteLine {
  int frames = 0, w = 0, h = 0, xo = 0, yo = 0;
  std::string file;
};

std::map<std::string, SpriteLine> sprites() {
  std::map<std::string, SpriteLine> out;
  for (auto& r : read_manifest("sprites.txt")) {
    if (r.size() != 7) continue;
    out[r[0]] = SpriteLine{std::atoi(r[1].c_str()), std::atoi(r[2].c_str()), std::atoi(r[3].c_str()),
                           std::atoi(r[4].c_str()), std::atoi(r[5].c_str()), r[6]};
  }
  return out;
}

struct Image {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  const unsigned char* at(int x, int y) const { return px.get() + 4 * (y * w + x); }
  int alpha(int x, int y) const { return at(x, y)[3]; }
};

Image load(const std::string& rel) {
  Image im;
  int n = 0;
  im.px.reset(stbi_load((assets_folder() + "/" + rel).c_str(), &im.w, &im.h, &n, 4));
  return im;
}

bool file_readable(const std::string& rel) {
  std::ifstream in(assets_folder() + "/" + rel, std::ios::binary);
  return in.good() && in.peek() != std::ifstream::traits_type::eof();
}

// The assets the game frame and the course name. Add new names here as their art arrives.
const char* kRequiredSprites[] = {
    "spr_ombrix_intro", "spr_logo", "spr_upgrades_coin_2", "btn_home", "spr_btn_restart",
    "spr_btn_resume", "spr_button_11", "spr_button_16", "spr_button_pause", "spr_button_quit",
    "spr_infrared_A", "spr_infrared_C", "spr_infrared_D", "spr_infrared_F", "spr_infrared_G",
    "spr_infrared_H", "spr_infrared_J", "spr_infrared_K", "spr_infrared_Q", "spr_infrared_U",
    "spr_infrared_U2", "spr_infrared_X", "spr_floor", "spr_floor_planet_1", "spr_floor_planet_2",
    "spr_floor_planet_3", "background_1", "background_2", "background_3", "background_4",
    "background_5", "background_6", "background_7", "background_8", "background_9",
    "bg_room_planet",
    // the hero, the collectibles, the capsule and the HUD (the numbered ones: sound_and_hero test)
    "spr_astro_jetpack", "spr_astronaut_dying", "spr_low_air", "spr_helmet_lay_1", "spr_helmet_lay_2",
    "spr_helmet_lay_3", "spr_astro_shield", "spr_jetpack", "spr_hoverball", "sprite_178", "sprite_179",
    "sprite_180", "sprite_181", "sprite_182", "sprite_183", "sprite_184", "sprite_185", "sprite_187",
    "sprite_188", "sprite_189", "sprite_190", "sprite_305", "spr_capsule_big", "spr_capsule_2_big",
    "spr_capsule_big_glow", "spr_capsule_big_shadow", "spr_bars_sml", "spr_heart", "spr_upgrades_gui",
    "spr_upgrade_arrow", "spr_warning_hit", "spr_keyb_key", "spr_mouse_icon_white", "spr_thumb_keys",
    // scenery, weather and the satellite
    "sprite_219", "sprite_221", "sprite_222", "sprite_223", "sprite_224", "sprite_225", "sprite_226",
    "sprite_308", "spr_snow_flake", "spr_satellite",
    // the in-run window: habitat services and the wheel of luck
    "spr_window_2", "spr_window_3", "spr_window_3_prop1", "spr_window_3_prop2",
    "spr_wheel_chip_icons", "spr_reward_burst", "spr_btn_spin", "spr_btn_stop", "spr_button_6",
    "spr_coin_sml_2", "spr_pointer_glove",
    // habitats and the launch building, their splashes
    "spr_habitat", "spr_habitat_launch", "spr_habitat_mask", "spr_habitat_bg",
    "spr_habitat_ceiling_1", "spr_habitat_ceiling_2", "spr_habitat_pad", "spr_habitat_pad_launch",
    "spr_triangle_planet", "sprite_0", "sprite_1", "spr_splash_habitat", "spr_splash_unlocked_2",
    "sprite_250", "sprite_253", "spr_splash_planet_img", "spr_star_glow",
    // the ice cave, the bug storm and the fairies
    "spr_ice_cave", "spr_ice_cave_back", "spr_ice_cave_pick", "spr_ice_cave_pick_shard",
    "spr_swarm_storm", "spr_swarm_eater", "spr_swarm_bug_2", "spr_swarm_speckle", "spr_fairy",
    "spr_fairy_glow",
    // the landing-zone choice, planet selection, the artifacts window and the difficulty screen
    "spr_lock_sml", "spr_btn_back_2", "spr_btn_ok_2", "spr_planet_select_system",
    "spr_planet_select_sun", "spr_difficulty_lock", "spr_planet_select_new", "spr_planet_artifact_1",
    "spr_planet_artifact_2", "spr_planet_artifact_3", "spr_alien_artifacts_parts_sml",
    "spr_btn_travel", "spr_btn_travel_es", "spr_btn_exit_2", "spr_window_5", "spr_btn_exit",
    "spr_alien_artifacts_display", "spr_alien_artifacts", "spr_alien_artifacts_light",
    "spr_difficulty", "spr_btn_upgrades_2",
    // the orbit view, the ship menu and the exit window
    "spr_orbit_planet", "spr_orbit_planet_glow", "spr_stars_orbit_1", "spr_logo_sml",
    "spr_btn_launch_big", "spr_btn_launch", "spr_window_exit", "spr_exit_window_exit",
    "spr_exit_window_back",
    // the story: the dialog bar, the title and tunnel, the briefing, the spotlight, the credits
    "spr_portrait_hero_male", "spr_portrait_hero_female", "spr_portrait_ai", "spr_btn_dialog_next",
    "spr_glove_pointer", "spr_space_warp", "spr_ship", "spr_logo", "spr_btn_ok",
    "spr_spotlight_astronaut", "spr_quota_bar", "spr_btn_continue", "spr_coin_sml",
    // the options window, the reset confirmation, the name window and the carousel keyboard
    "spr_window_options", "spr_btn_options", "spr_btn_controls", "spr_btn_reset", "spr_btn_back",
    "spr_tutorial_check", "spr_volume_button", "spr_options_settings", "spr_options_controls",
    "spr_options_credits", "spr_credits", "spr_ombrix", "spr_window_reset", "spr_window_name",
    "spr_brackets", "spr_btn_space", "spr_btn_delete", "spr_btn_enter", "spr_btn_shift",
    "spr_btn_keyset",
    // the leaderboards window and the rate-us window
    "spr_window_leaderboards", "spr_leader_square", "spr_refresh", "spr_button_subscore",
    "spr_window_rateus", "spr_btn_rateus",
    // the workshop: the hub, the upgrades, gear and avatar windows, the gear-unlock splash
    "spr_workshop_window", "spr_btn_habitat_serv", "spr_btn_square", "spr_workshop_icon",
    "spr_upgrade_bars", "spr_btn_upgrades_sml", "spr_upgrades_steps", "spr_upgrades_buy",
    "spr_upgrades_check_2", "spr_scroll_handle", "spr_btn_gear_menu", "spr_gear_bracket",
    "spr_gear_color_picker", "spr_gear_color_picker_marker", "spr_avatar_window",
    "spr_unlock_shade", "spr_splash_helmet", "spr_splash_suit",
};
const char* kRequiredFonts[] = {
    "font_arial_12", "font_arial_12B", "font_arial_24B", "font_jls_24", "font_jls_30",
    "font_jls_37", "font_jls_50", "font_qarmic_16", "font_roboto26", "font_roboto55",
};

TEST(AssetManifests, ListEveryNamedSpriteAndFont) {
  auto sp = sprites();
  ASSERT_FALSE(sp.empty()) << "no sprites.txt in " << assets_folder();
  for (const char* name : kRequiredSprites) EXPECT_TRUE(sp.count(name)) << name;
  for (int n = 1; n <= 14; ++n) EXPECT_TRUE(sp.count("spr_gamepad_" + std::to_string(n))) << n;
  std::set<std::string> fonts;
  for (auto& r : read_manifest("fonts.txt")) {
    ASSERT_EQ(r.size(), 3u) << r[0];
    EXPECT_GT(std::atoi(r[1].c_str()), 0) << r[0];
    EXPECT_TRUE(file_readable(r[2])) << r[2];
    fonts.insert(r[0]);
  }
  for (const char* name : kRequiredFonts) EXPECT_TRUE(fonts.count(name)) << name;
}

TEST(AssetManifests, SoundLinesNameExistingFiles) {
  std::set<std::string> names;
  for (auto& r : read_manifest("sounds.txt")) {
    ASSERT_EQ(r.size(), 3u) << r[0];
    EXPECT_TRUE(names.insert(r[0]).second) << "twice: " << r[0];
    EXPECT_TRUE(file_readable(r[2])) << r[2];
  }
}

TEST(AssetSprites, EveryStripLoadsWithItsStatedSize) {
  for (auto& [name, s] : sprites()) {
    Image im = load(s.file);
    ASSERT_TRUE(im.px) << name << ": " << s.file << " does not load";
    EXPECT_EQ(im.w, s.frames * s.w) << name;
    EXPECT_EQ(im.h, s.h) << name;
    EXPECT_TRUE(s.xo >= 0 && s.xo <= s.w && s.yo >= -s.h && s.yo <= s.h) << name << " origin";
    // Glows and shadows may lie wholly under the mask threshold, but nothing is empty.
    bool visible = false;
    for (int y = 0; y < im.h && !visible; ++y)
      for (int x = 0; x < im.w && !visible; ++x) visible = im.alpha(x, y) > 0;
    EXPECT_TRUE(visible) << name << " is empty";
  }
}

// Level blocks keep their glow (alpha under 128) in the 40 px margin around the cells they cover;
// the solid body spans the cells, a few pixels in from their edges.
TEST(AssetSprites, LevelBlockShapesCoverTheirCellsAndNotTheGlow) {
  auto sp = sprites();
  for (const char* letter : {"A", "C", "D", "F", "G", "H", "J", "K", "Q", "U", "U2", "X"}) {
    std::string name = std::string("spr_infrared_") + letter;
    if (!sp.count(name)) continue;  // reported by the manifest test
    const SpriteLine& s = sp[name];
    EXPECT_EQ((s.w - 80) % 80, 0) << name << " width is not whole cells plus the margin";
    EXPECT_EQ(s.xo, s.w / 2) << name << " is created and turned about its centre";
    Image im = load(s.file);
    ASSERT_TRUE(im.px) << name;
    for (int f = 0; f < s.frames; ++f) {
      int l = s.w, t = s.h, r = -1, b = -1;
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
          if (im.alpha(f * s.w + x, y) >= 128) {
            l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
          }
      EXPECT_GE(l, 40) << name << " frame " << f;
      EXPECT_GE(t, 40) << name << " frame " << f;
      EXPECT_LE(r, s.w - 41) << name << " frame " << f;
      EXPECT_LE(b, s.h - 41) << name << " frame " << f;
      EXPECT_GE(r - l + 1, s.w - 80 - 12) << name << " frame " << f << " leaves its cells open";
      EXPECT_GE(b - t + 1, s.h - 81 - 12) << name << " frame " << f << " leaves its cells open";
    }
  }
  // shape pairs that cross-fade are equally wide
  for (auto [a, b] : {std::pair{"J", "D"}, {"J", "U2"}, {"J", "U"}, {"J", "K"}})
    EXPECT_EQ(sp["spr_infrared_" + std::string(a)].w, sp["spr_infrared_" + std::string(b)].w) << a << b;
  for (const char* grown : {"D", "J", "U2"})
    EXPECT_GE(sp["spr_infrared_" + std::string(grown)].frames, 2) << grown << " is shown at frame 1";
}

// Floor tiles are laid every (width of spr_floor - 10) px, so their last 10 columns must repeat
// their first 10.
TEST(AssetSprites, FloorTilesRepeatSeamlessly) {
  auto sp = sprites();
  ASSERT_TRUE(sp.count("spr_floor"));
  const int pitch = sp["spr_floor"].w - 10;
  for (int planet = 1; planet <= 3; ++planet) {
    std::string name = "spr_floor_planet_" + std::to_string(planet);
    ASSERT_TRUE(sp.count(name));
    EXPECT_EQ(sp[name].w, sp["spr_floor"].w) << name;
    Image im = load(sp[name].file);
    ASSERT_TRUE(im.px);
    int worst = 0;
    for (int y = 0; y < im.h; ++y)
      for (int x = 0; x < 10; ++x)
        for (int c = 0; c < 4; ++c)
          worst = std::max(worst, std::abs(im.at(x, y)[c] - im.at(x + pitch, y)[c]));
    EXPECT_LE(worst, 8) << name << " shows a seam";
  }
}

// Landscape layers tile horizontally: the skyline (first solid row) at the right edge meets the
// one at the left edge.
TEST(AssetSprites, LandscapeLayersTileHorizontally) {
  auto sp = sprites();
  for (int n : {2, 3, 5, 6, 8, 9}) {
    std::string name = "background_" + std::to_string(n);
    if (!sp.count(name)) continue;
    Image im = load(sp[name].file);
    ASSERT_TRUE(im.px) << name;
    auto skyline = [&](int x) {
      for (int y = 0; y < im.h; ++y)
        if (im.alpha(x, y) >= 128) return y;
      return im.h;
    };
    EXPECT_NEAR(skyline(0), skyline(im.w - 1), 3) << name;
    EXPECT_GE(im.alpha(0, im.h - 1), 250) << name << " is open at the bottom";
    EXPECT_GE(im.alpha(im.w - 1, im.h - 1), 250) << name << " is open at the bottom";
  }
}

TEST(AssetFonts, CarryTheSpanishLetters) {
  const int letters[] = {0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xF1, 0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xD1,
                         0xFC, 0xBF, 0xA1};
  for (auto& r : read_manifest("fonts.txt")) {
    if (r.size() != 3) continue;
    std::ifstream in(assets_folder() + "/" + r[2], std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(data.empty()) << r[2];
    stbtt_fontinfo info;
    ASSERT_TRUE(stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) << r[2];
    for (int ch : letters) EXPECT_NE(stbtt_FindGlyphIndex(&info, ch), 0) << r[0] << " lacks U+" << std::hex << ch;
  }
}

}  // namespace
