// Immediate 2D drawing. Calls made in on_draw go to the world layer (room coordinates, inside
// view 0); calls made in on_draw_gui go to the GUI layer (GUI coordinates, gui_w x gui_h).
// Colours are 24-bit integers with blue in the high byte: make_color_rgb(r, g, b).
// Every call is also recorded (kind, asset, position, text), so headless tests can ask what
// was drawn this frame; see draw_log() below.
#pragma once

#include <string>
#include <vector>

#include "platform/core.h"

namespace rt {

constexpr int c_black = 0x000000, c_white = 0xFFFFFF, c_red = 0x0000FF, c_yellow = 0x00FFFF,
              c_gray = 0x808080, c_ltgray = 0xC0C0C0, c_dkgray = 0x404040;
inline int make_color_rgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
inline int color_get_red(int c) { return c & 255; }
inline int color_get_green(int c) { return (c >> 8) & 255; }
inline int color_get_blue(int c) { return (c >> 16) & 255; }
int merge_color(int a, int b, real amount);
int make_color_hsv(int h, int s, int v);  // each 0..255

enum HAlign { fa_left = 0, fa_center = 1, fa_right = 2 };
enum VAlign { fa_top = 0, fa_middle = 1, fa_bottom = 2 };
enum BlendMode { bm_normal = 0, bm_add = 1, bm_subtract = 2, bm_max = 3 };

// Draw state.
void draw_set_color(int color);
int draw_get_color();
void draw_set_alpha(real alpha);
real draw_get_alpha();
void draw_set_font(int font);  // a font asset id (font_id("font_arial_12"))
int draw_get_font();
void draw_set_halign(HAlign a);
void draw_set_valign(VAlign a);
void gpu_set_blendmode(BlendMode m);
void gpu_set_texfilter(bool smooth);
void draw_clear(int color);              // fills the current target
void draw_clear_alpha(int color, real alpha);

// Sprites: origin, frames and size come from the sprite asset. Frame index wraps.
void draw_sprite(int sprite, real frame, real x, real y);
void draw_sprite_ext(int sprite, real frame, real x, real y, real xscale, real yscale, real angle,
                     int color, real alpha);
void draw_sprite_stretched(int sprite, real frame, real x, real y, real w, real h);
void draw_sprite_stretched_ext(int sprite, real frame, real x, real y, real w, real h, int color,
                               real alpha);
// A part of a frame (left, top, width, height in the frame's pixels), drawn with its top-left
// at x, y (origin ignored).
void draw_sprite_part_ext(int sprite, real frame, real left, real top, real w, real h, real x,
                          real y, real xscale, real yscale, int color, real alpha);
void draw_sprite_tiled_horizontal(int sprite, real frame, real x, real y, real xscale,
                                  real yscale, int color, real alpha);

// Text. "#" breaks a line (and "\#" draws a literal "#"); "\n" breaks too.
void draw_text(real x, real y, const std::string& text);
void draw_text_color(real x, real y, const std::string& text, int color, real alpha);
void draw_text_transformed(real x, real y, const std::string& text, real xscale, real yscale,
                           real angle);
void draw_text_ext(real x, real y, const std::string& text, real sep, real width);  // wraps
void draw_text_ext_transformed(real x, real y, const std::string& text, real sep, real width,
                               real xscale, real yscale, real angle);
real string_width(const std::string& text);   // in the current font
real string_height(const std::string& text);
real string_width_ext(const std::string& text, real sep, real width);
real string_height_ext(const std::string& text, real sep, real width);

// Shapes, in the draw colour and alpha.
void draw_rectangle(real x1, real y1, real x2, real y2, bool outline);
void draw_rectangle_color(real x1, real y1, real x2, real y2, int c1, int c2, int c3, int c4,
                          bool outline);
void draw_roundrect(real x1, real y1, real x2, real y2, real radius, bool outline);
void draw_line(real x1, real y1, real x2, real y2);
void draw_line_width(real x1, real y1, real x2, real y2, real width);
void draw_circle(real x, real y, real r, bool outline);
void draw_circle_color(real x, real y, real r, int inner, int outer, bool outline);
void draw_ellipse(real x1, real y1, real x2, real y2, bool outline);
void draw_triangle(real x1, real y1, real x2, real y2, real x3, real y3, bool outline);
// A list of textured triangles (three vertices each) in the draw colour and alpha; u and v run
// from 0 to 1 across the sprite's frame. Recorded as one Triangle record whose asset is the
// sprite (x, y and x2, y2 its first two vertices).
struct TexVertex {
  real x, y, u, v;
};
void draw_triangles_textured(int sprite, real frame, const TexVertex* verts, int count);

// Surfaces: off-screen pictures. A surface can be lost (surface_exists turns false) and must be
// re-created by its owner.
int surface_create(int w, int h);
bool surface_exists(int surf);
void surface_free(int surf);
int surface_get_width(int surf);
int surface_get_height(int surf);
void surface_set_target(int surf);  // nests; draws go into the surface in its own pixels
void surface_reset_target();
void draw_surface(int surf, real x, real y);
void draw_surface_ext(int surf, real x, real y, real xscale, real yscale, real angle, int color,
                      real alpha);
void draw_surface_part_ext(int surf, real left, real top, real w, real h, real x, real y,
                           real xscale, real yscale, int color, real alpha);
// A copy of the last rendered frame (the whole window picture) into a new surface.
int surface_copy_last_frame();

// What was drawn this frame, for tests and tools.
struct DrawRecord {
  enum Kind { Sprite, Text, Rect, Line, Circle, Ellipse, Triangle, Surface, Clear } kind = Sprite;
  // Made by the log at every draw: the members' own initialisers only (no zeroing first).
  DrawRecord() {}  // NOLINT(modernize-use-equals-default): "= default" would zero it first
  bool gui = false;
  int asset = -1;         // sprite, font (for text) or surface id
  real frame = 0;
  real x = 0, y = 0, x2 = 0, y2 = 0;
  real xscale = 1, yscale = 1, angle = 0;
  int color = 0xFFFFFF;
  real alpha = 1;
  std::string text;       // the text as given
};
const std::vector<DrawRecord>& draw_log();  // cleared at the start of each frame's drawing

}  // namespace rt
