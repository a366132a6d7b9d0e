// Assets by name: the manifests of the built assets folder, sprite pictures (decoded on first
// use, for drawing or for collision masks), sounds (decoded on first play) and fonts (text.cpp).
#include "platform/assets.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

#include "platform/assets_internal.h"
#include "platform/backend.h"
#include "platform/draw_internal.h"
#include "platform/loader.h"
#include "platform/mask_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include "stb_image.h"
#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace rt {
namespace {

constexpr int kMaskThreshold = maskfile::kMaskAlphaThreshold;  // alpha at or above this is solid

// A sprite's entry in masks.bin.
struct MaskEntry {
  size_t at = 0, len = 0;  // its data in g_mask_file
  uint32_t png_size = 0, frames = 0, w = 0, h = 0;
};

struct SpriteAsset {
  std::string name, file;
  int frames = 1, w = 0, h = 0, xo = 0, yo = 0;
  // Collision masks, one bit a pixel, frame after frame; made on first question, from masks.bin
  // when it holds them for this very strip, else from the strip.
  bool masks_ready = false;
  std::vector<uint64_t> mask_bits;
  std::vector<int> bbox;  // 4 per frame: l, t, r, b (r < l for an empty frame)
  bool has_mask_entry = false;
  MaskEntry mask_entry;
  SpriteShape shape;  // frames, size and origin; its bbox points into bbox once the masks are made
  // Places in the texture pages, per frame (tex 0: not placed yet), for the renderer epoch they
  // were made in.
  int tex_epoch = -1;
  std::vector<gfx::TexRegion> regions;
  int placed = 0;       // frames placed
  bool broken = false;  // its strip cannot be read: it draws nothing
};

struct SoundAsset {
  std::string name, file;
  int number = -1;
  bool tried = false;  // the samples were decoded (or could not be)
  bool ok = false;
  Pcm pcm;
  bool info_tried = false;  // the header was read
  SoundInfo info;
};

std::string g_dir;
bool g_dir_set = false;
std::vector<SpriteAsset> g_sprites;
std::unordered_map<std::string, int> g_sprite_by_name;
std::vector<int> g_sprite_by_number;  // "sprite_N" by N (-1: none)
std::vector<SoundAsset> g_sounds;
std::unordered_map<std::string, int> g_sound_by_name;
std::unordered_map<int, int> g_sound_by_number;
std::set<std::string> g_reported;
std::vector<uint8_t> g_mask_file;  // masks.bin, read whole at load
void forget_strips();              // the decoded strips waiting to be placed (below)
bool g_loaded = false;
const std::string g_empty;

}  // namespace

