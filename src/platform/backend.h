// The seam between the runtime and a backend (SDL2 + GL + OpenAL, or headless). Only files in
// src/platform/ include this. The runtime computes every vertex itself (draw.cpp); a renderer
// only fills triangles; the audio logic (voices, priorities, fades) is the runtime's own and an
// audio device only mixes what it is told.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct Vertex {
  float x, y;      // in the projection set by set_projection
  float u, v;      // texture coordinates 0..1
  uint32_t rgba;   // r in the low byte, then g, b, a
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Textures: pixels are RGBA8, rows top first (rgba may be null: contents undefined until
  // texture_update). Returns an id > 0.
  virtual int texture_create(int w, int h, const uint8_t* rgba) = 0;
  // Replaces a rectangle of a texture (rows top first, w * h * 4 bytes).
  virtual void texture_update(int /*tex*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                              const uint8_t* /*rgba*/) {}
  // False for a renderer that only keeps books: the runtime then decodes no pictures for it.
  virtual bool wants_pixels() const { return true; }
  // False where nothing reads the draw log (the game's window): the runtime then records no draw.
  virtual bool wants_draw_log() const { return true; }
  virtual void texture_free(int tex) = 0;
  // Render targets (surfaces). Each has a texture id usable in triangles().
  virtual int target_create(int w, int h) = 0;  // returns a texture id, 0 on failure
  virtual void target_free(int tex) = 0;
  virtual void set_target(int tex) = 0;  // 0: the frame (canvas)
  // The canvas: the picture of one frame, drawn in GUI size and shown letterboxed.
  virtual void begin_frame(int canvas_w, int canvas_h, uint32_t clear_rgba) = 0;
  virtual void end_frame() = 0;  // presents (SDL) or finishes (headless)
  virtual void set_projection(float x, float y, float w, float h) = 0;  // this rect fills target
  virtual void clear(uint32_t rgba) = 0;
  virtual void set_blend(int mode) = 0;  // BlendMode
  virtual void set_filter(bool smooth) = 0;
  virtual void triangles(int tex, const Vertex* v, int count) = 0;  // tex 0: plain colour
  // Copies the last finished frame into a new target; returns its texture id (0 on failure).
  virtual int copy_last_frame(int& w, int& h) = 0;
  // For screenshots and tests: the last finished frame as RGBA (may be empty in headless).
  virtual bool read_last_frame(std::vector<uint8_t>& rgba, int& w, int& h) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // False for a device that only keeps books (it times voices by their length): the runtime then
  // decodes no sound for it, and buffer_create gets null samples.
  virtual bool wants_samples() const { return true; }
  // Uploads PCM (16-bit, interleaved) of a sound asset; returns a buffer id.
  virtual int buffer_create(const int16_t* samples, int frames, int channels, int rate) = 0;
  // A buffer that voices play by streaming the OGG Vorbis file at path (long music: decoded a
  // little at a time as it plays, never held whole). 0 when the device cannot stream it.
  virtual int stream_create(const std::string& /*path*/, int /*frames*/, int /*channels*/,
                            int /*rate*/) {
    return 0;
  }
  virtual int voice_start(int buffer, bool loop, float gain, float pitch) = 0;  // voice id
  virtual void voice_stop(int voice) = 0;
  virtual void voice_pause(int voice, bool paused) = 0;
  virtual void voice_gain(int voice, float gain) = 0;
  virtual void voice_pitch(int voice, float pitch) = 0;
  virtual bool voice_done(int voice) = 0;  // a one-shot that ended
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual bool init(const std::string& title, int w, int h) = 0;
  // Feeds input_feed with the events of this frame; returns false when the user closed the app.
  virtual bool poll_events() = 0;
  virtual int window_width() = 0;
  virtual int window_height() = 0;
  virtual void set_window_size(int w, int h) = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual bool fullscreen() = 0;
  virtual int display_width() = 0;
  virtual int display_height() = 0;
  virtual void set_caption(const std::string& title) = 0;
  virtual void center() = 0;
  // Wait until the next frame is due (SDL paces at 60 a second; headless returns at once).
  // Only the desktop's own loop calls it: the browser's animation frame paces itself.
  virtual void pace() = 0;
  // Unpaced (benchmarks, screenshots): pace() returns at once and the swap waits for no display
  // refresh. Paced is the default.
  virtual void set_paced(bool /*on*/) {}
};

