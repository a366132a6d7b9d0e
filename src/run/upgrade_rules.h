// The upgrades as the run sees them: their ids and kinds, their names and icons (the HUD's
// tooltip and icon column), ownership, the run values that owned upgrades decide, the HUD
// tooltip and the clearing of the single-use upgrades at the start of a run. Prices and the
// purchase are the workshop's (workshop/upgrades.h).
//
// upgrade_id 1..14 indexes settings.upgrade_purchased: 1..6 single use (Larger Air Tank, Extra
// Heart, Extra Boost, Radiation Resistance, Energy Shield, Stormrider), 7..12 their permanent
// twins (id n + 6), 13 Gem Discovery and 14 Artifact Discovery, bought in 5 levels. An upgrade
// of 1..12 counts as owned when its entry is exactly 1.
#pragma once

#include <string>

#include "platform/rt.h"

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

// A catalogue reflects as its own fields (upgrade_ini_num, upgrade_levels, the titles and label
// lines, upgrade_desc, upgrade_cost, upgrade_img_index, upgrade_color), under its holder's name.
void reflect_field(rt::Fields& f, const char* name, UpgradeCatalogue& c);

// Fills the catalogue's names, levels, icons and tints in the current language
// (settings.language_id: 0 English, 1 Spanish); the prices are upgrades_cost's (workshop).
void upgrades_names(UpgradeCatalogue& c);
// upgrade_color[0..13]: 0-1 RGB(255,205,3), 2-7 RGB(204,217,153), 8-13 RGB(204,204,204).
void upgrades_color(double (&upgrade_color)[kUpgradeCount]);
void upgrades_color(UpgradeCatalogue& c);

// Run as the run controller, where one exists: the run values that the owned upgrades decide.
// init_type 1 also refills the run (air, hit counter, hearts, shield); 2 sets the maxima and
// perks only (the satellite's grant).
void upgrade_init(int init_type);
// Writes upg_1..upg_6 = 0 in the save file (the profile in memory keeps them for this run).
void purchase_reset_single_upgrade();
// Shows the HUD tooltip of an upgrade for 5 seconds (nothing without a HUD).
void upgrade_tooltip(int upgrade_id);

// The profile's entry of an upgrade (settings.upgrade_purchased), 0 out of range or without one.
struct settings;
double upgrade_entry(const settings* s, int upgrade_id);
// Owned: the entry is exactly 1 (ids 1..12) or its twin's is.
bool upgrade_owned_pair(int single_use_id);

}  // namespace game
