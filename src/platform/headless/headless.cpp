// The headless backend: no window, a renderer that only keeps books (it counts triangles and
// has no picture), and an audio device that tracks voices on the runtime's clock.
#include "platform/headless/headless.h"

#include <algorithm>
#include <unordered_map>

#include "platform/system.h"

namespace rt {
namespace headless {
namespace {

// Shared by the renderer and the audio device below and read through stats(). It belongs to no
// backend, so the totals keep growing across backends until reset_stats(); frame_triangles alone
// restarts at each begin_frame.
Stats g_stats;

class Platform final : public rt::Platform {
 public:
  bool init(const std::string& title, int w, int h) override {
    caption_ = title;
    w_ = w;
    h_ = h;
    return true;
  }
  bool poll_events() override { return true; }
  int window_width() override { return w_; }
  int window_height() override { return h_; }
  // Each side is checked by itself: (0, 600) keeps the width and sets the height to 600.
  void set_window_size(int w, int h) override {
    if (w > 0) w_ = w;
    if (h > 0) h_ = h;
  }
  void set_fullscreen(bool on) override { fullscreen_ = on; }
  bool fullscreen() override { return fullscreen_; }
  int display_width() override { return 1920; }
  int display_height() override { return 1080; }
  void set_caption(const std::string& title) override { caption_ = title; }
  void center() override {}
  void pace() override {}

 private:
  std::string caption_;
  int w_ = 960, h_ = 540;
  bool fullscreen_ = false;
};

class Renderer final : public rt::Renderer {
 public:
  // Only the size is kept. Textures and targets draw their ids from one counter that starts at 1,
  // which leaves 0 free as the failure result of target_create.
  int texture_create(int w, int h, const uint8_t*) override {
    sizes_[next_] = {w, h};
    return next_++;
  }
  bool wants_pixels() const override { return false; }
  void texture_free(int tex) override { sizes_.erase(tex); }
  int target_create(int w, int h) override {
    if (w <= 0 || h <= 0) return 0;
    return texture_create(w, h, nullptr);
  }
  void target_free(int tex) override { texture_free(tex); }
  void set_target(int tex) override { target_ = tex; }
  // The size becomes the last frame's only in end_frame, so a copy asked for in mid-frame still
  // has the size of the frame before.
  void begin_frame(int canvas_w, int canvas_h, uint32_t) override {
    canvas_w_ = canvas_w;
    canvas_h_ = canvas_h;
    g_stats.frame_triangles = 0;
    target_ = 0;
  }
  void end_frame() override {
    ++g_stats.frames;
    last_w_ = canvas_w_;
    last_h_ = canvas_h_;
  }
  void set_projection(float, float, float, float) override {}
  void clear(uint32_t) override {}
  void set_blend(int) override {}
  void set_filter(bool) override {}
  // count is in vertices, and the division drops an incomplete triangle: 7 vertices add 2.
  void triangles(int, const Vertex*, int count) override {
    g_stats.frame_triangles += count / 3;
    g_stats.triangles += static_cast<uint64_t>(count / 3);
  }
  // Before any frame has ended the size falls back to 960 x 540, since target_create would return
  // 0 for an empty one. Each call makes a new target, which stays in sizes_ until it is freed.
  int copy_last_frame(int& w, int& h) override {
    w = last_w_ > 0 ? last_w_ : 960;
    h = last_h_ > 0 ? last_h_ : 540;
    return target_create(w, h);
  }
  bool read_last_frame(std::vector<uint8_t>& rgba, int& w, int& h) override {
    rgba.clear();
    w = last_w_;
    h = last_h_;
    return false;  // no picture is kept
  }

 private:
  std::unordered_map<int, std::pair<int, int>> sizes_;
  int next_ = 1;
  int target_ = 0;
  int canvas_w_ = 0, canvas_h_ = 0, last_w_ = 0, last_h_ = 0;
};

// Voices on the runtime's clock: a one-shot is done once its length (scaled by pitch) has
// played, paused time not counted.
class Audio final : public rt::AudioDevice {
 public:
  bool wants_samples() const override { return false; }
  // The length in milliseconds is all that is kept: 22050 frames at a rate of 44100 give 500. A
  // rate of zero or less gives length 0.
  int buffer_create(const int16_t*, int frames, int channels, int rate) override {
    (void)channels;
    const double ms = rate > 0 ? frames * 1000.0 / rate : 0;
    buffers_[next_buffer_] = ms;
    return next_buffer_++;
  }
  // An unknown buffer still yields a counted voice with an id, but of length 0, so a one-shot is
  // done at the first voice_done.
  int voice_start(int buffer, bool loop, float gain, float pitch) override {
    Voice v;
    auto it = buffers_.find(buffer);
    v.length_ms = it == buffers_.end() ? 0 : it->second;
    v.loop = loop;
    v.gain = gain;
    v.pitch = pitch;
    v.last = current_time();
    voices_[next_voice_] = v;
    ++g_stats.voices_started;
    return next_voice_++;
  }
  void voice_stop(int voice) override { voices_.erase(voice); }
  void voice_pause(int voice, bool paused) override {
    if (Voice* v = find(voice)) {
      // Settles the time up to now under the old state. On resuming, this moves last past the
      // pause, which would otherwise count as played.
      advance(*v);
      v->paused = paused;
    }
  }
  void voice_gain(int voice, float gain) override {
    if (Voice* v = find(voice)) v->gain = gain;
  }
  void voice_pitch(int voice, float pitch) override {
    if (Voice* v = find(voice)) {
      // Time already gone must count at the old pitch: a 1000 ms sound played for 400 ms at pitch
      // 1, then set to 2, ends 300 ms later.
      advance(*v);
      v->pitch = pitch;
    }
  }
  bool voice_done(int voice) override {
    Voice* v = find(voice);
    if (!v) return true;
    advance(*v);
    return !v->loop && v->played_ms >= v->length_ms;
  }

 private:
  struct Voice {
    double length_ms = 0, played_ms = 0, last = 0;
    bool loop = false, paused = false;
    float gain = 1, pitch = 1;
  };
  Voice* find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }
  // last follows the clock even when nothing is added, as in a pause or after the clock went back.
  // A negative pitch counts as 0, so played_ms never shrinks.
  static void advance(Voice& v) {
    const double now = current_time();
    if (!v.paused && now > v.last) v.played_ms += (now - v.last) * std::max(0.0f, v.pitch);
    v.last = now;
  }
  std::unordered_map<int, double> buffers_;
  std::unordered_map<int, Voice> voices_;
  int next_buffer_ = 1, next_voice_ = 1;
};

}  // namespace

const Stats& stats() { return g_stats; }
void reset_stats() { g_stats = Stats{}; }

}  // namespace headless

// Each call builds new devices whose ids start at 1 again, so ids from an earlier backend mean
// nothing here.
Backend make_headless_backend() {
  Backend b;
  b.platform = std::make_unique<headless::Platform>();
  b.renderer = std::make_unique<headless::Renderer>();
  b.audio = std::make_unique<headless::Audio>();
  return b;
}

}  // namespace rt