bool read_whole_file(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  struct stat st;
  bool ok = fstat(fileno(f), &st) == 0 && st.st_size >= 0;
  if (ok) {
    out.resize(static_cast<size_t>(st.st_size));
    ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

namespace {

void report_once(const std::string& what) {
  if (g_reported.insert(what).second) std::fprintf(stderr, "assets: %s\n", what.c_str());
}

// Reads a manifest: one entry a line, fields split by blanks, '#' lines are comments.
std::vector<std::vector<std::string>> read_manifest(const std::string& path, size_t fields) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream f(path);
  if (!f) {
    report_once("no manifest " + path);
    return rows;
  }
  std::string line;
  int lineno = 0;
  while (std::getline(f, line)) {
    ++lineno;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream is(line);
    std::vector<std::string> row;
    std::string w;
    while (is >> w) row.push_back(w);
    if (row.size() != fields) {
      report_once(path + ":" + std::to_string(lineno) + ": expected " + std::to_string(fields) +
                  " fields");
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool to_int(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != 0) return false;
  out = static_cast<int>(v);
  return true;
}

SpriteAsset* sprite_at(int sprite) {
  if (sprite < 0 || sprite >= static_cast<int>(g_sprites.size())) return nullptr;
  return &g_sprites[sprite];
}

// A decoded PNG strip (empty when the file is missing or broken).
struct Strip {
  std::vector<uint8_t> px;
  int iw = 0, ih = 0;
};

Strip decode_strip_at(const std::string& path) {
  Strip st;
  int n = 0;
  if (uint8_t* px = stbi_load(path.c_str(), &st.iw, &st.ih, &n, 4)) {
    st.px.assign(px, px + static_cast<size_t>(st.iw) * st.ih * 4);
    stbi_image_free(px);
  } else {
    st.iw = st.ih = 0;
  }
  return st;
}

// Decodes a sprite's strip; empty when the file is missing or broken.
std::vector<uint8_t> decode_strip(const SpriteAsset& s, int& iw, int& ih) {
  const std::string path = assets_dir() + "/" + s.file;
  Strip st = decode_strip_at(path);
  if (st.px.empty()) report_once("cannot read " + path + " (sprite " + s.name + ")");
  iw = st.iw;
  ih = st.ih;
  return std::move(st.px);
}

// Copies frame f of the strip into a w x h picture (transparent where the strip is short).
std::vector<uint8_t> frame_pixels(const SpriteAsset& s, const std::vector<uint8_t>& strip,
                                  int iw, int ih, int f) {
  std::vector<uint8_t> out(static_cast<size_t>(s.w) * s.h * 4, 0);
  int x0 = f * s.w;
  for (int y = 0; y < s.h && y < ih; ++y) {
    int cols = std::min(s.w, iw - x0);
    if (cols <= 0) break;
    std::memcpy(&out[static_cast<size_t>(y) * s.w * 4], &strip[(static_cast<size_t>(y) * iw + x0) * 4],
                static_cast<size_t>(cols) * 4);
  }
  return out;
}

void build_masks(SpriteAsset& s, const std::vector<uint8_t>& strip, int iw, int ih) {
  size_t per = static_cast<size_t>(s.w) * s.h;
  s.mask_bits.assign((per * s.frames + 63) / 64, 0);
  s.bbox.assign(static_cast<size_t>(s.frames) * 4, 0);
  for (int f = 0; f < s.frames; ++f) {
    int l = s.w, t = s.h, r = -1, b = -1;
    for (int y = 0; y < s.h && y < ih; ++y) {
      for (int x = 0; x < s.w; ++x) {
        int sx = f * s.w + x;
        if (sx >= iw) break;
        if (strip[(static_cast<size_t>(y) * iw + sx) * 4 + 3] < kMaskThreshold) continue;
        size_t bit = per * f + static_cast<size_t>(y) * s.w + x;
        s.mask_bits[bit >> 6] |= uint64_t(1) << (bit & 63);
        if (x < l) l = x;
        if (x > r) r = x;
        if (y < t) t = y;
        b = y;
      }
    }
    int* bb = &s.bbox[static_cast<size_t>(f) * 4];
    if (r < 0) {
      bb[0] = 0, bb[1] = 0, bb[2] = -1, bb[3] = -1;
    } else {
      bb[0] = l, bb[1] = t, bb[2] = r, bb[3] = b;
    }
  }
  s.masks_ready = true;
  s.shape.bbox = s.bbox.data();
}

// The masks from masks.bin, when its entry was made from the strip as it is now (same size in
// bytes: the build makes the file again whenever the art changes, this catches a strip redrawn
// by hand since).
bool masks_from_file(SpriteAsset& s) {
  const MaskEntry& e = s.mask_entry;
  if (!s.has_mask_entry || e.frames != static_cast<uint32_t>(s.frames) ||
      e.w != static_cast<uint32_t>(s.w) || e.h != static_cast<uint32_t>(s.h))
    return false;
  struct stat st;
  const std::string path = assets_dir() + "/" + s.file;
  if (stat(path.c_str(), &st) != 0 || static_cast<uint64_t>(st.st_size) != e.png_size) return false;
  const uint8_t* p = g_mask_file.data() + e.at;
  if (!maskfile::decode(p, p + e.len, s.frames, s.w, s.h, s.mask_bits, s.bbox)) return false;
  s.masks_ready = true;
  s.shape.bbox = s.bbox.data();
  return true;
}

void ensure_masks(SpriteAsset& s) {
  if (s.masks_ready || masks_from_file(s)) return;
  int iw = 0, ih = 0;
  std::vector<uint8_t> strip = decode_strip(s, iw, ih);
  build_masks(s, strip, iw, ih);
}

uint32_t read_u32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Reads masks.bin (if there is one) and points each sprite at its entry.
void load_mask_file(const std::string& dir) {
  g_mask_file.clear();
  if (!read_whole_file(dir + "/masks.bin", g_mask_file)) return;
  const std::vector<uint8_t>& d = g_mask_file;
  if (d.size() < 12 || std::memcmp(d.data(), "KMSK", 4) != 0 || read_u32(&d[4]) != maskfile::kVersion)
    return;
  const uint32_t count = read_u32(&d[8]);
  size_t o = 12;
  for (uint32_t k = 0; k < count; ++k) {
    if (o + 2 > d.size()) return;
    const size_t name_len = d[o] | d[o + 1] << 8;
    o += 2;
    if (o + name_len + 20 > d.size()) return;
    const std::string name(reinterpret_cast<const char*>(&d[o]), name_len);
    o += name_len;
    MaskEntry e;
    e.png_size = read_u32(&d[o]);
    e.frames = read_u32(&d[o + 4]);
    e.w = read_u32(&d[o + 8]);
    e.h = read_u32(&d[o + 12]);
    e.len = read_u32(&d[o + 16]);
    o += 20;
    if (e.len > d.size() - o) return;
    e.at = o;
    o += e.len;
    auto it = g_sprite_by_name.find(name);
    if (it == g_sprite_by_name.end()) continue;
    g_sprites[static_cast<size_t>(it->second)].mask_entry = e;
    g_sprites[static_cast<size_t>(it->second)].has_mask_entry = true;
  }
}

// RIFF WAVE with 16-bit PCM, mono or stereo. The chunks are walked through read(offset, n,
// bytes), which fills bytes from the file of `size` bytes (false past its end), so that the
// header alone can be read from disk. Gives the format and where the samples lie (a data chunk
// cut short by the end of the file holds what is there); false when it is no such file.
struct WavLayout {
  int channels = 0, rate = 0;
  size_t data_at = 0, data_len = 0;
};
template <class Read>
bool walk_wav(size_t size, Read&& read, WavLayout& out) {
  auto u32 = [](const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; };
  auto u16 = [](const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); };
  uint8_t b[16];
  if (size < 12 || !read(0, 12, b) || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0)
    return false;
  int bits = 0, format = 0;
  size_t o = 12;
  while (o + 8 <= size) {
    if (!read(o, 8, b)) return false;
    uint32_t len = u32(b + 4);
    const size_t body = o + 8;
    if (len > size - body) len = static_cast<uint32_t>(size - body);
    if (std::memcmp(b, "fmt ", 4) == 0 && len >= 16) {
      if (!read(body, 16, b)) return false;
      format = u16(b);
      out.channels = u16(b + 2);
      out.rate = static_cast<int>(u32(b + 4));
      bits = u16(b + 14);
    } else if (std::memcmp(b, "data", 4) == 0) {
      if (format != 1 || bits != 16 || out.channels < 1 || out.channels > 2 || out.rate <= 0) return false;
      out.data_at = body;
      out.data_len = len;
      return true;
    }
    o = body + len + (len & 1);
  }
  return false;
}

// Whole sample frames of a data chunk.
size_t wav_samples(const WavLayout& w) {
  size_t count = w.data_len / 2;
  return count - count % static_cast<size_t>(w.channels);
}

bool decode_wav(const std::string& path, Pcm& out) {
  std::vector<uint8_t> d;
  if (!read_whole_file(path, d)) return false;
  WavLayout w;
  auto read = [&](size_t at, size_t n, uint8_t* to) {
    if (at + n > d.size()) return false;
    std::memcpy(to, &d[at], n);
    return true;
  };
  if (!walk_wav(d.size(), read, w)) return false;
  const size_t count = wav_samples(w);
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i)
    out.samples[i] = static_cast<int16_t>(uint16_t(d[w.data_at + i * 2] | d[w.data_at + i * 2 + 1] << 8));
  out.channels = w.channels;
  out.rate = w.rate;
  out.frames = static_cast<int>(count / w.channels);
  return true;
}

// The header of a WAV file, read from disk without its samples.
bool wav_info(const std::string& path, SoundInfo& out) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  const std::streamoff size = f.tellg();
  if (size <= 0) return false;
  auto read = [&](size_t at, size_t n, uint8_t* to) {
    f.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(f.read(reinterpret_cast<char*>(to), static_cast<std::streamsize>(n)));
  };
  WavLayout w;
  if (!walk_wav(static_cast<size_t>(size), read, w)) return false;
  out.channels = w.channels;
  out.rate = w.rate;
  out.frames = static_cast<int>(wav_samples(w) / w.channels);
  return true;
}

// The header of an OGG Vorbis file: channels, rate and length.
bool ogg_info(const std::string& path, SoundInfo& out) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) return false;
  const stb_vorbis_info vi = stb_vorbis_get_info(v);
  const unsigned int length = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (vi.channels < 1 || vi.channels > 2 || vi.sample_rate == 0 || length == 0) return false;
  out.channels = vi.channels;
  out.rate = static_cast<int>(vi.sample_rate);
  out.frames = static_cast<int>(length);
  out.streamed = true;
  return true;
}

