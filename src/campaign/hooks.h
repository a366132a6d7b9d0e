// What the campaign screens (the planet hub menu, the points screen, the ship menu) reach for
// in the layers beside them: the options window (bound by options/), the leaderboards and the
// rate-us window (bound by online/), and what the game does not have yet: the workshop. A hook
// that nothing binds does nothing when called, and the caller goes on as it would without the
// window (see platform/hook.h).
// The frame's and the run's hooks are in frame/hooks.h and run/hooks.h.
//
// To provide one: RT_BIND_HOOK(hooks::open_workshop, ...); in the providing file
// (tests/frame/test_hooks.cpp fails while one is unbound).
#pragma once

#include "platform/rt.h"

namespace game {
namespace hooks {

// ---- the workshop (workshop/) ----
// The workshop window; true when it opened (it then holds pop_window_active).
RT_HOOK(open_workshop, bool(), "the workshop window (workshop/)");
// The "new" badge of the hub's workshop button and of the points screen's shop button, with the
// count of upgrades the wallet buys.
RT_HOOK(draw_upgrades_new, void(double x, double y, double count), "the workshop's badge (workshop/)");
RT_HOOK(draw_the_shop_new, void(double x, double y, double count), "the shop's badge (workshop/)");
// The upgrades window on its own (the difficulty screen's upgrades button).
RT_HOOK(open_upgrades, void(), "the upgrades window (workshop/)");
// The gear a run with gems unlocked, shown over the points screen at that depth.
RT_HOOK(open_gear_unlocked, void(double depth), "the gear unlock window (workshop/)");

// ---- the options window (options/) ----
RT_HOOK(open_options, void(), "the options window; options/options.cpp");

// ---- online services (bound by online/) ----
// The leaderboard window, centred at (x, y) at that depth.
RT_HOOK(open_leaderboards, void(double x, double y, double depth),
        "the leaderboards; online/leaderboards.cpp");
// The rate-us window at that depth; true when it opened.
RT_HOOK(open_rate_us, bool(double depth), "the rate-us window; online/rateus_window.cpp");

}  // namespace hooks
}  // namespace game
