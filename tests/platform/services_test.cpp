// The runtime's services over a bare room and a tiny assets folder: audio voices, input edges,
// random numbers, the driven clock, HTTP replies and collisions.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <set>
#include <thread>

#include "platform/backend.h"
#include "platform/core_internal.h"
#include "platform/rt.h"
#include "platform/test_assets_fixture.h"

namespace {

// Keeps the ids of the replies in order of arrival, with the sign telling the outcome: a good
// reply with id 4 is stored as 4, a failed one as -4. One vector comparison then checks order, ids
// and status together.
struct svc_thing : rt::Object<svc_thing> {
  std::vector<int> replies;
  void on_http(const rt::HttpReply& r) override {
    replies.push_back(r.status < 0 ? -r.id : r.id);
  }
};
RT_REGISTER_OBJECT(svc_thing);

// Runs the runtime on one bare room and a temporary assets folder in place of the game's own. The
// two swap calls exchange contents with rooms_ and hook_: after SetUp these members hold what was
// displaced, so the same calls in TearDown put it back. Tests therefore must not touch either
// member.
class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::runtime_shutdown();
    // Must be read before set_assets_dir replaces it.
    saved_assets_ = rt::assets_dir();
    tiny_ = test_assets::make();
    rt::set_assets_dir(tiny_);
    rt::RoomDef bare;
    bare.name = "svc_room";
    rooms_ = {bare};
    rt::swap_rooms(rooms_);
    rt::swap_game_start_hook(hook_);
    rt::set_backend(rt::make_headless_backend());
    rt::clock_set_driven(false);
    rt::RunConfig cfg;
    cfg.headless = true;
    rt::runtime_init(cfg);
    // The pointer test relies on this size: a view of 480 x 270 is then half a room unit to one
    // GUI unit.
    rt::display_set_gui_size(960, 540);
  }
  void TearDown() override {
    // The runtime stops before the rooms and assets are exchanged, so nothing runs on a
    // half-restored set.
    rt::runtime_shutdown();
    rt::set_http_transport(nullptr);
    rt::swap_rooms(rooms_);
    rt::swap_game_start_hook(hook_);
    rt::set_assets_dir(saved_assets_);
    // Loads the restored folder again, so later tests in this process do not see the tiny one. The
    // temporary folder is deleted last.
    rt::assets_load();
    std::filesystem::remove_all(tiny_);
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) rt::run_frame();
  }
  // Without a sprite name the instance keeps its default sprite, which is enough for tests that
  // need no mask.
  svc_thing* thing(double x, double y, const char* sprite = nullptr) {
    auto* t = rt::instance_create<svc_thing>(x, y);
    if (sprite) t->sprite_index = rt::sprite_id(sprite);
    return t;
  }
  std::string saved_assets_, tiny_;
  std::vector<rt::RoomDef> rooms_;
  std::function<void()> hook_;
};

// ---- audio ----

TEST_F(Services, OneShotPlaysForItsLengthAndIsRecordedInItsFrame) {
  const int beep = rt::sound_id("snd_beep");  // 2205 frames at 22050 Hz: 100 ms
  ASSERT_GE(beep, 0);
  const rt::SoundRef v = rt::audio_play_sound(beep, 3, false);
  // Voice references start at kVoiceBase, which lets the same audio calls take either a voice or
  // an asset number, as the checks on v and beep below do.
  EXPECT_GE(v, rt::kVoiceBase);
  ASSERT_EQ(rt::audio_started_this_frame().size(), 1u);
  EXPECT_EQ(rt::audio_started_this_frame()[0].sound, beep);
  EXPECT_EQ(rt::audio_started_this_frame()[0].priority, 3);
  // A gain set in the frame of the start also changes that frame's record, so the record shows the
  // loudness the sound really began with.
  rt::audio_sound_gain(v, 0.5, 0);
  EXPECT_EQ(rt::audio_started_this_frame()[0].gain, 0.5);
  frames(1);
  EXPECT_TRUE(rt::audio_started_this_frame().empty());
  EXPECT_TRUE(rt::audio_is_playing(v));
  EXPECT_TRUE(rt::audio_is_playing(beep));
  frames(5);  // 100 ms
  EXPECT_TRUE(rt::audio_is_playing(v));
  // Six frames are exactly 100 ms and the voice still counts as playing; the seventh, at about 117
  // ms, passes the end and removes it.
  frames(1);
  EXPECT_FALSE(rt::audio_is_playing(v));
  EXPECT_TRUE(rt::audio_voices().empty());
}

