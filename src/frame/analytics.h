// Analytics: events to the sinks that start-up switched on, and the local text log analytics.txt
// (switched off in this build by analytics_ombrix 0).
#pragma once

#include <string>

#include "platform/rt.h"

namespace game {

// Sends the event name to every active sink, in the order extension, runtime, back end (the back
// end also gets the property map). Nothing while game_analyt_enabled is 0.
void analytics_event_send(const std::string& event_name, const rt::ValueMap& properties);
// "SessionStart : Planet N" for the global game_planet; the argument plays no part.
void analytics_game_session(double unused);

// Types of the text log (analytics_log_type).
constexpr int analytics_log_start_game = 0, analytics_log_start_round = 1,
              analytics_log_habitat = 2, analytics_log_fail = 3, analytics_log_escape = 4,
              analytics_log_upgrade = 5;
const char* analytics_log_type_name(int type);  // "start_game" ... "upgrade", else "none"
// The line analytics_txt writes, without its line end: "DD/MM/YYYY:hh:mm:ss,id,type,name,payload".
std::string analytics_txt_line(const rt::DateTime& when, double player_id, int type,
                               const std::string& payload);
// Appends one line to analytics.txt in the storage area while analytics_ombrix is 1.
void analytics_txt(double type, const std::string& payload);

}  // namespace game
