/*
 * Shows a modal prompt with three answers drawn as one sprite and told apart by hit boxes.
 * Creation counts the prompt as asked and saves that at once; on_step turns a click or Esc into a
 * call to close, which releases the pop-window hold, may overwrite the saved count with 0, and
 * destroys the window. The store link is chosen by operating system.
 */
#include "online/rateus_window.h"

#include <string>
#include <vector>

#include "campaign/hooks.h"
#include "campaign/screen_links.h"
#include "frame/asset_ref.h"
#include "frame/globals.h"
#include "frame/input_checks.h"
#include "frame/save_file.h"
#include "frame/settings.h"

namespace game {

RT_REGISTER_OBJECT(rateus_window);

namespace {

// The store pages come from the build's settings (CMake cache variables KELMAR_STORE_LINK_ANDROID
// and KELMAR_STORE_LINK_WINPHONE).
const char* const kStoreLinkAndroid = KELMAR_STORE_LINK_ANDROID;
const char* const kStoreLinkWinPhone = KELMAR_STORE_LINK_WINPHONE;

constexpr double kWindowY = 80;
constexpr double kVeil = 0.75;

// The answers' hit boxes from the window's origin (left, top, width, height); a point counts only
// strictly inside one.
struct Box {
  double dx, dy, w, h;
};
// Example: with gui_w = 800 the origin is (400, 80), so this box spans x 455 to 573 and y 241 to
// 296. The three boxes do not overlap, so the order of the tests in on_step does not matter.
constexpr Box kRateNow{55, 161, 118, 55};
constexpr Box kNoThanks{-72, 227, 146, 55};
constexpr Box kRemindLater{-169, 162, 215, 55};

struct RateArt {
  SpriteAsset window{"spr_window_rateus"};
  SpriteAsset answers{"spr_btn_rateus"};
  FontAsset title{"font_jls_30"};
  FontAsset lines{"font_jls_24"};
};
RateArt& art() {
  static RateArt a;
  return a;
}

void save_rate_status(double value) {
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "rate_status", value);
  ini_close_protect();
}

void text_top_centred(double x, double y, const std::string& s, int font, int color) {
  rt::draw_set_font(font);
  rt::draw_set_halign(rt::fa_center);
  rt::draw_set_valign(rt::fa_top);
  rt::draw_text_color(x, y, s, color, 1);
}

}  // namespace

std::string rate_store_link() {
  switch (rt::os_type()) {
    case rt::os_android: return kStoreLinkAndroid;
    case rt::os_winphone: return kStoreLinkWinPhone;
    default: return {};
  }
}

// Only creates the window; holding the pop-window flag is left to the caller.
rateus_window* rateus_open(double depth) {
  return rt::instance_create_depth<rateus_window>(global.gui_w / 2, kWindowY, depth);
}

RT_BIND_HOOK(hooks::open_rate_us, [](double depth) { return rateus_open(depth) != nullptr; });

void rateus_window::on_create() {
  sprite_index = art().window.get();
  image_speed = 0;
  x = global.gui_w / 2;
  y = kWindowY;
  // The prompt counts as asked: the next one comes 7 lost runs later.
  if (settings* s = rt::find<settings>()) {
    // Going from 1 to 2, for example, moves the next prompt from 7 lost runs to 14. Saving it now
    // makes the prompt count even if the game ends with the window still open.
    s->rate_status += 1;
    save_rate_status(s->rate_status);
  }
}

void rateus_window::close(bool never_again) {
  set_pop_window(0);
  // Only the file: the profile keeps the raised value until it is next created.
  if (never_again) save_rate_status(0);
  rt::instance_destroy(this);
}

void rateus_window::on_step() {
  if (check_click(*this) == 1) {
    const double mx = rt::mouse_x(), my = rt::mouse_y();
    auto on = [&](const Box& b) { return point_in_box(mx, my, x + b.dx, y + b.dy, b.w, b.h); };
    if (on(kRateNow)) {
      rt::url_open(rate_store_link());
      // Returning at once matters: close has destroyed this instance, and going on to the Esc test
      // could close it a second time.
      return close(true);
    }
    if (on(kNoThanks)) return close(true);
    if (on(kRemindLater)) return close(false);
  }
  if (check_esc() == 1) close(false);
}

void rateus_window::on_draw() {
  RateArt& a = art();
  rt::draw_set_alpha(kVeil);
  rt::draw_set_color(rt::c_black);
  rt::draw_rectangle(-10, -10, global.gui_w + 10, global.gui_h + 10, false);
  // The veil's alpha would otherwise carry over to the texts and answers.
  rt::draw_set_alpha(1);
  rt::draw_sprite_ext(sprite_index, 0, x, y, 1, 1, 0, rt::c_white, 1);
  text_top_centred(x, y + 3, text_line(0, 3), a.title.get(), rt::c_black);
  // Placed by the remind-later offsets, so changing that box also moves the drawing of all three
  // answers.
  rt::draw_sprite(a.answers.get(), language_now(), x + kRemindLater.dx, y + kRemindLater.dy);
  text_top_centred(x, y + 65, text_line(6, 1), a.lines.get(), rt::c_white);
  text_top_centred(x, y + 110, text_line(6, 2), a.lines.get(), rt::c_white);
  rt::draw_set_color(rt::c_white);
  rt::draw_set_halign(rt::fa_left);
}

RT_REGISTER_SCRIPT("rateus_open", [](const std::vector<rt::ScriptArg>&) {
  rateus_open(-600);
  // close clears this hold again.
  set_pop_window(1);
  return std::string();
});

}  // namespace game
