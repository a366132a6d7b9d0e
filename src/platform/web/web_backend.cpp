// The browser backend, on emscripten's own APIs: the page's canvas with a WebGL context for the
// GL renderer, html5 events fed to the runtime's input (keys and typed characters, the mouse
// through the letterbox, several touch points, the Gamepad API, focus and visibility as the
// system's pause), emscripten's OpenAL for sound, and the browser's fullscreen.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/draw_internal.h"
#include "platform/gl/gl_renderer.h"
#include "platform/input.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/web/web_backend.h"
#include "platform/window.h"

namespace rt {
namespace {

constexpr const char* kCanvas = "#canvas";

// Fits the canvas into the page (or the fullscreen stage) keeping the aspect w:h, centred; its
// drawing buffer gets the device's pixels. Writes the canvas's place in the page's CSS pixels.
EM_JS(void, web_layout, (int aw, int ah, double* out), {
  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage') || document.body;
  var W = stage.clientWidth || window.innerWidth, H = stage.clientHeight || window.innerHeight;
  var s = Math.min(W / aw, H / ah);
  var w = Math.max(1, Math.floor(aw * s)), h = Math.max(1, Math.floor(ah * s));
  canvas.style.width = w + 'px';
  canvas.style.height = h + 'px';
  canvas.style.left = Math.floor((W - w) / 2) + 'px';
  canvas.style.top = Math.floor((H - h) / 2) + 'px';
  var dpr = window.devicePixelRatio || 1;
  var bw = Math.max(1, Math.round(w * dpr)), bh = Math.max(1, Math.round(h * dpr));
  if (canvas.width !== bw) canvas.width = bw;
  if (canvas.height !== bh) canvas.height = bh;
  var r = canvas.getBoundingClientRect();
  HEAPF64[(out >> 3)] = r.left;
  HEAPF64[(out >> 3) + 1] = r.top;
  HEAPF64[(out >> 3) + 2] = r.width;
  HEAPF64[(out >> 3) + 3] = r.height;
});

// The browser's fullscreen needs a user's gesture: a request made by the game (F10 read in a
// frame) is carried out by the page at the next key, click or touch (see the page's script).
EM_JS(void, web_want_fullscreen, (int on), {
  if (Module.kelmarFullscreen) Module.kelmarFullscreen(!!on);
});
EM_JS(int, web_is_fullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, web_screen_width, (), { return (screen.width * (window.devicePixelRatio || 1)) | 0; });
EM_JS(int, web_screen_height, (), { return (screen.height * (window.devicePixelRatio || 1)) | 0; });
EM_JS(void, web_set_title, (const char* t), { document.title = UTF8ToString(t); });

int map_key(const EmscriptenKeyboardEvent& e) {
  const std::string key = e.key;
  if (key.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == ' ') return vk_space;
    if (std::isalpha(c)) return std::toupper(c);
    if (c > 32 && c < 127) return std::toupper(c);
  }
  static const std::map<std::string, int> named = {
      {"Backspace", vk_backspace}, {"Tab", vk_tab},       {"Enter", vk_enter},
      {"Shift", vk_shift},         {"Control", vk_control}, {"Alt", vk_alt},
      {"Escape", vk_escape},       {"ArrowLeft", vk_left}, {"ArrowUp", vk_up},
      {"ArrowRight", vk_right},    {"ArrowDown", vk_down}, {"Delete", vk_delete},
      {"Esc", vk_escape},          {"Left", vk_left},      {"Right", vk_right},
      {"Up", vk_up},               {"Down", vk_down}};
  auto it = named.find(key);
  if (it != named.end()) return it->second;
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) {
    const int n = std::atoi(key.c_str() + 1);
    if (n >= 1 && n <= 12) return vk_f1 + n - 1;
  }
  // Another layout's key that gives no plain character: by its place on the keyboard.
  const std::string code = e.code;
  if (code.size() == 4 && code.compare(0, 3, "Key") == 0) return code[3];
  if (code.size() == 6 && code.compare(0, 5, "Digit") == 0) return code[5];
  return vk_nokey;
}