class HttpTransport;

// What the machine the game runs on gives besides the window, the picture and the sound: where
// the built assets are, the storage area, HTTP and outside links. Each build links one host:
// src/platform/native/ (desktop, tests and tools) or src/platform/web/ (the browser).
class Host {
 public:
  virtual ~Host() = default;
  // The built assets folder when main, a tool or a test has not chosen one.
  virtual std::string assets_dir() = 0;
  // The storage area when nobody has chosen one.
  virtual std::string storage_dir() = 0;
  // Makes the storage area readable and calls ready (once) when it is: at once on a desktop,
  // later in a browser, whose saved files come back from its database asynchronously.
  virtual void storage_mount(std::function<void()> ready) { ready(); }
  // After every change of a file in the storage area (atomic write, append, delete): makes it
  // last beyond the process (the browser copies the area into its database).
  virtual void storage_persist() {}
  // The HTTP transport used when a test has installed none.
  virtual std::unique_ptr<HttpTransport> http_transport() = 0;
  // Opens a link in the system's browser (a new tab in a browser).
  virtual void url_open(const std::string& url) = 0;
};
// The host linked into this build.
Host& host();

struct Backend {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<AudioDevice> audio;
};
// Installed by main / tools before runtime_init.
void set_backend(Backend b);
Backend& backend();
// The headless backend (no window; renderer and audio that only keep books).
Backend make_headless_backend();
// The SDL2 backend (in src/platform/sdl; only linked into the game binary and screenshot tests).
Backend make_sdl_backend();

}  // namespace rt

namespace rt {
// ---- shared between the runtime's own files (not for game code) ----
// Decoded sound assets (assets.cpp), played by audio.cpp through the AudioDevice.
struct Pcm {
  std::vector<int16_t> samples;  // interleaved
  int channels = 1;
  int rate = 22050;
  int frames = 0;
};
// An instance was made with this sprite: a renderer that wants pictures has its strip decoded
// ahead, on a thread of the runtime, so that its first draw costs no decode (assets.cpp).
void sprite_prefetch(int sprite);
const Pcm* sound_pcm(int sound);  // loaded on first use; nullptr when missing
bool decode_ogg(const std::string& path, Pcm& out);  // ogg.cpp: an Ogg Vorbis file, whole
// What a sound file holds, from its header alone (nothing decoded). OGG files are streamed.
struct SoundInfo {
  bool ok = false;
  bool streamed = false;
  int frames = 0, channels = 1, rate = 22050;
  std::string path;
};
const SoundInfo* sound_info(int sound);  // read on first use; nullptr for an unknown sound
void sound_release_pcm(int sound);       // the device holds its own copy now
int sound_count();
// Gives the audio device every short sound now (when it wants samples), so that no sound is
// decoded in the frame that first plays it; called by assets_load. Music streams as it plays.
void audio_load_buffers();
// Frame phases, called by the loop in core.cpp and implemented in draw.cpp.
void draw_begin_frame();   // clears the draw log, begins the canvas (gui size)
void draw_backgrounds();   // the room colour and background layers, in view 0
void draw_begin_world();   // projection of view 0; calls go to the world layer
void draw_begin_gui();     // projection of the GUI layer
void draw_end_frame();     // flushes and presents
// A new backend is being installed: every texture, page and surface of the old renderer is void
// (called by set_backend before the old backend goes).
void draw_backend_changed();
// Audio bookkeeping once a frame (fades, finished voices); implemented in audio.cpp.
void audio_update(double now_ms);
void audio_begin_frame();  // clears audio_started_this_frame
}  // namespace rt
