// A countdown of whole frames that its object ticks once a frame from its begin-step event (the
// first phase of a frame), so that a request made in frame N, in any later phase or between
// frames, fires in frame N + frames whatever the order of instances. An instance created during
// a frame's begin-step phase is first ticked in the next frame. Requests that take effect "in
// the next frame" are timers of 1.
#pragma once

#include "platform/core.h"

namespace game {

struct FrameTimer {
  int left = -1;  // frames still to wait; -1 idle

  void start(int frames) { left = frames < 1 ? 1 : frames; }
  void stop() { left = -1; }
  bool running() const { return left >= 0; }
  // Call once a frame; true in the frame the timer runs out (it is then idle).
  bool tick() {
    if (left < 0) return false;
    if (--left > 0) return false;
    left = -1;
    return true;
  }
};

// A timer reflects as its frames left (-1 idle).
inline void reflect_field(rt::Fields& f, const char* name, FrameTimer& t) { f.field(name, t.left); }

}  // namespace game
