// Texture pages: sprite frames and font atlases packed into a few large textures (skyline packing,
// each picture with a one-pixel border copied from its edge so that smooth filtering never
// samples a neighbour).
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "platform/draw_internal.h"

namespace rt {
namespace gfx {
namespace {

// Pages are made as they are needed, each of this side: every page costs its whole size in memory
// at once (a software renderer fills it at creation), so they stay small.
constexpr int kPage = 1024;
constexpr int kPad = 1;

// Free space of a page as a skyline: left to right, the height up to which each stretch of columns
// is taken.
struct Segment {
  int x, y, w;
};
struct Page {
  int tex = 0;
  std::vector<Segment> skyline{{0, 0, kPage}};
};

// Finds room for a w x h box in a page, as low as it goes (then as far left); false when the page
// is full.
bool page_place(Page& p, int w, int h, int& ox, int& oy) {
  std::vector<Segment>& sky = p.skyline;
  int best = -1, best_y = 0, best_top = kPage + 1;
  for (size_t i = 0; i < sky.size(); ++i) {
    const int x = sky[i].x;
    if (x + w > kPage) break;
    int y = 0;
    for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
    if (y + h <= kPage && y + h < best_top) {
      best = static_cast<int>(i);
      best_y = y;
      best_top = y + h;
    }
  }
  if (best < 0) return false;
  ox = sky[static_cast<size_t>(best)].x;
  oy = best_y;
  // The new stretch, then what it covers of the next ones goes.
  std::vector<Segment> next(sky.begin(), sky.begin() + best);
  next.push_back({ox, oy + h, w});
  for (size_t j = static_cast<size_t>(best); j < sky.size(); ++j) {
    Segment sg = sky[j];
    const int end = sg.x + sg.w;
    if (end <= ox + w) continue;
    if (sg.x < ox + w) {
      sg.w = end - (ox + w);
      sg.x = ox + w;
    }
    next.push_back(sg);
  }
  // Neighbours at one height become one.
  sky.clear();
  for (const Segment& sg : next) {
    if (!sky.empty() && sky.back().y == sg.y) sky.back().w += sg.w;
    else sky.push_back(sg);
  }
  return true;
}

std::vector<Page> g_pages;

// The picture with its border: (w+2) x (h+2), edges repeated.
std::vector<uint8_t> with_border(int w, int h, const uint8_t* rgba) {
  int bw = w + 2 * kPad, bh = h + 2 * kPad;
  std::vector<uint8_t> out(static_cast<size_t>(bw) * bh * 4);
  for (int y = 0; y < bh; ++y) {
    int sy = y - kPad < 0 ? 0 : (y - kPad >= h ? h - 1 : y - kPad);
    for (int x = 0; x < bw; ++x) {
      int sx = x - kPad < 0 ? 0 : (x - kPad >= w ? w - 1 : x - kPad);
      std::memcpy(&out[(static_cast<size_t>(y) * bw + x) * 4],
                  &rgba[(static_cast<size_t>(sy) * w + sx) * 4], 4);
    }
  }
  return out;
}

}  // namespace

namespace detail {
Renderer* g_renderer = nullptr;
bool g_renderer_known = false;  // g_renderer is the installed one (cleared when it may change)
TexRegion g_white;
bool g_white_ready = false;
int g_epoch = 0;

// Asked several times a draw call: the installed renderer is looked up again only after
// forget_renderer, which set_backend calls before every change of backend.
Renderer* renderer_lookup() {
  Renderer* r = backend().renderer.get();
  if (r != g_renderer) {
    forget_renderer();
    g_renderer = r;
  }
  g_renderer_known = true;
  return r;
}
}  // namespace detail

using detail::g_epoch;
using detail::g_white;
using detail::g_white_ready;

void forget_renderer() {
  detail::g_renderer = nullptr;
  detail::g_renderer_known = false;
  g_pages.clear();
  g_white_ready = false;
  ++g_epoch;
}

bool renderer_wants_pixels() {
  Renderer* r = renderer();
  return r && r->wants_pixels();
}

TexRegion page_insert(int w, int h, const uint8_t* rgba) {
  TexRegion out;
  Renderer* r = renderer();
  if (!r || w <= 0 || h <= 0) return out;
  bool pixels = rgba && r->wants_pixels();
  int bw = w + 2 * kPad, bh = h + 2 * kPad;
  if (bw > kPage || bh > kPage) {
    // Too large for a page: a texture of its own.
    out.tex = r->texture_create(w, h, pixels ? rgba : nullptr);
    out.u0 = 0, out.v0 = 0, out.u1 = 1, out.v1 = 1;
    return out;
  }
  int ox = 0, oy = 0;
  Page* page = nullptr;
  for (Page& p : g_pages) {
    if (page_place(p, bw, bh, ox, oy)) {
      page = &p;
      break;
    }
  }
  if (!page) {
    Page p;
    p.tex = r->texture_create(kPage, kPage, nullptr);
    if (p.tex <= 0) return out;
    g_pages.push_back(p);
    page = &g_pages.back();
    page_place(*page, bw, bh, ox, oy);
  }
  if (pixels) {
    std::vector<uint8_t> b = with_border(w, h, rgba);
    r->texture_update(page->tex, ox, oy, bw, bh, b.data());
  }
  out.tex = page->tex;
  out.u0 = static_cast<float>(ox + kPad) / kPage;
  out.v0 = static_cast<float>(oy + kPad) / kPage;
  out.u1 = static_cast<float>(ox + kPad + w) / kPage;
  out.v1 = static_cast<float>(oy + kPad + h) / kPage;
  return out;
}

TexRegion detail::white_region_make() {
  renderer();
  if (!g_white_ready) {
    uint8_t px[4 * 4 * 4];
    std::memset(px, 255, sizeof px);
    TexRegion r = page_insert(4, 4, px);
    // Sample the middle of the block only.
    float du = (r.u1 - r.u0) / 4, dv = (r.v1 - r.v0) / 4;
    g_white = {r.tex, r.u0 + du, r.v0 + dv, r.u1 - du, r.v1 - dv};
    g_white_ready = r.tex > 0;
  }
  return g_white;
}

}  // namespace gfx
}  // namespace rt
