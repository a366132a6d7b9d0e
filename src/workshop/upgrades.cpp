#include "workshop/upgrades.h"

#include <cctype>
#include <cmath>

#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "online/analytics.h"
#include "platform/rt.h"
#include "run/astronaut.h"
#include "run/game_main.h"
#include "run/gui_draw.h"

namespace game {

namespace {

constexpr double upgrade_custom_multiplier = 2.5;
constexpr double game_finished_multiplier = 0.4;

// The ids in display order (position 1..14).
constexpr int kDisplayOrder[kUpgradeCount + 1] = {0, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

struct UpgradeText {
  const char* title[2];
  const char* line1[2];
  const char* line2[2];
  const char* desc[2];
};

// By upgrade_id; English first, then Spanish.
const UpgradeText kTexts[kUpgradeCount + 1] = {
    {},
    {{"Larger Air Tank  (Single Use)", "Mas Aire (Un Uso)"}, {"Larger", "Mas"}, {"Air Tank", "Aire"},
     {"Get 25% more air inside your tank.", "Obten 25% mas aire dentro del tanque."}},
    {{"Extra Heart  (Single Use)", "Corazon Adicional (Un Uso)"}, {"Extra", "Corazon"},
     {"Heart", "Adicional"},
     {"Get 1 more heart in your life bar.", "Obten un total de 4 corazones de vida."}},
    {{"Extra Boost  (Single Use)", "Mas Impulso (Un Uso)"}, {"Extra", "Mas"}, {"Boost", "Impulso"},
     {"Get 25% more jetpack boost.", "Obten 25% mas impulso en tu jetpack."}},
    {{"Radiation Resistance  (Single Use)", "Resistencia a Radiacion (Un Uso)"},
     {"Radiation", "Resistente a"}, {"Resistance", "Radiacion"},
     {"Take more damage before loosing a heart.", "Mayor resistencia antes de perder corazon."}},
    {{"Energy Shield  (Single Use)", "Escudo de Energia (Un Uso)"}, {"Energy", "Escudo"},
     {"Shield", "de Energia"},
     {"Get an rechargeable energy shield.", "Obten un escudo de energia recargable."}},
    {{"Stormrider  (Single Use)", "Caza Tormentas (Un Uso)"}, {"Storm", "Caza"},
     {"rider", "Tormentas"},
     {"Better control inside a bug storm.", "Mejor control en una tormenta de insectos."}},
    {{"Larger Air Tank", "Mas Aire"}, {"Larger", "Mas"}, {"Air Tank", "Aire"},
     {"Get 25% more air inside your tank.", "Obten 25% mas aire dentro del tanque."}},
    {{"Extra Heart", "Corazon Adicional"}, {"Extra", "Corazon"}, {"Heart", "Adicional"},
     {"Get a total of 4 hearts in your life bar.", "Obten un total de 4 corazones de vida."}},
    {{"Extra Boost", "Mas Impulso"}, {"Extra", "Mas"}, {"Boost", "Impulso"},
     {"Get 25% more jetpack boost.", "Obten 25% mas impulso en tu jetpack."}},
    {{"Radiation Resistance", "Resistencia a Radiacion"}, {"Radiation", "Resistente a"},
     {"Resistance", "Radiacion"},
     {"Take more damage before loosing a heart.", "Mayor resistencia antes de perder corazon."}},
    {{"Energy Shield", "Escudo de Energia"}, {"Energy", "Escudo"}, {"Shield", "de Energia"},
     {"Get an rechargeable energy shield.", "Obten un escudo de energia recargable."}},
    {{"Stormrider", "Caza Tormentas"}, {"Storm", "Caza"}, {"rider", "Tormentas"},
     {"Better control inside a bug storm.", "Mejor control en una tormenta de insectos."}},
    {{"Gem Discovery", "Mejores Gemas"}, {"Gem", "Mejores"}, {"Discovery", "Gemas"},
     {"Get better gems sooner.", "Obtener mejores gemas antes."}},
    {{"Artifact Discovery", "Descubrir Artefactos"}, {"Artifact", "Descubrir"},
     {"Discovery", "Artefactos"},
     {"Better chance of finding artifact pieces.", "Mejores probabilidad de encontrar piezas."}},
};

const double kSingleUseBase[7] = {0, 500, 700, 900, 1000, 1200, 1400};
const double kPermanentBase[7] = {0, 5000, 7500, 10000, 12500, 15000, 17500};

std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}
std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

double purchased(const settings* s, int id) {
  return s && id >= 1 && id <= kUpgradeCount ? s->upgrade_purchased[id] : 0;
}

// The event "Upgrade N"; price and wallet go with the call but are not sent.
void analytics_buy_upgrade(const std::string& description, double /*price*/, double /*wallet*/) {
  analytics_event_send(description, {});
}

}  // namespace

upgrade_kind upgrade_kind_of(int upgrade_id) {
  if (upgrade_id >= 13) return levelled;
  if (upgrade_id >= 7) return permanent;
  return single_use;
}

int UpgradeCatalogue::position_of(int upgrade_id) const {
  for (int p = 1; p <= kUpgradeCount; ++p)
    if (static_cast<int>(upgrade_ini_num[p]) == upgrade_id) return p;
  return 0;
}

double upgrade_base_price(int upgrade_id, int level_owned) {
  if (upgrade_id < 1 || upgrade_id > kUpgradeCount) return 0;
  const double m = upgrade_custom_multiplier;
  switch (upgrade_kind_of(upgrade_id)) {
    case single_use: {
      const double b = kSingleUseBase[upgrade_id];
      return std::floor(b * m + b * m * 0.3 + 1e-9);
    }
    case permanent:
      return std::floor(kPermanentBase[upgrade_id - 6] * m + 1e-9);
    case levelled:
    default:
      return std::floor(3500 * m + 1450 * level_owned + 1e-9);
  }
}

double upgrade_price_multip(double price) {
  const settings* s = rt::find<settings>();
  const double n = s ? s->game_finished : 0;
  double p = price;
  for (int i = 0; i < 2 && i < n; ++i) p += p * game_finished_multiplier;
  return std::round(p);  // whole credits
}

void upgrades_color(double (&upgrade_color)[kUpgradeCount]) {
  for (int i = 0; i < kUpgradeCount; ++i) {
    if (i <= 1)
      upgrade_color[i] = rt::make_color_rgb(255, 205, 3);
    else if (i <= 7)
      upgrade_color[i] = rt::make_color_rgb(204, 217, 153);
    else
      upgrade_color[i] = rt::make_color_rgb(204, 204, 204);
  }
}

void upgrades_color(UpgradeCatalogue& c) { upgrades_color(c.upgrade_color); }

void upgrades_cost(UpgradeCatalogue& c) {
  const settings* s = rt::find<settings>();
  const int lang = s && s->language_id == 1 ? 1 : 0;
  for (int p = 1; p <= kUpgradeCount; ++p) {
    const int id = kDisplayOrder[p];
    const UpgradeText& t = kTexts[id];
    c.upgrade_ini_num[p] = id;
    c.upgrade_levels[p] = upgrade_kind_of(id) == levelled ? 5 : 1;
    c.upgrade_title[p] = upper(t.title[lang]);
    c.upgrade_title_line1[p] = lower(t.line1[lang]);
    c.upgrade_title_line2[p] = lower(t.line2[lang]);
    c.upgrade_desc[p] = t.desc[lang];
    const int level = upgrade_kind_of(id) == levelled ? static_cast<int>(purchased(s, id)) : 0;
    c.upgrade_cost[p] = upgrade_price_multip(upgrade_base_price(id, level));
    // Icons: 13 and 14 are frames 6 and 7, 1..6 frames 0..5, 7..12 frames 8..13.
    c.upgrade_img_index[p - 1] = id >= 13 ? id - 7 : (id <= 6 ? id - 1 : id + 1);
  }
  upgrades_color(c);
}

int upgrades_get_new(UpgradeCatalogue& c) {
  upgrades_cost(c);
  const settings* s = rt::find<settings>();
  const double wallet = s ? s->soul_points : 0;
  int n = 0;
  for (int p = 1; p <= kUpgradeCount; ++p)
    if (wallet > c.upgrade_cost[p]) ++n;
  return n;
}

int upgrades_get_new() {
  UpgradeCatalogue c;
  return upgrades_get_new(c);
}

bool upgrade_owned_pair(int single_use_id) {
  const settings* s = rt::find<settings>();
  return purchased(s, single_use_id) == 1 || purchased(s, single_use_id + 6) == 1;
}

void upgrade_init(int init_type) {
  game_main* gm = run_controller();
  if (!gm) return;
  const bool fill = init_type == 1;
  Globals& g = global;
  // 1. The air tank.
  g.air_avail_max = upgrade_owned_pair(1) ? 125 : 100;
  if (fill) gm->air_avail = g.air_avail_max;
  // 2. The boost energy.
  g.boost_avail_max = upgrade_owned_pair(3) ? std::floor(200 + 200 * 0.25) : 200;
  // 3. No hit pending in this frame.
  gm->health_hit = 0;
  // 4. The hit frames that cost one heart.
  g.health_counter_base = upgrade_owned_pair(4) ? 50 : 30;
  if (fill) gm->health_counter = static_cast<int>(g.health_counter_base);
  // 5. The hearts.
  g.health_max = upgrade_owned_pair(2) ? 4 : 3;
  if (fill) {
    gm->health_left = static_cast<int>(g.health_max);
    gm->health_screen_fill = 0;
    gm->health_slap_play = 0;
  }
  // 6. The energy shield.
  g.perk_shield = upgrade_owned_pair(5) ? 1 : 0;
  g.perk_shield_life_base = 50;
  if (fill) {
    gm->perk_shield_life = 50;
    gm->perk_shield_off_max = 150;
    gm->perk_shield_off_count = 150;
  }
  // 7. The storm perk.
  g.perk_stormnav = upgrade_owned_pair(6) ? 1 : 0;
  g.perk_stormnav_horz_add = 1.5;
}

void purchase_reset_single_upgrade() {
  ini_open_protect(kSaveFileName);
  for (int id = 1; id <= 6; ++id) rt::ini_write_real("upgrades", "upg_" + std::to_string(id), 0);
  ini_close_protect();
}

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

void upgrade_tooltip(int upgrade_id) {
  gui_draw* hud = rt::find<gui_draw>();
  if (!hud) return;
  hud->tooltip_upgrade = upgrade_id;
  hud->tooltip_upgrade_line1 = "";
  hud->upgrades_refresh = 1;
  hud->alarm[2] = 5 * rt::kRoomSpeed;
}

namespace {
double arg_num(const std::vector<rt::ScriptArg>& a, size_t i, double def = 0) {
  return i < a.size() ? a[i].number : def;
}
}  // namespace

RT_REGISTER_SCRIPT("upgrade_init", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  upgrade_init(static_cast<int>(arg_num(a, 0, 1)));
  return "";
});
RT_REGISTER_SCRIPT("purchase_reset_single_upgrade",
                   [](const std::vector<rt::ScriptArg>&) -> std::string {
                     purchase_reset_single_upgrade();
                     return "";
                   });
RT_REGISTER_SCRIPT("purchase_upgrade", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  purchase_upgrade(static_cast<int>(arg_num(a, 0)), arg_num(a, 1), arg_num(a, 2));
  return "";
});
RT_REGISTER_SCRIPT("upgrade_tooltip", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  upgrade_tooltip(static_cast<int>(arg_num(a, 0)));
  return "";
});
RT_REGISTER_SCRIPT("upgrades_get_new", [](const std::vector<rt::ScriptArg>&) -> std::string {
  return std::to_string(upgrades_get_new());
});
RT_REGISTER_SCRIPT("upgrade_price_multip", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  return rt::real_to_text(upgrade_price_multip(arg_num(a, 0)));
});

}  // namespace game
