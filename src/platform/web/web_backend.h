// The browser backend (src/platform/web/): the page's canvas, WebGL, html5 input, OpenAL.
#pragma once

#include "platform/backend.h"

namespace rt {

// Needs the page's canvas (id "canvas"); an empty backend when WebGL cannot start.
Backend make_web_backend();
// Whether the browser lets the game's sound play yet (after the first key, click or touch).
bool web_audio_unlocked();
// Looping voices (music, the jetpack's hiss) that play on the browser's sound device.
int web_audio_loops_heard();

}  // namespace rt
