// The immediate drawing API: draw state, the frame phases, sprites, shapes and surfaces. Every
// call becomes vertices in one batch; consecutive triangles with the same texture, blend and
// target go to the renderer as one call. Every call is recorded in the draw log.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets.h"
#include "platform/assets_internal.h"
#include "platform/backend.h"
#include "platform/core.h"
#include "platform/draw.h"
#include "platform/draw_internal.h"
#include "platform/window.h"

namespace rt {
namespace {

// Drawing calls note themselves in the log, then turn their shape into coloured, textured
// triangles in the one shared g_state, where culling drops what the current target cannot show.
// Waiting vertices carry their own colour but not their texture, blend mode, filter, target or
// projection, so a change to one of these has to flush them first. A frame opens with
// draw_begin_frame, passes through the world and GUI phases, each with its own projection, and
// closes with draw_end_frame. Surfaces are handles into a table and form a stack of targets on top
// of the current phase. Without a renderer no triangles are sent, but the log and the surface
// table still work.
constexpr double kPi = 3.14159265358979323846;

// Tells which projection to return to when the surface stack runs empty. None, outside the phases,
// is treated like the GUI there.
enum class Layer { None, World, Gui };

// The rectangle of drawing coordinates that fills the target: its top-left corner and its size.
struct Proj {
  float x = 0, y = 0, w = 960, h = 540;
};

// A surface handle is the index of its record. The epoch ties the texture to the renderer that
// made it, so after a change of renderer the record no longer counts as existing even though alive
// is still set. A tex of 0 belongs to a surface made without a renderer.
struct SurfaceRec {
  int tex = 0;
  int w = 0, h = 0;
  int epoch = -1;
  bool alive = false;
};

// The batch's vertices: a buffer that only grows, so that adding a quad is a few stores.
struct VertexBuffer {
  // The size of store is the room available and count is the part in use, so whoever sends the
  // vertices must pass count.
  std::vector<Vertex> store;
  size_t count = 0;
  bool empty() const { return count == 0; }
  void clear() { count = 0; }
  // Returns room for n vertices that still hold old contents, so the caller must fill all of them.
  // The pointer lasts only until the next add, which may move the buffer. With 1024 in use and as
  // much room, adding 6 grows the store to 2 * 1030 = 2060.
  Vertex* add(size_t n) {
    if (count + n > store.size()) store.resize(std::max<size_t>(1024, 2 * (count + n)));
    Vertex* at = &store[count];
    count += n;
    return at;
  }
};

struct State {
  int color = c_white;
  double alpha = 1;
  int font = -1;
  HAlign halign = fa_left;
  VAlign valign = fa_top;
  BlendMode blend = bm_normal;
  bool smooth = true;
  Layer layer = Layer::None;
  // The projection taken when the phase began; for the GUI it is also what surface_reset_target
  // goes back to.
  Proj layer_proj;
  std::vector<int> targets;  // the surface target stack
  VertexBuffer verts;
  // The texture of all waiting vertices; -1 while none has been chosen, as after a frame start or
  // a change of renderer.
  int batch_tex = -1;
  std::vector<DrawRecord> log;
  bool recording = true;  // the renderer wants the draw log
  // What the current target shows, in drawing coordinates: geometry wholly outside is not sent.
  float view_l = 0, view_t = 0, view_r = 960, view_b = 540;
  std::vector<SurfaceRec> surfaces;
};

// The drawing state (asked for at every call, so a plain object: nothing draws before main).
State g_state;
inline State& st() { return g_state; }

// Must run before any renderer state that the waiting vertices rely on is changed. Without a
// renderer they are simply dropped. batch_tex stays, so geometry with the same texture can carry
// on after it.
void flush() {
  State& s = st();
  if (!s.verts.empty()) {
    if (Renderer* r = gfx::renderer()) r->triangles(s.batch_tex, s.verts.store.data(), static_cast<int>(s.verts.count));
    s.verts.clear();
  }
}

void push_vertex(float x, float y, float u, float v, uint32_t c) { *st().verts.add(1) = {x, y, u, v, c}; }

// Is the box (l, t)-(r, b) wholly outside what the current target shows? (Such geometry covers no
// pixel centre of the target, so leaving it out changes no pixel.)
bool culled(float l, float t, float r, float b) {
  const State& s = st();
  // Touching edges count as outside: with a view from 0 to 960, a box from 960 to 970 is dropped
  // and one from 959 to 970 is kept.
  return r <= s.view_l || l >= s.view_r || b <= s.view_t || t >= s.view_b;
}

// The projection of the current target: the renderer's, and the area that culling keeps.
void project(float x, float y, float w, float h) {
  State& s = st();
  // Sorted, so that a negative size still gives a proper box: y 540 with h -540 yields top 0 and
  // bottom 540. Vertices already waiting belong to the old projection, so flush before coming
  // here.
  s.view_l = std::min(x, x + w);
  s.view_r = std::max(x, x + w);
  s.view_t = std::min(y, y + h);
  s.view_b = std::max(y, y + h);
  if (Renderer* r = gfx::renderer()) r->set_projection(x, y, w, h);
}

// Call this before adding vertices, never after: the flush sends what is waiting under the old
// texture, and whatever is added next belongs to the new one.
void use_tex(int tex) {
  State& s = st();
  if (tex != s.batch_tex) {
    flush();
    s.batch_tex = tex;
  }
}

void set_projection(const Proj& p) { project(p.x, p.y, p.w, p.h); }

Proj gui_proj() {
  return {0, 0, static_cast<float>(display_get_gui_width()), static_cast<float>(display_get_gui_height())};
}

Proj world_proj() {
  const View& v = view();
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.w), static_cast<float>(v.h)};
}

// The area that the current target shows, in drawing coordinates.
Proj current_area() {
  State& s = st();
  if (!s.targets.empty()) {
    // Read without surface_rec's checks: surface_free refuses a surface that is on the stack, and
    // a change of renderer empties the stack.
    const SurfaceRec& r = s.surfaces[static_cast<size_t>(s.targets.back())];
    return {0, 0, static_cast<float>(r.w), static_cast<float>(r.h)};
  }
  return s.layer == Layer::World ? world_proj() : (s.layer == Layer::Gui ? s.layer_proj : gui_proj());
}

