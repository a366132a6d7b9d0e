// Fonts and text: TrueType fonts (fonts.txt) measured with stb_truetype at their pixel size (the
// em square in pixels), baked into an atlas of ASCII, Latin-1 and a few typographic signs only
// when a renderer wants pictures; so headless and windowed layouts are the same.
// Text: UTF-8; "#" and "\n" break a line, "\#" is a literal "#".
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/assets_internal.h"
#include "platform/draw.h"
#include "platform/draw_internal.h"
#include "platform/loader.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"

namespace rt {
namespace {
void forget_layouts();  // the layout cache (below) starts afresh
}  // namespace
namespace gfx {

// A font's atlas: the charset rasterised and packed (alpha, w x h).
struct Atlas {
  std::vector<int> cps;  // sorted
  std::vector<stbtt_packedchar> packed;
  std::vector<uint8_t> alpha;
  int w = 0, h = 0;
  bool ok = false;
};
struct AtlasJob {
  std::shared_ptr<loader::Task> task;
  Atlas atlas;
};

struct FontData {
  std::string name, file;
  int size = 12;
  bool ok = false;
  std::vector<uint8_t> ttf;
  stbtt_fontinfo info;
  float scale = 1;
  float ascent = 0, line_height = 0;
  bool kerning = false;  // the font has a kerning table
  std::unordered_map<uint32_t, Glyph> glyphs;
  bool boxes_ready = false;  // the glyphs' bitmap boxes are known
  int atlas_epoch = -1;
  std::shared_ptr<AtlasJob> ahead;  // the atlas being made on the loader thread
};

namespace {

std::vector<std::unique_ptr<FontData>> g_fonts;
std::unordered_map<std::string, int> g_font_by_name;
const std::string g_no_name;

// The characters every font carries: printable ASCII, Latin-1 and the signs that texts use.
std::vector<int> font_charset() {
  std::vector<int> cps;
  for (int c = 32; c < 127; ++c) cps.push_back(c);
  for (int c = 160; c < 256; ++c) cps.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) cps.push_back(c);
  return cps;
}

bool font_open(FontData& f, const std::string& dir) {
  if (!read_whole_file(dir + "/" + f.file, f.ttf)) return false;
  if (f.ttf.empty() || !stbtt_InitFont(&f.info, f.ttf.data(), stbtt_GetFontOffsetForIndex(f.ttf.data(), 0)))
    return false;
  f.scale = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(f.size));
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&f.info, &asc, &desc, &gap);
  f.ascent = std::round(asc * f.scale);
  f.line_height = std::round((asc - desc + gap) * f.scale);
  f.kerning = f.info.kern != 0 || f.info.gpos != 0;
  for (int cp : font_charset()) {
    int index = stbtt_FindGlyphIndex(&f.info, cp);
    if (cp != 32 && cp != 160 && index == 0) continue;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&f.info, index, &adv, &lsb);
    Glyph g;
    g.advance = adv * f.scale;
    g.index = index;
    f.glyphs[static_cast<uint32_t>(cp)] = g;
  }
  return true;
}

// The glyphs' bitmap boxes around the pen, from the font's outlines' boxes (no rasterising): the
// boxes the atlas packing gives them, so that headless and GL lay text out alike.
void font_boxes(FontData& f) {
  f.boxes_ready = true;
  for (auto& kv : f.glyphs) {
    Glyph& g = kv.second;
    stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g.index, f.scale, f.scale, 0, 0, &g.x0, &g.y0, &g.x1, &g.y1);
  }
}

// The charset rasterised into one atlas (reads only the font's file and glyph list: the loader
// thread may run it).
Atlas make_atlas(const FontData& f) {
  Atlas a;
  for (auto& kv : f.glyphs) a.cps.push_back(static_cast<int>(kv.first));
  std::sort(a.cps.begin(), a.cps.end());
  a.packed.resize(a.cps.size());
  // The atlas from the glyphs' own boxes (with the packing's one pixel between them) and a fifth
  // more; it grows when the packing finds no room.
  long area = 0;
  for (auto& kv : f.glyphs)
    area += static_cast<long>(kv.second.x1 - kv.second.x0 + 1) * (kv.second.y1 - kv.second.y0 + 1);
  a.w = 64, a.h = 64;
  while (a.w < 4096 && static_cast<long>(a.w) * a.h < area * 6 / 5) {
    if (a.w == a.h) a.w *= 2;
    else a.h *= 2;
  }
  while (!a.ok && a.h <= 4096) {
    a.alpha.assign(static_cast<size_t>(a.w) * a.h, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, a.alpha.data(), a.w, a.h, 0, 1, nullptr)) return a;
    stbtt_pack_range range{};
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(f.size));
    range.array_of_unicode_codepoints = a.cps.data();
    range.num_chars = static_cast<int>(a.cps.size());
    range.chardata_for_range = a.packed.data();
    a.ok = stbtt_PackFontRanges(&pc, f.ttf.data(), 0, &range, 1) != 0;
    stbtt_PackEnd(&pc);
    if (!a.ok) a.h *= 2;
  }
  return a;
}

