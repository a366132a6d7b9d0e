// Texture pages: sprite frames and font atlases packed into a few large textures (shelf packing,
// each picture with a one-pixel border copied from its edge so that smooth filtering never
// samples a neighbour).
#include <cstring>
#include <vector>

#include "platform/core.h"
#include "platform/draw_internal.h"

namespace rt {
namespace gfx {
namespace {

constexpr int kPage = 2048;
constexpr int kPad = 1;

struct Shelf {
  int y, h, x;
};
struct Page {
  int tex = 0;
  std::vector<Shelf> shelves;
  int next_y = 0;
};

std::vector<Page> g_pages;
int g_epoch = 0;

// Finds room for a w x h box in a page; false when the page is full.
bool page_place(Page& p, int w, int h, int& ox, int& oy) {
  for (Shelf& s : p.shelves) {
    if (h <= s.h && h * 4 >= s.h * 3 && s.x + w <= kPage) {
      ox = s.x, oy = s.y;
      s.x += w;
      return true;
    }
  }
  if (p.next_y + h > kPage || w > kPage) return false;
  p.shelves.push_back({p.next_y, h, w});
  ox = 0, oy = p.next_y;
  p.next_y += h;
  return true;
}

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

using detail::g_white;
using detail::g_white_ready;

void forget_renderer() {
  detail::g_renderer = nullptr;
  detail::g_renderer_known = false;
  g_pages.clear();
  g_white_ready = false;
  ++g_epoch;
}

int renderer_epoch() {
  renderer();
  return g_epoch;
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
