// The gear window `gear` ("APPEARANCE"): the 14 suits or the 20 helmets as a scrolled grid of
// squares, each locked, new or seen; a release on an unlocked square wears it. Beside the grid the
// hero stands at double size in what he wears, with four colour squares (two helmet colours, two
// suit colours) that open the colour picker over the window. The hidden key R starts a random
// look every half second, which also unlocks what it puts on. Closing saves the worn items, the
// colours and the unlock states.
//
// The picked colours are cells of the 77-colour table; gear_reset turns them into the five worn
// layer colours with which the hero is drawn everywhere (frame/hero_tables.h).
//
// Squares act only where they show through the window's hole, never through the frame around it.
#pragma once

#include "platform/rt.h"
#include "workshop/window_parts.h"

namespace game {

// gear_tab: the active tab.
enum GearTab { gear_tab_suits = 0, gear_tab_helmets = 1 };
// gear_color_slot: the picker's slot (0 closed); slot k belongs to colour square k - 1.
enum GearColorSlot {
  color_slot_closed = 0,
  color_slot_helmet_1 = 1,
  color_slot_helmet_2 = 2,
  color_slot_suit_1 = 3,
  color_slot_suit_2 = 4,
};

constexpr int kColorRows = 7, kColorCols = 11;
// The colour table, cell [row][col] (1..7, 1..11), as 24-bit colours (blue in the high byte).
int picker_color_at(int row, int col);

#define GEAR_FIELDS(F)                                                                         \
  F(double, bracket_active, , gear_tab_helmets) /* the active tab, also the bracket's frame */ \
  F(double, menu_btn_active, [2], { 0, 1 })     /* the tab buttons' frames */                  \
  F(double, astro_suit_number, , 1)             /* the window's copies of the worn gear */     \
  F(double, astro_helmet_number, , 1)                                                          \
  F(double, color_pick, , color_slot_closed)                                                   \
  F(double, color_row, , 0) /* the picker's marker cell */                                     \
  F(double, color_col, , 0)                                                                    \
  F(double, color_square_color, [4], {}) /* helmet 1, helmet 2, suit 1, suit 2 */              \
  F(double, picker_color, [kColorRows + 1][kColorCols + 1], {})                                \
  F(double, click_startup, , 0)                                                                \
  F(double, helmet_layer_color_change_1, , 1)                                                  \
  F(double, helmet_layer_color_change_2, , 2)                                                  \
  F(double, astro_suit_sprite, [15][3], {}) /* the suit table for the current gender */        \
  F(std::string, wallet_string, , {})                                                          \
  F(ScrollList, list, , {})

// The gear window's alarms: its squares take releases half a second after the opening; the next
// random look of the hidden key.
constexpr int gear_alarm_startup = 0;
constexpr int gear_alarm_random = 1;

struct gear : rt::Object<gear> {
  RT_FIELDS(GEAR_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_alarm(int n) override;
  void on_draw() override;
  void on_destroy() override;

  // Items of the active tab (14 suits or 20 helmets).
  int item_count() const;
  // The top-left corner of item i's square at the present scroll.
  double square_x(int item) const;
  double square_y(int item) const;
  // The unlock state of item i of the active tab.
  double item_state(int item) const;

 private:
  void choose_tab(int tab);
  void wear(int item);
  void random_look();
  void picker_step(bool press, bool release);
  void draw_square(int item);
  void draw_picker();
  HoleFrame frame_;
  int headless_body_ = -1;  // the body without its head, for the suit squares
};

// Opens the window one step in front of the hub and sets the hub's gear_window_active.
gear* gear_win();
// Run as the window: tells the hub, shows the banner, saves the gear and the colours (one
// open-write-close) and the unlock states (a second), and destroys the window.
void gear_close_win(gear& window);
// The picked colours become the worn ones (the worn helmet's two recolour layers take the two
// helmet colours, its third is white); the colour squares follow. Memory only.
void gear_reset(gear& window);
// The scroll back to the top for the active tab: nothing held, the drag mark cleared, the range
// ceil(n / 3) x 138 - 207 for its n items.
void gear_scrolling_init(gear& window);

}  // namespace game
