/*
 * Turns upgrade ids and ownership entries into display data and run values. upgrades_names fills a
 * caller's catalogue by display position, translating each position to an upgrade_id through one
 * order table. upgrade_init reads the entries held in memory and sets maxima and perk flags on the
 * globals, with an optional refill of the run controller. purchase_reset_single_upgrade writes
 * only to the save file, so it does not disturb what upgrade_init reads.
 */
#include "run/upgrade_rules.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "frame/globals.h"
#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/rt.h"
#include "run/game_main.h"
#include "run/gui_draw.h"

namespace game {

namespace {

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

// The cast to unsigned char matters: std::toupper is undefined for negative values other than EOF,
// and a plain char can be negative for bytes outside ASCII.
std::string upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}
std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

}  // namespace

// A null profile and an id outside 1..14 both read as 0, so callers can pass the result of
// rt::find straight in.
double upgrade_entry(const settings* s, int id) {
  return s && id >= 1 && id <= kUpgradeCount ? s->upgrade_purchased[id] : 0;
}

// Decides by thresholds alone and does not check the range: anything below 7, including 0, comes
// out as single_use.
upgrade_kind upgrade_kind_of(int upgrade_id) {
  if (upgrade_id >= 13) return levelled;
  if (upgrade_id >= 7) return permanent;
  return single_use;
}

// Searches the filled catalogue, so upgrades_names has to run first; until then ids 1..14 give 0.
// Once filled, id 13 is found at position 1 and id 1 at position 3.
int UpgradeCatalogue::position_of(int upgrade_id) const {
  for (int p = 1; p <= kUpgradeCount; ++p)
    if (static_cast<int>(upgrade_ini_num[p]) == upgrade_id) return p;
  return 0;
}

// The index is position - 1, so these ranges mirror kDisplayOrder: 0-1 are the levelled ids 13 and
// 14, 2-7 the single-use ids 1..6, 8-13 the permanent ids 7..12. A change to the display order
// must be made here too.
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

void reflect_field(rt::Fields& f, const char* /*name*/, UpgradeCatalogue& c) {
  f.field("upgrade_ini_num", c.upgrade_ini_num);
  f.field("upgrade_levels", c.upgrade_levels);
  f.field("upgrade_title", c.upgrade_title);
  f.field("upgrade_title_line1", c.upgrade_title_line1);
  f.field("upgrade_title_line2", c.upgrade_title_line2);
  f.field("upgrade_desc", c.upgrade_desc);
  f.field("upgrade_cost", c.upgrade_cost);
  f.field("upgrade_img_index", c.upgrade_img_index);
  f.field("upgrade_color", c.upgrade_color);
}

void upgrades_names(UpgradeCatalogue& c) {
  const settings* s = rt::find<settings>();
  // Only language_id 1 selects Spanish; other values, or no settings object, give English, which
  // keeps lang within the two-entry text arrays.
  const int lang = s && s->language_id == 1 ? 1 : 0;
  for (int p = 1; p <= kUpgradeCount; ++p) {
    const int id = kDisplayOrder[p];
    const UpgradeText& t = kTexts[id];
    c.upgrade_ini_num[p] = id;
    // Text, id and level count are stored at p, but the icon below at p - 1. For p = 9 the id is
    // 7, its level count 1, and its icon frame 7 + 1 = 8 goes to upgrade_img_index[8].
    c.upgrade_levels[p] = upgrade_kind_of(id) == levelled ? 5 : 1;
    c.upgrade_title[p] = upper(t.title[lang]);
    c.upgrade_title_line1[p] = lower(t.line1[lang]);
    c.upgrade_title_line2[p] = lower(t.line2[lang]);
    c.upgrade_desc[p] = t.desc[lang];
    // Icons: 13 and 14 are frames 6 and 7, 1..6 frames 0..5, 7..12 frames 8..13.
    c.upgrade_img_index[p - 1] = id >= 13 ? id - 7 : (id <= 6 ? id - 1 : id + 1);
  }
  upgrades_color(c);
}

