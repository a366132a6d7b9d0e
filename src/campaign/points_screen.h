// The points screen: the score of a finished run in the planet room. One `points_screen` is placed
// in room_planet; it idles while the run goes on and comes alive when the run controller's
// status_gameplay becomes 5. It counts up the end-of-run lines that game_over wrote on game_main,
// shows the contract bar and the wallet, and offers three ways on: planet selection, the workshop
// and a new launch (the landing-zone choice). After a death it first shows the dead hero's figure
// lit on a black veil, and the results appear as the veil lifts.
//
// `points_bg` is its backdrop (a dark fill with a glow from the top-right corner), `speckle` the
// light specks the backdrop scatters over itself.
//
// The dead hero's figure is kept in the global death_sprite as the surface id + 1 (0: none); it
// is 66 x 118 px and drawn with its centre (33, 59) on the astronaut.
#pragma once

#include "platform/rt.h"

namespace game {

constexpr int kPointLines = 8;        // count-up lines 0..7 (7 the total)
constexpr double kDeathFigureW = 66;  // the dead hero's figure
constexpr double kDeathFigureH = 118;
constexpr double kDeathFigureOx = 33;
constexpr double kDeathFigureOy = 59;

#define POINTS_SCREEN_FIELDS(F)                                                       \
  F(double, astronaut_bg_alpha, , 1)                                                  \
  F(double, contents_alpha, , 0)                                                      \
  F(double, astronaut_sprite_set, , 0)                                                \
  F(double, background_exist, , 0)                                                    \
  F(double, visible_points, [kPointLines], {})                                        \
  F(double, visible_max, [kPointLines], {})                                           \
  F(double, visible_ready, [kPointLines - 1], {})                                     \
  F(double, visible_count, , -1)                                                      \
  F(double, tween_left_time, , 0)                                                     \
  F(double, tween_left_pos_origin, , 490)                                             \
  F(double, tween_left_pos, , -490)                                                   \
  F(double, tween_right_time, , 0)                                                    \
  F(double, tween_right_pos_origin, , 330)                                            \
  F(double, tween_right_pos, , 330)                                                   \
  F(double, btn_x, [3], {})                                                           \
  F(double, btn_y, [3], {})                                                           \
  F(double, btn_w, [3], {})                                                           \
  F(double, btn_h, [3], {})                                                           \
  F(double, wallet_x, , 749)                                                          \
  F(double, wallet_y, , 346)                                                          \
  F(double, artifact_bonus, , 0) /* whole per cent: 0, 10, 20 or 30 */                \
  F(double, upgrades_new, , 0)                                                        \
  F(double, gear_unlock_active, , 0)                                                  \
  F(double, ding_01_sound, , -1) /* the count-up loop's voice */                      \
  F(double, banner_shown, , 0) /* the banner was asked for when the slide-in began */ \
  /* The gates of the current frame. */                                               \
  F(double, screen_valid, , 0)                                                        \
  F(double, points_valid, , 0)                                                        \
  F(double, click_valid, , 0)                                                         \
  F(int, color_yellow, , 0)                                                           \
  F(int, color_green, , 0)

struct points_screen : rt::Object<points_screen> {
  RT_FIELDS(POINTS_SCREEN_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;

 private:
  void gates();
  void count_up();
  void buttons();
  void slide_in();
  void ding();
  void make_death_figure();
  void draw_left_column(double a);
  void draw_right_column(double a);
};

#define POINTS_BG_FIELDS(F)                                   \
  F(double, bg_alpha, , 0) /* the dark fill */                \
  F(int, glow_surface, , -1)                                  \
  F(int, speckle_count, , 0) /* frames to the next speckle */

struct points_bg : rt::Object<points_bg> {
  RT_FIELDS(POINTS_BG_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;
};

#define SPECKLE_FIELDS(F)                                                  \
  F(double, scale, , 0.25)                                                 \
  F(double, scale_max, , 0.75)                                             \
  F(double, alpha_clear, , 0)                                              \
  F(double, alpha_blur, , 0)                                               \
  F(double, angle, , 0)                                                    \
  F(double, phase, , 0) /* 0 growing and lighting, 1 the blur fades out */ \
  F(double, shown, , 0) /* visible after its first frame */                \
  F(double, age, , 0)

// The speck's alarm: it shows from the frame after its creation.
constexpr int speckle_alarm_show = 0;

struct speckle : rt::Object<speckle> {
  RT_FIELDS(SPECKLE_FIELDS)

  void on_create() override;
  void on_step() override;
  void on_draw() override;
};

}  // namespace game