// A single character typed (not a named key such as "Shift" or "ArrowLeft").
bool typed_character(const EmscriptenKeyboardEvent& e) {
  if (e.ctrlKey || e.metaKey) return false;
  const unsigned char* k = reinterpret_cast<const unsigned char*>(e.key);
  if (!k[0]) return false;
  size_t len = 1;
  if (k[0] >= 0xF0) len = 4;
  else if (k[0] >= 0xE0) len = 3;
  else if (k[0] >= 0xC0) len = 2;
  return std::strlen(e.key) == len && k[0] >= 32;
}

// The standard mapping of the Gamepad API: buttons 0..15 in order.
const int kPadButtons[16] = {gp_face1,  gp_face2,  gp_face3,     gp_face4,     gp_shoulderl, gp_shoulderr,
                             -1,        -1,        gp_select,    gp_start,     gp_stickl,    gp_stickr,
                             gp_padu,   gp_padd,   gp_padl,      gp_padr};

void audio_tick();  // below

class WebPlatform : public Platform {
 public:
  bool open() {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.alpha = EM_FALSE;
    a.depth = EM_FALSE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.majorVersion = 2;  // WebGL 2 has the MAX blend equation built in; 1 is enough too
    ctx_ = emscripten_webgl_create_context(kCanvas, &a);
    if (ctx_ <= 0) {
      a.majorVersion = 1;
      ctx_ = emscripten_webgl_create_context(kCanvas, &a);
    }
    if (ctx_ <= 0) return false;
    emscripten_webgl_make_context_current(ctx_);
    if (a.majorVersion == 1) emscripten_webgl_enable_extension(ctx_, "EXT_blend_minmax");
    layout();
    listen();
    return true;
  }

  bool init(const std::string& title, int w, int h) override {
    set_caption(title);
    if (w > 0 && h > 0) set_window_size(w, h);
    return true;
  }

  bool poll_events() override {
    // Keys, the mouse, touch, focus and sizes arrive by callbacks between frames; the pads are
    // read here, and the sound is moved to the browser's device once it may play.
    poll_pads();
    audio_tick();
    return true;
  }

  // The "window" is the game's picture: its aspect sets the letterbox of the canvas.
  int window_width() override { return win_w_; }
  int window_height() override { return win_h_; }
  void set_window_size(int w, int h) override {
    if (w <= 0 || h <= 0) return;
    win_w_ = w;
    win_h_ = h;
    layout();
  }
  void set_fullscreen(bool on) override { web_want_fullscreen(on ? 1 : 0); }
  bool fullscreen() override { return web_is_fullscreen() != 0; }
  int display_width() override { return web_screen_width(); }
  int display_height() override { return web_screen_height(); }
  void set_caption(const std::string& title) override {
    if (!title.empty()) web_set_title(title.c_str());
  }
  void center() override {}
  void pace() override {}

  void layout() {
    double r[4];
    web_layout(win_w_, win_h_, r);
    left_ = r[0];
    top_ = r[1];
    css_w_ = r[2];
    css_h_ = r[3];
  }

 private:
  // Page points (client coordinates) to GUI coordinates, through the letterbox of the canvas.
  void to_gui(double px, double py, double& gx, double& gy) const {
    const int cw = gfx::canvas_width(), ch = gfx::canvas_height();
    const Letterbox b = letterbox(cw, ch, static_cast<int>(css_w_ + 0.5), static_cast<int>(css_h_ + 0.5));
    const double cx = b.scale > 0 ? (px - left_ - b.x) / b.scale : 0;
    const double cy = b.scale > 0 ? (py - top_ - b.y) / b.scale : 0;
    gx = cx * display_get_gui_width() / cw;
    gy = cy * display_get_gui_height() / ch;
  }


