// What the planet run reaches for in the layers above it: the campaign's dialogs and the fairy
// swarm of the hazards. The run never includes their headers; each hook below is bound at
// start-up by the file that provides it (see platform/hook.h), and a hook that nothing binds yet
// is one of the things the game does not have yet: calling it does nothing (the caller goes on as
// it would without it). The frame's own hooks are in frame/hooks.h.
//
// To provide one: RT_BIND_HOOK(hooks::dialog_bar, ...); in the providing file
// (tests/frame/test_hooks.cpp fails while one is unbound).
#pragma once

#include "platform/rt.h"

namespace game {

struct junk;

namespace hooks {

// ---- the campaign (campaign/) ----
// Opens the story dialog bar with a text group after wait_time frames; the conversation's last
// line carries on (the death pause ends, the habitat opens, the launch starts).
RT_HOOK(dialog_bar, void(int text_group, int wait_time), "the story dialog bar; campaign/dialog_ctrl.cpp");
// The landing dialogs that run before a run starts (the first-landing tutorial, the half-quota
// dialog): 1 when one opened (its last line then starts the run), else 0.
RT_HOOK(landing_dialog, int(), "tutorial_pending; campaign/tutorial.cpp");
// The tutorial's props and glove at (x, y), made at every start of the planet room while the
// tutorial is on.
RT_HOOK(tutorial_props, void(double x, double y), "the tutorial; campaign/tutorial.cpp");

// The "Select a Difficulty" screen, which the run controller's timer 4 opens with the tutorial off.
RT_HOOK(open_difficulty_select, void(), "campaign/difficulty_select.cpp");

// ---- the fairy swarm (hazards/storm.cpp) ----
// A planet's first habitat brings the swarm (six fairies around (x, y)); false without a swarm.
RT_HOOK(swarm_bring, bool(double x, double y), "hazards/storm.cpp");
// Every member of the swarm (of the swarm parent, else of the fairies) heads for the point.
RT_HOOK(swarm_goal_all, void(double gx, double gy), "hazards/storm.cpp");
// The same members lose their target.
RT_HOOK(swarm_release_all, void(), "hazards/storm.cpp");
// Every member of any kind follows the instance at once (the astronaut leaving a habitat).
RT_HOOK(swarm_follow, void(rt::InstId target), "hazards/storm.cpp");
// A collectible's first frame (a planet-2 mineral may bring the swarm around itself).
RT_HOOK(swarm_junk_first_frame, void(junk& piece), "hazards/storm.cpp");
// A collectible taken or lost; it hands over its swarm_junk (it is gone from every lookup).
RT_HOOK(swarm_junk_gone, void(double swarm_junk, bool taken), "hazards/storm.cpp");

}  // namespace hooks
}  // namespace game