// The one gate for surface handles: out of range, freed, or made under another renderer all give
// nullptr. The pointer leads into the surfaces vector, so don't keep it across surface_add, which
// may move the records.
SurfaceRec* surface_rec(int surf) {
  State& s = st();
  if (surf < 0 || surf >= static_cast<int>(s.surfaces.size())) return nullptr;
  SurfaceRec& r = s.surfaces[static_cast<size_t>(surf)];
  if (!r.alive || r.epoch != gfx::renderer_epoch()) return nullptr;
  return &r;
}

// A new record of this frame's draw log with the draw state's colour and alpha (nullptr when the
// renderer wants no log).
DrawRecord* record(DrawRecord::Kind k, int asset, double x, double y) {
  State& s = st();
  // The record returned below sits in a growing vector, so fill it in at once; the next record may
  // move it.
  if (!s.recording) return nullptr;
  DrawRecord& r = s.log.emplace_back();
  r.kind = k;
  r.gui = gfx::drawing_gui();
  r.asset = asset;
  r.x = x;
  r.y = y;
  r.color = s.color;
  r.alpha = s.alpha;
  return &r;
}

void log_picture(DrawRecord::Kind k, int asset, double frame, double x, double y, double xs,
                 double ys, double angle, int color, double alpha) {
  gfx::log_picture(k, asset, frame, x, y, xs, ys, angle, color, alpha);
}

// ---- geometry helpers (colour per vertex, in the white region of the pages) ----

// Plain triangles of one shape, in the white region (looked up once for the shape). A shape wholly
// in view needs no test of each triangle against the view.
struct Shape {
  float u = 0, v = 0;
  bool whole_in_view = false;
  // Choosing the texture happens here, so a Shape must exist before its triangles are added, and
  // no other texture may be chosen while it is in use.
  Shape() {
    gfx::TexRegion w = gfx::white_region();
    use_tex(w.tex);
    // The middle of the white region lies furthest from its borders, so smooth filtering does not
    // pull in neighbouring texels.
    u = (w.u0 + w.u1) / 2;
    v = (w.v0 + w.v1) / 2;
  }
  void tri(float x1, float y1, uint32_t c1, float x2, float y2, uint32_t c2, float x3, float y3,
           uint32_t c3) const {
    if (!whole_in_view && culled(std::min({x1, x2, x3}), std::min({y1, y2, y3}),
                                 std::max({x1, x2, x3}), std::max({y1, y2, y3})))
      return;
    Vertex* t = st().verts.add(3);
    t[0] = {x1, y1, u, v, c1};
    t[1] = {x2, y2, u, v, c2};
    t[2] = {x3, y3, u, v, c3};
  }
};

// Makes a Shape for each triangle and so looks the white region up each time; ellipse_shape keeps
// one Shape for its whole loop instead.
void tri(float x1, float y1, uint32_t c1, float x2, float y2, uint32_t c2, float x3, float y3,
         uint32_t c3) {
  if (!gfx::renderer()) return;
  Shape().tri(x1, y1, c1, x2, y2, c2, x3, y3, c3);
}

// Corner colours run clockwise from the top left. The two triangles share the diagonal from top
// left to bottom right, so four different colours blend within each half.
void quad_color(float x1, float y1, float x2, float y2, uint32_t ctl, uint32_t ctr, uint32_t cbr,
                uint32_t cbl) {
  tri(x1, y1, ctl, x2, y1, ctr, x2, y2, cbr);
  tri(x1, y1, ctl, x2, y2, cbr, x1, y2, cbl);
}

// A band of the given width along a segment.
void segment(float x1, float y1, float x2, float y2, float width, uint32_t c1, uint32_t c2) {
  float dx = x2 - x1, dy = y2 - y1;
  float len = std::sqrt(dx * dx + dy * dy);
  // A segment without length has no direction and would divide by zero, so a line from a point to
  // itself draws nothing.
  if (len <= 0) return;
  // Half the width, at right angles to the segment: from (0, 0) to (10, 0) with width 2 this is
  // (0, 1), giving a band from y -1 to y 1.
  float nx = -dy / len * width / 2, ny = dx / len * width / 2;
  tri(x1 + nx, y1 + ny, c1, x2 + nx, y2 + ny, c2, x2 - nx, y2 - ny, c2);
  tri(x1 + nx, y1 + ny, c1, x2 - nx, y2 - ny, c2, x1 - nx, y1 - ny, c1);
}

// Aims at about 3 pixels of rim per segment, within 12 to 128, rounded up to a multiple of 4 so
// that draw_roundrect can give each corner a quarter. Radius 20: 41.9 becomes 42, then 44.
int segments_for(double r) {
  int n = static_cast<int>(std::ceil(2 * kPi * std::max(0.0, r) / 3.0));
  n = std::clamp(n, 12, 128);
  return (n + 3) / 4 * 4;
}

// The unit circle cut into n segments: cos and sin of 2 pi i / n for i = 0..n, worked out once
// for each n that segments_for gives (12 to 128 in steps of 4).
struct UnitCircle {
  std::vector<float> c, s;
};
const UnitCircle& unit_circle(int n) {
  // Indexed by n itself, hence 129 slots for n up to 128. The outer vector never grows, so the
  // returned references stay valid.
  static std::vector<UnitCircle> cache(129);
  UnitCircle& u = cache[static_cast<size_t>(n)];
  if (u.c.empty()) {
    // One point more than there are segments: the last repeats the first up to rounding, so
    // callers can read i + 1 without wrapping.
    for (int i = 0; i <= n; ++i) {
      const double a = 2 * kPi * i / n;
      u.c.push_back(static_cast<float>(std::cos(a)));
      u.s.push_back(static_cast<float>(std::sin(a)));
    }
  }
  return u;
}

