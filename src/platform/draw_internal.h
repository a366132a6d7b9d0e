// Private to the drawing and asset files of the runtime (assets.cpp, draw*.cpp, text.cpp,
// window.cpp): texture pages, the sprite frames' places in them, and the fonts' metrics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/draw.h"

namespace rt {
namespace gfx {

// A place in a texture: the texture id and the uv rectangle of the picture.
struct TexRegion {
  int tex = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

namespace detail {
// renderer() and white_region() below answer from these without a call once they are known.
extern Renderer* g_renderer;
extern bool g_renderer_known;
extern TexRegion g_white;
extern bool g_white_ready;
extern int g_epoch;
Renderer* renderer_lookup();
TexRegion white_region_make();
}  // namespace detail

// The renderer in use (nullptr when no backend is installed).
inline Renderer* renderer() {
  return detail::g_renderer_known ? detail::g_renderer : detail::renderer_lookup();
}
// Voids every texture id taken from the renderer so far (a new backend comes).
void forget_renderer();
// True when the renderer wants pixels (GL); a bookkeeping renderer gets sizes only.
bool renderer_wants_pixels();

// Texture pages: pictures of every sprite frame and font atlas share a few large textures, so
// that consecutive draws of different sprites batch into one renderer call. rgba may be null when
// the renderer wants no pixels. Pictures larger than a page get a texture of their own.
TexRegion page_insert(int w, int h, const uint8_t* rgba);
// A region of plain white, for shapes (so that shapes batch with sprites).
inline TexRegion white_region() {
  return detail::g_renderer_known && detail::g_white_ready ? detail::g_white : detail::white_region_make();
}

// The texture region of a sprite frame (placed in the pages on first use: its strip decoded ahead
// by the loader thread when an instance asked for it, else then). false: draw nothing.
bool sprite_frame_region(int sprite, int frame, TexRegion& out);

// Fonts: metrics without any rasterising (headless and GL lay text out the same way).
struct Glyph {
  float advance = 0;
  int index = 0;  // the font's glyph index
  // Bitmap box relative to the pen on the baseline, and its place in the atlas.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  TexRegion region;
};
struct FontData;
FontData* font_data(int font);  // nullptr for an unknown font
float font_line_height(FontData* f);
float font_ascent(FontData* f);
float font_advance(FontData* f, uint32_t cp, uint32_t next_cp);  // with kerning
// A glyph (nullptr: blank); its atlas place is set once font_ready baked the font's atlas.
const Glyph* font_glyph_entry(FontData* f, uint32_t cp);
void font_ready(FontData* f);  // bakes the atlas for the renderer in use if it is not baked

// Loads the manifests when no assets_load has run yet (names looked up early).
void assets_ensure_loaded();
// Font manifest (fonts.txt) loading, called by assets_load.
void fonts_load(const std::string& dir);
// Bumped whenever the renderer changes: every texture id taken before is void.
inline int renderer_epoch() {
  renderer();
  return detail::g_epoch;
}

// The canvas (the frame picture): the application surface's size when set, else the GUI's.
int canvas_width();
int canvas_height();

// Emission into the current batch (draw.cpp), used by text.cpp.
// A textured quad, corners in the order top-left, top-right, bottom-right, bottom-left.
void emit_quad(const TexRegion& r, const float* xs, const float* ys, uint32_t rgba);
// A turn by degrees counter-clockwise on the screen (y grows downward).
struct Turn {
  explicit Turn(double degrees);
  double c = 1, s = 0;
};
// The quad of local corners (l, t)-(r, b) around (x, y), scaled, then turned.
void emit_placed(const TexRegion& reg, double x, double y, double l, double t, double r, double b,
                 double xs, double ys, const Turn& turn, uint32_t c);
uint32_t to_rgba(int color, double alpha);
bool drawing_gui();  // the call goes to the GUI layer
HAlign halign();
VAlign valign();
// Records a picture drawn with a place, scale, turn, blend colour and alpha (of the layer drawn
// now) in the frame's draw log; the record, or nullptr when the renderer wants no log.
DrawRecord* log_picture(DrawRecord::Kind k, int asset, double frame, double x, double y, double xs,
                        double ys, double angle, int color, double alpha);

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid bytes decode as '?'.
uint32_t utf8_next(const std::string& s, size_t& i);

}  // namespace gfx
}  // namespace rt
