// How the campaign screens reach windows and operations that other parts of the game provide
// (the workshop, the options, the leaderboards, planet selection, the landing-zone choice, the
// artifacts, the rate-us window, the banner's show, the contract bar). Each is looked up by its
// name when it is needed: a registered operation is called, a registered object kind is
// created, and one that this build does not have is skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/rt.h"

namespace game {

// Calls the operation registered under `name` with number arguments; false when there is none.
bool call_named(const std::string& name, const std::vector<double>& args = {});
// Creates an instance of the object kind `name` at (x, y); nullptr when the kind does not exist.
rt::Instance* create_named(const std::string& name, double x, double y);
// The same at a depth (set before its creation event runs).
rt::Instance* create_named_depth(const std::string& name, double x, double y, double depth);

// The openers shared by the hub menu and the points screen. Each answers whether a window
// opened (the window then holds pop_window_active itself).
bool open_planet_selection();  // the star field and planet selection; hides the banner
bool open_workshop();          // workshop_win

}  // namespace game