// A filled or 1 px outlined ellipse with its centre colour and rim colour.
void ellipse_shape(double cx, double cy, double rx, double ry, bool outline, uint32_t inner,
                   uint32_t outer) {
  if (rx <= 0 || ry <= 0 || !gfx::renderer()) return;
  const double ex = rx + 1, ey = ry + 1;  // the outline reaches half a pixel beyond the radius
  const float l = static_cast<float>(cx - ex), t = static_cast<float>(cy - ey),
              r = static_cast<float>(cx + ex), b = static_cast<float>(cy + ey);
  if (culled(l, t, r, b)) return;
  Shape shape;
  const State& s = st();
  // The box includes the extra pixel of the outline, so when it lies inside the view no triangle
  // of the shape can cross the edge.
  shape.whole_in_view = l >= s.view_l && r <= s.view_r && t >= s.view_t && b <= s.view_b;
  int n = segments_for(std::max(rx, ry));
  const UnitCircle& u = unit_circle(n);
  for (int i = 0; i < n; ++i) {
    const float c0 = u.c[static_cast<size_t>(i)], s0 = u.s[static_cast<size_t>(i)];
    const float c1 = u.c[static_cast<size_t>(i) + 1], s1 = u.s[static_cast<size_t>(i) + 1];
    // A filled ellipse is a fan from the centre, shading from inner to outer; the outline uses the
    // outer colour alone.
    if (!outline) {
      shape.tri(static_cast<float>(cx), static_cast<float>(cy), inner, static_cast<float>(cx + rx * c0),
          static_cast<float>(cy + ry * s0), outer, static_cast<float>(cx + rx * c1),
          static_cast<float>(cy + ry * s1), outer);
    } else {
      float ox = static_cast<float>(rx + 0.5), oy = static_cast<float>(ry + 0.5);
      // The ring runs from half a pixel inside the radius to half a pixel outside. Below a radius
      // of 0.5 the inner edge stops at the centre instead of turning inside out.
      float ix = static_cast<float>(std::max(0.0, rx - 0.5)), iy = static_cast<float>(std::max(0.0, ry - 0.5));
      float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
      shape.tri(fx + ox * c0, fy + oy * s0, outer, fx + ox * c1, fy + oy * s1, outer, fx + ix * c1, fy + iy * s1, outer);
      shape.tri(fx + ox * c0, fy + oy * s0, outer, fx + ix * c1, fy + iy * s1, outer, fx + ix * c0, fy + iy * s0, outer);
    }
  }
}

// The quad of placed_quad unturned (the same sums as the turned one without their terms times 0
// and 1): an upright rectangle.
inline void emit_upright(const gfx::TexRegion& reg, double x, double y, double l, double t, double r,
                         double b, double xs, double ys, uint32_t c) {
  // A negative scale puts xl to the right of xr. Only the cull test sorts them; the vertices keep
  // their texture corners, and that is what mirrors the picture.
  const float xl = static_cast<float>(x + l * xs), xr = static_cast<float>(x + r * xs);
  const float yt = static_cast<float>(y + t * ys), yb = static_cast<float>(y + b * ys);
  if (reg.tex <= 0 || !gfx::renderer() ||
      culled(std::min(xl, xr), std::min(yt, yb), std::max(xl, xr), std::max(yt, yb)))
    return;
  use_tex(reg.tex);
  Vertex* q = st().verts.add(6);
  q[0] = {xl, yt, reg.u0, reg.v0, c};
  q[1] = {xr, yt, reg.u1, reg.v0, c};
  q[2] = {xr, yb, reg.u1, reg.v1, c};
  // The second triangle reuses the two corners on the diagonal.
  q[3] = q[0];
  q[4] = q[2];
  q[5] = {xl, yb, reg.u0, reg.v1, c};
}

// A textured quad of a picture region, placed by its local corners around (x, y), scaled and
// turned by angle degrees counter-clockwise on the screen.
void placed_quad(const gfx::TexRegion& reg, double x, double y, double l, double t, double r,
                 double b, double xs, double ys, double angle, uint32_t c) {
  gfx::Turn turn(angle);
  gfx::emit_placed(reg, x, y, l, t, r, b, xs, ys, turn, c);
}

// The shared end of most sprite calls. Without use_origin, (x, y) is the top-left corner of the
// picture and not its origin. An unknown sprite leaves no log record, while a known one is logged
// even if no region is found for its frame.
void sprite_draw(int sprite, double frame, double x, double y, double xs, double ys, double angle,
                 int color, double alpha, bool use_origin = true) {
  const SpriteShape* shape = sprite < 0 ? nullptr : sprite_shape(sprite);
  if (!shape || shape->w <= 0) return;
  log_picture(DrawRecord::Sprite, sprite, frame, x, y, xs, ys, angle, color, alpha);
  gfx::TexRegion reg;
  int f = static_cast<int>(frame);  // floor, without a call to the maths library
  // The cast cuts toward zero, which is too high for negative fractions: -0.5 becomes 0 and is
  // lowered to -1, while 2.7 stays 2.
  if (frame < f) --f;
  // Regions kept in the shape hold texture numbers of one renderer, so they are used only while
  // the epochs agree; a stale or unfilled one is asked for through sprite_frame_region.
  const gfx::TexRegion* placed = shape->tex_epoch == gfx::renderer_epoch() ? &shape->regions[shape->wrap(f)] : nullptr;
  if (placed && placed->tex > 0) reg = *placed;
  else if (!gfx::sprite_frame_region(sprite, f, reg)) return;
  double xo = use_origin ? shape->xo : 0, yo = use_origin ? shape->yo : 0;
  double w = shape->w, h = shape->h;
  placed_quad(reg, x, y, -xo, -yo, w - xo, h - yo, xs, ys, angle, gfx::to_rgba(color, alpha));
}

void surface_quad(int surf, double left, double top, double w, double h, double x, double y,
                  double xs, double ys, double angle, int color, double alpha) {
  SurfaceRec* s = surface_rec(surf);
  // Logged before any check, so a draw of a missing surface still shows in the log.
  log_picture(DrawRecord::Surface, surf, 0, x, y, xs, ys, angle, color, alpha);
  if (!s || !gfx::renderer() || s->tex <= 0) return;
  left = std::max(0.0, left);
  top = std::max(0.0, top);
  // Cuts the part at the surface's right edge: of a surface 100 wide, left 80 with w 50 leaves 20.
  w = std::min(w, s->w - left);
  h = std::min(h, s->h - top);
  if (w <= 0 || h <= 0) return;
  // Texture coordinates are fractions of the whole surface, which fills its own texture.
  gfx::TexRegion reg{s->tex, static_cast<float>(left / s->w), static_cast<float>(top / s->h),
                     static_cast<float>((left + w) / s->w), static_cast<float>((top + h) / s->h)};
  placed_quad(reg, x, y, 0, 0, w, h, xs, ys, angle, gfx::to_rgba(color, alpha));
}

