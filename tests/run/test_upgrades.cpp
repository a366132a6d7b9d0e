// The upgrades: prices in whole credits, the catalogue in both languages, the purchase, the run
// values each upgrade gives, the single-use clearing, the tooltip, and their effect on the
// course (gem tiers, the artifact chance).
#include <gtest/gtest.h>

#include <cmath>

#include "frame/outside_services.h"
#include "frame/save_file.h"
#include "run/gui_draw.h"
#include "tests/run/course_fixture.h"
#include "workshop/upgrades.h"

namespace runtest {
namespace {

using game::global;
using game::settings;

// Looks the settings up on every call and dereferences the result unchecked, so a test has to
// start a CourseRun before using it.
settings& prof() { return *rt::find<settings>(); }

// ---- prices ---------------------------------------------------------------------------------

TEST(Upgrades, PricesAreWholeCreditsForEveryCampaignCount) {
  CourseRun run;
  run.start(1, 1, 1, false);
  struct Case {
    int id, level_owned;
    double base;
  };
  // The second number is the level already owned, which matters for 13 and 14, whose price climbs
  // with it: upgrade 13 costs 8750 at level 0 and 11650 at level 2. Upgrade 14 still has a price
  // at level 5, its highest.
  const Case cases[] = {{1, 0, 1625},  {2, 0, 2275},  {3, 0, 2925},  {4, 0, 3250},
                        {5, 0, 3900},  {6, 0, 4550},  {7, 0, 12500}, {8, 0, 18750},
                        {9, 0, 25000}, {10, 0, 31250}, {11, 0, 37500}, {12, 0, 43750},
                        {13, 0, 8750}, {13, 2, 11650}, {14, 5, 16000}};
  for (const Case& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id));
    EXPECT_EQ(game::upgrade_base_price(c.id, c.level_owned), c.base);
    for (int finished : {0, 1, 2, 3}) {
      prof().game_finished = finished;
      // Each of the first two finished campaigns multiplies prices by 1.4, and 1.4 x 1.4 = 1.96 is
      // the ceiling: a third one changes nothing.
      const double m = finished == 0 ? 1 : finished == 1 ? 1.4 : 1.96;
      const double price = game::upgrade_price_multip(c.base);
      EXPECT_EQ(price, std::floor(price)) << "not whole after " << finished;
      // The two checks work together. The first rejects a fractional tail such as 4094.9999, the
      // second a tail cut off the wrong way, since 4094 is a whole point away from 4095.
      EXPECT_NEAR(price, c.base * m, 0.5);
    }
  }
  // The case that showed the fault: 2925 x 1.4 is 4095, not 4094.9999...
  prof().game_finished = 1;
  EXPECT_EQ(game::upgrade_price_multip(2925), 4095);
  EXPECT_EQ(game::upgrade_price_multip(43750), 61250);
}

