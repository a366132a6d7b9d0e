// The audio logic: voices with priorities, gains that fade over the runtime's clock, pause,
// pitch and stop, over whatever AudioDevice the backend gives (OpenAL or headless books).
#include "platform/audio.h"

#include <algorithm>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/core_internal.h"
#include "platform/system.h"

namespace rt {
namespace {

// Keeps a list of playing voices and drives an audio device from it, so gains, fades, pauses and
// priorities are tracked here even for a voice the device does not play. Starting a sound finds or
// makes its device buffer, adds a voice and records the start; later calls reach voices through a
// reference that is either one voice's handle or a sound id, which means every voice of that
// sound. audio_update moves fades along and drops finished voices, while audio_begin_frame empties
// the list of starts. All state sits in the single Audio object returned by au().
struct Voice {
  SoundRef handle = 0;
  int sound = -1;
  int dev = -1;  // the device's voice; -1 for a sound without samples
  int priority = 0;
  bool loop = false;
  bool paused = false;
  double gain_from = 1, gain_to = 1, t0 = 0, t1 = 0;
  double pitch = 1;
  // Linear between t0 and t1: a fade from 1 to 0 over 1000..1500 gives 0.5 at 1250. With t1 equal
  // to t0 there is no fade and gain_to holds at once, which also avoids a division by zero.
  double gain_at(double now) const {
    if (now >= t1 || t1 <= t0) return gain_to;
    if (now <= t0) return gain_from;
    return gain_from + (gain_to - gain_from) * (now - t0) / (t1 - t0);
  }
};

struct Audio {
  std::vector<Voice> voices;  // in start order
  std::unordered_map<int, int> buffers;  // sound -> device buffer (0: none)
  std::vector<AudioRecord> started;
  SoundRef next = kVoiceBase;
  double master = 1;
};

Audio& au() {
  static Audio a;
  return a;
}

AudioDevice* device() { return backend().audio.get(); }

float device_gain(const Voice& v, double now) {
  return static_cast<float>(v.gain_at(now) * au().master);
}

// Tries the cheapest source first: sizes alone, then a stream, then decoded samples. If
// stream_create does not return a positive id, control falls through to the decoding branch.
int buffer_for(int sound) {
  Audio& a = au();
  auto it = a.buffers.find(sound);
  if (it != a.buffers.end()) return it->second;
  int buf = 0;
  AudioDevice* d = device();
  const SoundInfo* info = d ? sound_info(sound) : nullptr;
  if (!info || !info->ok || info->frames <= 0) {
    // Nothing to play.
  } else if (!d->wants_samples()) {
    buf = d->buffer_create(nullptr, info->frames, info->channels, info->rate);  // books only
  } else if (info->streamed && (buf = d->stream_create(info->path, info->frames, info->channels,
                                                       info->rate)) > 0) {
    // Streamed as it plays.
  } else if (const Pcm* pcm = sound_pcm(sound); pcm && pcm->frames > 0 && !pcm->samples.empty()) {
    // Whole (a device that cannot stream gets an OGG decoded whole).
    buf = d->buffer_create(pcm->samples.data(), pcm->frames, pcm->channels, pcm->rate);
    sound_release_pcm(sound);  // the device keeps its own copy
  }
  // A failed result is stored too, so a sound that gave no buffer is not tried again until
  // audio_reset clears the map.
  a.buffers[sound] = buf;
  return buf;
}

void stop_voice(Voice& v) {
  if (v.dev >= 0 && device()) device()->voice_stop(v.dev);
  v.dev = -1;
}

// Handles count up from kVoiceBase, so a lower value is read as a sound id.
bool is_voice(SoundRef s) { return s >= kVoiceBase; }

// Every live voice that the reference names (one voice, or every voice of an asset).
template <class F>
void each(SoundRef s, F&& fn) {
  for (Voice& v : au().voices)
    if ((is_voice(s) && v.handle == s) || (!is_voice(s) && v.sound == s)) fn(v);
}

// Voices are in start order, so for a sound id this is the oldest matching voice.
Voice* first(SoundRef s) {
  for (Voice& v : au().voices)
    if ((is_voice(s) && v.handle == s) || (!is_voice(s) && v.sound == s)) return &v;
  return nullptr;
}

void remove_stopped() {
  auto& vs = au().voices;
  vs.erase(std::remove_if(vs.begin(), vs.end(), [](const Voice& v) { return v.handle == 0; }),
           vs.end());
}

}  // namespace

SoundRef audio_play_sound(int sound, int priority, bool loop) {
  if (sound < 0) return -1;
  Audio& a = au();
  const double now = current_time();
  if (static_cast<int>(a.voices.size()) >= kMaxVoices) {
    // Drop the lowest priority voice (the oldest of equals), unless the new one is lower still.
    auto low = std::min_element(a.voices.begin(), a.voices.end(),
                                [](const Voice& x, const Voice& y) { return x.priority < y.priority; });
    // An equal priority still gets in: with the lowest voice at 5, a new 5 replaces it and a new 4
    // is refused with -1.
    if (low->priority > priority) return -1;
    stop_voice(*low);
    a.voices.erase(low);
  }
  Voice v;
  v.handle = a.next++;
  v.sound = sound;
  v.priority = priority;
  v.loop = loop;
  v.t0 = v.t1 = now;
  const int buf = buffer_for(sound);
  if (buf > 0 && device()) v.dev = device()->voice_start(buf, loop, device_gain(v, now), 1.0f);
  a.voices.push_back(v);
  // Recorded even when the device started nothing, so the list shows what was asked for.
  a.started.push_back(AudioRecord{v.handle, sound, priority, loop, 1.0});
  return v.handle;
}

void audio_stop_sound(SoundRef s) {
  each(s, [](Voice& v) {
    stop_voice(v);
    // Only marked here; erasing inside each would invalidate the loop over the voices.
    v.handle = 0;
  });
  remove_stopped();
}

void audio_stop_all() {
  for (Voice& v : au().voices) stop_voice(v);
  au().voices.clear();
}

void audio_pause_sound(SoundRef s) {
  each(s, [](Voice& v) {
    // A voice already paused is left alone, so the device gets one call per change of state.
    if (v.paused) return;
    v.paused = true;
    if (v.dev >= 0 && device()) device()->voice_pause(v.dev, true);
  });
}

void audio_resume_sound(SoundRef s) {
  each(s, [](Voice& v) {
    if (!v.paused) return;
    v.paused = false;
    if (v.dev >= 0 && device()) device()->voice_pause(v.dev, false);
  });
}

void audio_pause_all() {
  for (Voice& v : au().voices) audio_pause_sound(v.handle);
}
void audio_resume_all() {
  for (Voice& v : au().voices) audio_resume_sound(v.handle);
}

bool audio_is_playing(SoundRef s) {
  bool any = false;
  each(s, [&](Voice& v) { any = any || !v.paused; });
  return any;
}

bool audio_is_paused(SoundRef s) {
  bool any = false;
  each(s, [&](Voice& v) { any = any || v.paused; });
  return any;
}

void audio_sound_gain(SoundRef s, double gain, double time_ms) {
  const double now = current_time();
  if (gain < 0) gain = 0;
  each(s, [&](Voice& v) {
    // Must come before the lines below overwrite the old fade. A new gain set halfway through a
    // fade from 1 to 0 then starts at 0.5 instead of jumping.
    v.gain_from = v.gain_at(now);
    v.gain_to = gain;
    v.t0 = now;
    v.t1 = time_ms > 0 ? now + time_ms : now;
    if (v.dev >= 0 && device()) device()->voice_gain(v.dev, device_gain(v, now));
  });
  // A gain set in the frame a sound started is what the record of that start shows.
  for (AudioRecord& r : au().started)
    if ((is_voice(s) && r.voice == s) || (!is_voice(s) && r.sound == s))
      if (time_ms <= 0) r.gain = gain;
}

double audio_sound_get_gain(SoundRef s) {
  const Voice* v = first(s);
  return v ? v->gain_at(current_time()) : 0;
}

void audio_sound_pitch(SoundRef s, double pitch) {
  each(s, [&](Voice& v) {
    v.pitch = pitch;
    if (v.dev >= 0 && device()) device()->voice_pitch(v.dev, static_cast<float>(pitch));
  });
}

double audio_sound_get_pitch(SoundRef s) {
  const Voice* v = first(s);
  return v ? v->pitch : 1;
}

// Scales only what the device hears; the voices' own gains, and what audio_sound_get_gain returns,
// stay the same.
void audio_master_gain(double gain) {
  au().master = gain < 0 ? 0 : gain;
  const double now = current_time();
  for (Voice& v : au().voices)
    if (v.dev >= 0 && device()) device()->voice_gain(v.dev, device_gain(v, now));
}

const std::vector<AudioRecord>& audio_started_this_frame() { return au().started; }

std::vector<VoiceState> audio_voices() {
  std::vector<VoiceState> out;
  const double now = current_time();
  for (const Voice& v : au().voices)
    out.push_back(VoiceState{v.handle, v.sound, v.gain_at(now), v.pitch, v.paused, v.loop,
                             v.priority});
  return out;
}

void audio_begin_frame() { au().started.clear(); }

// Fills the buffer cache ahead of play, so a first play need not decode. Streamed sounds are left
// to buffer_for when they are played.
void audio_load_buffers() {
  AudioDevice* d = device();
  if (!d || !d->wants_samples()) return;  // a bookkeeping device reads headers when it needs them
  for (int sound = 0; sound < sound_count(); ++sound) {
    const SoundInfo* info = sound_info(sound);
    if (info && info->ok && !info->streamed) buffer_for(sound);
  }
}

void audio_update(double now_ms) {
  AudioDevice* d = device();
  for (Voice& v : au().voices) {
    if (v.t1 > v.t0) {  // fading
      if (v.dev >= 0 && d) d->voice_gain(v.dev, device_gain(v, now_ms));
      // The final gain was sent just above; making the times equal stops further gain calls for
      // this voice.
      if (now_ms >= v.t1) v.t0 = v.t1;  // the fade is over
    }
    // Comes after the fade step, so looping and paused voices still fade but are not ended here.
    if (v.loop || v.paused) continue;
    // A voice without a device voice ends at the first update that finds it neither looping nor
    // paused.
    if (v.dev < 0 || (d && d->voice_done(v.dev))) {
      stop_voice(v);
      v.handle = 0;
    }
  }
  remove_stopped();
}

// The handle counter is not reset, so a handle kept from before cannot match a voice started
// afterwards.
void audio_reset() {
  for (Voice& v : au().voices) stop_voice(v);
  Audio& a = au();
  a.voices.clear();
  a.buffers.clear();
  a.started.clear();
  a.master = 1;
}

}  // namespace rt