// The gpu_set_ calls skip a value that is already set, so a renderer that has not heard the
// current state must be told it here in full.
void apply_render_state() {
  State& s = st();
  if (Renderer* r = gfx::renderer()) {
    r->set_blend(s.blend);
    r->set_filter(s.smooth);
  }
}

}  // namespace

// ---- internal helpers shared with text.cpp ----

namespace gfx {

uint32_t to_rgba(int color, double alpha) {
  // alpha * 255 rounded half away from zero (as lround does), without a call to the maths library.
  const double a = std::clamp(alpha, 0.0, 1.0) * 255;
  // The cast cuts and the next line rounds: alpha 0.5 gives 127.5, cut to 127, and the remainder
  // of 0.5 lifts it to 128.
  uint32_t a8 = static_cast<uint32_t>(a);
  if (a - a8 >= 0.5) ++a8;
  // Alpha takes the top byte and the colour the lower three; higher bits of color are masked off
  // so they can't leak into alpha. 0x0000FF at alpha 0.5 gives 0x800000FF.
  return (static_cast<uint32_t>(color) & 0xFFFFFFu) | (a8 << 24);
}

bool drawing_gui() { return st().layer == Layer::Gui; }

DrawRecord* log_picture(DrawRecord::Kind k, int asset, double frame, double x, double y, double xs,
                        double ys, double angle, int color, double alpha) {
  DrawRecord* rec = record(k, asset, x, y);
  if (!rec) return nullptr;
  rec->frame = frame;
  rec->xscale = xs;
  rec->yscale = ys;
  rec->angle = angle;
  // Replaces the draw state's colour and alpha that record filled in, because pictures are drawn
  // with the values of their own call.
  rec->color = color;
  rec->alpha = alpha;
  return rec;
}

Turn::Turn(double degrees) {
  // Angle 0 keeps the default c and s without any trigonometry, which lets emit_placed recognise
  // an upright quad. An angle of 360 gets a sine slightly off 0 and takes the general path.
  if (degrees != 0) {
    double a = degrees * kPi / 180.0;
    c = std::cos(a);
    s = std::sin(a);
  }
}

void emit_placed(const TexRegion& reg, double x, double y, double l, double t, double r, double b,
                 double xs, double ys, const Turn& turn, uint32_t c) {
  if (turn.c == 1 && turn.s == 0) {
    emit_upright(reg, x, y, l, t, r, b, xs, ys, c);
    return;
  }
  // Local corners, already scaled, clockwise from the top left, which is the order that emit_quad
  // expects.
  double lx[4] = {l * xs, r * xs, r * xs, l * xs};
  double ly[4] = {t * ys, t * ys, b * ys, b * ys};
  float px[4], py[4];
  for (int i = 0; i < 4; ++i) {
    // y grows downward, so the sine is subtracted in y to turn counter-clockwise: at 90 degrees
    // the local corner (10, 0) lands at (x, y - 10), straight above.
    px[i] = static_cast<float>(x + lx[i] * turn.c + ly[i] * turn.s);
    py[i] = static_cast<float>(y - lx[i] * turn.s + ly[i] * turn.c);
  }
  emit_quad(reg, px, py, c);
}

void emit_quad(const TexRegion& r, const float* xs, const float* ys, uint32_t c) {
  if (r.tex <= 0 || !renderer()) return;
  // In a turned quad any corner may be the outermost, so the box is taken over all four.
  if (culled(std::min({xs[0], xs[1], xs[2], xs[3]}), std::min({ys[0], ys[1], ys[2], ys[3]}),
             std::max({xs[0], xs[1], xs[2], xs[3]}), std::max({ys[0], ys[1], ys[2], ys[3]})))
    return;
  use_tex(r.tex);
  Vertex* q = st().verts.add(6);
  q[0] = {xs[0], ys[0], r.u0, r.v0, c};
  q[1] = {xs[1], ys[1], r.u1, r.v0, c};
  q[2] = {xs[2], ys[2], r.u1, r.v1, c};
  q[3] = q[0];
  q[4] = q[2];
  q[5] = {xs[3], ys[3], r.u0, r.v1, c};
}

}  // namespace gfx

// ---- colours ----

int merge_color(int a, int b, real amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  auto mix = [&](int sh) {
    // Each 8-bit channel is mixed alone and shifted back, so none carries into the next. From 0 to
    // 255 at amount 0.5 gives 127.5, rounded to 128.
    int ca = (a >> sh) & 255, cb = (b >> sh) & 255;
    return static_cast<int>(std::lround(ca + (cb - ca) * amount)) << sh;
  };
  return mix(0) | mix(8) | mix(16);
}

int make_color_hsv(int h, int s, int v) {
  // Maps hue 0 to 255 onto a sector position from 0 up to but not including 6. Hue 255 makes 360
  // degrees, which wraps to 0 and equals hue 0; larger hues wrap on, negative ones count as 0.
  double hh = std::fmod(std::max(0, h) / 255.0 * 360.0, 360.0) / 60.0;
  double ss = std::clamp(s, 0, 255) / 255.0, vv = std::clamp(v, 0, 255) / 255.0;
  int i = static_cast<int>(std::floor(hh));
  // f is the place within the sector, p the lowest channel, q a channel falling across the sector
  // and t one rising.
  double f = hh - i, p = vv * (1 - ss), q = vv * (1 - ss * f), t = vv * (1 - ss * (1 - f));
  // These starting values are sector 0, which is why the switch lists only 1 to 5.
  double r = vv, g = t, b = p;
  switch (i) {
    case 1: r = q, g = vv, b = p; break;
    case 2: r = p, g = vv, b = t; break;
    case 3: r = p, g = q, b = vv; break;
    case 4: r = t, g = p, b = vv; break;
    case 5: r = vv, g = p, b = q; break;
    default: break;
  }
  return make_color_rgb(static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
                        static_cast<int>(std::lround(b * 255)));
}

// ---- draw state ----

void draw_set_color(int color) { st().color = color & 0xFFFFFF; }
int draw_get_color() { return st().color; }
// Alpha and colour are written into each vertex as it is made, so changing them needs no flush and
// does not touch what is already waiting.
void draw_set_alpha(real alpha) { st().alpha = std::clamp(alpha, 0.0, 1.0); }
real draw_get_alpha() { return st().alpha; }
void draw_set_font(int font) { st().font = font; }
int draw_get_font() { return st().font; }
void draw_set_halign(HAlign a) { st().halign = a; }
void draw_set_valign(VAlign a) { st().valign = a; }
HAlign gfx::halign() { return st().halign; }
VAlign gfx::valign() { return st().valign; }

