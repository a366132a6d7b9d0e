/*
 * Plays effects and music at the volumes held in the settings profile. Every start goes through
 * play, which starts the sound and then sets its gain. The current music track is known by the
 * handle in music_world, which music_gaindown and sound_setvol use to change its loudness. A track
 * change therefore has a fixed order: stop the old tracks, start the new one at gain 0, store its
 * handle, and only then raise it.
 */
#include "frame/audio_fx.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "frame/asset_numbers.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/hooks.h"
#include "frame/settings.h"

namespace game {

namespace {

settings* profile() { return rt::find<settings>(); }
// Without a profile the volume is 0: the sound still starts, unheard, and the caller still gets
// its handle.
double effects_volume() {
  const settings* s = profile();
  return s ? s->volume_sound : 0;
}
double music_volume() {
  const settings* s = profile();
  return s ? s->volume_music : 0;
}

rt::SoundRef play(int sound, double gain, int priority, bool loop) {
  // A negative number is a sound that was not found; the caller gets -1 in place of a handle.
  if (sound < 0) return -1;
  const rt::SoundRef v = rt::audio_play_sound(sound, priority, loop);
  if (v >= 0) rt::audio_sound_gain(v, gain, 0);
  return v;
}

// The music of planets 1..3 (the run controller's music_planet holds the same numbers).
constexpr int kPlanetMusic[4] = {0, snd_music_planet_1, snd_music_planet_2, snd_music_planet_3};
constexpr int kMenuMusic = snd_music_menu;

}  // namespace

rt::SoundRef sound_play(int sound, double factor) {
  // The factor scales the player's volume: volume 0.5 and factor 0.8 give a gain of 0.4.
  return play(sound, effects_volume() * factor, kPrioEffect, false);
}

rt::SoundRef sound_play_ext(int sound, double factor, int priority) {
  return play(sound, effects_volume() * factor, priority, false);
}

rt::SoundRef sound_play_loop(int sound, double factor) {
  return play(sound, effects_volume() * factor, kPrioLoop, true);
}

void sound_fanfare() {
  static SoundAsset fanfare("sound_fanfare_star");
  // The fanfare follows the music volume, though it has an effect's priority and does not loop.
  // Its handle is dropped, so a later volume change does not reach it.
  play(fanfare.get(), music_volume(), kPrioEffect, false);
}

// The loop runs unheard until the caller raises its gain through the returned handle.
rt::SoundRef sound_loop_silent(int sound, int priority) { return play(sound, 0, priority, true); }

// The track is faded, not stopped, so music_gaindown with level 1 can bring it back.
void sound_off(double ms) { music_gaindown(0, ms); }

void music_gaindown(double level, double ms) {
  settings* s = profile();
  if (!s) return;
  // The level is a share of the player's music volume: level 0.5 at volume 0.8 gives 0.4, reached
  // over ms.
  rt::audio_sound_gain(static_cast<rt::SoundRef>(s->music_world), level * s->volume_music, ms);
}

void sound_setvol(int which) {
  settings* s = profile();
  if (!s) return;
  if (which == 1) {
    const auto music = static_cast<rt::SoundRef>(s->music_world);
    if (rt::audio_is_playing(music))
      rt::audio_sound_gain(music, s->volume_music * s->music_world_gain_max, 0);
    return;
  }
  // Outside room_planet nothing is passed on; the next effect picks up the new volume, since
  // effects_volume reads the profile at each start.
  if (which != 2 || rt::room_name() != "room_planet") return;
  hooks::run_effects_volume(s->volume_sound);
  hooks::points_effects_volume(s->volume_sound);  // the points screen's count-up
}

namespace {

// Stops the menu tracks and the story's own tracks.
void menu_tracks_stop() {
  static SoundAsset menu("music_menu");
  static SoundAsset main_1("music_main_1");
  static SoundAsset opening("music_opening");
  static SoundAsset ending("music_credits");
  for (SoundAsset* a : {&menu, &main_1, &opening, &ending})
    if (a->get() >= 0) rt::audio_stop_sound(a->get());
}

}  // namespace

void music_story(const std::string& track) {
  // This goes by asset, not by the handle in music_world, so the tracks stop even when there is no
  // profile.
  menu_tracks_stop();
  settings* s = profile();
  if (!s) return;
  // An unknown track name leaves -1 here. music_name is not touched and keeps the number of the
  // last music_start track.
  s->music_world = static_cast<double>(play(rt::sound_id(track), 0, kPrioLoop, true));
  music_gaindown(1, 0);
}

void music_start(int which) {
  menu_tracks_stop();
  settings* s = profile();
  if (!s) return;
  if (which == 1) {
    s->music_name = kMenuMusic;
  } else if (which == 2) {
    int planet = static_cast<int>(global.game_planet);
    // Keeps the index within the table: planet 5 becomes 1 and gets snd_music_planet_1, unless the
    // hook supplies its own number.
    if (planet < 1 || planet > 3) planet = 1;
    s->music_name = hooks::run_planet_music(planet).value_or(kPlanetMusic[planet]);
  } else {
    // Any other value starts nothing, yet the menu tracks have already been stopped above.
    return;
  }
  // music_name holds an asset-table number, so it must pass through sound_number before play can
  // use it.
  s->music_world = static_cast<double>(
      play(rt::sound_number(static_cast<int>(s->music_name)), 0, kPrioLoop, true));
  music_gaindown(1, 0);
}

// ---- for scenarios: sounds by their number (or by name, given as text) ----
namespace {

int sound_arg(const rt::ScriptArg& a) {
  return a.is_text ? rt::sound_id(a.text) : rt::sound_number(static_cast<int>(a.number));
}
double num(const std::vector<rt::ScriptArg>& a, size_t i, double def) {
  return i < a.size() && !a[i].is_text ? a[i].number : def;
}
std::string handle_text(rt::SoundRef v) { return std::to_string(v); }

}  // namespace

RT_REGISTER_SCRIPT("sound_play", [](const std::vector<rt::ScriptArg>& a) {
  // No argument gives empty text, while a sound that was not found gives "-1".
  return a.empty() ? std::string() : handle_text(sound_play(sound_arg(a[0]), num(a, 1, 1)));
});
RT_REGISTER_SCRIPT("sound_play_ext", [](const std::vector<rt::ScriptArg>& a) {
  return a.empty() ? std::string()
                   : handle_text(sound_play_ext(sound_arg(a[0]), num(a, 1, 1),
                                                static_cast<int>(num(a, 2, kPrioEffect))));
});
RT_REGISTER_SCRIPT("sound_play_loop", [](const std::vector<rt::ScriptArg>& a) {
  return a.empty() ? std::string() : handle_text(sound_play_loop(sound_arg(a[0]), num(a, 1, 1)));
});
RT_REGISTER_SCRIPT_CALL("sound_fanfare", sound_fanfare);
RT_REGISTER_SCRIPT("sound_off", [](const std::vector<rt::ScriptArg>& a) {
  sound_off(num(a, 0, 0));
  return std::string();
});
RT_REGISTER_SCRIPT("sound_setvol", [](const std::vector<rt::ScriptArg>& a) {
  sound_setvol(static_cast<int>(num(a, 0, 0)));
  return std::string();
});
RT_REGISTER_SCRIPT("music_gaindown", [](const std::vector<rt::ScriptArg>& a) {
  music_gaindown(num(a, 0, 0), num(a, 1, 0));
  return std::string();
});
RT_REGISTER_SCRIPT("music_start", [](const std::vector<rt::ScriptArg>& a) {
  // Called without an argument, the script starts the menu music.
  music_start(static_cast<int>(num(a, 0, 1)));
  return std::string();
});

}  // namespace game
