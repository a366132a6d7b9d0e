// The upgrades: the catalogue with its texts in both languages, the price rules, the purchase,
// the run values that the bought upgrades set, the HUD tooltip and the clearing of the
// single-use upgrades at the start of a run.
//
// upgrade_id 1..14 indexes settings.upgrade_purchased: 1..6 single use (Larger Air Tank, Extra
// Heart, Extra Boost, Radiation Resistance, Energy Shield, Stormrider), 7..12 their permanent
// twins (id n + 6), 13 Gem Discovery and 14 Artifact Discovery, bought in 5 levels. An upgrade
// of 1..12 counts as owned when its entry is exactly 1.
//
// Prices are whole credits: a price raised by the campaign multiplier is rounded to the nearest
// credit (the plain product of a price and 1.4 can come out as 4094.9999...).
#pragma once

#include <string>

namespace game {

constexpr int kUpgradeCount = 14;

enum upgrade_kind { single_use = 1, permanent = 2, levelled = 3 };
upgrade_kind upgrade_kind_of(int upgrade_id);

// The catalogue as the caller keeps it: by display position 1..14 (index 0 unused), the
// image and colour tables by position - 1 (0..13).
struct UpgradeCatalogue {
  double upgrade_ini_num[kUpgradeCount + 1] = {};  // the upgrade_id shown at the position
  double upgrade_levels[kUpgradeCount + 1] = {};
  std::string upgrade_title[kUpgradeCount + 1];        // upper case
  std::string upgrade_title_line1[kUpgradeCount + 1];  // lower case, the HUD tooltip
  std::string upgrade_title_line2[kUpgradeCount + 1];
  std::string upgrade_desc[kUpgradeCount + 1];
  double upgrade_cost[kUpgradeCount + 1] = {};  // current price (levelled: the next level's)
  double upgrade_img_index[kUpgradeCount] = {};  // frame of spr_btn_upgrades_sml
  double upgrade_color[kUpgradeCount] = {};      // tint of the entry's kind

  // The display position of an upgrade_id (0 when out of range).
  int position_of(int upgrade_id) const;
};

// Builds the catalogue in the current language (settings.language_id: 0 English, 1 Spanish)
// with the current prices; fills the tints through upgrades_color.
void upgrades_cost(UpgradeCatalogue& c);
// upgrade_color[0..13]: 0-1 RGB(255,205,3), 2-7 RGB(204,217,153), 8-13 RGB(204,204,204).
void upgrades_color(double (&upgrade_color)[kUpgradeCount]);
void upgrades_color(UpgradeCatalogue& c);
// Builds the catalogue and counts the positions whose price is strictly below the wallet.
int upgrades_get_new(UpgradeCatalogue& c);
int upgrades_get_new();

// Base price of an upgrade at the owned level (levelled ids: the level already owned, 0..5).
double upgrade_base_price(int upgrade_id, int level_owned);
// The campaign multiplier: x1, x1.4 after one finished campaign, x1.96 after two or more;
// the result is rounded to whole credits.
double upgrade_price_multip(double price);

// Run as the run controller, where one exists: the run values that the owned upgrades decide.
// init_type 1 also refills the run (air, hit counter, hearts, shield); 2 sets the maxima and
// perks only (the satellite's grant).
void upgrade_init(int init_type);
// Writes upg_1..upg_6 = 0 in the save file (the profile in memory keeps them for this run).
void purchase_reset_single_upgrade();
// The workshop's purchase at the new level: memory, the save file, the wallet (whole credits),
// and the run values where a run controller exists.
void purchase_upgrade(int upgrade_id, double price, double level);
// Shows the HUD tooltip of an upgrade for 5 seconds (nothing without a HUD).
void upgrade_tooltip(int upgrade_id);

// Owned: the entry is exactly 1 (ids 1..12) or its twin's is.
bool upgrade_owned_pair(int single_use_id);

}  // namespace game
