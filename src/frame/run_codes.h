// The codes of a planet run that the frame's pause and buttons read as well as the run itself
// (the run controller's status_gameplay and status_escape).
#pragma once

namespace game {

// Code set status_gameplay.
enum StatusGameplay : int {
  status_hub = 0,          // before the run (the hub menu, the capsule)
  status_running = 2,      // the astronaut flies
  status_in_building = 3,  // inside a habitat or the launch building
  status_over = 5,         // the run is over (final until the room restarts)
};

// Code set status_escape.
enum StatusEscape : int {
  escape_none = 0,  // not ended
  escape_died = 1,
  escape_left = 2,  // left the planet alive
};

}  // namespace game
