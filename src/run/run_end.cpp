/*
 * Scores a finished run and books the result. game_over copies the run's counters into a
 * ScoreInput, lets score_lines work out the lines and puts them into game_main; only then does it
 * credit the quota and the soul points, write the save file and report to analytics. score_lines
 * reads nothing but its input, and it floors in 128-bit integers so that no decimal factor is
 * rounded first.
 */
#include "run/run_end.h"

#include <cmath>
#include <string>

#include "frame/progression.h"
#include "frame/save_file.h"
#include "run/game_main.h"
#include "run/run_links.h"

namespace game {

RT_REGISTER_OBJECT(cutscene_01);

namespace {

using i128 = __int128;

// A value as whole millionths: the run's numbers are whole or have few decimals.
i128 micro(double v) { return static_cast<i128>(std::llround(v * 1e6)); }

// Integer division cuts toward zero, so a negative quotient with a remainder is lowered by one: -7
// / 2 gives -3, then -4. A zero denominator gives 0.
double floor_div(i128 num, i128 den) {
  if (den == 0) return 0;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  i128 q = num / den;
  if ((num % den) != 0 && num < 0) --q;
  return static_cast<double>(q);
}

std::string whole_text(double v) { return rt::real_to_text(std::floor(v)); }

}  // namespace

// The value is scaled to millionths and the denominator with it: 45 x 28 / 10 becomes 1260000000 /
// 10000000 = 126.
double floor_ratio(double v, int64_t num, int64_t den) {
  return floor_div(micro(v) * num, static_cast<i128>(den) * 1000000);
}

ScoreLines score_lines(const ScoreInput& in) {
  ScoreLines o;
  // The artifact bonus is floored before the points are taken from it: 45 parts at 11 tenths give
  // 49, and 49 x 2.8 = 137.2 gives 137.
  o.end_parts_taken = floor_ratio(in.parts_taken, in.artifact_bonus_tenths, 10);
  o.end_parts_taken_points = floor_ratio(o.end_parts_taken, 28, 10);
  o.end_habitats_reached_points = in.habitats_reached * 100.0;
  o.end_meters_traveled = in.meters_traveled;
  o.end_meters_traveled_points = floor_ratio(o.end_meters_traveled, 637, 100);
  o.end_hearts = in.health_left;
  o.end_hearts_points = o.end_hearts * 100;
  const double playtime = std::floor(in.game_playtime);
  if (playtime > 0) {
    o.end_speed = o.end_meters_traveled / (playtime / 1000);
    // floor(meters * 1000 / playtime / 0.81 * metre points), as one exact fraction.
    const i128 num = micro(o.end_meters_traveled) * 1000 * 100 *
                     static_cast<i128>(std::llround(o.end_meters_traveled_points));
    // The 100 above and the 81 here stand for dividing by 0.81. A run of 1000 m in 100000 ms has
    // 6370 metre points, so 10 / 0.81 x 6370 gives 78641. At ten times the distance the numerator
    // no longer fits in 64 bits.
    o.end_speed_points = floor_div(num, static_cast<i128>(std::llround(playtime)) * 81 * 1000000);
  }
  // A run without parts scores nothing on any line, and so gets no escape bonus either; distance,
  // hearts and speed are still reported.
  if (o.end_parts_taken == 0) {
    o.end_parts_taken_points = o.end_habitats_reached_points = o.end_meters_traveled_points = 0;
    o.end_hearts_points = o.end_speed_points = 0;
  }
  o.end_points = o.end_parts_taken_points + o.end_habitats_reached_points +
                 o.end_meters_traveled_points + o.end_hearts_points + o.end_speed_points;
  // The bonus is a quarter of the sum before it is added: 1001 points give 250, so 1251 in all.
  o.end_bonus_alive = in.escaped ? floor_ratio(o.end_points, 1, 4) : 0;
  o.end_points += o.end_bonus_alive;
  o.end_playtime = playtime;
  return o;
}

double artifact_bonus() {
  double f = 1.0;
  if (const auto* s = rt::find<settings>())
    for (int p = 1; p <= 3; ++p)
      if (s->artifact_parts[p] == 10) f += 0.1;
  return f;
}

// game_over_type decides only whether a death is counted; the bonus, the music and the analytics
// code follow status_escape.
void game_over(int game_over_type) {
  auto* gm = rt::find<game_main>();
  auto* s = rt::find<settings>();
  if (!gm || !s) return;
  if (gm->game_over_done == 1) return;  // once per visit of the planet room
  gm->game_over_done = 1;

  int tenths = 10;
  for (int p = 1; p <= 3; ++p)
    if (s->artifact_parts[p] == 10) ++tenths;
  ScoreInput in;
  in.parts_taken = gm->parts_taken;
  in.artifact_bonus_tenths = tenths;
  in.habitats_reached = gm->habitats_reached;
  in.meters_traveled = gm->meters_traveled;
  in.health_left = gm->health_left;
  in.game_playtime = gm->game_playtime;
  in.escaped = gm->status_escape == escape_left;
  const ScoreLines o = score_lines(in);
  // Sums start from the room-start values of the score fields.
  gm->end_parts_taken += o.end_parts_taken;
  gm->end_parts_taken_points += o.end_parts_taken_points;
  gm->end_habitats_reached_points += o.end_habitats_reached_points;
  gm->end_meters_traveled = o.end_meters_traveled;
  gm->end_meters_traveled_points += o.end_meters_traveled_points;
  gm->end_hearts = o.end_hearts;
  gm->end_hearts_points += o.end_hearts_points;
  gm->end_speed = o.end_speed;
  gm->end_speed_points += o.end_speed_points;
  gm->end_bonus_alive = o.end_bonus_alive;
  gm->end_points += o.end_points;

  // The quota is credited with the parts after the artifact bonus and stops at its limit: 95 + 20
  // with a quota of 100 gives 100.
  global.game_quota_mined = std::min(global.game_quota_mined + gm->end_parts_taken, global.game_quota);
  gm->end_playtime = o.end_playtime;
  s->soul_points = std::floor(gm->end_points) + std::floor(s->soul_points);
  s->total_playtime += gm->game_playtime;

  // Built after the wallet was credited, so the last number is the new balance. The hearts appear
  // only for an escape.
  std::string line = whole_text(gm->meters_traveled) + "," + whole_text(gm->end_playtime) + "," +
                     rt::real_to_text(gm->parts_taken) + ",";
  if (gm->status_escape == escape_left) line += rt::real_to_text(gm->end_hearts) + ",";
  line += rt::real_to_text(gm->end_points) + "," + rt::real_to_text(s->soul_points);

  if (gm->status_escape == escape_left)
    music_gaindown(0, 1000);
  else
    rt::audio_stop_sound(static_cast<rt::SoundRef>(s->music_world));
  rt::audio_stop_sound(gm->radiation_sound);
  rt::audio_stop_sound(gm->air_sound);

  ini_open_protect(kSaveFileName);
  rt::ini_write_real("settings", "soul_points", s->soul_points);
  rt::ini_write_real("progression", "game_quota_mined", global.game_quota_mined);
  rt::ini_write_real("progression", "total_playtime", s->total_playtime);
  const int planet = static_cast<int>(global.game_planet);
  // The bonus tenths were counted above, before this piece is added, so a tenth piece raises the
  // score only from the next run on.
  if (gm->artifact_gotten == 1 && planet >= 1 && planet <= 3) {
    if (s->artifact_parts[planet] != 10) s->artifact_parts[planet] += 1;
    rt::ini_write_real("progression", "artifact_parts_" + std::to_string(planet),
                       s->artifact_parts[planet]);
  }
  if (gm->end_points > s->max_points) {
    rt::ini_write_real("settings", "max_points", gm->end_points);
    s->max_points = gm->end_points;
    rt::ini_write_real("progression", "max_points_new", 1);
  }
  if (game_over_type == 0)
    rt::ini_write_real("progression", "death_count", s->death_count + 1);
  ini_close_protect();

  analytics_txt(gm->status_escape == escape_left ? 4 : 3, line);

  if (global.game_progression_step == 5 && global.game_quota_mined >= global.game_quota)
    game_progression_action(0, 6);
}

RT_REGISTER_SCRIPT("game_over", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  game_over(a.empty() ? 0 : static_cast<int>(a[0].number));
  return "";
});


void cutscene_01::on_step() {
  if (camera_shake != 1) return;
  // The fraction is dropped, so a strength of 7.8 shakes from -7 to 7 and one below 1 leaves the
  // view at 0.
  const int q = static_cast<int>(camera_shake_quot);
  rt::View& v = rt::view();
  v.x = rt::irandom_range(-q, q);
  v.y = rt::irandom_range(-q, q);
}

}  // namespace game
