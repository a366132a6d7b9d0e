/*
 * Records the calls made to the analytics, back-end, banner and live-tile services in memory. Each
 * call that acts updates its object's fields, counters or lists and adds one line to a shared log,
 * so the log keeps the order of calls across services. Callers reach the objects through
 * outside_services; outside_services_reset starts both objects and log afresh.
 */
#include "frame/outside_services.h"

#include <limits>

namespace game {

// The values come from the build's settings (CMake cache variables KELMAR_BANNER_UNIT_ID,
// KELMAR_ANALYTICS_KEY_IOS, KELMAR_ANALYTICS_KEY_ANDROID, KELMAR_BACKEND_GAME_ID and
// KELMAR_BACKEND_GAME_KEY), so that no key is written into the source.
const char* const kBannerUnitId = KELMAR_BANNER_UNIT_ID;
const char* const kAnalyticsKeyIos = KELMAR_ANALYTICS_KEY_IOS;
const char* const kAnalyticsKeyAndroid = KELMAR_ANALYTICS_KEY_ANDROID;
const char* const kBackendGameId = KELMAR_BACKEND_GAME_ID;
const char* const kBackendGameKey = KELMAR_BACKEND_GAME_KEY;

namespace {
std::vector<std::string>& call_log() {
  // Built on first use, so a call made while other globals are still being initialised finds a
  // ready log.
  static std::vector<std::string> log;
  return log;
}
void note(const std::string& line) { call_log().push_back(line); }
}  // namespace

void AnalyticsExtension::start(const std::string& k) {
  ++start_count;
  key = k;
  // The log shows the key's length and not its text; BackendClient::start does the same.
  note("analytics_extension.start (key of " + std::to_string(k.size()) + " characters)");
}
void AnalyticsExtension::send_event(const std::string& name) {
  events.push_back(name);
  note("analytics_extension.send_event " + name);
}

void NativeAnalytics::send_event(const std::string& name) {
  events.push_back(name);
  note("native_analytics.send_event " + name);
}

void BackendClient::start(const std::string& id, const std::string& key, const std::string& ver) {
  ++start_count;
  game_id = id;
  game_key = key;
  version = ver;
  note("backend.start " + id + " (key of " + std::to_string(key.size()) + " characters) " + ver);
}
void BackendClient::log_event(const std::string& name, const rt::ValueMap& properties) {
  events.emplace_back(name, properties);
  // The properties go into events alone, so the log can't tell two events of one name apart.
  note("backend.log_event " + name);
}
void BackendClient::player_fetch() {
  ++player_fetch_count;
  note("backend.player_fetch");
}
void BackendClient::leaderboard_load(const std::string& board, int scope,
                                     std::function<void(const Entries&)> on_complete,
                                     std::function<void()> on_error) {
  // Neither callback runs here; both wait in loads with their board and scope. They are moved in,
  // so the parameters must not be used after this line.
  loads.push_back({board, scope, std::move(on_complete), std::move(on_error)});
  note("backend.leaderboard_load " + board + " " + std::to_string(scope));
}
void BackendClient::leaderboard_post(const std::string& board, double value,
                                     const std::string& name) {
  posts.push_back({board, value, name});
  note("backend.leaderboard_post " + board + " " + rt::real_to_text(value) + " " + name);
}

void BannerExtension::start(const std::string& unit) {
  ++start_count;
  unit_id = unit;
  note("banner.start " + unit);
}
// The unit given here is only logged; unit_id keeps what start set.
void BannerExtension::add_banner(const std::string& unit, int kind) {
  ++add_count;
  banner_shown = true;
  size_kind = kind;
  note("banner.add_banner " + unit + " " + std::to_string(kind));
}
// A standard phone banner, 320 x 50 display pixels, once one has been added and measured.
double BannerExtension::banner_width() const {
  // NaN means the size isn't known yet. It compares unequal even to itself, so a caller must test
  // it with std::isnan. Removing a banner doesn't lower add_count, so that alone doesn't bring NaN
  // back.
  return add_count > 0 && size_known ? 320 : std::numeric_limits<double>::quiet_NaN();
}
double BannerExtension::banner_height() const {
  return add_count > 0 && size_known ? 50 : std::numeric_limits<double>::quiet_NaN();
}
void BannerExtension::move(double bx, double by) {
  ++move_count;
  x = bx;
  y = by;
  note("banner.move " + rt::real_to_text(bx) + " " + rt::real_to_text(by));
}
void BannerExtension::remove_banner() {
  ++remove_count;
  banner_shown = false;
  note("banner.remove_banner");
}

void LiveTile::set_title(const std::string& t) {
  ++set_count;
  title = t;
  note("live_tile.set_title \"" + t + "\"");
}

OutsideServices& outside_services() {
  // One object for the whole program; a reset assigns into it, so references held by callers stay
  // valid.
  static OutsideServices s;
  return s;
}

void outside_services_reset() {
  outside_services() = OutsideServices{};
  // The log lives outside the object, so the assignment above doesn't empty it.
  call_log().clear();
}

std::string outside_services_log() {
  std::string out;
  for (const std::string& l : call_log()) out += l + "\n";
  return out;
}

RT_REGISTER_SCRIPT("outside_services_log",
                   [](const std::vector<rt::ScriptArg>&) { return outside_services_log(); });

}  // namespace game
