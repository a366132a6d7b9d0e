/*
 * Passes named events on to as many as three sinks and appends lines to a local text log. The two
 * paths are independent: events hang on game_analyt_enabled and one switch per sink, the log on
 * analytics_ombrix alone. The scripts at the end turn loosely typed arguments into these calls.
 */
#include "frame/analytics.h"

#include <cmath>
#include <cstdio>

#include "frame/globals.h"
#include "frame/outside_services.h"

namespace game {

void analytics_event_send(const std::string& event_name, const rt::ValueMap& properties) {
  if (global.game_analyt_enabled != 1) return;
  OutsideServices& s = outside_services();
  // The three tests are not a chain: with two switches at 1 the event goes out twice, once to each
  // sink.
  if (global.analyt_FlurryActive == 1) s.analytics_extension.send_event(event_name);
  if (global.analyt_FlurryNativeActive == 1) s.native_analytics.send_event(event_name);
  if (global.analyt_NimboActive == 1) s.backend.log_event(event_name, properties);
}

void analytics_game_session(double /*unused*/) {
  const double p = global.game_planet;
  // A planet outside 1 to 3 gives an empty name; the event is still sent, ending after the colon
  // and space.
  const char* planet = p == 1 ? "Planet 1" : p == 2 ? "Planet 2" : p == 3 ? "Planet 3" : "";
  analytics_event_send(std::string("SessionStart : ") + planet, rt::ValueMap{});
}

const char* analytics_log_type_name(int type) {
  switch (type) {
    case analytics_log_start_game: return "start_game";
    case analytics_log_start_round: return "start_round";
    case analytics_log_habitat: return "habitat";
    case analytics_log_fail: return "fail";
    case analytics_log_escape: return "escape";
    case analytics_log_upgrade: return "upgrade";
    default: return "none";
  }
}

std::string analytics_txt_line(const rt::DateTime& when, double player_id, int type,
                               const std::string& payload) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d/%02d/%d:%02d:%02d:%02d", when.day, when.month,
                when.year, when.hour, when.minute, when.second);
  // The payload goes in unescaped, commas included; being the last field, it is whatever follows
  // the fourth comma. The id loses its fraction, 12.7 becoming 12.
  return std::string(stamp) + "," + rt::real_to_text(std::floor(player_id)) + "," +
         std::to_string(type) + "," + analytics_log_type_name(type) + "," + payload;
}

void analytics_txt(double type, const std::string& payload) {
  if (global.analytics_ombrix != 1) return;
  rt::file_append_line("analytics.txt", analytics_txt_line(rt::date_current(), global.playerID,
                                                           static_cast<int>(type), payload));
}

namespace {
std::string text_arg(const std::vector<rt::ScriptArg>& a, size_t i) {
  // A missing argument becomes empty text, so a script call with too few arguments still goes
  // through.
  if (i >= a.size()) return "";
  return a[i].is_text ? a[i].text : rt::real_to_text(a[i].number);
}
}  // namespace

RT_REGISTER_SCRIPT("analytics_event_send", [](const std::vector<rt::ScriptArg>& a) {
  analytics_event_send(text_arg(a, 0), rt::ValueMap{});
  return std::string();
});
RT_REGISTER_SCRIPT("analytics_game_session", [](const std::vector<rt::ScriptArg>& a) {
  analytics_game_session(a.empty() ? 0 : a[0].number);
  return std::string();
});
RT_REGISTER_SCRIPT("analytics_txt", [](const std::vector<rt::ScriptArg>& a) {
  // With no arguments the type is 0, which is logged as start_game with an empty payload.
  analytics_txt(a.empty() ? 0 : a[0].number, text_arg(a, 1));
  return std::string();
});

}  // namespace game