void gpu_set_blendmode(BlendMode m) {
  if (m == st().blend) return;
  // What is waiting was drawn under the old mode and must go out before the switch. The early
  // return above keeps a repeated setting from splitting the batch.
  flush();
  st().blend = m;
  if (Renderer* r = gfx::renderer()) r->set_blend(m);
}

void gpu_set_texfilter(bool smooth) {
  if (smooth == st().smooth) return;
  // Like the blend mode, the filter applies to a whole renderer call, so older vertices go first.
  flush();
  st().smooth = smooth;
  if (Renderer* r = gfx::renderer()) r->set_filter(smooth);
}

void draw_clear_alpha(int color, real alpha) {
  if (DrawRecord* rec = record(DrawRecord::Clear, -1, 0, 0)) {
    rec->color = color;
    rec->alpha = alpha;
  }
  // Vertices still waiting were drawn before the clear; sent later, they would show on top of it.
  flush();
  if (Renderer* r = gfx::renderer()) r->clear(gfx::to_rgba(color, alpha));
}

void draw_clear(int color) { draw_clear_alpha(color, 1); }

// ---- frame phases ----

void draw_begin_frame() {
  State& s = st();
  s.log.clear();
  // Vertices left from before the frame are thrown away, not drawn. The previous frame's log stays
  // readable until this call.
  s.verts.clear();
  s.batch_tex = -1;
  s.targets.clear();
  s.layer = Layer::None;
  Renderer* r = gfx::renderer();
  // Without a renderer the log is the only result of drawing, so it is then kept regardless.
  s.recording = !r || r->wants_draw_log();
  // The renderer's projection is the canvas now.
  s.view_l = s.view_t = 0;
  s.view_r = static_cast<float>(gfx::canvas_width());
  s.view_b = static_cast<float>(gfx::canvas_height());
  if (r) {
    r->begin_frame(gfx::canvas_width(), gfx::canvas_height(), 0xFF000000u);
    // Blend mode and filter carry over from the last frame, so the renderer is told of them again.
    apply_render_state();
  }
}

void draw_backgrounds() {
  State& s = st();
  // Goes before the projection changes, or earlier vertices would be placed by the world's view.
  flush();
  s.layer = Layer::World;
  s.layer_proj = world_proj();
  set_projection(s.layer_proj);
  draw_clear(room_background_color());
  for (int i = 0; i < kBackgroundLayers; ++i) {
    const BackgroundLayer& b = background(i);
    if (!b.visible || b.sprite < 0) continue;
    // Backgrounds hang from their top-left corner, whatever the art's origin.
    if (b.htiled) {
      // The tiled call subtracts the scaled origin again, so it is added here first: x 100, origin
      // 16 and xscale 2 pass 132, and the copy's left edge falls back on 100.
      draw_sprite_tiled_horizontal(b.sprite, 0, b.x + sprite_get_xoffset(b.sprite) * b.xscale,
                                   b.y + sprite_get_yoffset(b.sprite) * b.yscale, b.xscale,
                                   b.yscale, b.blend, b.alpha);
    } else {
      sprite_draw(b.sprite, 0, b.x, b.y, b.xscale, b.yscale, 0, b.blend, b.alpha, false);
    }
  }
}

void draw_begin_world() {
  State& s = st();
  flush();
  s.layer = Layer::World;
  // Read anew, since the view may have moved since the backgrounds were drawn.
  s.layer_proj = world_proj();
  if (Renderer* r = gfx::renderer()) {
    // A surface left as target is dropped at the start of a phase, so the phase draws to the
    // screen.
    if (!s.targets.empty()) r->set_target(0);
  }
  s.targets.clear();
  set_projection(s.layer_proj);
}

void draw_begin_gui() {
  State& s = st();
  // Before the target is reset: what is waiting may still belong to a surface or to the world's
  // projection.
  flush();
  if (!s.targets.empty()) {
    if (Renderer* r = gfx::renderer()) r->set_target(0);
    s.targets.clear();
  }
  s.layer = Layer::Gui;
  s.layer_proj = gui_proj();
  set_projection(s.layer_proj);
}

void draw_end_frame() {
  State& s = st();
  // Sends the last batch while its own target is still set, and before the renderer closes the
  // frame.
  flush();
  if (Renderer* r = gfx::renderer()) {
    if (!s.targets.empty()) r->set_target(0);
    r->end_frame();
  }
  s.targets.clear();
  s.layer = Layer::None;
}

// A reference to the live log, not a copy: later drawing adds to it and the next draw_begin_frame
// empties it.
const std::vector<DrawRecord>& draw_log() { return st().log; }

void draw_backend_changed() {
  // Pending vertices belong to the old renderer; surfaces die with it (their epoch is past).
  State& s = st();
  s.verts.clear();
  s.batch_tex = -1;
  s.targets.clear();
  s.recording = true;  // until the new renderer says otherwise
  gfx::forget_renderer();
}

// ---- sprites ----

void draw_sprite(int sprite, real frame, real x, real y) {
  // Passes white, so the draw colour does not tint plain sprites, while the draw alpha does apply.
  sprite_draw(sprite, frame, x, y, 1, 1, 0, c_white, st().alpha);
}

void draw_sprite_ext(int sprite, real frame, real x, real y, real xscale, real yscale, real angle,
                     int color, real alpha) {
  sprite_draw(sprite, frame, x, y, xscale, yscale, angle, color, alpha);
}

void draw_sprite_stretched_ext(int sprite, real frame, real x, real y, real w, real h, int color,
                               real alpha) {
  int sw = sprite_get_width(sprite), sh = sprite_get_height(sprite);
  // Sizes of zero must stop here, before the divisions below.
  if (sprite < 0 || sw <= 0 || sh <= 0) return;
  // The size becomes a scale: a sprite 32 wide drawn at w 96 gets 3. The origin is left out, so
  // (x, y) is the top-left corner.
  sprite_draw(sprite, frame, x, y, w / sw, h / sh, 0, color, alpha, false);
}

void draw_sprite_stretched(int sprite, real frame, real x, real y, real w, real h) {
  draw_sprite_stretched_ext(sprite, frame, x, y, w, h, c_white, st().alpha);
}

