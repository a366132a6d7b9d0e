// Assets by the names the code uses. The build makes every asset into build/assets (sprites as
// PNG strips with a manifest, sounds as WAV, fonts as TTF) and the runtime loads the manifest at
// start. Names are resolved once; keep the id in a static or a member, not a lookup per frame.
#pragma once

#include <string>

namespace rt {

// Where the built assets live (set by main, tools or tests before runtime_init; default: the
// folder "assets" beside the executable, else beside one of the three folders above it).
void set_assets_dir(const std::string& dir);
const std::string& assets_dir();
// Loads the manifests and the fonts' metrics; called by runtime_init. Pictures are decoded on
// first use (a draw, or a mask question), sounds on first play.
void assets_load();

// Sprites. -1 for an unknown name (reported once on standard error).
int sprite_id(const std::string& name);
// The numbered sprites of the hero's layers etc: "sprite_N".
int sprite_number(int n);
const std::string& sprite_get_name(int sprite);
int sprite_get_number(int sprite);  // frames
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
int sprite_get_xoffset(int sprite);  // origin
int sprite_get_yoffset(int sprite);
// Collision mask of a frame: true where the art is solid (alpha above the mask threshold).
bool sprite_mask_at(int sprite, int frame, int px, int py);
// Mask bounding box of a frame in the frame's pixels (left, top, right, bottom, inclusive).
void sprite_mask_bbox(int sprite, int frame, int& l, int& t, int& r, int& b);

// Sounds. Every sound has a name; numbered sounds ("sound N" in the game) also have a number,
// and both reach the same asset: sound_id("music_menu") == sound_number(6).
int sound_id(const std::string& name);
int sound_number(int n);
const std::string& sound_get_name(int sound);
int sound_get_number(int sound);  // -1 when it has no number
double sound_length_seconds(int sound);

// Fonts.
int font_id(const std::string& name);
const std::string& font_get_name(int font);
int font_get_size(int font);

}  // namespace rt
