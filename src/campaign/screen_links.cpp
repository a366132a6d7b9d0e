/*
 * Reads and sets a few profile values on behalf of the screens. Each helper looks the profile up
 * again on every call, so no pointer to it is kept between calls.
 */
#include "campaign/screen_links.h"

#include "frame/settings.h"
#include "frame/texts.h"

namespace game {

int pop_window_open() {
  const settings* s = rt::find<settings>();
  return s && s->pop_window_active != 0 ? 1 : 0;
}

void set_pop_window(double value) {
  if (settings* s = rt::find<settings>()) s->pop_window_active = value;
}

std::string text_line(int group, int index) {
  const settings* s = rt::find<settings>();
  if (!s || group < 0 || group >= kTextGroups || index < 0 || index > kTextLinesMax) return {};
  return s->lang_text_line[group][index];
}

std::string planet_class_line(int planet) {
  const settings* s = rt::find<settings>();
  if (!s) return {};
  // The range is tested before the array is indexed; planet 4 gets an empty letter.
  const std::string letter = planet >= 1 && planet <= 3 ? s->planet_class[planet] : std::string();
  if (s->language_id == 1)
    return text_table_line(1, 9, 15) + " " + text_table_line(1, 9, 14) + " " + letter;
  return text_table_line(0, 9, 14) + " " + letter + " " + text_table_line(0, 9, 15);
}

// An id other than 1 counts as 0.
double language_now() {
  const settings* s = rt::find<settings>();
  return s && s->language_id == 1 ? 1 : 0;
}

}  // namespace game