  void listen() {
    const char* win = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    const char* doc = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_keydown_callback(win, this, 1, &WebPlatform::on_key);
    emscripten_set_keyup_callback(win, this, 1, &WebPlatform::on_key);
    // Presses on the canvas only (not on the page's fullscreen button); releases and moves
    // anywhere, so that a press dragged off the canvas still ends.
    emscripten_set_mousedown_callback(kCanvas, this, 1, &WebPlatform::on_mouse);
    emscripten_set_mouseup_callback(doc, this, 1, &WebPlatform::on_mouse);
    emscripten_set_mousemove_callback(doc, this, 1, &WebPlatform::on_mouse);
    emscripten_set_wheel_callback(kCanvas, this, 1, &WebPlatform::on_wheel);
    emscripten_set_touchstart_callback(kCanvas, this, 1, &WebPlatform::on_touch);
    emscripten_set_touchmove_callback(kCanvas, this, 1, &WebPlatform::on_touch);
    emscripten_set_touchend_callback(kCanvas, this, 1, &WebPlatform::on_touch);
    emscripten_set_touchcancel_callback(kCanvas, this, 1, &WebPlatform::on_touch);
    // The window's own blur only (not caught in capture from an element of the page losing the
    // focus, as the canvas does when the fullscreen button is clicked).
    emscripten_set_blur_callback(win, this, 0, &WebPlatform::on_blur);
    emscripten_set_visibilitychange_callback(this, 1, &WebPlatform::on_visibility);
    emscripten_set_resize_callback(win, this, 1, &WebPlatform::on_resize);
    emscripten_set_fullscreenchange_callback(doc, this, 1, &WebPlatform::on_fullscreen);
  }

