// Audio. Sounds are played by asset id (sound_number(n) or sound_id(name)) and give back a
// voice handle. Functions that take a SoundRef act on one voice when given a voice handle, or on
// every playing voice of an asset when given an asset id. Gains are 0..1 and fade linearly over
// milliseconds of the runtime's clock. Headless records everything (see audio_log).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

using SoundRef = int64_t;
constexpr SoundRef kVoiceBase = 1 << 20;  // voice handles are >= this; asset ids are below
constexpr int kMaxVoices = 48;            // the lowest priority voice is dropped when full

SoundRef audio_play_sound(int sound, int priority, bool loop);
void audio_stop_sound(SoundRef s);
void audio_stop_all();
void audio_pause_sound(SoundRef s);
void audio_resume_sound(SoundRef s);
void audio_pause_all();
void audio_resume_all();
bool audio_is_playing(SoundRef s);  // true while playing, false when paused or ended
bool audio_is_paused(SoundRef s);
void audio_sound_gain(SoundRef s, double gain, double time_ms);
double audio_sound_get_gain(SoundRef s);
void audio_sound_pitch(SoundRef s, double pitch);
double audio_sound_get_pitch(SoundRef s);
void audio_master_gain(double gain);

// Sounds started this frame (voice, asset, priority, loop, gain), for tests.
struct AudioRecord {
  SoundRef voice;
  int sound;
  int priority;
  bool loop;
  double gain;
};
const std::vector<AudioRecord>& audio_started_this_frame();
// Live voices (playing or paused), for tests: asset, gain now, target gain, pitch, paused, loop.
struct VoiceState {
  SoundRef voice;
  int sound;
  double gain;
  double pitch;
  bool paused;
  bool loop;
  int priority;
};
std::vector<VoiceState> audio_voices();

}  // namespace rt
