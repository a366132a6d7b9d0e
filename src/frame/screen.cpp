#include "frame/screen.h"

#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/settings.h"
#include "frame/texts.h"
#include "platform/rt.h"

namespace game {

ScreenSize screen_size_for_window(double w, double h) {
  ScreenSize s;
  s.win_w = w;
  s.win_h = h;
  s.win_ratio = w / h;
  s.gui_h = 540;
  s.gui_w = 540 * s.win_ratio;
  return s;
}

ScreenSize screen_init() {
  double w, h;
  if (rt::os_type() == rt::os_windows) {
    w = 960;
    h = 540;
  } else {
    w = rt::window_get_width();
    h = rt::window_get_height();
  }
  if (w <= 0 || h <= 0) {
    // A minimised window has no shape: keep the sizes of the last set-up.
    ScreenSize last;
    last.win_w = global.win_w;
    last.win_h = global.win_h;
    last.win_ratio = global.win_h > 0 ? global.win_w / global.win_h : last.win_ratio;
    last.gui_w = global.gui_w;
    last.gui_h = global.gui_h;
    return last;
  }
  // A fullscreen window keeps its windowed size for when fullscreen ends.
  if (!rt::window_get_fullscreen() &&
      (w != rt::window_get_width() || h != rt::window_get_height()))
    rt::window_set_size(static_cast<int>(w), static_cast<int>(h));
  const ScreenSize s = screen_size_for_window(w, h);

  // View 0 shows the GUI area from the room's origin, drawn to a port of the same size. Its
  // position is the room's own (the planet room's camera moves vertically).
  rt::View& v = rt::view();
  v.w = s.gui_w;
  v.h = s.gui_h;
  v.port_w = static_cast<int>(s.gui_w);
  v.port_h = static_cast<int>(s.gui_h);

  global.win_w = s.win_w;
  global.win_h = s.win_h;
  global.gui_w = s.gui_w;
  global.gui_h = s.gui_h;
  rt::display_set_gui_size(s.gui_w, s.gui_h);
  rt::application_surface_resize(static_cast<int>(s.gui_w), static_cast<int>(s.gui_h));
  return s;
}

void fullscreen_actions(double action, double& fullscreen_timeout, double& fullscreen_alpha) {
  if (action == 1) {
    if (global.fullscreen_display == 1) {
      fullscreen_timeout = 240;
      fullscreen_alpha = 1;
      global.fullscreen_display = 0;
    } else {
      fullscreen_timeout = 0;
      fullscreen_alpha = 0;
    }
  } else if (action == 2) {
    if (fullscreen_alpha > 0) {
      if (fullscreen_timeout > 0) {
        fullscreen_timeout -= 1;
      } else {
        fullscreen_alpha -= 0.05;
        if (fullscreen_alpha < 1e-9) fullscreen_alpha = 0;  // the last step leaves a rounding rest
      }
    }
  } else if (action == 3) {
    if (global.os_config != platform_desktop || fullscreen_alpha <= 0) return;
    const settings* s = rt::find<settings>();
    const std::string& hint = s ? s->lang_text_line[2][5] : text_table_line(language_english, 2, 5);
    static const int font = rt::font_id("font_jls_24");
    rt::draw_set_font(font);
    rt::draw_set_halign(rt::fa_center);
    rt::draw_set_valign(rt::fa_top);
    rt::draw_set_alpha(fullscreen_alpha);
    rt::draw_text(global.gui_w / 2, 25, hint);
    rt::draw_set_alpha(1);
  } else if (action == 4) {
    fullscreen_timeout = 0;
  }
}

void fullscreen_toggle() { rt::window_set_fullscreen(!rt::window_get_fullscreen()); }

RT_REGISTER_SCRIPT_CALL("screen_init", screen_init);

}  // namespace game