void draw_sprite_part_ext(int sprite, real frame, real left, real top, real w, real h, real x,
                          real y, real xscale, real yscale, int color, real alpha) {
  int sw = sprite_get_width(sprite), sh = sprite_get_height(sprite);
  if (sprite < 0 || sw <= 0) return;
  // Logged as asked for, before clipping changes the place.
  log_picture(DrawRecord::Sprite, sprite, frame, x, y, xscale, yscale, 0, color, alpha);
  // Clip the part to the frame, moving the drawn place along with a clipped left or top.
  if (left < 0) {
    // Uses left before it is set to 0. With left -4, w 20, x 100 and xscale 2, x becomes 108, w 16
    // and left 0, so the visible part stays where it would have been.
    x -= left * xscale;
    w += left;
    left = 0;
  }
  if (top < 0) {
    y -= top * yscale;
    h += top;
    top = 0;
  }
  w = std::min(w, sw - left);
  h = std::min(h, sh - top);
  if (w <= 0 || h <= 0) return;
  gfx::TexRegion reg;
  if (!gfx::sprite_frame_region(sprite, static_cast<int>(std::floor(frame)), reg)) return;
  float du = reg.u1 - reg.u0, dv = reg.v1 - reg.v0;
  // Finds the part inside the frame's own region of the texture: for a sprite 64 wide, left 16 and
  // w 32 cover the region from a quarter to three quarters of its width.
  gfx::TexRegion part{reg.tex, static_cast<float>(reg.u0 + du * left / sw), static_cast<float>(reg.v0 + dv * top / sh),
                      static_cast<float>(reg.u0 + du * (left + w) / sw), static_cast<float>(reg.v0 + dv * (top + h) / sh)};
  placed_quad(part, x, y, 0, 0, w, h, xscale, yscale, 0, gfx::to_rgba(color, alpha));
}

void draw_sprite_tiled_horizontal(int sprite, real frame, real x, real y, real xscale,
                                  real yscale, int color, real alpha) {
  int sw = sprite_get_width(sprite);
  // A scale of 0 would make the tile width 0 and the divisions below meaningless.
  if (sprite < 0 || sw <= 0 || xscale == 0) return;
  // The whole row is one log record, however many copies are drawn.
  log_picture(DrawRecord::Sprite, sprite, frame, x, y, xscale, yscale, 0, color, alpha);
  gfx::TexRegion reg;
  if (!gfx::sprite_frame_region(sprite, static_cast<int>(std::floor(frame)), reg)) return;
  double xo = sprite_get_xoffset(sprite), yo = sprite_get_yoffset(sprite);
  double h = sprite_get_height(sprite);
  double tw = std::fabs(sw * xscale);
  double e0 = std::min(x - xo * xscale, x + (sw - xo) * xscale);  // left edge of the copy at x
  Proj area = current_area();
  // The first copy that can reach the area and the one after the last. For an area from 0 to 960,
  // e0 100 and tw 64, k runs from -2 to 13.
  double k0 = std::floor((area.x - e0) / tw), k1 = std::ceil((area.x + area.w - e0) / tw);
  // Limits the work when very narrow copies would need a huge count to fill the area.
  if (k1 - k0 > 4096) k1 = k0 + 4096;
  uint32_t c = gfx::to_rgba(color, alpha);
  for (double k = k0; k < k1; ++k)
    placed_quad(reg, x + k * tw, y, -xo, -yo, sw - xo, h - yo, xscale, yscale, 0, c);
}

// ---- shapes ----

void draw_rectangle_color(real x1, real y1, real x2, real y2, int c1, int c2, int c3, int c4,
                          bool outline) {
  if (DrawRecord* rec = record(DrawRecord::Rect, -1, x1, y1)) {
    rec->x2 = x2;
    rec->y2 = y2;
    rec->color = c1;
  }
  if (!gfx::renderer()) return;
  // Colours go clockwise from the top left and must move with their corners: swapping left and
  // right exchanges c1 with c2 and c4 with c3, and the next line does the same for top and bottom.
  if (x1 > x2) std::swap(x1, x2), std::swap(c1, c2), std::swap(c4, c3);
  if (y1 > y2) std::swap(y1, y2), std::swap(c1, c4), std::swap(c2, c3);
  double a = st().alpha;
  uint32_t tl = gfx::to_rgba(c1, a), tr = gfx::to_rgba(c2, a), br = gfx::to_rgba(c3, a), bl = gfx::to_rgba(c4, a);
  // Corners are inclusive: a rectangle from x1 to x2 covers x2 - x1 + 1 pixels.
  float l = static_cast<float>(x1), t = static_cast<float>(y1);
  float r = static_cast<float>(x2 + 1), b = static_cast<float>(y2 + 1);
  // At 2 pixels or less the border strips would leave no inside, so the rectangle is filled.
  if (!outline || r - l <= 2 || b - t <= 2) {
    quad_color(l, t, r, b, tl, tr, br, bl);
    return;
  }
  // Top and bottom take the full width and the sides start one pixel in, so no corner is covered
  // twice; with a translucent colour an overlap would show.
  quad_color(l, t, r, t + 1, tl, tr, tr, tl);          // top
  quad_color(l, b - 1, r, b, bl, br, br, bl);          // bottom
  quad_color(l, t + 1, l + 1, b - 1, tl, tl, bl, bl);  // left
  quad_color(r - 1, t + 1, r, b - 1, tr, tr, br, br);  // right
}

void draw_rectangle(real x1, real y1, real x2, real y2, bool outline) {
  int c = st().color;
  draw_rectangle_color(x1, y1, x2, y2, c, c, c, c, outline);
}