bool ends_with(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

// ---- the folder and the manifests ----

// A name asked for before runtime_init (an id kept in a static) loads the manifests first.
void gfx::assets_ensure_loaded() {
  if (!g_loaded) assets_load();
}

void set_assets_dir(const std::string& dir) {
  g_dir = dir;
  g_dir_set = true;
}

const std::string& assets_dir() {
  if (!g_dir_set) {
    g_dir = host().assets_dir();
    g_dir_set = true;
  }
  return g_dir;
}

void assets_load() {
  g_loaded = true;
  const std::string& dir = assets_dir();
  g_sprites.clear();
  g_sprite_by_name.clear();
  g_sprite_by_number.clear();
  forget_strips();
  g_sounds.clear();
  g_sound_by_name.clear();
  g_sound_by_number.clear();
  for (auto& r : read_manifest(dir + "/sprites.txt", 7)) {
    SpriteAsset s;
    s.name = r[0];
    s.file = r[6];
    if (!to_int(r[1], s.frames) || !to_int(r[2], s.w) || !to_int(r[3], s.h) ||
        !to_int(r[4], s.xo) || !to_int(r[5], s.yo) || s.frames < 1 || s.w < 1 || s.h < 1) {
      report_once("bad sprite entry " + s.name);
      continue;
    }
    s.shape = SpriteShape{s.frames, s.w, s.h, s.xo, s.yo, nullptr};
    int number = -1;
    if (s.name.rfind("sprite_", 0) == 0 && to_int(s.name.substr(7), number) && number >= 0 &&
        number < 100000 && std::to_string(number) == s.name.substr(7)) {
      if (static_cast<size_t>(number) >= g_sprite_by_number.size()) g_sprite_by_number.resize(number + 1, -1);
      g_sprite_by_number[static_cast<size_t>(number)] = static_cast<int>(g_sprites.size());
    }
    g_sprite_by_name[s.name] = static_cast<int>(g_sprites.size());
    g_sprites.push_back(std::move(s));
  }
  load_mask_file(dir);
  for (auto& r : read_manifest(dir + "/sounds.txt", 3)) {
    SoundAsset s;
    s.name = r[0];
    s.file = r[2];
    if (!to_int(r[1], s.number)) {
      report_once("bad sound entry " + s.name);
      continue;
    }
    int id = static_cast<int>(g_sounds.size());
    g_sound_by_name[s.name] = id;
    if (s.number >= 0) g_sound_by_number[s.number] = id;
    g_sounds.push_back(std::move(s));
  }
  gfx::fonts_load(dir);
  audio_load_buffers();
}

// ---- sprites ----

int sprite_id(const std::string& name) {
  gfx::assets_ensure_loaded();
  auto it = g_sprite_by_name.find(name);
  if (it != g_sprite_by_name.end()) return it->second;
  report_once("unknown sprite " + name);
  return -1;
}

int sprite_number(int n) {
  gfx::assets_ensure_loaded();
  // The numbered sprites by number, without building their names (game code asks every frame).
  if (n >= 0 && n < static_cast<int>(g_sprite_by_number.size()) && g_sprite_by_number[n] >= 0)
    return g_sprite_by_number[n];
  return sprite_id("sprite_" + std::to_string(n));
}

const std::string& sprite_get_name(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->name : g_empty;
}
int sprite_get_number(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->frames : 0;
}
int sprite_get_width(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->w : 0;
}
int sprite_get_height(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->h : 0;
}
int sprite_get_xoffset(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->xo : 0;
}
int sprite_get_yoffset(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? s->yo : 0;
}

bool sprite_mask_at(int sprite, int frame, int px, int py) {
  return sprite_mask_frame(sprite, frame).solid(px, py);
}

MaskFrame sprite_mask_frame(int sprite, int frame) {
  MaskFrame m;
  SpriteAsset* s = sprite_at(sprite);
  if (!s) return m;
  if (!s->masks_ready) ensure_masks(*s);
  if (s->mask_bits.empty()) return m;
  m.bits = s->mask_bits.data();
  m.base = static_cast<size_t>(s->w) * s->h * s->shape.wrap(frame);
  m.w = s->w;
  m.h = s->h;
  return m;
}

const SpriteShape* sprite_shape(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  return s ? &s->shape : nullptr;
}

const SpriteShape* sprite_mask_shape(int sprite) {
  SpriteAsset* s = sprite_at(sprite);
  if (!s) return nullptr;
  if (!s->masks_ready) ensure_masks(*s);
  return &s->shape;
}

void sprite_mask_bbox(int sprite, int frame, int& l, int& t, int& r, int& b) {
  SpriteAsset* s = sprite_at(sprite);
  if (!s) {
    l = t = 0;
    r = b = -1;
    return;
  }
  ensure_masks(*s);
  const int* bb = &s->bbox[static_cast<size_t>(s->shape.wrap(frame)) * 4];
  l = bb[0], t = bb[1], r = bb[2], b = bb[3];
}

namespace {

// Sprite strips decoded on the loader thread ahead of their first draw (only for a renderer that
// wants pictures): a sprite is asked for when an instance is made with it, and its strip waits
// here until the frame that first draws it places it in the texture pages. What waits is bounded;
// a strip the main thread needs before the thread got to it is decoded there and then.
class StripLoader {
 public:
  void request(int sprite, const std::string& path) {
    std::lock_guard<std::mutex> lock(mu_);
    if (jobs_.count(sprite)) return;
    auto job = std::make_shared<Job>();
    Job* j = job.get();
    job->task = std::make_shared<loader::Task>([this, j, sprite, path] {
      j->strip = decode_strip_at(path);
      decoded(sprite, j);
    });
    jobs_[sprite] = job;
    loader::submit(job->task);
  }

  // The strip of sprite if it was asked for (decoded here if the thread has not begun it, waited
  // for if it is at it); false when it was not asked for or waited too long and was dropped.
  bool take(int sprite, Strip& out) {
    std::shared_ptr<Job> job;
    {
      std::lock_guard<std::mutex> lock(mu_);
      auto it = jobs_.find(sprite);
      if (it == jobs_.end()) return false;
      job = it->second;
      jobs_.erase(it);
    }
    job->task->run_here();
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (job->counted) bytes_ -= job->strip.px.size();
      job->counted = false;
    }
    out = std::move(job->strip);
    return true;
  }

  // Forgets everything asked (new assets): what waits is dropped, what the thread is at finished.
  void reset() {
    std::unordered_map<int, std::shared_ptr<Job>> jobs;
    {
      std::lock_guard<std::mutex> lock(mu_);
      jobs.swap(jobs_);
      order_.clear();
      bytes_ = 0;
    }
    for (auto& kv : jobs)
      if (!kv.second->task->cancel()) kv.second->task->run_here();  // waits for one under way
  }

 private:
  struct Job {
    std::shared_ptr<loader::Task> task;
    Strip strip;
    bool counted = false;  // its bytes are in bytes_
  };
  // Bytes of decoded strips not yet placed: when more wait, the one that waited longest goes (it is
  // decoded again if it is drawn after all).
  static constexpr size_t kMaxWaiting = 8u << 20;

  // Loader thread: a strip is decoded.
  void decoded(int sprite, Job* j) {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = jobs_.find(sprite);
    if (it == jobs_.end() || it->second.get() != j) return;  // taken or dropped meanwhile
    j->counted = true;
    bytes_ += j->strip.px.size();
    order_.push_back(sprite);
    while (bytes_ > kMaxWaiting && !order_.empty()) {
      auto old = jobs_.find(order_.front());
      order_.pop_front();
      if (old == jobs_.end() || !old->second->counted || old->second.get() == j) continue;
      bytes_ -= old->second->strip.px.size();
      old->second->counted = false;
      jobs_.erase(old);
    }
  }

  std::mutex mu_;
  std::unordered_map<int, std::shared_ptr<Job>> jobs_;
  std::deque<int> order_;  // decoded sprites by when (may name taken ones)
  size_t bytes_ = 0;
};

StripLoader& strips_ahead() {
  static StripLoader l;
  return l;
}

// A strip as large as this or smaller is placed whole at its first draw; a larger one frame by
// frame as each is first drawn (many-framed art whose frames are seldom all shown), its strip
// kept meanwhile in a small cache of recent strips.
constexpr size_t kWholeStrip = 64u << 10;
constexpr size_t kStripCacheBytes = 6u << 20;

struct CachedStrip {
  int sprite;
  Strip strip;
};
std::deque<CachedStrip> g_strip_cache;  // most recent last

void forget_strips() {
  g_strip_cache.clear();
  strips_ahead().reset();
}

// The decoded strip of s: from the cache, from the loader, or decoded now.
const Strip& strip_of(int sprite, const SpriteAsset& s) {
  for (CachedStrip& c : g_strip_cache)
    if (c.sprite == sprite) return c.strip;
  CachedStrip c{sprite, {}};
  if (!strips_ahead().take(sprite, c.strip)) c.strip.px = decode_strip(s, c.strip.iw, c.strip.ih);
  size_t bytes = c.strip.px.size();
  for (const CachedStrip& k : g_strip_cache) bytes += k.strip.px.size();
  while (!g_strip_cache.empty() && bytes > kStripCacheBytes) {
    bytes -= g_strip_cache.front().strip.px.size();
    g_strip_cache.pop_front();
  }
  g_strip_cache.push_back(std::move(c));
  return g_strip_cache.back().strip;
}

void drop_strip(int sprite) {
  for (size_t k = 0; k < g_strip_cache.size(); ++k)
    if (g_strip_cache[k].sprite == sprite) {
      g_strip_cache.erase(g_strip_cache.begin() + static_cast<long>(k));
      return;
    }
}

// Places frame f of sprite s (every frame of a small strip) in the texture pages.
void place_frames(int sprite, SpriteAsset& s, int f) {
  if (!gfx::renderer_wants_pixels()) {
    s.regions[static_cast<size_t>(f)] = gfx::page_insert(s.w, s.h, nullptr);
    return;
  }
  const size_t strip_bytes = static_cast<size_t>(s.w) * s.h * 4 * static_cast<size_t>(s.frames);
  const bool whole = strip_bytes <= kWholeStrip;
  const Strip& strip = strip_of(sprite, s);
  if (strip.px.empty()) {
    s.broken = true;
    drop_strip(sprite);
    return;
  }
  for (int k = whole ? 0 : f; k < (whole ? s.frames : f + 1); ++k) {
    gfx::TexRegion& r = s.regions[static_cast<size_t>(k)];
    if (r.tex > 0) continue;
    std::vector<uint8_t> px = frame_pixels(s, strip.px, strip.iw, strip.ih, k);
    r = gfx::page_insert(s.w, s.h, px.data());
    ++s.placed;
  }
  if (s.placed >= s.frames) drop_strip(sprite);  // every frame is placed: the strip goes
}

}  // namespace