// Pass 1..6 only: id 2 checks entries 2 and 8, while 7 would be paired with 13, whose entry is a
// level. Owning both twins has the same effect as owning one, since the result is a plain yes or
// no.
bool upgrade_owned_pair(int single_use_id) {
  const settings* s = rt::find<settings>();
  return upgrade_entry(s, single_use_id) == 1 || upgrade_entry(s, single_use_id + 6) == 1;
}

// Returns before touching the globals when there is no run controller. The maxima and perk flags
// are recomputed from fixed bases on each call, so repeated calls do not stack bonuses: the boost
// is 200 + 50 = 250 however often this runs.
void upgrade_init(int init_type) {
  game_main* gm = run_controller();
  if (!gm) return;
  const bool fill = init_type == 1;
  Globals& g = global;
  // 1. The air tank.
  g.air_avail_max = upgrade_owned_pair(1) ? 125 : 100;
  // Without the refill the current air stays put even if the maximum has just risen from 100 to
  // 125.
  if (fill) gm->air_avail = g.air_avail_max;
  // 2. The boost energy.
  g.boost_avail_max = upgrade_owned_pair(3) ? std::floor(200 + 200 * 0.25) : 200;
  // 3. No hit pending in this frame.
  gm->health_hit = 0;
  // 4. The hit frames that cost one heart.
  g.health_counter_base = upgrade_owned_pair(4) ? 50 : 30;
  // Must follow the line that sets health_counter_base, so that a refill takes the new value: 50
  // with the resistance, 30 without.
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
  // The shield counters are filled whether or not the shield is owned; perk_shield alone records
  // ownership. The 50 here repeats perk_shield_life_base, so change both together.
  if (fill) {
    gm->perk_shield_life = 50;
    gm->perk_shield_off_max = 150;
    gm->perk_shield_off_count = 150;
  }
  // 7. The storm perk.
  g.perk_stormnav = upgrade_owned_pair(6) ? 1 : 0;
  g.perk_stormnav_horz_add = 1.5;
}

// The writes must sit between the open and the close, which bracket the save file as one edit.
// Permanent and levelled entries, 7..14, are not touched.
void purchase_reset_single_upgrade() {
  ini_open_protect(kSaveFileName);
  for (int id = 1; id <= 6; ++id) rt::ini_write_real("upgrades", "upg_" + std::to_string(id), 0);
  ini_close_protect();
}

// A call while a tooltip is already up replaces its upgrade and sets the alarm again, so the five
// seconds count from the latest call.
void upgrade_tooltip(int upgrade_id) {
  gui_draw* hud = rt::find<gui_draw>();
  if (!hud) return;
  hud->tooltip_upgrade = upgrade_id;
  hud->tooltip_upgrade_line1 = "";
  hud->upgrades_refresh = 1;
  hud->alarm[hud_alarm_tooltip] = 5 * rt::kRoomSpeed;
}

namespace {
// A missing argument yields the default instead of reading past the end of the vector.
double arg_num(const std::vector<rt::ScriptArg>& a, size_t i, double def = 0) {
  return i < a.size() ? a[i].number : def;
}
}  // namespace

// Called without an argument, the script uses init_type 1 and therefore refills the run as well.
RT_REGISTER_SCRIPT("upgrade_init", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  upgrade_init(static_cast<int>(arg_num(a, 0, 1)));
  return "";
});
RT_REGISTER_SCRIPT("purchase_reset_single_upgrade",
                   [](const std::vector<rt::ScriptArg>&) -> std::string {
                     purchase_reset_single_upgrade();
                     return "";
                   });
RT_REGISTER_SCRIPT("upgrade_tooltip", [](const std::vector<rt::ScriptArg>& a) -> std::string {
  upgrade_tooltip(static_cast<int>(arg_num(a, 0)));
  return "";
});

}  // namespace game
