// Private to the runtime's own files (core*.cpp, system.cpp, http.cpp, input.cpp, audio.cpp,
// storage.cpp, headless/): the hooks the loop calls once a frame and the resets the tests use.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core.h"

namespace rt {

// core.cpp: the mask box of an instance in room space, [l, r) x [t, b); false without a mask
// (the box is then the empty box at the instance's position).
bool instance_mask_box(const Instance& i, real& l, real& t, real& r, real& b);

// core.cpp: tests of the runtime itself run in rooms of their own and put the game's back after.
void swap_rooms(std::vector<RoomDef>& rooms);
void swap_game_start_hook(std::function<void()>& hook);
void swap_globals_reflector(std::function<void(Fields&)>& reflector);

// system.cpp
bool clock_driven();
void clock_frame_tick();  // the loop's 1000/60 ms of a frame on the driven clock
bool clock_holding();     // a game_sleep still holds the game's steps back (real clock only)
void clock_hold_reset();
void set_headless(bool on);
void url_reset();

// http.cpp: polls the transport and hands each finished reply to deliver (the loop's async phase).
void http_poll_frame();
void http_reset();

// input.cpp
void input_reset();
// text_input.cpp (input_reset calls it)
void text_input_reset();

// audio.cpp
void audio_reset();  // stops every voice, forgets the buffers (a new audio device)

// storage.cpp
void ini_reset();  // closes the store without writing

}  // namespace rt
