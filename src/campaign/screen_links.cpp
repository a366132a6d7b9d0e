#include "campaign/screen_links.h"

#include "frame/settings.h"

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

double language_now() {
  const settings* s = rt::find<settings>();
  return s && s->language_id == 1 ? 1 : 0;
}

}  // namespace game
