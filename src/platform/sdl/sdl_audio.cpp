// OpenAL audio: one buffer a sound, one source a voice. The silent fallback times voices by the
// clock, so one-shots still end when they would have.
#include "platform/sdl/sdl_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdio>
#include <unordered_map>

namespace rt {
namespace {

class AlAudio : public AudioDevice {
 public:
  AlAudio(ALCdevice* dev, ALCcontext* ctx) : dev_(dev), ctx_(ctx) {}
  ~AlAudio() override {
    for (auto& kv : voices_) alDeleteSources(1, &kv.second);
    for (auto& kv : buffers_) alDeleteBuffers(1, &kv.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(ctx_);
    alcCloseDevice(dev_);
  }

  int buffer_create(const int16_t* samples, int frames, int channels, int rate) override {
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                 frames * channels * 2, rate);
    int id = next_buffer_++;
    buffers_[id] = b;
    return id;
  }

  int voice_start(int buffer, bool loop, float gain, float pitch) override {
    auto b = buffers_.find(buffer);
    if (b == buffers_.end()) return 0;
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(s, AL_BUFFER, static_cast<ALint>(b->second));
    alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    alSourcePlay(s);
    int id = next_voice_++;
    voices_[id] = s;
    return id;
  }

  void voice_stop(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices_.erase(it);
  }

  void voice_pause(int voice, bool paused) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (paused) alSourcePause(it->second);
    else alSourcePlay(it->second);
  }

  void voice_gain(int voice, float gain) override {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourcef(it->second, AL_GAIN, gain);
  }

  void voice_pitch(int voice, float pitch) override {
    auto it = voices_.find(voice);
    if (it != voices_.end() && pitch > 0) alSourcef(it->second, AL_PITCH, pitch);
  }

  bool voice_done(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return true;
    ALint state = AL_STOPPED;
    alGetSourcei(it->second, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    // Ended by itself: give its source back.
    alDeleteSources(1, &it->second);
    voices_.erase(it);
    return true;
  }

 private:
  ALCdevice* dev_;
  ALCcontext* ctx_;
  std::unordered_map<int, ALuint> buffers_, voices_;
  int next_buffer_ = 1, next_voice_ = 1;
};

class SilentAudio : public AudioDevice {
 public:
  int buffer_create(const int16_t*, int frames, int, int rate) override {
    int id = next_buffer_++;
    lengths_[id] = rate > 0 ? static_cast<double>(frames) / rate : 0;
    return id;
  }
  int voice_start(int buffer, bool loop, float, float pitch) override {
    auto b = lengths_.find(buffer);
    if (b == lengths_.end()) return 0;
    int id = next_voice_++;
    voices_[id] = {b->second, loop, false, 0, now(), pitch > 0 ? pitch : 1.0};
    return id;
  }
  void voice_stop(int voice) override { voices_.erase(voice); }
  void voice_pause(int voice, bool paused) override {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    advance(it->second);
    it->second.paused = paused;
  }
  void voice_gain(int, float) override {}
  void voice_pitch(int voice, float pitch) override {
    auto it = voices_.find(voice);
    if (it == voices_.end() || pitch <= 0) return;
    advance(it->second);
    it->second.pitch = pitch;
  }
  bool voice_done(int voice) override {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return true;
    advance(it->second);
    if (it->second.loop || it->second.played < it->second.length) return false;
    voices_.erase(it);
    return true;
  }

 private:
  struct Voice {
    double length;
    bool loop, paused;
    double played;  // seconds of the sound played so far
    double since;   // clock at the last update
    double pitch;
  };
  static double now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  void advance(Voice& v) {
    double t = now();
    if (!v.paused) v.played += (t - v.since) * v.pitch;
    v.since = t;
  }
  std::unordered_map<int, double> lengths_;
  std::unordered_map<int, Voice> voices_;
  int next_buffer_ = 1, next_voice_ = 1;
};

}  // namespace

std::unique_ptr<AudioDevice> make_silent_audio() { return std::make_unique<SilentAudio>(); }

std::unique_ptr<AudioDevice> make_openal_audio() {
  ALCdevice* dev = alcOpenDevice(nullptr);
  if (!dev) {
    std::fprintf(stderr, "audio: no sound device; playing silently\n");
    return make_silent_audio();
  }
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    std::fprintf(stderr, "audio: no sound context; playing silently\n");
    return make_silent_audio();
  }
  return std::make_unique<AlAudio>(dev, ctx);
}

}  // namespace rt