// Places the glyphs in the texture pages: for a renderer that wants pictures, the charset
// rasterised into one atlas; for one that keeps books, one place that every glyph shares.
void font_bake(FontData& f) {
  f.atlas_epoch = renderer_epoch();
  if (!f.ok || !renderer()) return;
  if (!f.boxes_ready) font_boxes(f);
  if (!renderer_wants_pixels()) {
    const TexRegion shared = page_insert(1, 1, nullptr);
    for (auto& kv : f.glyphs) kv.second.region = shared;
    return;
  }
  Atlas a;
  if (f.ahead) {
    f.ahead->task->run_here();  // made ahead (or now, if the loader thread has not begun it)
    a = std::move(f.ahead->atlas);
    f.ahead.reset();
  } else {
    a = make_atlas(f);
  }
  if (!a.ok) return;
  const std::vector<int>& cps = a.cps;
  const std::vector<stbtt_packedchar>& packed = a.packed;
  const std::vector<uint8_t>& alpha = a.alpha;
  const int aw = a.w, ah = a.h;
  std::vector<uint8_t> rgba(alpha.size() * 4);
  for (size_t i = 0; i < alpha.size(); ++i) {
    rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = 255;
    rgba[i * 4 + 3] = alpha[i];
  }
  TexRegion atlas = page_insert(aw, ah, rgba.data());
  float du = (atlas.u1 - atlas.u0) / aw, dv = (atlas.v1 - atlas.v0) / ah;
  for (size_t i = 0; i < cps.size(); ++i) {
    Glyph& g = f.glyphs[static_cast<uint32_t>(cps[i])];
    const stbtt_packedchar& p = packed[i];
    g.region = {atlas.tex, atlas.u0 + du * p.x0, atlas.v0 + dv * p.y0, atlas.u0 + du * p.x1,
                atlas.v0 + dv * p.y1};
  }
}

const Glyph* glyph_metrics(FontData* f, uint32_t cp) {
  auto it = f->glyphs.find(cp);
  if (it == f->glyphs.end()) it = f->glyphs.find('?');
  return it == f->glyphs.end() ? nullptr : &it->second;
}

}  // namespace

void fonts_load(const std::string& dir) {
  forget_layouts();
  for (auto& f : g_fonts)  // an atlas under way on the loader thread reads its font: let it end
    if (f->ahead && !f->ahead->task->cancel()) f->ahead->task->run_here();
  g_fonts.clear();
  g_font_by_name.clear();
  std::ifstream in(dir + "/fonts.txt");
  if (!in) {
    std::fprintf(stderr, "assets: no manifest %s/fonts.txt\n", dir.c_str());
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream is(line);
    auto f = std::make_unique<FontData>();
    if (!(is >> f->name >> f->size >> f->file) || f->size <= 0) {
      std::fprintf(stderr, "assets: bad font entry: %s\n", line.c_str());
      continue;
    }
    f->ok = font_open(*f, dir);
    if (!f->ok) std::fprintf(stderr, "assets: cannot read font %s/%s\n", dir.c_str(), f->file.c_str());
    g_font_by_name[f->name] = static_cast<int>(g_fonts.size());
    g_fonts.push_back(std::move(f));
  }
  // For a renderer that wants pictures, every atlas is rasterised ahead on the loader thread, so
  // that a font's first text costs no rasterising in its frame.
  if (!loader::available() || !renderer_wants_pixels()) return;
  for (auto& f : g_fonts) {
    if (!f->ok) continue;
    font_boxes(*f);
    auto job = std::make_shared<AtlasJob>();
    AtlasJob* j = job.get();
    const FontData* font = f.get();
    job->task = std::make_shared<loader::Task>([j, font] { j->atlas = make_atlas(*font); });
    f->ahead = job;
    loader::submit(job->task);
  }
}

FontData* font_data(int font) {
  // Without a font set, text uses the first font of the manifest.
  if (font < 0 && !g_fonts.empty()) font = 0;
  if (font < 0 || font >= static_cast<int>(g_fonts.size()) || !g_fonts[font]->ok) return nullptr;
  return g_fonts[font].get();
}

float font_line_height(FontData* f) { return f ? f->line_height : 0; }
float font_ascent(FontData* f) { return f ? f->ascent : 0; }