void sprite_prefetch(int sprite) {
  if (!loader::available() || !gfx::renderer_wants_pixels()) return;
  SpriteAsset* s = sprite_at(sprite);
  if (!s || s->broken || (s->tex_epoch == gfx::renderer_epoch() && s->placed >= s->frames)) return;
  strips_ahead().request(sprite, assets_dir() + "/" + s->file);
}

bool gfx::sprite_frame_region(int sprite, int frame, TexRegion& out) {
  SpriteAsset* s = sprite_at(sprite);
  if (!s || !renderer()) return false;
  if (s->tex_epoch != renderer_epoch()) {
    // A new renderer: nothing of the sprite is placed in its pages yet.
    s->tex_epoch = renderer_epoch();
    s->regions.assign(static_cast<size_t>(s->frames), TexRegion{});
    s->placed = 0;
    s->broken = false;
    s->shape.regions = s->regions.data();
    s->shape.tex_epoch = s->tex_epoch;
  }
  if (s->broken) return false;
  const int f = s->shape.wrap(frame);
  if (s->regions[static_cast<size_t>(f)].tex <= 0) place_frames(sprite, *s, f);
  out = s->regions[static_cast<size_t>(f)];
  return out.tex > 0;
}

// ---- sounds ----

int sound_id(const std::string& name) {
  gfx::assets_ensure_loaded();
  auto it = g_sound_by_name.find(name);
  if (it != g_sound_by_name.end()) return it->second;
  report_once("unknown sound " + name);
  return -1;
}

