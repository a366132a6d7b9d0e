// The outside services that are not on this machine, as small layers of our own that keep what
// they were asked: the analytics extension (iOS, Android), the runtime's own analytics call
// (Windows Phone), the hosted back-end client (Windows), the banner-ad extension (Android) and
// the Windows Phone live tile. Nothing is sent anywhere; tests and tools read the records.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rt.h"

namespace game {

// The settings these services are started with (the values are this build's own).
extern const char* const kBannerUnitId;        // ad-unit id of the banner network
extern const char* const kAnalyticsKeyIos;     // 20 letters and digits and one trailing blank
extern const char* const kAnalyticsKeyAndroid; // 20 letters and digits
extern const char* const kBackendGameId;       // 16 letters and digits
extern const char* const kBackendGameKey;      // 16 letters and digits

struct AnalyticsExtension {
  int start_count = 0;
  std::string key;                  // the key of the last start
  std::vector<std::string> events;  // names, in the order sent
  void start(const std::string& k);
  void send_event(const std::string& name);
};

struct NativeAnalytics {
  std::vector<std::string> events;
  void send_event(const std::string& name);
};

struct BackendClient {
  int start_count = 0;
  std::string game_id, game_key, version;  // of the last start
  std::vector<std::pair<std::string, rt::ValueMap>> events;  // name and properties
  void start(const std::string& id, const std::string& key, const std::string& ver);
  void log_event(const std::string& name, const rt::ValueMap& properties);

  // Its leaderboard (off in this build). With no service behind the stand-in a load stays
  // pending: loads keeps its callbacks, and whoever plays the service (a test) answers them.
  using Entries = std::vector<rt::ValueMap>;  // each with "playerName" and "value"
  struct LeaderboardLoad {
    std::string board;
    int scope = 0;
    std::function<void(const Entries&)> on_complete;
    std::function<void()> on_error;
  };
  struct LeaderboardPost {
    std::string board;
    double value = 0;
    std::string name;
  };
  int player_fetch_count = 0;
  std::vector<LeaderboardLoad> loads;
  std::vector<LeaderboardPost> posts;
  void player_fetch();
  void leaderboard_load(const std::string& board, int scope,
                        std::function<void(const Entries&)> on_complete,
                        std::function<void()> on_error);
  void leaderboard_post(const std::string& board, double value, const std::string& name);
};

struct BannerExtension {
  int start_count = 0;
  std::string unit_id;         // of the last start
  bool banner_shown = false;   // a banner is on the display
  int add_count = 0, remove_count = 0, move_count = 0;
  double x = 0, y = 0;         // the banner's last position, display pixels
  int size_kind = 0;
  bool size_known = true;      // false: the network has not measured the banner yet (tests)
  void start(const std::string& unit);
  void add_banner(const std::string& unit, int kind);
  double banner_width() const;   // display pixels; undefined (NaN) before a banner is measured
  double banner_height() const;
  void move(double bx, double by);
  void remove_banner();
};

struct LiveTile {
  int set_count = 0;
  std::string title;
  void set_title(const std::string& t);
};

struct OutsideServices {
  AnalyticsExtension analytics_extension;
  NativeAnalytics native_analytics;
  BackendClient backend;
  BannerExtension banner;
  LiveTile live_tile;
};

OutsideServices& outside_services();
void outside_services_reset();  // forget every record (tests)

// Every record as text, one call a line ("backend.log_event GameStart"), for tools.
std::string outside_services_log();

}  // namespace game