void draw_roundrect(real x1, real y1, real x2, real y2, real radius, bool outline) {
  if (DrawRecord* rec = record(DrawRecord::Rect, -1, x1, y1)) {
    rec->x2 = x2;
    rec->y2 = y2;
  }
  if (!gfx::renderer()) return;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  double l = x1, t = y1, r = x2 + 1, b = y2 + 1;
  // At most half the shorter side, so that opposite arcs cannot cross: a box of 10 by 4 pixels
  // with radius 8 gets 2.
  double rad = std::clamp(radius, 0.0, std::min(r - l, b - t) / 2);
  uint32_t c = gfx::to_rgba(st().color, st().alpha);
  // The outline path: four quarter arcs around corner centres inset by the radius.
  int m = std::max(2, segments_for(rad) / 4);
  auto path = [&](double pl, double pt, double pr, double pb, double prad, std::vector<float>& px,
                  std::vector<float>& py) {
    px.clear();
    py.clear();
    // Corner centres in the order the angle sweeps with y downward: bottom right, bottom left, top
    // left, top right.
    const double cx[4] = {pr - prad, pl + prad, pl + prad, pr - prad};
    const double cy[4] = {pb - prad, pb - prad, pt + prad, pt + prad};
    for (int q = 0; q < 4; ++q) {
      // Both ends of each arc are included, and the step to the next arc forms the straight side.
      // Each path has 4 * (m + 1) points, so inner and outer ones pair up by index.
      for (int i = 0; i <= m; ++i) {
        double a = kPi / 2 * (q + static_cast<double>(i) / m);
        px.push_back(static_cast<float>(cx[q] + prad * std::cos(a)));
        py.push_back(static_cast<float>(cy[q] + prad * std::sin(a)));
      }
    }
  };
  std::vector<float> ox, oy, ix, iy;
  path(l, t, r, b, rad, ox, oy);
  size_t n = ox.size();
  if (!outline || r - l <= 2 || b - t <= 2) {
    // The shape is convex, so a fan from its middle fills it without gaps or overlap.
    float mx = static_cast<float>((l + r) / 2), my = static_cast<float>((t + b) / 2);
    for (size_t i = 0; i < n; ++i)
      tri(mx, my, c, ox[i], oy[i], c, ox[(i + 1) % n], oy[(i + 1) % n], c);
    return;
  }
  // Inset by one pixel with a radius one smaller, which keeps the same corner centres and a band
  // one pixel wide around the arcs.
  path(l + 1, t + 1, r - 1, b - 1, std::max(0.0, rad - 1), ix, iy);
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    tri(ox[i], oy[i], c, ox[j], oy[j], c, ix[j], iy[j], c);
    tri(ox[i], oy[i], c, ix[j], iy[j], c, ix[i], iy[i], c);
  }
}

void draw_line_width(real x1, real y1, real x2, real y2, real width) {
  if (DrawRecord* rec = record(DrawRecord::Line, -1, x1, y1)) {
    rec->x2 = x2;
    rec->y2 = y2;
    // The log has the width of a line in xscale.
    rec->xscale = width;
  }
  if (!gfx::renderer()) return;
  // A thin line runs through the pixels' middles, so it covers the pixels it names.
  float off = width <= 1 ? 0.5f : 0.0f;
  uint32_t c = gfx::to_rgba(st().color, st().alpha);
  // A thin line from (0, 5) to (10, 5) of width 1 is centred on y 5.5 and so fills row 5. A
  // negative width counts as 0 and leaves no area.
  segment(static_cast<float>(x1) + off, static_cast<float>(y1) + off, static_cast<float>(x2) + off,
          static_cast<float>(y2) + off, static_cast<float>(std::max(width, 0.0)), c, c);
}

void draw_line(real x1, real y1, real x2, real y2) { draw_line_width(x1, y1, x2, y2, 1); }

void draw_circle_color(real x, real y, real r, int inner, int outer, bool outline) {
  if (DrawRecord* rec = record(DrawRecord::Circle, -1, x, y)) {
    // The log keeps the radius in x2 and the inner colour; the outer colour is not recorded.
    rec->x2 = r;
    rec->color = inner;
  }
  if (!gfx::renderer()) return;
  double a = st().alpha;
  ellipse_shape(x, y, r, r, outline, gfx::to_rgba(inner, a), gfx::to_rgba(outer, a));
}

void draw_circle(real x, real y, real r, bool outline) {
  draw_circle_color(x, y, r, st().color, st().color, outline);
}

void draw_ellipse(real x1, real y1, real x2, real y2, bool outline) {
  if (DrawRecord* rec = record(DrawRecord::Ellipse, -1, x1, y1)) {
    rec->x2 = x2;
    rec->y2 = y2;
  }
  if (!gfx::renderer()) return;
  uint32_t c = gfx::to_rgba(st().color, st().alpha);
  // The corners may come in any order. No pixel is added as for rectangles: from 0 to 10 the
  // centre is 5 and the radius 5.
  ellipse_shape((x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1) / 2, std::fabs(y2 - y1) / 2, outline, c, c);
}

void draw_triangle(real x1, real y1, real x2, real y2, real x3, real y3, bool outline) {
  if (DrawRecord* rec = record(DrawRecord::Triangle, -1, x1, y1)) {
    // Only the first two corners go into the log.
    rec->x2 = x2;
    rec->y2 = y2;
  }
  if (!gfx::renderer()) return;
  uint32_t c = gfx::to_rgba(st().color, st().alpha);
  if (!outline) {
    tri(static_cast<float>(x1), static_cast<float>(y1), c, static_cast<float>(x2), static_cast<float>(y2), c,
        static_cast<float>(x3), static_cast<float>(y3), c);
    return;
  }
  const double px[3] = {x1, x2, x3}, py[3] = {y1, y2, y3};
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    // The half pixel moves each one-pixel edge to the pixels' middles, as draw_line_width does for
    // thin lines.
    segment(static_cast<float>(px[i] + 0.5), static_cast<float>(py[i] + 0.5), static_cast<float>(px[j] + 0.5),
            static_cast<float>(py[j] + 0.5), 1, c, c);
  }
}