  static EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void*) {
    const int k = map_key(*e);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (k != vk_nokey && !e->repeat) {
      if (down) input_feed::key_down(k);
      else input_feed::key_up(k);
    }
    if (down && typed_character(*e)) input_feed::text(e->key);
    // The browser keeps its own keys (reload with Ctrl, the developer tools on F12).
    if (e->ctrlKey || e->metaKey || k == vk_f1 + 11) return EM_FALSE;
    return k != vk_nokey ? EM_TRUE : EM_FALSE;
  }

  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* self_) {
    auto* self = static_cast<WebPlatform*>(self_);
    const double px = e->clientX, py = e->clientY;
    double gx, gy;
    self->to_gui(px, py, gx, gy);
    input_feed::mouse_move_gui(gx, gy);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const int b = e->button == 0 ? mb_left : e->button == 2 ? mb_right : e->button == 1 ? mb_middle : mb_none;
    if (b != mb_none) input_feed::mouse_button(0, b, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
  }

  // One notch a wheel event, whatever the page's delta mode (lines, pixels or pages).
  static EM_BOOL on_wheel(int, const EmscriptenWheelEvent* e, void*) {
    if (e->deltaY > 0) input_feed::mouse_wheel(1);
    if (e->deltaY < 0) input_feed::mouse_wheel(-1);
    return EM_TRUE;  // the page does not scroll under the game
  }

  static EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* self_) {
    auto* self = static_cast<WebPlatform*>(self_);
    for (int n = 0; n < e->numTouches; ++n) {
      const EmscriptenTouchPoint& t = e->touches[n];
      if (!t.isChanged) continue;
      self->finger(t.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART || type == EMSCRIPTEN_EVENT_TOUCHMOVE,
                   t.clientX, t.clientY);
    }
    return EM_TRUE;  // no scrolling, no zoom, no mouse made up from the touch
  }

  static EM_BOOL on_blur(int, const EmscriptenFocusEvent*, void*) {
    input_feed::os_pause();
    return EM_FALSE;
  }
  static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) input_feed::os_pause();
    return EM_FALSE;
  }
  static EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebPlatform*>(self)->layout();
    return EM_FALSE;
  }
  static EM_BOOL on_fullscreen(int, const EmscriptenFullscreenChangeEvent*, void* self) {
    static_cast<WebPlatform*>(self)->layout();
    return EM_FALSE;
  }

  void finger(long id, bool down, double px, double py) {
    double gx, gy;
    to_gui(px, py, gx, gy);
    auto it = fingers_.find(id);
    if (down && it == fingers_.end()) {
      for (int d = 0; d < kMaxTouch; ++d) {  // the lowest free touch device
        bool used = false;
        for (auto& kv : fingers_) used |= kv.second == d;
        if (!used) {
          it = fingers_.emplace(id, d).first;
          break;
        }
      }
    }
    if (it == fingers_.end()) return;
    input_feed::touch(it->second, down, gx, gy);
    if (!down) fingers_.erase(it);
  }

  void poll_pads() {
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int n = emscripten_get_num_gamepads();
    for (int slot = 0; slot < kMaxPads; ++slot) {
      EmscriptenGamepadEvent g;
      const bool there = slot < n && emscripten_get_gamepad_status(slot, &g) == EMSCRIPTEN_RESULT_SUCCESS &&
                         g.connected;
      Pad& p = pads_[slot];
      if (there != p.connected) {
        p = Pad{};
        p.connected = there;
        input_feed::pad_connect(slot, there);
      }
      if (!there) continue;
      for (int b = 0; b < 16 && b < g.numButtons; ++b) {
        const bool down = g.digitalButton[b] != 0;
        if (b == 6 || b == 7) {
          const double v = g.analogButton[b];
          if (v != p.trigger[b - 6]) {
            p.trigger[b - 6] = v;
            input_feed::pad_trigger(slot, b == 6 ? gp_shoulderlb : gp_shoulderrb, v);
          }
          continue;
        }
        if (down != p.button[b]) {
          p.button[b] = down;
          input_feed::pad_button(slot, kPadButtons[b], down);
        }
      }
      static const int axes[4] = {gp_axislh, gp_axislv, gp_axisrh, gp_axisrv};
      for (int a = 0; a < 4 && a < g.numAxes; ++a) {
        if (g.axis[a] != p.axis[a]) {
          p.axis[a] = g.axis[a];
          input_feed::pad_axis(slot, axes[a], g.axis[a]);
        }
      }
    }
  }

  struct Pad {
    bool connected = false;
    bool button[16] = {};
    double trigger[2] = {};
    double axis[4] = {};
  };

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx_ = 0;
  int win_w_ = 960, win_h_ = 540;
  double left_ = 0, top_ = 0, css_w_ = 960, css_h_ = 540;
  std::map<long, int> fingers_;
  Pad pads_[kMaxPads];
};

// Browsers start sound only after the user's first key, click or touch. Until then the voices
// keep their books on a silent device (one-shots end when they would have); at the unlock every
// loop still playing (the music, the jetpack's hiss) moves to the real device with its gain,
// pitch and pause, so nothing that should be heard is lost.
EM_JS(int, web_audio_running, (), {
  if (typeof AL === 'undefined' || !AL.currentCtx) return 0;
  return AL.currentCtx.audioCtx.state === 'running' ? 1 : 0;
});
EM_JS(void, web_audio_listen_unlock, (), {
  var resume = function() {
    if (typeof AL !== 'undefined' && AL.currentCtx && AL.currentCtx.audioCtx.state !== 'running')
      AL.currentCtx.audioCtx.resume();
  };
  ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'].forEach(function(t) {
    window.addEventListener(t, resume, true);
  });
});

class UnlockingAudio : public AudioDevice {
 public:
  UnlockingAudio(std::unique_ptr<AudioDevice> real)
      : real_(std::move(real)), silent_(make_silent_audio()) {}

