// Music and sound: the volumes every effect and the world music play at, the slider rules, and
// the loops of the run controller.
#include <gtest/gtest.h>

#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/options_services.h"
#include "frame/widgets.h"
#include "run/game_main.h"
#include "test_fade_fixture.h"

namespace game {
namespace {

// Fixture for tests that start sounds through the game's own calls and then read back the
// runtime's voice list and its record of sounds started in the frame. The volumes in prof() are
// the input: a test sets them, starts or adjusts a sound, and compares the gain, priority and loop
// flag of the resulting voice. Changing a volume between two calls shows whether a playing voice
// follows it or keeps the gain it started with.
class AudioTest : public FrameRoomTest {
 protected:
  // Returns a copy, so the state can be compared after the list changes. An unknown handle is a
  // non-fatal failure with a default state, so the calling test runs on to its other checks.
  static rt::VoiceState voice(rt::SoundRef v) {
    for (const auto& s : rt::audio_voices())
      if (s.voice == v) return s;
    ADD_FAILURE() << "no voice " << v;
    return {};
  }
  // Counts voices by asset, so a track started twice without stopping the first shows as 2.
  static int playing(int sound) {
    int n = 0;
    for (const auto& s : rt::audio_voices())
      if (s.sound == sound) ++n;
    return n;
  }
  const int menu = rt::sound_number(6);
};

TEST_F(AudioTest, EffectsPlayAtTheEffectsVolumeTimesTheirFactor) {
  const int sound = rt::sound_number(29);
  ASSERT_GE(sound, 0);
  // 0.75 with factor 0.5 must give a gain of 0.375. The case with volume 0 also shows that a muted
  // effect still gets a voice, since voice() fails for a handle that has none.
  struct Case {
    double volume, factor;
  } cases[] = {{0.75, 1}, {0.75, 0.5}, {0, 1}, {1, 1}};
  for (const Case& c : cases) {
    prof().volume_sound = c.volume;
    // All three voices share one asset and play together, so they can be told apart only by their
    // handles.
    const rt::SoundRef once = sound_play(sound, c.factor);
    const rt::SoundRef ext = sound_play_ext(sound, c.factor, 2);
    const rt::SoundRef loop = sound_play_loop(sound, c.factor);
    EXPECT_DOUBLE_EQ(voice(once).gain, c.volume * c.factor);
    EXPECT_EQ(voice(once).priority, 1);
    EXPECT_FALSE(voice(once).loop);
    EXPECT_EQ(voice(ext).priority, 2);
    EXPECT_DOUBLE_EQ(voice(ext).gain, c.volume * c.factor);
    EXPECT_EQ(voice(loop).priority, 10);
    EXPECT_TRUE(voice(loop).loop);
    EXPECT_DOUBLE_EQ(voice(loop).gain, c.volume * c.factor);
    rt::audio_stop_all();
  }
  EXPECT_EQ(sound_play(-1, 1), -1);  // a missing asset plays nothing
}

TEST_F(AudioTest, TheFanfareAndTheMusicFollowTheMusicVolume) {
  // Differs from both music volumes below, so a fanfare or track that used the effects volume
  // would be caught.
  prof().volume_sound = 0.5;
  for (double music : {0.0, 0.3}) {
    prof().volume_music = music;
    rt::audio_stop_all();
    sound_fanfare();
    // No frame is stepped inside the loop, so back() is used to pick the latest start. It has to
    // be checked before music_start() adds another.
    const auto& rec = rt::audio_started_this_frame();
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(rec.back().sound, rt::sound_id("sound_fanfare_star"));
    EXPECT_EQ(rec.back().priority, 1);
    EXPECT_DOUBLE_EQ(rec.back().gain, music);
    music_start(1);
    const auto world = static_cast<rt::SoundRef>(prof().music_world);
    EXPECT_EQ(voice(world).sound, menu);
    EXPECT_TRUE(voice(world).loop);
    EXPECT_EQ(voice(world).priority, 10);
    EXPECT_DOUBLE_EQ(voice(world).gain, music);
  }
}

TEST_F(AudioTest, MusicStartReplacesTheMenuTrackAndPicksThePlanetsTrack) {
  music_start(1);
  music_start(1);
  EXPECT_EQ(playing(menu), 1);  // the old menu track was stopped
  EXPECT_EQ(prof().music_name, 6);
  // With argument 2 the track depends on game_planet: planets 1, 2 and 3 give sounds 2, 3 and 4.
  for (int planet : {1, 2, 3}) {
    global.game_planet = planet;
    music_start(2);
    EXPECT_EQ(prof().music_name, planet + 1);
    EXPECT_EQ(voice(static_cast<rt::SoundRef>(prof().music_world)).sound,
              rt::sound_number(planet + 1));
  }
  EXPECT_EQ(playing(menu), 0);
}

TEST_F(AudioTest, TheMusicSliderLowersTheTrackUntilTheNextStart) {
  prof().volume_music = 0.75;
  music_start(1);
  const auto world = static_cast<rt::SoundRef>(prof().music_world);
  prof().volume_music = 0.5;
  sound_setvol(1);
  // The slider call applies the new volume with an extra factor of 0.4, giving 0.2, while a fresh
  // start below uses the plain 0.5.
  EXPECT_DOUBLE_EQ(voice(world).gain, 0.5 * 0.4);
  music_start(1);
  EXPECT_DOUBLE_EQ(voice(static_cast<rt::SoundRef>(prof().music_world)).gain, 0.5);
  // No music playing: the slider changes nothing.
  rt::audio_stop_all();
  sound_setvol(1);
  EXPECT_TRUE(rt::audio_voices().empty());
}

TEST_F(AudioTest, TheEffectsSliderOutsideThePlanetRoomChangesNoPlayingSound) {
  prof().volume_sound = 0.75;
  const rt::SoundRef loop = sound_play_loop(rt::sound_number(7), 1);
  prof().volume_sound = 0.2;
  sound_setvol(2);
  // The loop keeps the gain from its start. Only the effect started after the change gets 0.2.
  EXPECT_DOUBLE_EQ(voice(loop).gain, 0.75);
  EXPECT_DOUBLE_EQ(voice(sound_play(rt::sound_number(29), 1)).gain, 0.2);
}

TEST_F(AudioTest, TheEffectsSliderInThePlanetRoomReachesTheAirHissPlayingOrPaused) {
  enter_room("room_planet");
  game_main* gm = rt::find<game_main>();
  ASSERT_NE(gm, nullptr);
  ASSERT_GE(gm->air_sound, rt::kVoiceBase);
  // A second loop as a control: the slider must reach the air hiss alone.
  const rt::SoundRef other = sound_play_loop(rt::sound_number(7), 1);
  for (bool paused : {false, true}) {
    if (paused) rt::audio_pause_sound(gm->air_sound);
    // The expected gain is volume times this maximum: 0.6 * 0.5 = 0.3 while playing, then 0.2 *
    // 0.5 = 0.1 while paused.
    gm->air_sound_gain_max = 0.5;
    prof().volume_sound = paused ? 0.2 : 0.6;
    sound_setvol(2);
    EXPECT_DOUBLE_EQ(voice(gm->air_sound).gain, prof().volume_sound * 0.5);
    EXPECT_DOUBLE_EQ(voice(other).gain, 0.75);  // other effects keep their gain
  }
}

TEST_F(AudioTest, MusicGaindownFadesTheWorldMusicOverItsTime) {
  prof().volume_music = 0.8;
  music_start(1);
  const auto world = static_cast<rt::SoundRef>(prof().music_world);
  music_gaindown(0, 1000);
  step(30);  // half a second
  // One frame of this fade is worth about 0.013, so the tolerance allows for a frame more or less.
  EXPECT_NEAR(voice(world).gain, 0.4, 0.02);
  step(31);
  EXPECT_DOUBLE_EQ(voice(world).gain, 0);
  // A time of 0 takes effect without a step, and the factor 1 brings back the full music volume.
  music_gaindown(1, 0);
  EXPECT_DOUBLE_EQ(voice(world).gain, 0.8);
  sound_off(0);
  EXPECT_DOUBLE_EQ(voice(world).gain, 0);
}

TEST_F(AudioTest, AtRoomStartTheHandleReachesTheMenuTrackLeftFromTheRoomBefore) {
  music_start(1);
  const rt::SoundRef first = static_cast<rt::SoundRef>(prof().music_world);
  rt::room_restart();
  step();
  EXPECT_EQ(voice(first).sound, menu);  // still playing into the new room
  EXPECT_EQ(prof().music_world, menu);  // the asset itself
  // The handle is now an asset number, yet the call must still silence the voice started before
  // the restart.
  music_gaindown(0, 0);
  EXPECT_DOUBLE_EQ(voice(first).gain, 0);
}

TEST_F(AudioTest, SoundInitStartsTheRunsLoopsSilent) {
  game_main* gm = rt::instance_create<game_main>(0, 0);
  ASSERT_NE(gm, nullptr);
  // Clears the voices started so far, so the ones checked below come from sound_init().
  rt::audio_stop_all();
  // Set away from 1 so that the last checks prove sound_init() resets it.
  gm->air_sound_gain_max = 0.5;
  sound_init(*gm);
  EXPECT_EQ(voice(gm->air_sound).sound, rt::sound_id("sound_air"));
  EXPECT_EQ(voice(gm->air_sound).priority, 10);
  EXPECT_TRUE(voice(gm->air_sound).loop);
  EXPECT_DOUBLE_EQ(voice(gm->air_sound).gain, 0);
  EXPECT_EQ(voice(gm->radiation_sound).sound, rt::sound_id("sound_geiger_long"));
  EXPECT_EQ(voice(gm->radiation_sound).priority, 1);
  EXPECT_DOUBLE_EQ(voice(gm->radiation_sound).gain, 0);
  EXPECT_EQ(gm->air_sound_gain_max, 1);
  EXPECT_EQ(gm->radiation_sound_gain_max, 1);
}

TEST_F(AudioTest, TheClickAndThePopUseTheEffectsVolume) {
  prof().volume_sound = 0.6;
  button_sound();
  auto rec = rt::audio_started_this_frame();
  ASSERT_EQ(rec.size(), 1u);
  EXPECT_EQ(rec[0].sound, rt::sound_id("sound_button_press"));
  EXPECT_EQ(rec[0].priority, 1);
  EXPECT_DOUBLE_EQ(rec[0].gain, 0.6);
}

TEST_F(AudioTest, ClosingTheOptionsSavesBothVolumesAndHidesTheNativeKeyboard) {
  prof().volume_music = 0.25;
  prof().volume_sound = 0.5;
  options_close();
  // The default of -1 tells a key that was never written from a saved value.
  EXPECT_EQ(saved("settings", "volume_music", -1), 0.25);
  EXPECT_EQ(saved("settings", "volume_sound", -1), 0.5);
  EXPECT_EQ(native_keyboard_did_hide(), 0);  // no keyboard was up
  global.virtual_keyboard_active = 1;
  native_keyboard_show();
  options_close();
  EXPECT_FALSE(rt::text_input_shown());
  EXPECT_EQ(native_keyboard_did_hide(), 1);
  global.virtual_keyboard_active = 0;
  // The next room start loads what was saved.
  rt::room_restart();
  step();
  EXPECT_EQ(prof().volume_music, 0.25);
}

}  // namespace
}  // namespace game
