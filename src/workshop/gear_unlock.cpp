/*
 * Picks a random helmet or suit that is still locked, marks it as new in the settings, writes the
 * unlock states to the save file and shows a splash for it. Creating the splash object does all
 * the choosing and saving; its later steps only animate and draw what was chosen. The animation
 * fades in, holds until an alarm fires, fades out and then destroys the object. The picking and
 * saving functions also stand alone, working on the shared settings object, and are registered as
 * scripts.
 */
#include "workshop/gear_unlock.h"

#include <string>
#include <vector>

#include "campaign/hooks.h"
#include "frame/asset_ref.h"
#include "frame/audio_fx.h"
#include "frame/globals.h"
#include "frame/hero_tables.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "frame/widgets.h"
#include "run/astro_draw.h"
#include "workshop/window_parts.h"

namespace game {

RT_REGISTER_OBJECT(gear_unlocked);

namespace {

constexpr double kFade = 0.05;  // 20 frames in, 20 out
constexpr double kSlide = 300;  // the words come in from 300 px either side
constexpr double kSlideFrames = 30;

// The running count is capped at the table size, the same bound gear::item_state checks before it
// indexes the status array.
int helmets() { return std::min(static_cast<int>(global.helmet_count), kHelmets); }
int suits() { return std::min(static_cast<int>(global.suit_count), kSuits); }

// The showcase colours: cells [4,11], [4,3], [7,3] and [5,9] of the colour table.
const int kHelmetShow1 = rt::make_color_rgb(247, 222, 126);
const int kHelmetShow2 = rt::make_color_rgb(29, 143, 255);
const int kSuitShow1 = rt::make_color_rgb(211, 210, 210);
const int kSuitShow2 = rt::make_color_rgb(255, 0, 0);

SpriteAsset spr_unlock_shade("spr_unlock_shade");
SpriteAsset spr_star_glow("spr_star_glow");
SpriteAsset spr_splash_helmet("spr_splash_helmet");
SpriteAsset spr_splash_suit("spr_splash_suit");
SpriteAsset spr_splash_unlocked_2("spr_splash_unlocked_2");
SpriteAsset spr_helmet_lay[3] = {SpriteAsset("spr_helmet_lay_1"), SpriteAsset("spr_helmet_lay_2"),
                                 SpriteAsset("spr_helmet_lay_3")};

}  // namespace

// Gathers the numbers of all locked items of one kind and draws one with equal odds, changing no
// state. It returns 0 when there are no settings, the kind is neither helmet nor suit, or nothing
// is locked; item numbers start at 1, so 0 is free to mean none.
int gear_unlock_get_valid(int item_type) {
  const settings* s = rt::find<settings>();
  if (!s) return 0;
  std::vector<int> locked;
  if (item_type == gear_item_helmet) {
    for (int h = 1; h <= helmets(); ++h)
      if (s->gear_helmet_unlock_status[h] == 0) locked.push_back(h);
  } else if (item_type == gear_item_suit) {
    for (int u = 1; u <= suits(); ++u)
      if (s->gear_suit_unlock_status[u] == 0) locked.push_back(u);
  }
  if (locked.empty()) return 0;
  // The roll runs from 1 to the size, hence the minus 1: with 3, 7 and 12 locked, a roll of 2
  // reads index 1 and gives 7. The empty case must have returned by now.
  return locked[rt::irandom_range(1, static_cast<int>(locked.size())) - 1];
}

// Writes only states other than 0, so a locked item's key is left as it stands in the file. A new
// helmet 7 is stored as gear_helmet_unlock_status_7 = 1. It opens and closes the file itself, so
// gear_close_win calls it after closing its own write.
void gear_unlock_save() {
  const settings* s = rt::find<settings>();
  if (!s) return;
  ini_open_protect(kSaveFileName);
  for (int h = 1; h <= helmets(); ++h)
    if (s->gear_helmet_unlock_status[h] != 0)
      rt::ini_write_real("progression", "gear_helmet_unlock_status_" + std::to_string(h),
                         s->gear_helmet_unlock_status[h]);
  for (int u = 1; u <= suits(); ++u)
    if (s->gear_suit_unlock_status[u] != 0)
      rt::ini_write_real("progression", "gear_suit_unlock_status_" + std::to_string(u),
                         s->gear_suit_unlock_status[u]);
  ini_close_protect();
}

gear_unlocked* gear_unlocked_open(double depth) {
  return rt::instance_create_depth<gear_unlocked>(0, 0, depth);
}

void gear_unlocked::on_create() {
  settings* s = rt::find<settings>();
  // 1. The figure's tables for the gender.
  astro_suit_ini(*this, s ? s->gender : 0);
  body_sprite = astro_sprite_get(0);
  details_sprite = astro_sprite_get(1);
  // 2-3. A helmet candidate, then a suit; a coin only when both kinds have one.
  const int helmet = gear_unlock_get_valid(gear_item_helmet);
  // Both candidates are drawn before the kind is settled, so the coin ignores how many are left:
  // with 19 locked helmets and one locked suit, that suit still comes up half the time.
  const int suit = gear_unlock_get_valid(gear_item_suit);
  item_type = gear_item_none;
  if (helmet != 0 && suit != 0)
    item_type = rt::irandom_range(1, 2) == 1 ? gear_item_helmet : gear_item_suit;
  else if (helmet != 0)
    item_type = gear_item_helmet;
  else if (suit != 0)
    item_type = gear_item_suit;
  item_valid = item_type == gear_item_helmet ? helmet : item_type == gear_item_suit ? suit : 0;
  // 4-6. Marked new, the fanfare, and saved before the splash is seen.
  if (s && item_type == gear_item_helmet) s->gear_helmet_unlock_status[helmet] = 1;
  // State 1 gives the square its "new" mark in the gear window; wearing the item there raises it
  // to 2.
  if (s && item_type == gear_item_suit) s->gear_suit_unlock_status[suit] = 1;
  if (item_type != gear_item_none) sound_fanfare();
  gear_unlock_save();
  glow_alpha = 0;
  anim_step = 1;
  move_time = 0;
  word_x[0] = global.gui_w / 2 - kSlide;
  word_x[1] = global.gui_w / 2 + kSlide;
}

void gear_unlocked::on_step() {
  if (anim_step == 1) {
    glow_alpha += kFade;
    // Twenty additions of 0.05 can miss 1 by a rounding error; the tolerance keeps that from
    // costing an extra frame.
    if (glow_alpha >= 1 - 1e-9) {
      glow_alpha = 1;
      anim_step = 2;
      alarm[gear_unlocked_alarm_hold] = 4 * rt::kRoomSpeed;
    }
  } else if (anim_step == 3) {
    glow_alpha -= kFade;
    if (glow_alpha <= 1e-9) {
      glow_alpha = 0;
      rt::instance_destroy(this);
      // Leaves at once, so nothing below touches the object after its destruction.
      return;
    }
  }
  glow_angle -= 0.5;
  const double e = tween_1(move_time, 0, kSlide, kSlideFrames);
  // Both words close in by the same amount: at e = 100 they stand 200 px left and right of the
  // centre, at 300 both are on it. The slide has its own counter and outlasts the 20-frame
  // fade-in.
  word_x[0] = global.gui_w / 2 - (kSlide - e);
  word_x[1] = global.gui_w / 2 + (kSlide - e);
  if (move_time < kSlideFrames) move_time += 1;
}

void gear_unlocked::on_alarm(int n) {
  if (n == gear_unlocked_alarm_hold && anim_step == 2) anim_step = 3;
}

void gear_unlocked::on_draw() {
  // With nothing left to unlock the object stays invisible, yet on_step still runs its phases and
  // removes it. Past this line item_valid is at least 1, so it can index the suit table.
  if (item_type == gear_item_none) return;
  const int shade = spr_unlock_shade.get();
  const settings* s = rt::find<settings>();
  const double lang = s ? s->language_id : 0;
  const double cx = global.gui_w / 2, cy = global.gui_h / 2;
  const double a = glow_alpha;
  rt::draw_set_alpha(a);
  rt::draw_sprite_ext(shade, 0, cx, cy, 3, 3, 0, rt::c_white, a);
  rt::draw_sprite_ext(spr_star_glow.get(), 0, cx, cy, 1.2, 1.2, glow_angle,
                      rt::make_color_rgb(43, 120, 139), 0.75 * a);
  smoothing_off();
  if (item_type == gear_item_helmet) {
    astro_helmet_ini(*this, item_valid);
    double layers[3];
    helmet_layer_colors(item_valid, kHelmetShow1, kHelmetShow2, layers);
    rt::draw_sprite_ext(shade, 0, cx, cy, 1, 1, 0, rt::c_white, 0.75 * a);
    for (int k = 0; k < 3; ++k)
      rt::draw_sprite_ext(spr_helmet_lay[k].get(), item_valid, cx, cy + 195, 3, 3, 0,
                          static_cast<int>(layers[k]), a);
  } else {
    const int suit = static_cast<int>(item_valid);
    // Body, two tinted suit layers and details share one anchor point and scale so that they line
    // up; the order puts the details on top.
    rt::draw_sprite_ext(static_cast<int>(body_sprite), 0, cx, cy + 80, 2, 2, 0, rt::c_white, a);
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(astro_suit_sprite[suit][1])), 0, cx,
                        cy + 80, 2, 2, 0, kSuitShow1, a);
    rt::draw_sprite_ext(rt::sprite_number(static_cast<int>(astro_suit_sprite[suit][2])), 0, cx,
                        cy + 80, 2, 2, 0, kSuitShow2, a);
    rt::draw_sprite_ext(static_cast<int>(details_sprite), 0, cx, cy + 80, 2, 2, 0, rt::c_white, a);
  }
  smoothing_on();
  rt::draw_sprite_ext(
      item_type == gear_item_helmet ? spr_splash_helmet.get() : spr_splash_suit.get(), lang,
      word_x[0], cy - 130, 1, 1, 0, rt::c_white, a);
  rt::draw_sprite_ext(spr_splash_unlocked_2.get(), lang, word_x[1], cy + 90, 1, 1, 0, rt::c_white,
                      a);
  // The draw alpha is global state, so it goes back to 1 for whatever is drawn next.
  rt::draw_set_alpha(1);
}

RT_BIND_HOOK(hooks::open_gear_unlocked, [](double depth) { gear_unlocked_open(depth); });

// A call without arguments passes 0 as the kind; the picked number goes back as text.
RT_REGISTER_SCRIPT("gear_unlock_get_valid", [](const std::vector<rt::ScriptArg>& a) {
  return std::to_string(gear_unlock_get_valid(a.empty() ? 0 : static_cast<int>(a[0].number)));
});
RT_REGISTER_SCRIPT("gear_unlock_save", [](const std::vector<rt::ScriptArg>&) -> std::string {
  gear_unlock_save();
  return "";
});

}  // namespace game