float font_advance(FontData* f, uint32_t cp, uint32_t next) {
  if (!f) return 0;
  const Glyph* g = glyph_metrics(f, cp);
  if (!g) return 0;
  float adv = g->advance;
  if (next && f->kerning) {
    const Glyph* n = glyph_metrics(f, next);
    if (n) adv += f->scale * stbtt_GetGlyphKernAdvance(&f->info, g->index, n->index);
  }
  return adv;
}

void font_ready(FontData* f) {
  if (f && f->atlas_epoch != renderer_epoch()) font_bake(*f);
}

const Glyph* font_glyph_entry(FontData* f, uint32_t cp) { return f ? glyph_metrics(f, cp) : nullptr; }

uint32_t utf8_next(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    uint8_t b = byte(i);
    if ((b & 0xC0) != 0x80) return '?';
    cp = cp << 6 | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace gfx

// ---- layout ----

namespace {

// A laid-out line: its characters, the advance of each (with the kerning towards the next one of
// the line) and its width.
struct Line {
  std::vector<uint32_t> cps;
  std::vector<float> advances;
  std::vector<const gfx::Glyph*> glyphs;  // each character's glyph (its atlas place set at bake)
  float width = 0;
};
using Lines = std::vector<Line>;

float measure(gfx::FontData* f, const std::vector<uint32_t>& cps, size_t from, size_t to) {
  float w = 0;
  for (size_t i = from; i < to; ++i) w += gfx::font_advance(f, cps[i], i + 1 < to ? cps[i + 1] : 0);
  return w;
}

Line make_line(gfx::FontData* f, std::vector<uint32_t> cps) {
  Line ln;
  ln.advances.resize(cps.size());
  ln.glyphs.resize(cps.size());
  for (size_t i = 0; i < cps.size(); ++i) {
    ln.advances[i] = gfx::font_advance(f, cps[i], i + 1 < cps.size() ? cps[i + 1] : 0);
    ln.width += ln.advances[i];
    ln.glyphs[i] = gfx::font_glyph_entry(f, cps[i]);
  }
  ln.cps = std::move(cps);
  return ln;
}

// Splits text into lines: hard breaks, then (width > 0) word wrapping at blanks. A word longer
// than the width stands on a line of its own.
Lines layout_now(gfx::FontData* f, const std::string& text, double width) {
  std::vector<std::vector<uint32_t>> hard(1);
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = gfx::utf8_next(text, i);
    if (cp == '\\' && i < text.size() && text[i] == '#') {
      hard.back().push_back('#');
      ++i;
    } else if (cp == '#' || cp == '\n') {
      hard.emplace_back();
    } else if (cp != '\r') {
      hard.back().push_back(cp);
    }
  }
  Lines lines;
  for (auto& cps : hard) {
    if (width <= 0) {
      lines.push_back(make_line(f, cps));
      continue;
    }
    size_t start = 0;
    while (true) {
      // The longest run of whole words from start that fits.
      size_t end = cps.size();
      if (measure(f, cps, start, end) > width) {
        size_t best = std::string::npos;
        for (size_t k = start; k < cps.size(); ++k) {
          if (cps[k] != ' ') continue;
          if (measure(f, cps, start, k) <= width) best = k;
          else break;
        }
        if (best == std::string::npos) {
          // The first word alone is too wide: it takes a line of its own.
          best = start;
          while (best < cps.size() && cps[best] != ' ') ++best;
        }
        end = best;
      }
      lines.push_back(make_line(f, std::vector<uint32_t>(cps.begin() + static_cast<long>(start),
                                                         cps.begin() + static_cast<long>(end))));
      if (end >= cps.size()) break;
      start = end + 1;  // the blank at the break goes
      if (start >= cps.size()) break;
    }
  }
  return lines;
}

// The layouts of the texts drawn and measured lately, by font, wrap width and text: HUD texts
// come again frame after frame and are laid out once. A slot whose key differs is laid out again;
// the cache starts afresh when it grows large or the fonts are loaded again.
struct LayoutSlot {
  const gfx::FontData* font = nullptr;
  double width = 0;
  std::string text;
  Lines lines;
};
std::unordered_map<size_t, LayoutSlot> g_layouts;
constexpr size_t kLayoutSlots = 512;

void forget_layouts() { g_layouts.clear(); }

const Lines& layout(gfx::FontData* f, const std::string& text, double width) {
  size_t h = std::hash<std::string>()(text);
  h ^= std::hash<const void*>()(f) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<double>()(width) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  auto it = g_layouts.find(h);
  if (it != g_layouts.end() && it->second.font == f && it->second.width == width && it->second.text == text)
    return it->second.lines;
  if (it == g_layouts.end()) {
    if (g_layouts.size() >= kLayoutSlots) g_layouts.clear();
    it = g_layouts.emplace(h, LayoutSlot{}).first;
  }
  LayoutSlot& slot = it->second;
  slot.font = f;
  slot.width = width;
  slot.text = text;
  slot.lines = layout_now(f, text, width);
  return slot.lines;
}

double line_step(gfx::FontData* f, double sep) { return sep >= 0 ? sep : gfx::font_line_height(f); }

void text_draw(double x, double y, const std::string& text, double sep, double width, double xs,
               double ys, double angle, int color, double alpha) {
  gfx::FontData* f = gfx::font_data(draw_get_font());
  const int font = draw_get_font() >= 0 ? draw_get_font() : (f ? 0 : -1);
  if (DrawRecord* rec = gfx::log_picture(DrawRecord::Text, font, 0, x, y, xs, ys, angle, color, alpha))
    rec->text = text;
  if (!f || !gfx::renderer()) return;
  const Lines& lines = layout(f, text, width);
  gfx::font_ready(f);  // the glyphs' places in the atlas
  double step = line_step(f, sep);
  double total = step * lines.size();
  double top = gfx::valign() == fa_middle ? -total / 2 : (gfx::valign() == fa_bottom ? -total : 0);
  gfx::Turn turn(angle);
  // Untransformed text stands on whole pixels, so that it stays crisp.
  bool snap = xs == 1 && ys == 1 && angle == 0;
  uint32_t c = gfx::to_rgba(color, alpha);
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    double pen = gfx::halign() == fa_center ? -ln.width / 2 : (gfx::halign() == fa_right ? -ln.width : 0);
    double base = top + step * li + gfx::font_ascent(f);
    if (snap) {
      pen = std::round(x + pen) - x;
      base = std::round(y + base) - y;
    }
    for (size_t i = 0; i < ln.cps.size(); ++i) {
      const gfx::Glyph* g = ln.glyphs[i];
      if (g && g->x1 > g->x0) {
        double gx = snap ? std::round(pen) : pen;
        gfx::emit_placed(g->region, x, y, gx + g->x0, base + g->y0, gx + g->x1, base + g->y1, xs, ys,
                         turn, c);
      }
      pen += ln.advances[i];
    }
  }
}

}  // namespace

