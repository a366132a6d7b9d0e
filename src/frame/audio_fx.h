// Music and sound: every effect plays at the player's effects volume (settings.volume_sound) and
// one world-music track plays at the music volume (settings.volume_music). The handle of the
// world music lives in the profile object (settings.music_world) so that any object can pause,
// fade or stop it by name.
//
// `sound` arguments are runtime sound asset ids: rt::sound_number(n) for the game's numbered
// sounds, rt::sound_id("name") for named ones. A missing asset (-1) plays nothing.
//
// Priorities (higher wins when a voice must be dropped): effects, the fanfare and the Geiger loop
// 1; the capsule 2; a window's pop 3; loops, the air hiss and the world music 10; pick-up chimes
// 100 (played by those objects themselves).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

constexpr int kPrioEffect = 1;
constexpr int kPrioPop = 3;
constexpr int kPrioLoop = 10;

// Plays once at priority 1, gain volume_sound x factor. Returns the voice (or -1).
rt::SoundRef sound_play(int sound, double factor);
// The same at the given priority.
rt::SoundRef sound_play_ext(int sound, double factor, int priority);
// Plays looping at priority 10, gain volume_sound x factor. Callers keep the handle.
rt::SoundRef sound_play_loop(int sound, double factor);
// The fanfare `sound_fanfare_star`, once, priority 1, at the music volume.
void sound_fanfare();
// Starts a looping sound at gain 0 (its owner fades it in); returns the voice (or -1).
rt::SoundRef sound_loop_silent(int sound, int priority);
// Fades the world music to 0 over `ms`.
void sound_off(double ms);
// Re-applies a volume after an options slider moved: 1 the music (to 0.4 of the music volume),
// 2 the effects (only the planet room's air hiss and the points screen's count-up, through
// hooks::run_effects_volume and points_effects_volume).
void sound_setvol(int which);
// Fades the world music to level x volume_music over `ms` (level 0 or 1).
void music_gaindown(double level, double ms);
// Starts the world music: 1 the menu track (sound 6), 2 the current planet's track.
void music_start(int which);
// The story's own music (the opening's "music_opening", the credits' "music_credits") as the
// world music, looping, in place of the menu tracks; music_start ends it again.
void music_story(const std::string& track);

}  // namespace game