void draw_triangles_textured(int sprite, real frame, const TexVertex* verts, int count) {
  if (sprite < 0 || !verts || count < 3) return;
  if (DrawRecord* rec = record(DrawRecord::Triangle, sprite, verts[0].x, verts[0].y)) {
    rec->frame = frame;
    rec->x2 = verts[1].x;
    rec->y2 = verts[1].y;
  }
  gfx::TexRegion reg;
  if (!gfx::renderer() || !gfx::sprite_frame_region(sprite, static_cast<int>(std::floor(frame)), reg))
    return;
  use_tex(reg.tex);
  const uint32_t c = gfx::to_rgba(st().color, st().alpha);
  // Vertices come in separate groups of three and leftovers are ignored: a count of 7 draws two
  // triangles.
  for (int i = 0; i + 2 < count; i += 3) {
    const float x0 = static_cast<float>(verts[i].x), x1 = static_cast<float>(verts[i + 1].x),
                x2 = static_cast<float>(verts[i + 2].x), y0 = static_cast<float>(verts[i].y),
                y1 = static_cast<float>(verts[i + 1].y), y2 = static_cast<float>(verts[i + 2].y);
    if (culled(std::min({x0, x1, x2}), std::min({y0, y1, y2}), std::max({x0, x1, x2}), std::max({y0, y1, y2})))
      continue;
    for (int k = 0; k < 3; ++k) {
      const TexVertex& v = verts[i + k];
      // u and v run from 0 to 1 across the sprite's frame and are scaled into its region of the
      // texture; values beyond that range reach outside the region.
      push_vertex(static_cast<float>(v.x), static_cast<float>(v.y),
                  reg.u0 + (reg.u1 - reg.u0) * static_cast<float>(v.u),
                  reg.v0 + (reg.v1 - reg.v0) * static_cast<float>(v.v), c);
    }
  }
}

// ---- surfaces ----

namespace {
int surface_add(int tex, int w, int h) {
  State& s = st();
  SurfaceRec rec{tex, w, h, gfx::renderer_epoch(), true};
  // A freed slot is used again, so an old handle can come to name a new surface; forget a handle
  // once it is freed.
  for (size_t i = 0; i < s.surfaces.size(); ++i) {
    if (!s.surfaces[i].alive) {
      s.surfaces[i] = rec;
      return static_cast<int>(i);
    }
  }
  s.surfaces.push_back(rec);
  return static_cast<int>(s.surfaces.size() - 1);
}
}  // namespace

int surface_create(int w, int h) {
  if (w <= 0 || h <= 0) return -1;
  // Without a renderer the surface keeps tex 0: it exists and has a size, but surface_quad draws
  // nothing from it.
  int tex = 0;
  if (Renderer* r = gfx::renderer()) {
    tex = r->target_create(w, h);
    if (tex <= 0) return -1;
  }
  return surface_add(tex, w, h);
}

bool surface_exists(int surf) { return surface_rec(surf) != nullptr; }

void surface_free(int surf) {
  SurfaceRec* s = surface_rec(surf);
  if (!s) return;
  State& state = st();
  // A surface that is still a target anywhere in the stack is not freed; the call does nothing.
  if (std::find(state.targets.begin(), state.targets.end(), surf) != state.targets.end()) return;
  // Waiting vertices may use this texture, so they are sent before it goes.
  flush();
  if (Renderer* r = gfx::renderer()) {
    if (s->tex > 0) r->target_free(s->tex);
  }
  s->alive = false;
}

int surface_get_width(int surf) {
  SurfaceRec* s = surface_rec(surf);
  return s ? s->w : 0;
}

int surface_get_height(int surf) {
  SurfaceRec* s = surface_rec(surf);
  return s ? s->h : 0;
}

void surface_set_target(int surf) {
  SurfaceRec* s = surface_rec(surf);
  // A missing surface pushes nothing, so a surface_reset_target after it would pop an outer
  // target; check that the surface exists before pairing the two.
  if (!s) return;
  // Earlier vertices belong to the old target and projection.
  flush();
  st().targets.push_back(surf);
  if (Renderer* r = gfx::renderer()) r->set_target(s->tex);
  project(0, 0, static_cast<float>(s->w), static_cast<float>(s->h));
}

void surface_reset_target() {
  State& s = st();
  if (s.targets.empty()) return;
  flush();
  s.targets.pop_back();
  Renderer* r = gfx::renderer();
  if (!r) return;
  if (!s.targets.empty()) {
    // Going back one level needs both the target and its projection, since each surface has its
    // own size.
    SurfaceRec* top = surface_rec(s.targets.back());
    if (top) {
      r->set_target(top->tex);
      project(0, 0, static_cast<float>(top->w), static_cast<float>(top->h));
      return;
    }
    // When the surface below no longer exists, the rest of the stack is given up and drawing
    // returns to the screen.
    s.targets.clear();
  }
  r->set_target(0);
  // The world's view is read again, so a view moved while drawing to the surface takes effect; the
  // GUI returns to the projection its phase began with.
  set_projection(s.layer == Layer::World ? world_proj() : (s.layer == Layer::Gui ? s.layer_proj : gui_proj()));
}

void draw_surface(int surf, real x, real y) {
  draw_surface_ext(surf, x, y, 1, 1, 0, c_white, st().alpha);
}

void draw_surface_ext(int surf, real x, real y, real xscale, real yscale, real angle, int color,
                      real alpha) {
  SurfaceRec* s = surface_rec(surf);
  // A missing surface counts as size 0, so the call is logged but draws nothing.
  double w = s ? s->w : 0, h = s ? s->h : 0;
  surface_quad(surf, 0, 0, w, h, x, y, xscale, yscale, angle, color, alpha);
}

void draw_surface_part_ext(int surf, real left, real top, real w, real h, real x, real y,
                           real xscale, real yscale, int color, real alpha) {
  surface_quad(surf, left, top, w, h, x, y, xscale, yscale, 0, color, alpha);
}

int surface_copy_last_frame() {
  Renderer* r = gfx::renderer();
  // Without a renderer the caller still gets a valid handle of the canvas size, with no picture
  // behind it.
  if (!r) return surface_add(0, gfx::canvas_width(), gfx::canvas_height());
  // Must come before the copy, which may move the renderer's target away from the one the waiting
  // vertices are meant for.
  flush();
  int w = 0, h = 0;
  int tex = r->copy_last_frame(w, h);
  if (tex <= 0) {
    // No picture of the last frame (a bookkeeping renderer): a surface of the frame's size.
    w = gfx::canvas_width();
    h = gfx::canvas_height();
    tex = r->target_create(w, h);
    if (tex <= 0) return -1;
  }
  // The renderer may have moved its target and projection; put ours back.
  State& s = st();
  if (!s.targets.empty()) {
    if (SurfaceRec* top = surface_rec(s.targets.back())) {
      r->set_target(top->tex);
      project(0, 0, static_cast<float>(top->w), static_cast<float>(top->h));
    }
  } else if (s.layer != Layer::None) {
    // Uses the projection saved at the phase start. Outside the phases, with no surface as target,
    // nothing is put back.
    r->set_target(0);
    set_projection(s.layer_proj);
  }
  return surface_add(tex, w, h);
}

}  // namespace rt