TEST_F(Services, PausedTimeDoesNotCountAndPitchSpeedsUp) {
  const int beep = rt::sound_id("snd_beep");
  const rt::SoundRef a = rt::audio_play_sound(beep, 1, false);
  const rt::SoundRef b = rt::audio_play_sound(beep, 1, false);
  // At double pitch the 100 ms sound needs 50 ms of clock time.
  rt::audio_sound_pitch(b, 2);
  EXPECT_EQ(rt::audio_sound_get_pitch(b), 2);
  rt::audio_pause_sound(a);
  EXPECT_FALSE(rt::audio_is_playing(a));
  EXPECT_TRUE(rt::audio_is_paused(a));
  frames(4);  // 67 ms: b (twice as fast) is done
  EXPECT_FALSE(rt::audio_is_playing(b));
  // By now 24 frames, or 400 ms, have passed, four times the length of the sound. The paused voice
  // has used up none of it.
  frames(20);
  EXPECT_TRUE(rt::audio_is_paused(a));  // still there, waiting
  rt::audio_resume_sound(a);
  EXPECT_TRUE(rt::audio_is_playing(a));
  // The voice was paused in the frame it started, so its full 100 ms are left, and seven frames
  // are needed to get past them.
  frames(7);
  EXPECT_FALSE(rt::audio_is_playing(a));
  EXPECT_FALSE(rt::audio_is_paused(a));
}

TEST_F(Services, GainFadesLinearlyOnTheClock) {
  const rt::SoundRef v = rt::audio_play_sound(rt::sound_id("snd_wide"), 1, true);
  EXPECT_EQ(rt::audio_sound_get_gain(v), 1);
  // A fade time of 0 sets the gain at once, which gives the fade on the next line its start at 0.
  rt::audio_sound_gain(v, 0, 0);
  rt::audio_sound_gain(v, 1, 1000);
  frames(30);  // 500 ms
  EXPECT_NEAR(rt::audio_sound_get_gain(v), 0.5, 1e-9);
  frames(30);
  EXPECT_NEAR(rt::audio_sound_get_gain(v), 1, 1e-9);
  frames(30);
  // Half a second after the fade ended the gain is exactly the target, so it does not run on past
  // it.
  EXPECT_EQ(rt::audio_sound_get_gain(v), 1);
  // A new fade starts from where the gain stands now.
  rt::audio_sound_gain(v, 0.4, 600);
  frames(18);  // 300 ms: halfway from 1 to 0.4
  EXPECT_NEAR(rt::audio_sound_get_gain(v), 0.7, 1e-9);
  // An immediate gain also replaces a fade that is still under way, here with 300 ms to go.
  rt::audio_sound_gain(v, 0.2, 0);
  EXPECT_EQ(rt::audio_sound_get_gain(v), 0.2);
}

TEST_F(Services, AnAssetRefActsOnEveryVoiceOfThatAsset) {
  const int wide = rt::sound_id("snd_wide"), beep = rt::sound_id("snd_beep");
  // The voices loop, so none can end by itself while references are tested.
  const rt::SoundRef w1 = rt::audio_play_sound(wide, 1, true);
  const rt::SoundRef w2 = rt::audio_play_sound(wide, 1, true);
  const rt::SoundRef b = rt::audio_play_sound(beep, 1, true);
  // From here wide, an asset number, stands for both of its voices, while b belongs to another
  // asset and must stay untouched.
  rt::audio_pause_sound(wide);
  EXPECT_TRUE(rt::audio_is_paused(w1));
  EXPECT_TRUE(rt::audio_is_paused(w2));
  EXPECT_TRUE(rt::audio_is_playing(b));
  rt::audio_sound_gain(wide, 0.25, 0);
  EXPECT_EQ(rt::audio_sound_get_gain(w2), 0.25);
  EXPECT_EQ(rt::audio_sound_get_gain(b), 1);
  rt::audio_stop_sound(wide);
  EXPECT_EQ(rt::audio_voices().size(), 1u);
  EXPECT_TRUE(rt::audio_is_playing(b));
  rt::audio_pause_all();
  EXPECT_TRUE(rt::audio_is_paused(b));
  rt::audio_resume_all();
  EXPECT_TRUE(rt::audio_is_playing(b));
  rt::audio_stop_all();
  EXPECT_TRUE(rt::audio_voices().empty());
  // An invalid asset number starts nothing and gives -1, which lies below kVoiceBase and so cannot
  // be taken for a voice.
  EXPECT_EQ(rt::audio_play_sound(-1, 1, false), -1);
}

TEST_F(Services, AFullMixerDropsItsLowestPriorityVoice) {
  const int wide = rt::sound_id("snd_wide");
  std::vector<rt::SoundRef> v;
  // Fills the mixer with looping voices of priority 5, except number 7 with priority 2, so that
  // exactly one voice is the lowest.
  for (int k = 0; k < rt::kMaxVoices; ++k) v.push_back(rt::audio_play_sound(wide, k == 7 ? 2 : 5, true));
  EXPECT_EQ(rt::audio_play_sound(wide, 1, true), -1);  // lower than all: not played
  EXPECT_EQ(static_cast<int>(rt::audio_voices().size()), rt::kMaxVoices);
  const rt::SoundRef high = rt::audio_play_sound(wide, 9, true);
  EXPECT_GE(high, rt::kVoiceBase);
  EXPECT_FALSE(rt::audio_is_playing(v[7]));  // the priority-2 voice made room
  EXPECT_TRUE(rt::audio_is_playing(v[0]));
  // What is left is priority 5 throughout apart from the new 9. A newcomer equal to the lowest is
  // let in, whereas one below it was refused above.
  const rt::SoundRef again = rt::audio_play_sound(wide, 5, true);
  EXPECT_GE(again, rt::kVoiceBase);
  EXPECT_FALSE(rt::audio_is_playing(v[0]));  // then the oldest of the equals
  EXPECT_EQ(static_cast<int>(rt::audio_voices().size()), rt::kMaxVoices);
}