// The catalogue is in display order, which differs from the upgrade ids: position 1 is upgrade 13,
// position 3 is upgrade 1. upgrade_ini_num translates from position to id. Titles, costs and
// levels count from 1, but the icons count from 0, hence p - 1 below.
TEST(Upgrades, CatalogueInBothLanguages) {
  CourseRun run;
  run.start(1, 1, 1, false);
  // Must be set before the catalogue is built, because the cost of position 1 is the price of the
  // level after the two owned.
  prof().upgrade_purchased[13] = 2;
  game::UpgradeCatalogue c;
  game::upgrades_cost(c);
  const int order[15] = {0, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const int icons[14] = {6, 7, 0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13};
  for (int p = 1; p <= 14; ++p) {
    EXPECT_EQ(c.upgrade_ini_num[p], order[p]);
    EXPECT_EQ(c.upgrade_levels[p], p <= 2 ? 5 : 1);
    EXPECT_EQ(c.upgrade_img_index[p - 1], icons[p - 1]);
  }
  EXPECT_EQ(c.upgrade_title[3], "LARGER AIR TANK  (SINGLE USE)");
  EXPECT_EQ(c.upgrade_title_line1[8], "storm");
  EXPECT_EQ(c.upgrade_title_line2[8], "rider");
  EXPECT_EQ(c.upgrade_desc[10], "Get a total of 4 hearts in your life bar.");
  EXPECT_EQ(c.upgrade_cost[1], 11650);  // Gem Discovery: the next level's price
  EXPECT_EQ(c.upgrade_color[0], rt::make_color_rgb(255, 205, 3));
  EXPECT_EQ(c.upgrade_color[2], rt::make_color_rgb(204, 217, 153));
  EXPECT_EQ(c.upgrade_color[13], rt::make_color_rgb(204, 204, 204));
  prof().language_id = 1;
  // The texts are copied in the current language when the catalogue is built, so a language change
  // needs this second call. It refills the same object.
  game::upgrades_cost(c);
  EXPECT_EQ(c.upgrade_title[6], "RESISTENCIA A RADIACION (UN USO)");
  EXPECT_EQ(c.upgrade_title_line1[6], "resistente a");
  EXPECT_EQ(c.upgrade_desc[2], "Mejores probabilidad de encontrar piezas.");
}

TEST(Upgrades, AffordableCountNeedsAWalletAbovePrice) {
  CourseRun run;
  run.start(1, 1, 1, false);
  prof().soul_points = 1625;  // exactly the cheapest price: not enough
  EXPECT_EQ(game::upgrades_get_new(), 0);
  // One credit above the price of upgrade 1 and still well below 2275, the next cheapest, so
  // exactly one entry counts.
  prof().soul_points = 1626;
  EXPECT_EQ(game::upgrades_get_new(), 1);
  prof().soul_points = 1e9;  // every entry counts, bought ones too
  prof().upgrade_purchased[7] = 1;
  prof().upgrade_purchased[14] = 5;
  EXPECT_EQ(game::upgrades_get_new(), 14);
}

// ---- run values -----------------------------------------------------------------------------

TEST(Upgrades, RunValuesOfEachUpgrade) {
  struct Case {
    std::vector<int> owned;
    double air, boost, counter, hearts, shield, storm;
  };
  // Upgrades 1 to 6 and 7 to 12 are pairs with the same effect: n and n + 6 set the same value.
  // Owning both halves of a pair does not add up.
  const Case cases[] = {
      {{}, 100, 200, 30, 3, 0, 0},       {{1}, 125, 200, 30, 3, 0, 0},
      {{7}, 125, 200, 30, 3, 0, 0},      {{1, 7}, 125, 200, 30, 3, 0, 0},  // once, not 150
      {{2}, 100, 200, 30, 4, 0, 0},      {{8}, 100, 200, 30, 4, 0, 0},
      {{3}, 100, 250, 30, 3, 0, 0},      {{9}, 100, 250, 30, 3, 0, 0},
      {{4}, 100, 200, 50, 3, 0, 0},      {{10}, 100, 200, 50, 3, 0, 0},
      {{5}, 100, 200, 30, 3, 1, 0},      {{11}, 100, 200, 30, 3, 1, 0},
      {{6}, 100, 200, 30, 3, 0, 1},      {{12}, 100, 200, 30, 3, 0, 1},
  };
  CourseRun run;
  run.start(1, 1, 1, false);
  game_main* gm = run.gm();
  for (const Case& c : cases) {
    SCOPED_TRACE("owned " + std::to_string(c.owned.empty() ? 0 : c.owned[0]));
    // All cases share one run, so the upgrades of the previous case have to be cleared or their
    // effects would carry over.
    for (int id = 1; id <= 14; ++id) prof().upgrade_purchased[id] = 0;
    for (int id : c.owned) prof().upgrade_purchased[id] = 1;
    // A hit is left pending so that the zero checked below proves upgrade_init(1) clears it.
    gm->health_hit = 1;
    game::upgrade_init(1);
    EXPECT_EQ(global.air_avail_max, c.air);
    EXPECT_EQ(gm->air_avail, c.air);
    EXPECT_EQ(global.boost_avail_max, c.boost);
    EXPECT_EQ(global.health_counter_base, c.counter);
    EXPECT_EQ(gm->health_counter, c.counter);
    EXPECT_EQ(global.health_max, c.hearts);
    EXPECT_EQ(gm->health_left, c.hearts);
    EXPECT_EQ(global.perk_shield, c.shield);
    EXPECT_EQ(global.perk_stormnav, c.storm);
    EXPECT_EQ(global.perk_shield_life_base, 50);
    EXPECT_EQ(global.perk_stormnav_horz_add, 1.5);
    EXPECT_EQ(gm->perk_shield_life, 50);
    EXPECT_EQ(gm->perk_shield_off_count, 150);
    EXPECT_EQ(gm->health_hit, 0);
  }
  // A level other than exactly 1 is not owned.
  prof().upgrade_purchased[1] = 2;
  game::upgrade_init(1);
  EXPECT_EQ(global.air_avail_max, 100);
  // Type 2 (the satellite's grant) sets the maxima and fills nothing.
  prof().upgrade_purchased[1] = 1;
  prof().upgrade_purchased[2] = 1;
  // Both values start well below the new maxima of 125 and 4, so any refill would be noticed.
  gm->air_avail = 10;
  gm->health_left = 1;
  game::upgrade_init(2);
  EXPECT_EQ(global.air_avail_max, 125);
  EXPECT_EQ(global.health_max, 4);
  EXPECT_EQ(gm->air_avail, 10);
  EXPECT_EQ(gm->health_left, 1);
}

TEST(Upgrades, TheControllersCreationAppliesTheBoughtUpgrades) {
  CourseRun run;
  // The upgrades are written to the file while the run is being set up, ahead of the controller's
  // creation. No test code calls upgrade_init here, so the four hearts and the larger tank can
  // only come from that creation.
  run.start(1, 1, 1, false, [] {
    game::ini_open_protect(game::kSaveFileName);
    rt::ini_write_real("upgrades", "upg_8", 1);
    rt::ini_write_real("upgrades", "upg_1", 1);
    game::ini_close_protect();
  });
  EXPECT_EQ(run.gm()->health_left, 4);
  EXPECT_EQ(run.gm()->air_avail, 125);
  // The run's start clears the single-use ones in the file; the run keeps them.
  run.hand_over();
  EXPECT_NE(run.g.file().find("upg_1=0"), std::string::npos);
  EXPECT_NE(run.g.file().find("upg_8=1"), std::string::npos);
  EXPECT_EQ(prof().upgrade_purchased[1], 1);
  EXPECT_EQ(run.gm()->air_avail, 125);
}

// ---- purchase -------------------------------------------------------------------------------

TEST(Upgrades, PurchaseChargesWholeCreditsSavesAndAppliesAtOnce) {
  CourseRun run;
  run.start(1, 1, 1, false);
  // Empties the log, so the entry found below belongs to this purchase.
  game::outside_services_reset();
  global.analyt_NimboActive = 1;
  global.game_analyt_enabled = 1;
  prof().soul_points = 10000;
  // A price handed over with a fractional tail is charged as the whole credits shown.
  game::purchase_upgrade(3, 4094.9999999999995, 1);
  EXPECT_EQ(prof().soul_points, 10000 - 4095);
  EXPECT_EQ(prof().soul_points, std::floor(prof().soul_points));
  EXPECT_EQ(prof().upgrade_purchased[3], 1);
  EXPECT_NE(run.g.file().find("upg_3=1"), std::string::npos);
  EXPECT_NE(run.g.file().find("soul_points=5905"), std::string::npos) << run.g.file();
  EXPECT_NE(game::outside_services_log().find("Upgrade 3"), std::string::npos);
  // Bought in the planet room before the run: the run values follow at once.
  game::purchase_upgrade(8, 18750, 1);
  EXPECT_EQ(run.gm()->health_left, 4);
  EXPECT_EQ(global.boost_avail_max, 250);
}

// Where no run controller exists (the space room), a purchase saves and charges only.
TEST(Upgrades, PurchaseWithoutARunControllerChangesNoRunValues) {
  CourseRun run;
  run.start(1, 1, 1, false);
  // Removed after the start, so the settings and the save file remain and only the controller is
  // absent.
  rt::instance_destroy(run.gm());
  ASSERT_EQ(rt::find<game_main>(), nullptr);
  prof().soul_points = 20000;
  const double air_max = global.air_avail_max;
  game::purchase_upgrade(7, 12500, 1);
  EXPECT_EQ(prof().soul_points, 7500);
  EXPECT_NE(run.g.file().find("upg_7=1"), std::string::npos);
  EXPECT_EQ(global.air_avail_max, air_max);
  // Called directly as well, to show that upgrade_init itself leaves the globals alone without a
  // controller, whoever calls it.
  game::upgrade_init(1);
  EXPECT_EQ(global.air_avail_max, air_max);
}

TEST(Upgrades, SingleUseClearingTouchesTheFileOnly) {
  CourseRun run;
  run.start(1, 1, 1, false);
  // A price of 0 gives every upgrade without touching the wallet; each goes from level 0 to 1.
  for (int id = 1; id <= 14; ++id) game::purchase_upgrade(id, 0, 1);
  game::purchase_reset_single_upgrade();
  for (int id = 1; id <= 14; ++id) {
    // The equals sign is part of the key searched for; without it upg_1 would also match upg_10 to
    // upg_14.
    const std::string key = "upg_" + std::to_string(id) + "=" + (id <= 6 ? "0" : "1");
    EXPECT_NE(run.g.file().find(key), std::string::npos) << key;
    EXPECT_EQ(prof().upgrade_purchased[id], 1);
  }
}

TEST(Upgrades, TooltipOnTheHud) {
  CourseRun run;
  run.start(1, 1, 1);
  game::gui_draw* hud = rt::find<game::gui_draw>();
  ASSERT_NE(hud, nullptr);
  hud->tooltip_upgrade_line1 = "old";
  // Starts at 0 so that the 1 read afterwards must come from upgrade_tooltip.
  hud->upgrades_refresh = 0;
  game::upgrade_tooltip(5);
  EXPECT_EQ(hud->tooltip_upgrade, 5);
  EXPECT_EQ(hud->upgrades_refresh, 1);
  EXPECT_EQ(hud->alarm[2], 5 * 60);
}

// ---- effects on the course --------------------------------------------------------------------

TEST(Upgrades, GemTiersByRoomsBuiltWithGemDiscovery) {
  struct Case {
    int level, reduce, rooms, tier;
  };
  // The expected tiers follow from one sum, level + reduce + rooms: tier 2 begins at 6 and tier 3
  // at 15. For example 2 + 0 + 3 = 5 is still tier 1, 2 + 0 + 4 = 6 is tier 2 and 2 + 0 + 13 = 15
  // is tier 3. One level of the upgrade is thus worth one room.
  const Case cases[] = {
      {0, 0, 1, 1},  {0, 0, 5, 1},  {0, 0, 6, 2},  {0, 0, 14, 2}, {0, 0, 15, 3},
      {5, 0, 1, 2},  {5, 0, 9, 2},  {5, 0, 10, 3},  // level 5 from the start
      {0, 5, 1, 2},  {0, 5, 9, 2},  {0, 5, 10, 3},  // after a descent to habitat 1
      {0, 14, 1, 3}, {2, 0, 3, 1},  {2, 0, 4, 2},  {2, 0, 13, 3},
  };
  CourseRun run;
  run.start(1, 1, 1, false);
  for (const Case& c : cases) {
    prof().upgrade_purchased[13] = c.level;
    run.gm()->bal_gem_block_reduce_count = c.reduce;
    run.gm()->block_rooms_created_total = c.rooms;
    EXPECT_EQ(game::gem_type(), c.tier)
        << "level " << c.level << " skipped " << c.reduce << " rooms " << c.rooms;
  }
}

// The artifact roll: from zone 2 on, one piece at a time, none on a finished planet, and every
// failed test raises the chance by one point for the rest of the room visit.
TEST(Upgrades, ArtifactChanceWithArtifactDiscovery) {
  struct Case {
    int level;
    double parts;
    int gotten;
    bool tried;
  };
  // tried says whether a room may test for a piece at all. Nine pieces still allow it, ten do not,
  // and neither does a piece already taken in this run.
  const Case cases[] = {{1, 0, 0, false}, {2, 0, 0, true}, {3, 9, 0, true},
                        {2, 10, 0, false}, {2, 0, 1, false}};
  for (int discovery : {0, 5}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " parts " + std::to_string(c.parts) +
                   " discovery " + std::to_string(discovery));
      // A new run for every combination, because the raised chance and the artifact flags last for
      // the whole room visit.
      CourseRun run;
      run.start(1, 1, 40 + discovery, false);
      game_main* gm = run.gm();
      prof().upgrade_purchased[14] = discovery;
      prof().artifact_parts[1] = c.parts;
      gm->artifact_gotten = c.gotten;
      gm->block_room_count = 500;
      int pieces = 0;
      for (int room = 0; room < 40; ++room) {
        // Set again for every room, so that each one is built at the level under test whatever the
        // previous block_new left behind.
        gm->block_level = c.level;
        gm->new_building = 0;
        const double before = prof().bal_artifact_probability;
        // Read before block_new, which may itself place a piece. A piece still active from earlier
        // suppresses the tests for the whole room.
        const bool active = gm->artifact_active;
        // The request list keeps growing, so the room's own requests are those from this index on.
        const size_t n0 = game::spawn_seam::requests().size();
        std::set<rt::InstId> old_blocks;
        for (auto* b : rt::all<game::radiation_block>()) old_blocks.insert(b->id());
        game::block_new();
        // Take the room apart to know its template, then count the B cells tried.
        BuiltRoom built;
        built.level = c.level;
        // Read after block_new, since the columns of the new room are counted from this border.
        const double border = gm->block_border_x;
        for (auto* b : rt::all<game::radiation_block>()) {
          if (old_blocks.count(b->id())) continue;
          // Blocks sit on the cell's corner, so half a cell is added to round to the nearest one:
          // an offset of 160 gives 200 / 80 = column 2. Junk is placed 40 further right and down,
          // so below that offset is subtracted instead.
          const int col = static_cast<int>((b->origin_x - border + 40) / 80);
          const int row = static_cast<int>((b->origin_y + 40.5) / 81);
          built.cells[row * 12 + col] = b->block_char[0];
        }
        std::vector<const game::SpawnRequest*> junk;
        const auto& req = game::spawn_seam::requests();
        for (size_t i = n0; i < req.size(); ++i) {
          if (req[i].kind != "junk") continue;
          const int col = static_cast<int>((req[i].x - border - 40) / 80);
          const int row = static_cast<int>((req[i].y - 40) / 81);
          built.cells[row * 12 + col] = 'j';
          junk.push_back(&req[i]);
        }
        // A junk request does not tell which template letter it came from. The rebuilt cells
        // identify the template, and its text then shows which junk cells were marked B.
        const int k = matching_template(built);
        ASSERT_GE(k, 0);
        const char* t = game::level_blocks[c.level][k];
        int tried = 0;
        bool found = false;
        for (const game::SpawnRequest* j : junk) {  // in cell order, as they were made
          const int col = static_cast<int>((j->x - border - 40) / 80);
          const int row = static_cast<int>((j->y - 40) / 81);
          if (j->field("is_artifact") == 1) found = true, ++pieces;
          // found is updated on the line above, so the successful cell and all cells after it are
          // left out. With three B cells and a hit on the second, tried is 1 and the chance must
          // have risen by 1.
          if (t[row * 12 + col] == 'B' && c.tried && !active && !found) ++tried;
        }
        // Every failed test raises the chance; the successful one (not counted) does not.
        EXPECT_EQ(prof().bal_artifact_probability - before, tried)
            << "room " << room;
        // Without this reset the first piece would block the tests in all later rooms, and they
        // would check nothing.
        gm->artifact_active = 0;  // the piece scrolled off: the next one may come
        for (auto* b : rt::all<game::radiation_block>()) rt::instance_destroy(b);
      }
      // Where no test is allowed, tried stays 0 in every room, so the check above has also shown
      // that the chance never moved.
      if (!c.tried) { EXPECT_EQ(pieces, 0); }
      if (c.tried) { EXPECT_GT(pieces, 0); }
    }
  }
}

}  // namespace
}  // namespace runtest
