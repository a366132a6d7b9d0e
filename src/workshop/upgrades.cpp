/*
 * Prices the upgrades, fills the catalogue and books a purchase. A price starts from the upgrade's
 * kind and owned level, is raised by the finished campaigns, rounded, and stored by display
 * position, not by id. purchase_upgrade takes the price and level it is given and leaves the
 * catalogue alone, so a window showing prices has to run upgrades_cost again afterwards, as
 * upgrades::buy does. The scripts at the end offer the same functions with text results.
 */
#include "workshop/upgrades.h"

#include <cmath>

#include "frame/analytics.h"
#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/game_main.h"

namespace game {

namespace {

constexpr double upgrade_custom_multiplier = 2.5;
constexpr double game_finished_multiplier = 0.4;

// Entry 0 of both tables is a filler: a single-use id is its own index, while a permanent id is
// lowered by 6 first, so index 1 belongs to id 7.
const double kSingleUseBase[7] = {0, 500, 700, 900, 1000, 1200, 1400};
const double kPermanentBase[7] = {0, 5000, 7500, 10000, 12500, 15000, 17500};

// The event "Upgrade N"; price and wallet go with the call but are not sent.
void analytics_buy_upgrade(const std::string& description, double /*price*/, double /*wallet*/) {
  analytics_event_send(description, {});
}

}  // namespace

double upgrade_base_price(int upgrade_id, int level_owned) {
  if (upgrade_id < 1 || upgrade_id > kUpgradeCount) return 0;
  const double m = upgrade_custom_multiplier;
  switch (upgrade_kind_of(upgrade_id)) {
    case single_use: {
      const double b = kSingleUseBase[upgrade_id];
      // A base of 500 gives 1250 + 375 = 1625. The 1e-9 keeps a product that lands a hair below a
      // whole number from losing a credit to floor.
      return std::floor(b * m + b * m * 0.3 + 1e-9);
    }
    case permanent:
      return std::floor(kPermanentBase[upgrade_id - 6] * m + 1e-9);
    case levelled:
    default:
      // Each level already owned adds 1450: 8750 at level 0, 11650 at level 2.
      return std::floor(3500 * m + 1450 * level_owned + 1e-9);
  }
}

double upgrade_price_multip(double price) {
  const settings* s = rt::find<settings>();
  const double n = s ? s->game_finished : 0;
  double p = price;
  // The second pass raises the already raised price: 1625 becomes 2275, then 3185. A third
  // finished campaign adds nothing.
  for (int i = 0; i < 2 && i < n; ++i) p += p * game_finished_multiplier;
  return std::round(p);  // whole credits
}

void upgrades_cost(UpgradeCatalogue& c) {
  // The names come first because the loop below takes each position's id from upgrade_ini_num,
  // which it does not set itself.
  upgrades_names(c);
  const settings* s = rt::find<settings>();
  for (int p = 1; p <= kUpgradeCount; ++p) {
    const int id = static_cast<int>(c.upgrade_ini_num[p]);
    const int level = upgrade_kind_of(id) == levelled ? static_cast<int>(upgrade_entry(s, id)) : 0;
    c.upgrade_cost[p] = upgrade_price_multip(upgrade_base_price(id, level));
  }
}

int upgrades_get_new(UpgradeCatalogue& c) {
  upgrades_cost(c);
  const settings* s = rt::find<settings>();
  const double wallet = s ? s->soul_points : 0;
  int n = 0;
  // A price equal to the wallet does not count, just as click_bar wants the wallet strictly above
  // the price.
  for (int p = 1; p <= kUpgradeCount; ++p)
    if (wallet > c.upgrade_cost[p]) ++n;
  return n;
}

int upgrades_get_new() {
  UpgradeCatalogue c;
  return upgrades_get_new(c);
}

// The level is the new total, not a step to add. Price and wallet are not compared here, so the
// caller does that first, as click_bar does.
void purchase_upgrade(int upgrade_id, double price, double level) {
  settings* s = rt::find<settings>();
  if (!s || upgrade_id < 1 || upgrade_id > kUpgradeCount) return;
  price = std::round(price);
  const double wallet_before = std::round(s->soul_points);
  // 1. The new wallet, in whole credits.
  const double wallet = wallet_before - price;
  // 2. Memory.
  s->upgrade_purchased[upgrade_id] = level;
  // 3. Analytics.
  analytics_buy_upgrade("Upgrade " + std::to_string(upgrade_id), price, wallet_before);
  // 4. The save file.
  ini_open_protect(kSaveFileName);
  rt::ini_write_real("upgrades", "upg_" + std::to_string(upgrade_id), level);
  ini_close_protect();
  // 5. The wallet.
  update_wallet(wallet);
  // 6. The run values, where a run controller exists.
  if (run_controller()) {
    upgrade_init(1);
    astronaut_init();
  }
}

namespace {
// A missing argument reads as 0, so a purchase script called without an id stops at the range
// check.
double arg_num(const std::vector<rt::ScriptArg>& a, size_t i, double def = 0) {
  return i < a.size() ? a[i].number : def;
}
}  // namespace

RT_REGISTER_SCRIPT("purchase_upgrade", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  purchase_upgrade(static_cast<int>(arg_num(a, 0)), arg_num(a, 1), arg_num(a, 2));
  return "";
});
RT_REGISTER_SCRIPT("upgrades_get_new", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return std::to_string(upgrades_get_new());
});
RT_REGISTER_SCRIPT("upgrade_price_multip", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  return rt::real_to_text(upgrade_price_multip(arg_num(a, 0)));
});

}  // namespace game