// ---- input ----

TEST_F(Services, KeyEdgesLastOneFrameAndHeldStateStays) {
  rt::input_feed::key_down('A');
  // Runs no frame at all: an edge is visible as soon as the key is fed, and the next frame clears
  // it.
  frames(0);
  EXPECT_TRUE(rt::keyboard_check_pressed('A'));
  EXPECT_TRUE(rt::keyboard_check('A'));
  EXPECT_TRUE(rt::keyboard_check(rt::vk_anykey));
  EXPECT_FALSE(rt::keyboard_check(rt::vk_nokey));
  EXPECT_EQ(rt::keyboard_lastkey(), 'A');
  frames(1);
  EXPECT_FALSE(rt::keyboard_check_pressed('A'));
  EXPECT_TRUE(rt::keyboard_check('A'));
  rt::input_feed::key_down('A');  // a repeat of a held key is no new edge
  EXPECT_FALSE(rt::keyboard_check_pressed('A'));
  rt::input_feed::key_up('A');
  EXPECT_TRUE(rt::keyboard_check_released('A'));
  EXPECT_TRUE(rt::keyboard_check_released(rt::vk_anykey));
  EXPECT_FALSE(rt::keyboard_check('A'));
  frames(1);
  EXPECT_FALSE(rt::keyboard_check_released('A'));
  // vk_nokey is true exactly while nothing is held, the opposite of vk_anykey.
  EXPECT_TRUE(rt::keyboard_check(rt::vk_nokey));
  // Down and up before one frame: both edges, not held.
  rt::input_feed::key_down(rt::vk_space);
  rt::input_feed::key_up(rt::vk_space);
  EXPECT_TRUE(rt::keyboard_check_pressed(rt::vk_space));
  EXPECT_TRUE(rt::keyboard_check_released(rt::vk_space));
  EXPECT_FALSE(rt::keyboard_check(rt::vk_space));
  rt::input_feed::key_down(rt::vk_escape);
  // Clearing drops the edge and the held state together, so the key counts as up without a key_up.
  rt::keyboard_clear(rt::vk_escape);
  EXPECT_FALSE(rt::keyboard_check_pressed(rt::vk_escape));
  EXPECT_TRUE(rt::keyboard_check(rt::vk_nokey));
  // A code outside the key range answers false.
  EXPECT_FALSE(rt::keyboard_check(5000));
}

TEST_F(Services, TheTypedCharacterStaysUntilReplacedOrCleared) {
  rt::input_feed::text("e");
  // The typed character is no edge: it survives frames, unlike the pressed state of the key.
  frames(3);
  EXPECT_EQ(rt::keyboard_lastchar(), "e");
  rt::input_feed::text("\xc3\xb1");  // ñ
  // The two bytes form one character and are kept whole.
  EXPECT_EQ(rt::keyboard_lastchar(), "\xc3\xb1");
  rt::keyboard_set_lastchar("");
  EXPECT_EQ(rt::keyboard_lastchar(), "");
}

TEST_F(Services, KeysAreAskedForByTheCharacterTheyTypeOnTheLayout) {
  namespace in = rt::input_feed;
  // The default (US) layout: a letter in either case, a sign key with no code of its own.
  in::key_down('A');
  EXPECT_TRUE(rt::keyboard_check_char_pressed('a'));
  EXPECT_TRUE(rt::keyboard_check_char('A'));
  // Fed by scan code, with vk_nokey in place of a key code; the release below has to use the same
  // pair to find the key.
  in::key_down(rt::vk_nokey, in::default_scan('\''));
  EXPECT_TRUE(rt::keyboard_check_char_pressed('\''));
  EXPECT_TRUE(rt::keyboard_check_char_pressed('"'));  // the same key, shifted
  EXPECT_FALSE(rt::keyboard_check(rt::vk_right));      // "'" is no arrow (both have code 39)
  EXPECT_TRUE(rt::keyboard_check_pressed(rt::vk_anykey));
  EXPECT_FALSE(rt::keyboard_check_char('.'));
  // Signs that share a physical key share its scan code, with or without shift.
  EXPECT_EQ(in::default_scan('+'), in::default_scan('='));
  EXPECT_EQ(in::default_scan('*'), in::default_scan('8'));
  EXPECT_EQ(in::default_scan('^'), in::default_scan('6'));
  EXPECT_EQ(in::default_scan(0x00F1), 0);  // no such key on a US keyboard
  frames(1);
  EXPECT_FALSE(rt::keyboard_check_char_pressed('\''));
  EXPECT_TRUE(rt::keyboard_check_char('\''));
  in::key_up(rt::vk_nokey, in::default_scan('\''));
  EXPECT_TRUE(rt::keyboard_check_char_released('\''));
  EXPECT_TRUE(rt::keyboard_check_released(rt::vk_anykey));
  frames(1);
  EXPECT_FALSE(rt::keyboard_check_char('\''));
  EXPECT_FALSE(rt::keyboard_check_char(0));

  // A backend that passes a sign as its code, without a scan code: the default layout's key,
  // unless the code is one the arrows and Delete share.
  in::key_down('+');
  EXPECT_TRUE(rt::keyboard_check_char_pressed('+'));
  EXPECT_TRUE(rt::keyboard_check_char_pressed('='));
  in::key_down(rt::vk_right);
  // The right arrow has code 39, which is also the character code of the apostrophe. It has to be
  // left out of the fallback, or pressing the arrow would count as that sign.
  EXPECT_FALSE(rt::keyboard_check_char_pressed('\''));
  in::key_up('+');
  in::key_up(rt::vk_right);
  frames(1);

  // A backend's layout; a shifted sign it does not know is learnt from the key that typed it.
  in::set_layout([](int c) { return c == '+' ? std::vector<int>{300, 301} : std::vector<int>{}; });
  in::key_down(rt::vk_nokey, 301);
  EXPECT_TRUE(rt::keyboard_check_char_pressed('+'));
  EXPECT_FALSE(rt::keyboard_check_char_pressed('*'));
  in::key_down(rt::vk_nokey, 302);
  // The text arrives in the same frame as the press of key 302, which ties the star to that key.
  // The release further down comes without text and is still recognised.
  in::text("*");
  EXPECT_TRUE(rt::keyboard_check_char_pressed('*'));
  frames(1);
  in::key_up(rt::vk_nokey, 302);
  EXPECT_TRUE(rt::keyboard_check_char_released('*'));
  // Goes back to the default layout, so later tests do not depend on this one.
  in::set_layout(nullptr);
}