  int buffer_create(const int16_t* samples, int frames, int channels, int rate) override {
    const int id = next_buffer_++;
    buffers_[id] = {real_->buffer_create(samples, frames, channels, rate),
                    silent_->buffer_create(samples, frames, channels, rate)};
    return id;
  }
  int voice_start(int buffer, bool loop, float gain, float pitch) override {
    auto b = buffers_.find(buffer);
    if (b == buffers_.end()) return 0;
    check_unlock();
    Voice v;
    v.buffer = buffer;
    v.loop = loop;
    v.gain = gain;
    v.pitch = pitch;
    v.on_real = unlocked_;
    v.id = unlocked_ ? real_->voice_start(b->second.real, loop, gain, pitch)
                     : silent_->voice_start(b->second.silent, loop, gain, pitch);
    if (!v.id) return 0;
    const int id = next_voice_++;
    voices_[id] = v;
    return id;
  }
  void voice_stop(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    dev(it->second).voice_stop(it->second.id);
    voices_.erase(it);
  }
  void voice_pause(int voice, bool paused) override {
    if (Voice* v = find(voice)) {
      v->paused = paused;
      dev(*v).voice_pause(v->id, paused);
    }
  }
  void voice_gain(int voice, float gain) override {
    if (Voice* v = find(voice)) {
      v->gain = gain;
      dev(*v).voice_gain(v->id, gain);
    }
  }
  void voice_pitch(int voice, float pitch) override {
    if (Voice* v = find(voice)) {
      v->pitch = pitch;
      dev(*v).voice_pitch(v->id, pitch);
    }
  }
  bool voice_done(int voice) override {
    check_unlock();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return true;
    if (!dev(it->second).voice_done(it->second.id)) return false;
    voices_.erase(it);
    return true;
  }
  bool unlocked() const { return unlocked_; }
  // Called at every tick too (the browser allows the sound between two calls of the runtime).
  void check_unlock() {
    if (unlocked_ || !web_audio_running()) return;
    unlocked_ = true;
    for (auto& kv : voices_) {
      Voice& v = kv.second;
      if (!v.loop) continue;  // a one-shot ends on the clock, as it would have been heard
      silent_->voice_stop(v.id);
      v.id = real_->voice_start(buffers_[v.buffer].real, true, v.gain, v.pitch);
      v.on_real = true;
      if (v.paused) real_->voice_pause(v.id, true);
    }
  }  int real_loops() const {
    int n = 0;
    for (const auto& kv : voices_) n += kv.second.on_real && kv.second.loop;
    return n;
  }

 private:
  struct Voice {
    int id = 0, buffer = 0;
    bool loop = false, paused = false, on_real = false;
    float gain = 1, pitch = 1;
  };
  struct Buffers {
    int real = 0, silent = 0;
  };
  AudioDevice& dev(const Voice& v) { return v.on_real ? *real_ : *silent_; }
  Voice* find(int voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
  }


  std::unique_ptr<AudioDevice> real_, silent_;
  std::map<int, Buffers> buffers_;
  std::map<int, Voice> voices_;
  int next_buffer_ = 1, next_voice_ = 1;
  bool unlocked_ = false;
};

UnlockingAudio* g_audio = nullptr;  // the backend's, for the tick and the page's test hook

void audio_tick() {
  if (g_audio && backend().audio.get() == g_audio) g_audio->check_unlock();
}

}  // namespace

Backend make_web_backend() {
  Backend b;
  auto p = std::make_unique<WebPlatform>();
  if (!p->open()) return b;
  GlWindowHooks hooks;
  hooks.drawable_size = [](int& w, int& h) { emscripten_get_canvas_element_size(kCanvas, &w, &h); };
  hooks.swap = [] {};  // the browser shows the canvas when the animation frame returns
  b.renderer = make_gl_renderer(std::move(hooks));
  web_audio_listen_unlock();
  auto audio = std::make_unique<UnlockingAudio>(make_openal_audio());
  g_audio = audio.get();
  b.audio = std::move(audio);
  b.platform = std::move(p);
  return b;
}

bool web_audio_unlocked() { return web_audio_running() != 0; }

int web_audio_loops_heard() {
  if (!g_audio || backend().audio.get() != g_audio) return 0;
  return g_audio->real_loops();
}

}  // namespace rt