int font_id(const std::string& name) {
  gfx::assets_ensure_loaded();
  auto it = gfx::g_font_by_name.find(name);
  if (it != gfx::g_font_by_name.end()) return it->second;
  static std::vector<std::string> reported;
  if (std::find(reported.begin(), reported.end(), name) == reported.end()) {
    reported.push_back(name);
    std::fprintf(stderr, "assets: unknown font %s\n", name.c_str());
  }
  return -1;
}

const std::string& font_get_name(int font) {
  if (font < 0 || font >= static_cast<int>(gfx::g_fonts.size())) return gfx::g_no_name;
  return gfx::g_fonts[font]->name;
}

int font_get_size(int font) {
  if (font < 0 || font >= static_cast<int>(gfx::g_fonts.size())) return 0;
  return gfx::g_fonts[font]->size;
}

void draw_text(real x, real y, const std::string& text) {
  text_draw(x, y, text, -1, -1, 1, 1, 0, draw_get_color(), draw_get_alpha());
}

void draw_text_color(real x, real y, const std::string& text, int color, real alpha) {
  text_draw(x, y, text, -1, -1, 1, 1, 0, color, alpha);
}

void draw_text_transformed(real x, real y, const std::string& text, real xscale, real yscale,
                           real angle) {
  text_draw(x, y, text, -1, -1, xscale, yscale, angle, draw_get_color(), draw_get_alpha());
}

void draw_text_ext(real x, real y, const std::string& text, real sep, real width) {
  text_draw(x, y, text, sep, width, 1, 1, 0, draw_get_color(), draw_get_alpha());
}

void draw_text_ext_transformed(real x, real y, const std::string& text, real sep, real width,
                               real xscale, real yscale, real angle) {
  text_draw(x, y, text, sep, width, xscale, yscale, angle, draw_get_color(), draw_get_alpha());
}

real string_width_ext(const std::string& text, real /*sep*/, real width) {
  gfx::FontData* f = gfx::font_data(draw_get_font());
  if (!f) return 0;
  float w = 0;
  for (const Line& l : layout(f, text, width)) w = std::max(w, l.width);
  return w;
}

real string_height_ext(const std::string& text, real sep, real width) {
  gfx::FontData* f = gfx::font_data(draw_get_font());
  if (!f) return 0;
  return line_step(f, sep) * layout(f, text, width).size();
}

real string_width(const std::string& text) { return string_width_ext(text, -1, -1); }
real string_height(const std::string& text) { return string_height_ext(text, -1, -1); }

}  // namespace rt