TEST_F(Services, TheTextKeyboardTypesAndEditsAndReportsEachEventOnce) {
  namespace in = rt::input_feed;
  in::text("a");  // not shown: an ordinary typed character
  EXPECT_EQ(rt::keyboard_lastchar(), "a");
  EXPECT_EQ(rt::text_input_text(), "");
  EXPECT_FALSE(rt::text_input_key_pressed());

  rt::text_input_show();
  // Eleven inputs, of which the first two are accepted. Refused are line ends, control characters
  // including the two-byte U+0085, the line separator U+2028, a byte that is not UTF-8, a lead
  // byte without its continuation, and two characters in one event.
  for (const char* c : {"K", "\xc3\xa9", "\n", "\r", "\x01", "\x7f", "\xc2\x85", "\xe2\x80\xa8",
                        "\xff", "\xc3", "ab"})
    in::text(c);
  EXPECT_EQ(rt::text_input_text(), "K\xc3\xa9");  // controls, broken and double ones refused
  // Reading a report clears it, so the second call answers false. Code that needs the answer twice
  // must keep it.
  EXPECT_TRUE(rt::text_input_changed());
  EXPECT_FALSE(rt::text_input_changed());
  EXPECT_TRUE(rt::text_input_key_pressed());
  EXPECT_FALSE(rt::text_input_key_pressed());
  EXPECT_EQ(rt::text_input_last_char(), "\xc3\xa9");
  EXPECT_EQ(rt::keyboard_lastchar(), "a");  // typing a text is no game key

  // Backspace, Return and Esc are the keyboard's while it is up.
  in::key_down(rt::vk_backspace);
  // Removes one character and not one byte: the two bytes of the accented letter go together.
  EXPECT_EQ(rt::text_input_text(), "K");
  EXPECT_FALSE(rt::keyboard_check_pressed(rt::vk_backspace));
  in::key_up(rt::vk_backspace);
  // Two repeats with one character left: the first empties the text and the second finds nothing
  // to remove.
  in::key_repeat(rt::vk_backspace);
  in::key_repeat(rt::vk_backspace);
  EXPECT_EQ(rt::text_input_text(), "");
  EXPECT_TRUE(rt::text_input_changed());
  in::key_down(rt::vk_enter);
  EXPECT_FALSE(rt::keyboard_check_pressed(rt::vk_enter));
  EXPECT_TRUE(rt::text_input_return_pressed());
  EXPECT_FALSE(rt::text_input_return_pressed());
  // Text set by the program is not reported as a change; that report is for edits made by the
  // user.
  rt::text_input_set_text("Bob");
  EXPECT_FALSE(rt::text_input_changed());
  EXPECT_EQ(rt::text_input_text(), "Bob");
  in::key_down(rt::vk_escape);
  EXPECT_FALSE(rt::keyboard_check_pressed(rt::vk_escape));
  EXPECT_FALSE(rt::text_input_shown());
  EXPECT_TRUE(rt::text_input_did_hide());
  EXPECT_FALSE(rt::text_input_did_hide());
  // Without the release, the next key_down would be a repeat of a held key and give no pressed
  // edge.
  in::key_up(rt::vk_escape);
  frames(1);

  // Hidden, Esc is the game's again; hiding a hidden keyboard reports nothing.
  in::key_down(rt::vk_escape);
  EXPECT_TRUE(rt::keyboard_check_pressed(rt::vk_escape));
  rt::text_input_hide();
  EXPECT_FALSE(rt::text_input_did_hide());
  // Showing it forgets the reports left from before.
  rt::text_input_show();
  // Leaves a change, a key press and a hide unread, so the checks below have something to find if
  // showing did not clear them.
  in::text("x");
  rt::text_input_hide();
  rt::text_input_show();
  EXPECT_FALSE(rt::text_input_did_hide());
  EXPECT_FALSE(rt::text_input_changed());
  EXPECT_FALSE(rt::text_input_key_pressed());
  rt::text_input_hide();
}