int sound_number(int n) {
  gfx::assets_ensure_loaded();
  auto it = g_sound_by_number.find(n);
  if (it != g_sound_by_number.end()) return it->second;
  report_once("unknown sound number " + std::to_string(n));
  return -1;
}

const std::string& sound_get_name(int sound) {
  if (sound < 0 || sound >= static_cast<int>(g_sounds.size())) return g_empty;
  return g_sounds[sound].name;
}

int sound_get_number(int sound) {
  if (sound < 0 || sound >= static_cast<int>(g_sounds.size())) return -1;
  return g_sounds[sound].number;
}

const Pcm* sound_pcm(int sound) {
  if (sound < 0 || sound >= static_cast<int>(g_sounds.size())) return nullptr;
  SoundAsset& s = g_sounds[sound];
  if (!s.tried) {
    s.tried = true;
    std::string path = assets_dir() + "/" + s.file;
    s.ok = ends_with(s.file, ".ogg") ? decode_ogg(path, s.pcm) : decode_wav(path, s.pcm);
    if (!s.ok) report_once("cannot read " + path + " (sound " + s.name + ")");
  }
  return s.ok ? &s.pcm : nullptr;
}

void sound_release_pcm(int sound) {
  if (sound < 0 || sound >= static_cast<int>(g_sounds.size())) return;
  SoundAsset& s = g_sounds[sound];
  s.pcm = Pcm{};
  s.tried = false;
}

int sound_count() { return static_cast<int>(g_sounds.size()); }

const SoundInfo* sound_info(int sound) {
  if (sound < 0 || sound >= static_cast<int>(g_sounds.size())) return nullptr;
  SoundAsset& s = g_sounds[sound];
  if (!s.info_tried) {
    s.info_tried = true;
    s.info.path = assets_dir() + "/" + s.file;
    s.info.ok = ends_with(s.file, ".ogg") ? ogg_info(s.info.path, s.info) : wav_info(s.info.path, s.info);
    if (!s.info.ok) report_once("cannot read " + s.info.path + " (sound " + s.name + ")");
  }
  return &s.info;
}

double sound_length_seconds(int sound) {
  const SoundInfo* i = sound_info(sound);
  return i && i->ok && i->rate > 0 ? static_cast<double>(i->frames) / i->rate : 0.0;
}

}  // namespace rt
