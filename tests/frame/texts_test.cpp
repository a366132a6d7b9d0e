// The text table in both languages.
#include <string>

#include "frame/game_frame_fixture.h"
#include "frame/texts.h"

namespace game::test {
namespace {

using Texts = GameFrameTest;

TEST(TextTable, HasItsGroupsAndLines) {
  // Lines per group, without the unused index 0. Adding or removing a line means changing its
  // group's entry here and the total of 101 below.
  const int sizes[kTextGroups] = {12, 7, 5, 4, 18, 1, 2, 16, 2, 15, 3, 5, 3, 8};
  int total = 0;
  for (int g = 0; g < kTextGroups; ++g) {
    EXPECT_EQ(text_group_size(g), sizes[g]) << "group " << g;
    total += text_group_size(g);
    for (int lang = 0; lang <= 1; ++lang) {
      EXPECT_EQ(text_table_line(lang, g, 0), "") << "index 0 is never used";
      for (int i = 1; i <= sizes[g]; ++i) {
        EXPECT_FALSE(text_table_line(lang, g, i).empty()) << lang << " " << g << "," << i;
        EXPECT_EQ(text_table_line(lang, g, i).find('#'), std::string::npos);
      }
      // One past a group's last line gives an empty text, so a reader may run over the end of a
      // short group.
      EXPECT_EQ(text_table_line(lang, g, sizes[g] + 1), "");
    }
  }
  EXPECT_EQ(total, 101);
  // A language the table does not have also gives an empty text.
  EXPECT_EQ(text_table_line(2, 0, 1), "");
}

// Samples from most groups, to catch lines that moved to another index or a language column that
// was swapped, which the size test above cannot see.
TEST(TextTable, LinesOfBothLanguages) {
  struct Line {
    int group, index;
    const char *english, *spanish;
  } lines[] = {
      {0, 1, "OPTIONS", "OPCIONES"},
      {0, 9, "Wheel of Luck", "Rueda de la Suerte"},
      {2, 4, "English     Espanol", "English     Espanol"},
      {2, 5, "Fullscreen: F10 ( On/Off )", "Pantalla Completa: F10 ( On/Off )"},
      {3, 1, "Play Time: ", "Tiempo de Juego: "},
      {3, 2, " minutes", " minutos"},
      {4, 17, "Left", "Izq."},
      {5, 1, "YOUR TOP SCORE:", "PUNTUACION KELMAR:"},
      {7, 1, "Paused", "Pausa"},
      {7, 12, "Kel.", "Kelmar"},
      {9, 6, "To unlock planet, reach", "Para visitar este planeta, llega al"},
      {10, 1, "Get 10% bonus on Gems for each completed artifact.",
       "Bono de 10% en Gemas por cada artefacto completado"},
      {12, 3, "Select a Landing Zone", "Seleccione una Zona de Aterrizaje"},
      {13, 8, "* ALIVE ( 25% BONUS )", "* VIVO ( BONO 25% )"},
  };
  for (const Line& l : lines) {
    EXPECT_EQ(text_table_line(language_english, l.group, l.index), l.english);
    EXPECT_EQ(text_table_line(language_spanish, l.group, l.index), l.spanish);
  }
  // Combined as the screens combine them.
  EXPECT_EQ(text_table_line(0, 3, 1) + "12" + text_table_line(0, 3, 2), "Play Time: 12 minutes");
  // The play time lines carry their own spaces around the number, but these two do not, so the
  // caller adds one between them.
  EXPECT_EQ(text_table_line(0, 7, 8) + " " + text_table_line(0, 7, 10), "Click Anywhere to Start");
}

TEST_F(Texts, SwitchingLanguagesRewritesEveryLine) {
  start();
  frames(1);
  settings* s = profile();
  ASSERT_NE(s, nullptr);
  // Spanish goes in first so that the way back to English has something to overwrite.
  language_text(1, 0);
  EXPECT_EQ(s->language_id, 1);
  EXPECT_EQ(s->lang_text_line[7][1], "Pausa");
  language_text(0, 0);
  // Runs to the longest possible group for each one, so a Spanish line left behind past the end of
  // a short group would show up: the table gives an empty text there.
  for (int g = 0; g < kTextGroups; ++g)
    for (int i = 0; i <= kTextLinesMax; ++i)
      EXPECT_EQ(s->lang_text_line[g][i], text_table_line(0, g, i)) << g << "," << i;
  EXPECT_EQ(s->lang_text_line[3][1], "Play Time: ");
}

TEST_F(Texts, ASavedChoiceHoldsAtTheNextRoomStart) {
  start();
  frames(1);
  // The second argument asks for the choice to be saved.
  language_text(1, 1);
  EXPECT_EQ(parsed(plain_save()).read_real("settings", "language_id", -1), 1);
  rt::room_restart();
  frames(1);
  // The profile is fetched again, because a pointer taken before the room restart may no longer be
  // valid.
  ASSERT_NE(profile(), nullptr);
  EXPECT_EQ(profile()->language_id, 1);
  EXPECT_EQ(profile()->lang_text_line[0][12], "CERRAR");
}

TEST_F(Texts, AnUnsavedChoiceLastsUntilTheNextRoomStart) {
  start();
  frames(1);
  // The same steps as the test above with the save flag off: the restart loads the profile from a
  // save without the choice, so English returns.
  language_text(1, 0);
  rt::room_restart();
  frames(1);
  EXPECT_EQ(profile()->language_id, 0);
  EXPECT_EQ(profile()->lang_text_line[0][12], "EXIT");
}

TEST_F(Texts, AnIdThatNamesNoLanguageChangesNothing) {
  start();
  frames(1);
  // Spanish rather than the default, so that an unknown id falling back to English would be
  // noticed.
  language_text(1, 0);
  language_text(2, 1);
  language_text(-1, 1);
  EXPECT_EQ(profile()->language_id, 1);
  EXPECT_EQ(profile()->lang_text_line[7][1], "Pausa");
  // -1 is the fallback for a missing key, so the two refused calls wrote nothing although they
  // asked to save.
  EXPECT_EQ(parsed(plain_save()).read_real("settings", "language_id", -1), -1) << "not saved";
}

}  // namespace
}  // namespace game::test
