// Small helpers the campaign's screens and windows share (what they reach beyond the campaign is
// in campaign/hooks.h).
#pragma once

#include <string>

namespace game {

// 1 while a pop-up window is open (settings.pop_window_active), else 0; 0 without a profile.
int pop_window_open();
// Sets settings.pop_window_active (nothing without a profile).
void set_pop_window(double value);
// The line of the profile's text table in the current language ("" without a profile or outside
// the table).
std::string text_line(int group, int index);
// A planet's class in the profile's language, "CLASS H PLANET" or "PLANETA CLASE H" ("" without
// a profile; no letter for a planet outside 1..3).
std::string planet_class_line(int planet);
// The point lies strictly inside the box with that top-left corner and size (the screens' hit
// boxes are open intervals).
inline bool point_in_box(double px, double py, double x, double y, double w, double h) {
  return px > x && px < x + w && py > y && py < y + h;
}
// The profile's language_id (0 without a profile): also the frame of per-language pictures.
double language_now();

}  // namespace game