TEST(Utf8, TextsAreCountedAndCutInCharacters) {
  const std::string name = "Jos\xc3\xa9 \xe2\x82\xac\xf0\x9f\x9a\x80";  // "José €" and a rocket
  // Seven characters in 13 bytes: four letters, one of them two bytes long, a blank, a three-byte
  // sign and a four-byte one.
  EXPECT_EQ(rt::utf8_length(name), 7u);
  EXPECT_EQ(rt::utf8_prefix(name, 4), "Jos\xc3\xa9");
  // A limit beyond the length gives the whole text.
  EXPECT_EQ(rt::utf8_prefix(name, 99), name);
  EXPECT_EQ(rt::utf8_drop_last(name), "Jos\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(rt::utf8_drop_last(""), "");
  EXPECT_TRUE(rt::utf8_valid(name));
  // A two-byte lead followed by a byte that is no continuation.
  EXPECT_FALSE(rt::utf8_valid("\xc3("));
  EXPECT_FALSE(rt::utf8_valid("\xed\xa0\x80"));  // a surrogate
  EXPECT_FALSE(rt::utf8_valid("\xc0\xaf"));       // an overlong "/"
  EXPECT_EQ(rt::utf8_char(0x20AC), "\xe2\x82\xac");
  EXPECT_EQ(rt::utf8_first("\xe2\x82\xac!"), 0x20ACu);
  EXPECT_EQ(rt::utf8_first(""), 0u);
}

TEST_F(Services, PointersInGuiAndRoomCoordinatesThroughViewZero) {
  // The GUI is 960 x 540 and the view 480 x 270, so a GUI distance is halved and added to the
  // view's corner: (200, 100) becomes (200, 10) in the room.
  rt::view().x = 100;
  rt::view().y = -40;
  rt::view().w = 480;
  rt::view().h = 270;
  rt::input_feed::mouse_move_gui(200, 100);
  rt::input_feed::mouse_button(0, rt::mb_left, true);
  EXPECT_TRUE(rt::mouse_check_button_pressed(rt::mb_left));
  EXPECT_TRUE(rt::mouse_check_button(rt::mb_any));
  EXPECT_FALSE(rt::mouse_check_button(rt::mb_none));
  EXPECT_EQ(rt::mouse_gui_x(), 200);
  EXPECT_EQ(rt::mouse_x(), 100 + 200 * 0.5);
  EXPECT_EQ(rt::mouse_y(), -40 + 100 * 0.5);
  // A second touch point of its own.
  rt::input_feed::touch(1, true, 900, 500);
  EXPECT_TRUE(rt::device_mouse_check_button_pressed(1, rt::mb_left));
  EXPECT_EQ(rt::device_mouse_x_to_gui(1), 900);
  // The same halving for the second point: 100 + 900 * 0.5 = 550.
  EXPECT_EQ(rt::device_mouse_x(1), 100 + 450);
  frames(1);
  EXPECT_FALSE(rt::device_mouse_check_button_pressed(1, rt::mb_left));
  EXPECT_TRUE(rt::device_mouse_check_button(1, rt::mb_left));
  rt::input_feed::touch(1, false, 900, 500);
  EXPECT_TRUE(rt::device_mouse_check_button_released(1, rt::mb_left));
  // Device 0 still holds the left button from the mouse press above; lifting touch point 1 must
  // not release it.
  EXPECT_TRUE(rt::device_mouse_check_button(0, rt::mb_left));
  // The first index past the end answers false.
  EXPECT_FALSE(rt::device_mouse_check_button(rt::kMaxTouch, rt::mb_left));
}

TEST_F(Services, PadsHotPlugWithButtonsTriggersAndDeadZone) {
  EXPECT_FALSE(rt::gamepad_is_connected(0));
  rt::input_feed::pad_button(0, rt::gp_face1, true);  // nothing there yet
  EXPECT_FALSE(rt::gamepad_button_check(0, rt::gp_face1));
  rt::input_feed::pad_connect(0, true);
  EXPECT_TRUE(rt::gamepad_is_connected(0));
  rt::input_feed::pad_button(0, rt::gp_face1, true);
  EXPECT_TRUE(rt::gamepad_button_check_pressed(0, rt::gp_face1));
  // A trigger has an analogue value and a button state: 0.3 can be read as a value but is not yet
  // a press, while 0.9 is.
  rt::input_feed::pad_trigger(0, rt::gp_shoulderrb, 0.3);
  EXPECT_FALSE(rt::gamepad_button_check(0, rt::gp_shoulderrb));
  EXPECT_NEAR(rt::gamepad_button_value(0, rt::gp_shoulderrb), 0.3, 1e-12);
  rt::input_feed::pad_trigger(0, rt::gp_shoulderrb, 0.9);
  EXPECT_TRUE(rt::gamepad_button_check_pressed(0, rt::gp_shoulderrb));
  // The dead zone compares the size of the value without its sign: 0.1 is below 0.2 and reads 0,
  // while -0.8 passes unchanged and is not rescaled.
  rt::gamepad_set_axis_deadzone(0, 0.2);
  rt::input_feed::pad_axis(0, rt::gp_axislh, 0.1);
  EXPECT_EQ(rt::gamepad_axis_value(0, rt::gp_axislh), 0);
  rt::input_feed::pad_axis(0, rt::gp_axislh, -0.8);
  EXPECT_EQ(rt::gamepad_axis_value(0, rt::gp_axislh), -0.8);
  frames(1);
  EXPECT_FALSE(rt::gamepad_button_check_pressed(0, rt::gp_face1));
  EXPECT_TRUE(rt::gamepad_button_check(0, rt::gp_face1));
  rt::input_feed::pad_connect(0, false);  // unplugged: nothing held
  // Buttons and axes drop to rest along with the connection, so nothing stays stuck after
  // unplugging.
  EXPECT_FALSE(rt::gamepad_button_check(0, rt::gp_face1));
  EXPECT_EQ(rt::gamepad_axis_value(0, rt::gp_axislh), 0);
  EXPECT_FALSE(rt::gamepad_is_connected(7));
  // The default table of button numbers.
  EXPECT_EQ(rt::pad_button_from_number(8), rt::gp_padl);
  EXPECT_EQ(rt::pad_button_from_number(11), rt::gp_face1);
  // A number outside the table gives -1, not some neighbouring button.
  EXPECT_EQ(rt::pad_button_from_number(15), -1);
}

TEST_F(Services, OsPauseLastsOneFrame) {
  rt::input_feed::os_pause();
  EXPECT_TRUE(rt::os_is_paused());
  frames(1);
  EXPECT_FALSE(rt::os_is_paused());
}

// ---- random numbers and the clock ----

TEST_F(Services, RandomNumbersRepeatForASeedAndStayInRange) {
  // Twenty values make a chance match between two seeds practically impossible.
  auto draw = [] {
    std::vector<double> v;
    for (int k = 0; k < 20; ++k) v.push_back(rt::random(1));
    return v;
  };
  rt::random_set_seed(42);
  const auto a = draw();
  rt::random_set_seed(42);
  EXPECT_EQ(draw(), a);
  EXPECT_EQ(rt::random_get_seed(), 42u);
  rt::random_set_seed(43);
  EXPECT_NE(draw(), a);
  // A fixed seed source makes randomize() repeatable too.
  auto seeds = [] {
    std::vector<uint64_t> s;
    for (int k = 0; k < 3; ++k) {
      rt::randomize();
      s.push_back(rt::random_get_seed());
    }
    return s;
  };
  rt::set_seed_source(5);
  const auto s1 = seeds();
  // Setting the source again restarts its sequence, so the three seeds repeat in order. Within one
  // sequence they still differ, as the check on s1 shows.
  rt::set_seed_source(5);
  EXPECT_EQ(seeds(), s1);
  EXPECT_NE(s1[0], s1[1]);
  std::set<int> seen;
  for (int k = 0; k < 2000; ++k) {
    // The upper bound is included, so there are four possible results, and 2000 draws are plenty
    // to see them all.
    const int i = rt::irandom(3);
    ASSERT_GE(i, 0);
    ASSERT_LE(i, 3);
    seen.insert(i);
    // The bounds may come in either order: 5 and 2 give numbers from 2 to 5, both included.
    const int r = rt::irandom_range(5, 2);
    ASSERT_GE(r, 2);
    ASSERT_LE(r, 5);
    const double d = rt::random_range(-2, 3);
    ASSERT_GE(d, -2);
    // For real numbers the upper bound is left out, hence LT here and LE for the integers.
    ASSERT_LT(d, 3);
    const int c = rt::choose(10, 20, 30);
    ASSERT_TRUE(c == 10 || c == 20 || c == 30);
  }
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(Services, TheDrivenClockMovesBySixtiethsAndSleeps) {
  const double t0 = rt::current_time();
  frames(60);
  EXPECT_EQ(rt::current_time() - t0, 1000);  // exact: frames are counted, not summed
  // Sleeping moves the driven clock on by the given time: 1000 + 250.
  rt::game_sleep(250);
  EXPECT_EQ(rt::current_time() - t0, 1250);
  // A negative sleep adds nothing, so the sum below is 1250 + 10.
  rt::game_sleep(-5);
  rt::clock_advance(10);
  EXPECT_EQ(rt::current_time() - t0, 1260);
  frames(1);
  // A sixtieth of a second is no exact binary number, so this one is compared with a tolerance.
  EXPECT_NEAR(rt::current_time() - t0, 1260 + 1000.0 / 60, 1e-7);
  const double t1 = rt::current_time();
  rt::game_sleep(50);
  EXPECT_EQ(rt::current_time() - t1, 50);  // exact wherever the clock stands
}

// ---- HTTP ----

class TableHttp : public rt::HttpTransport {
 public:
  struct Seen {
    int id;
    std::string method, url, body;
  };
  std::vector<Seen> seen;
  std::vector<rt::HttpReply> ready;
  void start(int id, const std::string& m, const std::string& u, const std::string& b) override {
    seen.push_back({id, m, u, b});
    rt::HttpReply r;
    r.id = id;
    r.url = u;
    r.status = u.find("fail") != std::string::npos ? -1 : 0;
    ready.push_back(r);
  }
  void poll(const std::function<void(const rt::HttpReply&)>& deliver) override {
    // The queue is taken out before delivery, because a reply handler may start another request,
    // which would append to the vector being walked. The clear() is there since a moved-from
    // vector has no specified content.
    auto now = std::move(ready);
    ready.clear();
    for (auto& r : now) deliver(r);
  }
};

TEST_F(Services, RepliesReachEveryActiveInstanceWithTheirIds) {
  TableHttp http;
  rt::set_http_transport(&http);
  auto* a = thing(0, 0);
  auto* b = thing(0, 0);
  auto* asleep = thing(0, 0);
  // Deactivated before the requests start, to show that replies pass over sleeping instances.
  rt::instance_deactivate(asleep);
  const int g = rt::http_get("http://scores.example/get");
  const int p = rt::http_post_string("http://scores.example/fail", "f=1&score=20");
  EXPECT_NE(g, p);
  ASSERT_EQ(http.seen.size(), 2u);
  EXPECT_EQ(http.seen[1].method, "POST");
  EXPECT_EQ(http.seen[1].body, "f=1&score=20");
  EXPECT_TRUE(a->replies.empty());  // nothing before the frame's asynchronous phase
  frames(1);
  // Both replies arrive in one frame in the order of the requests, the second negated for its
  // failure status.
  EXPECT_EQ(a->replies, (std::vector<int>{g, -p}));
  EXPECT_EQ(b->replies, a->replies);
  EXPECT_TRUE(asleep->replies.empty());
}

TEST_F(Services, CurlNeverBlocksTheLoopAndAFailureArrivesAsAReply) {
  auto* a = thing(0, 0);
  const int id = rt::http_get("http://127.0.0.1:1/nothing");  // a closed port
  const auto t0 = std::chrono::steady_clock::now();
  // Waits for a reply in real time. Headless frames take almost none, so the short sleep gives the
  // connection a chance to fail; the frame limit keeps a lost reply from hanging the test.
  for (int f = 0; f < 600 && a->replies.empty(); ++f) {
    frames(1);
    if (a->replies.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Measured with the steady clock, because the driven clock tells frames and not the time really
  // spent.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
  EXPECT_EQ(a->replies, std::vector<int>{-id});
}

// ---- collisions (spr_mask: 10 x 6, origin 0,0; frame 0 solid at (0,0) and x 2..5, y 1..3) ----

TEST_F(Services, MaskBoxesFollowScaleAndRotation) {
  auto* t = thing(100, 100, "spr_mask");
  // The box spans the solid pixels, columns 0 to 5 and rows 0 to 3, and its right and bottom edges
  // name the last pixel covered: 100 + 5 and 100 + 3.
  EXPECT_EQ(t->bbox_left(), 100);
  EXPECT_EQ(t->bbox_right(), 105);
  EXPECT_EQ(t->bbox_top(), 100);
  EXPECT_EQ(t->bbox_bottom(), 103);
  t->image_xscale = -1;
  // Mirrored about the origin, the six columns lie to its left, from 94 to 99, and column 0 lands
  // on 99 and not on 100.
  EXPECT_EQ(t->bbox_left(), 94);
  EXPECT_EQ(t->bbox_right(), 99);
  t->image_xscale = 2;
  // Six columns at double width cover 12 pixels, 100 to 111.
  EXPECT_EQ(t->bbox_right(), 111);
  t->image_xscale = 1;
  t->image_angle = 90;  // counter-clockwise on screen
  // A quarter turn swaps the sides: the four rows become the width, 100 to 103, and the six
  // columns reach upwards, 94 to 99.
  EXPECT_EQ(t->bbox_left(), 100);
  EXPECT_EQ(t->bbox_right(), 103);
  EXPECT_EQ(t->bbox_top(), 94);
  EXPECT_EQ(t->bbox_bottom(), 99);
  t->image_angle = 0;
  t->image_index = 1;  // the empty frame: no mask at all
  EXPECT_EQ(rt::collision_point<svc_thing>(100, 100, false), nullptr);
}

TEST_F(Services, PreciseTestsUseTheMaskAndBoxTestsTheBox) {
  auto* a = thing(100, 100, "spr_mask");
  struct Case {
    double x, y;
    bool box, precise;
  } points[] = {
      {100.5, 100.5, true, true},   // the lone solid pixel
      {101.5, 102.5, true, false},  // in the box, not solid
      {103.5, 102.5, true, true},
      {106.5, 102.5, false, false},
      {99.5, 100.5, false, false},
  };
  for (const auto& c : points) {
    // The box answer and the precise answer are compared separately; they differ for the second
    // point, which lies in the box between the solid parts.
    EXPECT_EQ(rt::collision_point<svc_thing>(c.x, c.y, false) == a, c.box) << c.x << "," << c.y;
    EXPECT_EQ(rt::collision_point<svc_thing>(c.x, c.y, true) == a, c.precise) << c.x << "," << c.y;
  }
  EXPECT_EQ(rt::collision_point<svc_thing>(100.5, 100.5, true, a), nullptr);  // notme
  // Column 101, rows 102 and 103, is inside the box but has no solid pixel, so the precise test
  // misses where the box test hits.
  EXPECT_EQ(rt::collision_rectangle<svc_thing>(101, 102, 101, 103, true), nullptr);
  EXPECT_EQ(rt::collision_rectangle<svc_thing>(101, 102, 101, 103, false), a);
  // The corners may come in either order. This rectangle reaches row 103, where column 104 is
  // solid.
  EXPECT_EQ(rt::collision_rectangle<svc_thing>(104, 110, 104, 103, true), a);

  auto* b = thing(0, 0, "spr_mask");
  struct Place {
    double x, y;
    // Worked through with the mask: at (104, 102) b's corner pixel lands on a's solid block. At
    // (100, 103) that corner falls on an empty pixel and b's block starts a row below a's, so the
    // boxes meet without a touch. At (96, 97) b's block covers a's corner pixel.
    bool touch;
  } places[] = {{104, 102, true}, {105, 103, true}, {106, 100, false}, {100, 103, false},
                {96, 97, true}};
  for (const auto& p : places) {
    EXPECT_EQ(rt::place_meeting<svc_thing>(*b, p.x, p.y), p.touch) << p.x << "," << p.y;
    EXPECT_EQ(b->x, 0);  // the test moves nothing
  }
  b->x = 100;
  b->y = 103;
  // The boxes share row 103, which satisfies the box test, but no two solid pixels coincide.
  EXPECT_TRUE(rt::instances_touch(*a, *b, false));
  EXPECT_FALSE(rt::instances_touch(*a, *b, true));
  b->image_xscale = -1;  // mirrored: its solid corner pixel now stands at (99, 103)
  b->x = 106;
  b->y = 101;  // its corner pixel at (105, 101): a's solid x 2..5, y 1..3
  EXPECT_TRUE(rt::instances_touch(*a, *b, true));
}

struct svc_anim : rt::Object<svc_anim> {
  int ends = 0;
  void on_animation_end() override { ++ends; }
};
RT_REGISTER_OBJECT(svc_anim);

TEST_F(Services, AnimationAdvancesByImageSpeedAndWrapsWithAnEndEvent) {
  auto* a = rt::instance_create<svc_anim>(0, 0);
  a->sprite_index = rt::sprite_id("spr_two");  // two frames
  ASSERT_EQ(a->image_number(), 2);
  a->image_speed = 0.5;
  // Three steps of 0.5 reach 1.5, still inside the two frames. The fourth reaches 2, the frame
  // count, so the index wraps to 0 and the end event fires once.
  frames(3);
  EXPECT_DOUBLE_EQ(a->image_index, 1.5);
  EXPECT_EQ(a->ends, 0);
  frames(1);
  EXPECT_DOUBLE_EQ(a->image_index, 0);
  EXPECT_EQ(a->ends, 1);
  a->image_speed = 0;
  // With speed 0 the index stands still at 0, and standing there must not fire the event again.
  frames(10);
  EXPECT_EQ(a->ends, 1);
}

TEST(Geometry, DirectionsAndDistances) {
  EXPECT_DOUBLE_EQ(rt::point_direction(0, 0, 1, 0), 0);
  // Angles run counter-clockwise while y grows downwards, so up, which is -1 in y, is 90 degrees.
  // lengthdir_y follows the same rule and gives -10.
  EXPECT_DOUBLE_EQ(rt::point_direction(0, 0, 0, -1), 90);
  EXPECT_DOUBLE_EQ(rt::point_direction(0, 0, -1, 0), 180);
  EXPECT_DOUBLE_EQ(rt::point_direction(0, 0, 0, 1), 270);
  EXPECT_DOUBLE_EQ(rt::point_distance(1, 1, 4, 5), 5);
  // The cosine of 90 degrees is not exactly 0 in floating point, hence the tolerance.
  EXPECT_NEAR(rt::lengthdir_x(10, 90), 0, 1e-12);
  EXPECT_NEAR(rt::lengthdir_y(10, 90), -10, 1e-12);
  // The rectangle is given with its far corner first and still contains the point.
  EXPECT_TRUE(rt::point_in_rectangle(5, 5, 10, 10, 0, 0));
  EXPECT_FALSE(rt::point_in_rectangle(11, 5, 0, 0, 10, 10));
  // Sharing the single corner (10, 10) already counts as an overlap; a gap of one unit does not.
  EXPECT_TRUE(rt::rectangle_in_rectangle(0, 0, 10, 10, 10, 10, 20, 20));
  EXPECT_FALSE(rt::rectangle_in_rectangle(0, 0, 10, 10, 11, 0, 20, 10));
}

}  // namespace
