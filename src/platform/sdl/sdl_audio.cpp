// OpenAL audio: one buffer a sound, one source a voice; music streams from its OGG file through a
// few buffers that a thread of the device refills as they play. The silent fallback times voices
// by the clock, so one-shots still end when they would have.
#include "platform/sdl/sdl_audio.h"

#include "platform/audio.h"
#include "platform/loader.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"

namespace rt {
namespace {

// A voice that streams an OGG file: a few short buffers queued on its source, refilled by the
// streaming thread as they play out (looping ones start the file again without a gap).
struct StreamVoice {
  std::mutex mu;
  ALuint source = 0;
  std::string path;
  int channels = 1;
  bool loop = false;
  bool paused = false;
  bool opened = false;  // the decoder is open and the first buffers are queued
  bool ended = false;   // no more samples will come (a one-shot at its end, or a broken file)
  bool stopped = false; // voice_stop ran: the thread lets it be
  stb_vorbis* dec = nullptr;
  ALuint bufs[4] = {0, 0, 0, 0};
  int rate = 22050;
};

class AlAudio : public AudioDevice {
 public:
  AlAudio(ALCdevice* dev, ALCcontext* ctx) : dev_(dev), ctx_(ctx) {
    if (loader::available()) streamer_ = std::thread([this] { stream_loop(); });
  }
  ~AlAudio() override {
    {
      std::lock_guard<std::mutex> lock(list_mu_);
      quit_ = true;
    }
    wake_.notify_all();
    if (streamer_.joinable()) streamer_.join();
    for (auto& kv : streams_) close_stream(*kv.second);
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

  int stream_create(const std::string& path, int, int channels, int rate) override {
    if (!loader::available()) return 0;  // no thread to refill the buffers: decoded whole instead
    int id = next_buffer_++;
    stream_files_[id] = StreamFile{path, channels, rate};
    return id;
  }

  int voice_start(int buffer, bool loop, float gain, float pitch) override {
    auto b = buffers_.find(buffer);
    auto file = stream_files_.find(buffer);
    if (b == buffers_.end() && file == stream_files_.end()) return 0;
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcef(s, AL_GAIN, gain);
    alSourcef(s, AL_PITCH, pitch > 0 ? pitch : 1.0f);
    int id = next_voice_++;
    if (b != buffers_.end()) {
      alSourcei(s, AL_BUFFER, static_cast<ALint>(b->second));
      alSourcei(s, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
      alSourcePlay(s);
      voices_[id] = s;
      return id;
    }
    // A stream: the streaming thread opens the file, queues the first buffers and starts it.
    auto v = std::make_shared<StreamVoice>();
    v->source = s;
    v->path = file->second.path;
    v->channels = file->second.channels;
    v->rate = file->second.rate;
    v->loop = loop;
    {
      std::lock_guard<std::mutex> lock(list_mu_);
      streams_[id] = v;
    }
    wake_.notify_all();
    return id;
  }

  void voice_stop(int voice) override {
    if (auto st = streams_.find(voice); st != streams_.end()) {
      std::shared_ptr<StreamVoice> v = st->second;
      {
        std::lock_guard<std::mutex> lock(list_mu_);
        streams_.erase(st);
      }
      close_stream(*v);
      return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    voices_.erase(it);
  }

  void voice_pause(int voice, bool paused) override {
    if (StreamVoice* v = stream(voice)) {
      std::lock_guard<std::mutex> lock(v->mu);
      v->paused = paused;
      if (!v->opened || v->stopped) return;
      if (paused) alSourcePause(v->source);
      else alSourcePlay(v->source);
      return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (paused) alSourcePause(it->second);
    else alSourcePlay(it->second);
  }

  void voice_gain(int voice, float gain) override {
    const ALuint s = source(voice);
    if (s) alSourcef(s, AL_GAIN, gain);
  }

  void voice_pitch(int voice, float pitch) override {
    const ALuint s = source(voice);
    if (s && pitch > 0) alSourcef(s, AL_PITCH, pitch);
  }

  bool voice_done(int voice) override {
    if (StreamVoice* v = stream(voice)) {
      bool done = false;
      {
        std::lock_guard<std::mutex> lock(v->mu);
        ALint state = AL_STOPPED;
        if (v->ended) alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        done = v->ended && (state == AL_STOPPED || state == AL_INITIAL);
      }
      if (done) voice_stop(voice);  // played out: its source and decoder go
      return done;
    }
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
  struct StreamFile {
    std::string path;
    int channels = 1, rate = 22050;
  };
  StreamVoice* stream(int voice) {
    auto it = streams_.find(voice);
    return it == streams_.end() ? nullptr : it->second.get();
  }

  ALuint source(int voice) {
    if (StreamVoice* v = stream(voice)) return v->source;
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second;
  }

  // Stops a stream's source and frees what it holds (main thread).
  void close_stream(StreamVoice& v) {
    std::lock_guard<std::mutex> lock(v.mu);
    if (v.stopped) return;
    v.stopped = true;
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    if (v.opened) alDeleteBuffers(4, v.bufs);
    if (v.dec) stb_vorbis_close(v.dec);
    v.dec = nullptr;
  }

  // Decodes the next quarter second into buf; the frames it holds (0: nothing more comes).
  int fill(StreamVoice& v, ALuint buf) {
    const int want = std::max(1, v.rate / 4);
    scratch_.resize(static_cast<size_t>(want) * v.channels);
    int got = 0;
    bool restarted = false;
    while (got < want && v.dec) {
      const int n = stb_vorbis_get_samples_short_interleaved(
          v.dec, v.channels, scratch_.data() + static_cast<size_t>(got) * v.channels,
          (want - got) * v.channels);
      if (n > 0) {
        got += n;
        restarted = false;
        continue;
      }
      // The end of the file: a loop runs into its start again (a file that gives nothing even
      // from its start has ended).
      if (!v.loop || restarted || !stb_vorbis_seek_start(v.dec)) {
        v.ended = true;
        break;
      }
      restarted = true;
    }
    if (got > 0)
      alBufferData(buf, v.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, scratch_.data(),
                   got * v.channels * 2, v.rate);
    return got;
  }

  // One round of the streaming thread over one voice (its lock held).
  void service(StreamVoice& v) {
    if (v.stopped) return;
    if (!v.opened) {
      int error = 0;
      v.dec = stb_vorbis_open_filename(v.path.c_str(), &error, nullptr);
      alGenBuffers(4, v.bufs);
      v.opened = true;
      if (!v.dec) {
        std::fprintf(stderr, "audio: cannot stream %s\n", v.path.c_str());
        v.ended = true;
        return;
      }
      for (ALuint b : v.bufs)
        if (fill(v, b) > 0) alSourceQueueBuffers(v.source, 1, &b);
      if (!v.paused) alSourcePlay(v.source);
      return;
    }
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint k = 0; k < processed; ++k) {
      ALuint b = 0;
      alSourceUnqueueBuffers(v.source, 1, &b);
      if (!v.ended && fill(v, b) > 0) alSourceQueueBuffers(v.source, 1, &b);
    }
    // Ran dry before the thread came round: go on from where it stopped.
    ALint state = AL_PLAYING, queued = 0;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (state == AL_STOPPED && queued > 0 && !v.paused) alSourcePlay(v.source);
  }

  void stream_loop() {
    std::unique_lock<std::mutex> lock(list_mu_);
    while (!quit_) {
      std::vector<std::shared_ptr<StreamVoice>> now;
      for (auto& kv : streams_) now.push_back(kv.second);
      lock.unlock();
      for (auto& v : now) {
        std::lock_guard<std::mutex> vl(v->mu);
        service(*v);
      }
      lock.lock();
      wake_.wait_for(lock, std::chrono::milliseconds(40));
    }
  }

  ALCdevice* dev_;
  ALCcontext* ctx_;
  std::unordered_map<int, ALuint> buffers_, voices_;
  std::unordered_map<int, StreamFile> stream_files_;
  // Written by the main thread only (under list_mu_, which the streaming thread takes to copy it).
  std::unordered_map<int, std::shared_ptr<StreamVoice>> streams_;
  std::vector<short> scratch_;  // the streaming thread's
  std::mutex list_mu_;
  std::condition_variable wake_;
  bool quit_ = false;
  std::thread streamer_;
  int next_buffer_ = 1, next_voice_ = 1;
};

class SilentAudio : public AudioDevice {
 public:
  bool wants_samples() const override { return false; }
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
#ifdef __EMSCRIPTEN__
  ALCcontext* ctx = alcCreateContext(dev, nullptr);
#else
  // As many sources as the runtime ever plays at once, and no effect sends (none is used): OpenAL
  // Soft otherwise makes room for 256 sources with their sends.
  constexpr ALCint kMaxAuxiliarySends = 0x20003;  // ALC_MAX_AUXILIARY_SENDS of the EFX extension
  const ALCint attrs[] = {ALC_MONO_SOURCES, kMaxVoices, ALC_STEREO_SOURCES, 8, kMaxAuxiliarySends, 0, 0};
  ALCcontext* ctx = alcCreateContext(dev, attrs);
#endif
  if (!ctx || !alcMakeContextCurrent(ctx)) {
    if (ctx) alcDestroyContext(ctx);
    alcCloseDevice(dev);
    std::fprintf(stderr, "audio: no sound context; playing silently\n");
    return make_silent_audio();
  }
  return std::make_unique<AlAudio>(dev, ctx);
}

}  // namespace rt
