// The workshop's side of the upgrades: the price rules, the catalogue with its prices and the
// purchase. What the run needs of the upgrades (ids, names, ownership, the run values) is in
// run/upgrade_rules.h.
//
// Prices are whole credits: a price raised by the campaign multiplier is rounded to the nearest
// credit (the plain product of a price and 1.4 can come out as 4094.9999...).
#pragma once

#include "run/upgrade_rules.h"

namespace game {

// Builds the catalogue in the current language with the current prices; fills the tints
// through upgrades_color.
void upgrades_cost(UpgradeCatalogue& c);
// Builds the catalogue and counts the positions whose price is strictly below the wallet.
int upgrades_get_new(UpgradeCatalogue& c);
int upgrades_get_new();

// Base price of an upgrade at the owned level (levelled ids: the level already owned, 0..5).
double upgrade_base_price(int upgrade_id, int level_owned);
// The campaign multiplier: x1, x1.4 after one finished campaign, x1.96 after two or more;
// the result is rounded to whole credits.
double upgrade_price_multip(double price);

// The workshop's purchase at the new level: memory, the save file, the wallet (whole credits),
// and the run values where a run controller exists.
void purchase_upgrade(int upgrade_id, double price, double level);

}  // namespace game
