/*
 * Holds the interface texts in two languages and copies one language into the settings object. The
 * rows of one constant table are the source: the first lookup spreads them into a static array by
 * language, group and index, and text_table_line() returns references into that array.
 * language_text() checks the id, stores it, saves it on request, then refills every text slot of
 * the profile. The form without a profile, which the script also uses, finds the settings object
 * first.
 */
#include "frame/texts.h"

#include "frame/save_file.h"
#include "frame/settings.h"
#include "platform/rt.h"

namespace game {

namespace {

// Group and index become array positions in text_table_line(), so a row must keep its group below
// kTextGroups and its index from 1 to kTextLinesMax. Raise those limits before adding a row beyond
// them, or the fill would write outside the array.
struct TextLine {
  int group, index;
  const char* english;
  const char* spanish;
};

// Every line of the table, exactly as the screens show it (blanks at the ends included).
const TextLine kTextTable[] = {
  // 0: menu items and window titles
  {0, 1, "OPTIONS", "OPCIONES"},
  {0, 2, "LEADERBOARDS", "CLASIFICACION"},
  {0, 3, "RATE APP", "CALIFICAR"},
  {0, 4, "ALIEN ARTIFACTS", "ARTEFACTOS"},
  {0, 5, "THE SHOP", "TIENDA"},
  {0, 6, "APPEARANCE", "APARIENCIA"},
  {0, 7, "UPGRADES", "MODIFICACIONES"},
  {0, 8, "HABITAT", "HABITAT"},
  {0, 9, "Wheel of Luck", "Rueda de la Suerte"},
  {0, 10, "PLAYER", "JUGADOR"},
  {0, 11, "RESET", "REINICIAR"},
  {0, 12, "EXIT", "CERRAR"},
  // 1: options tabs
  {1, 1, "PROFILE", "PERFIL"},
  {1, 2, "SETTINGS", "AJUSTES"},
  {1, 3, "CONTROLS", "CONTROLES"},
  {1, 4, "CREDITS", "CREDITOS"},
  {1, 5, "KEYBOARD", "TECLADO"},
  {1, 6, "MOUSE", "RATON"},
  {1, 7, "GAMEPAD", "GAMEPAD"},
  // 2: audio, language and screen settings
  {2, 1, "Music", "Musica"},
  {2, 2, "Sound", "Sonido"},
  {2, 3, "Language:", "Lenguaje:"},
  {2, 4, "English     Espanol", "English     Espanol"},
  {2, 5, "Fullscreen: F10 ( On/Off )", "Pantalla Completa: F10 ( On/Off )"},
  // 3: profile settings
  {3, 1, "Play Time: ", "Tiempo de Juego: "},
  {3, 2, " minutes", " minutos"},
  {3, 3, "Tutorial:", "Tutorial:"},
  {3, 4, "Reset Game:", "Reiniciar Juego:"},
  // 4: controls
  {4, 1, "Move Left", "Izquierda"},
  {4, 2, "Move Right", "Derecha"},
  {4, 3, "Action", "Accion"},
  {4, 4, "Go Left", "Izquierda"},
  {4, 5, "Go Right", "Derecha"},
  {4, 6, "Look Left", "Izquierda"},
  {4, 7, "Look Right", "Derecha"},
  {4, 8, "Attack", "Atacar"},
  {4, 9, "Boost", "Volar"},
  {4, 10, "Pause", "Pausa"},
  {4, 11, "Back", "Regresar"},
  {4, 12, "Move", "Ir a"},
  {4, 13, "Left", "Izquierda"},
  {4, 14, "Right", "Derecha"},
  {4, 15, "Reverse", "Invertir"},
  {4, 16, "Touch Screen", "Pantalla"},
  {4, 17, "Left", "Izq."},
  {4, 18, "Right", "Der."},
  // 5: top score
  {5, 1, "YOUR TOP SCORE:", "PUNTUACION KELMAR:"},
  // 6: rate-us prompt
  {6, 1, "Do you like Quorvel?", "Le gusta Quorvel?"},
  {6, 2, "Please rate us in the App Store", "Por favor califiquenos en el App Store"},
  // 7: run and miscellaneous texts
  {7, 1, "Paused", "Pausa"},
  {7, 2, "CONTRACT", "CONTRATO"},
  {7, 3, "GEMS", "GEMAS"},
  {7, 4, "level", "nivel"},
  {7, 5, "Habitat Services", "Servicios de Habitat"},
  {7, 6, "Spin the Wheel. Try your Luck.", "Gira la rueda. Trata tu suerte."},
  {7, 7, "New Artifact Piece", "Artefacto: Nueva Pieza"},
  {7, 8, "Click", "Presione"},
  {7, 9, "Tap", "Presione"},
  {7, 10, "Anywhere to Start", "aqui para comenzar"},
  {7, 11, "write name", "escribir nombre"},
  {7, 12, "Kel.", "Kelmar"},
  {7, 13, "START ZONE", "COMIENZO"},
  {7, 14, "Zone", "Zona"},
  {7, 15, "This will reset your progress", "Esto borrara todo su progreso"},
  {7, 16, "Are You sure you want to Exit?", "Quieres salir del juego?"},
  // 8: habitat store units
  {8, 1, "air", "aire"},
  {8, 2, "hearts", "corazon"},
  // 9: planet selection
  {9, 1, "CLASS", "CLASE"},
  {9, 2, "PLANET", "PLANETA"},
  {9, 3, "Status", "Estado"},
  {9, 4, "Landing Zones", "Zonas de Aterrizaje"},
  {9, 5, "Artifact", "Artefacto"},
  {9, 6, "To unlock planet, reach", "Para visitar este planeta, llega al"},
  {9, 7, "habitat", "habitat"},
  {9, 8, "on any planet.", "en cualquier planeta."},
  {9, 9, "find", "pieza"},
  {9, 10, "Available", "Disponible"},
  {9, 11, "Locked", "Bloqueado"},
  {9, 12, "Select a destination", "Seleccione un destino"},
  {9, 13, "YOU ARE HERE", "ESTAS AQUI"},
  {9, 14, "Class", "Clase"},
  {9, 15, "Planet", "Planeta"},
  // 10: artifacts
  {10, 1, "Get 10% bonus on Gems for each completed artifact.", "Bono de 10% en Gemas por cada artefacto completado"},
  {10, 2, "parts", "piezas"},
  {10, 3, "bonus", "bono"},
  // 11: workshop tabs
  {11, 1, "APPEARANCE", "APARIENCIA"},
  {11, 2, "UPGRADES", "MODIFICACIONES"},
  {11, 3, "AVATAR", "AVATAR"},
  {11, 4, "SUITS", "TRAJES"},
  {11, 5, "HELMETS", "CASCOS"},
  // 12: landing zones
  {12, 1, "Start", "Comienzo"},
  {12, 2, "End", "Final"},
  {12, 3, "Select a Landing Zone", "Seleccione una Zona de Aterrizaje"},
  // 13: points screen
  {13, 1, "GEMS COLLECTED", "GEMAS RECOLECTADAS"},
  {13, 2, "CREDITS EARNED", "CREDITOS GANADOS"},
  {13, 3, "COLLECTED", "RECOLECTADO"},
  {13, 4, "DISTANCE", "DISTANCIA"},
  {13, 5, "HABITATS", "HABITATS"},
  {13, 6, "SPEED", "RAPIDEZ"},
  {13, 7, "HEALTH", "VIDA"},
  {13, 8, "* ALIVE ( 25% BONUS )", "* VIVO ( BONO 25% )"},
};

constexpr int kTextTableLines = sizeof(kTextTable) / sizeof(kTextTable[0]);
// Adding or dropping a row stops the build until this number is changed too. It checks the count
// only: two rows with the same group and index would still pass.
static_assert(kTextTableLines == 101, "the text table has 101 lines");

// Scans the rows in order and returns a pointer into the constant table, or null when no row has
// this pair.
const TextLine* find_line(int group, int index) {
  for (const TextLine& l : kTextTable)
    if (l.group == group && l.index == index) return &l;
  return nullptr;
}

}  // namespace

// Counts rows, which equals the highest index only while a group has no gaps. That holds for the
// present table: group 4 has 18 rows, numbered 1 to 18. An unknown group matches nothing and gives
// 0.
int text_group_size(int group) {
  int n = 0;
  for (const TextLine& l : kTextTable)
    if (l.group == group) ++n;
  return n;
}

const std::string& text_table_line(int language_id, int group, int index) {
  // Static because it is returned by reference and must outlive the call.
  static const std::string empty;
  // One slot more than kTextLinesMax lets the index start at 1 without shifting; slot 0 stays
  // empty.
  static std::string lines[2][kTextGroups][kTextLinesMax + 1];
  // The initializer runs once, on the first call, so the array is filled before anything below
  // reads it. The flag has no other use.
  static const bool filled = [] {
    for (const TextLine& l : kTextTable) {
      lines[0][l.group][l.index] = l.english;
      lines[1][l.group][l.index] = l.spanish;
    }
    return true;
  }();
  (void)filled;
  // The range tests come first, so a bad position never reaches the array. find_line() then
  // rejects gaps inside the ranges: group 8, index 3 has no row and gives the empty text, while
  // language 1, group 8, index 2 gives "corazon".
  if (language_id < 0 || language_id > 1 || group < 0 || group >= kTextGroups || index < 1 ||
      index > kTextLinesMax || !find_line(group, index))
    return empty;
  return lines[language_id][group][index];
}

void language_text(settings& profile, double language_id, double save) {
  // Compared as doubles, so 0.5 is refused just like 2, and the cast to int further down loses
  // nothing.
  if (language_id != language_english && language_id != language_spanish) return;
  profile.language_id = language_id;
  // Any value but 1 changes the language in the profile without touching the save file.
  if (save == 1) {
    ini_open_protect(kSaveFileName);
    rt::ini_write_real("settings", "language_id", profile.language_id);
    ini_close_protect();
  }
  const int lang = static_cast<int>(language_id);
  // Covers slot 0 and the indexes a group does not use as well. Those receive the empty text, so
  // nothing from the earlier language is left behind.
  for (int g = 0; g < kTextGroups; ++g)
    for (int i = 0; i <= kTextLinesMax; ++i) profile.lang_text_line[g][i] = text_table_line(lang, g, i);
}

void language_text(double language_id, double save) {
  // Without a settings object nothing changes, and the save is not written even when save is 1.
  if (settings* s = rt::find<settings>()) language_text(*s, language_id, save);
}

RT_REGISTER_SCRIPT("language_text", [](const std::vector<rt::ScriptArg>& a) {
  // A missing argument counts as 0: a bare call selects English and does not save it.
  language_text(a.size() > 0 ? a[0].number : 0, a.size() > 1 ? a[1].number : 0);
  return std::string();
});

}  // namespace game
