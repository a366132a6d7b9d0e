// The game's music: one small score a place. Each song is a loop of sections; chords run a bar
// each, melodies are written a bar between bars ("|"), lengths in sixteenths.
#include "tracks.h"

#include <initializer_list>
#include <stdexcept>

#include "music.h"

namespace synth {

namespace {

using Prog = std::vector<std::string>;

// Checks that a written line fills exactly the bars it was meant for.
void place(Song& s, Inst i, int bar, const std::string& tokens, double vel, int bars,
           int transpose = 0, double legato = 0.92) {
  // A bar is four beats, so bar 12 starts at beat 48. The line goes into the song before its
  // length is known, so a failed check below leaves the song holding the misfit notes; the
  // exception then abandons the whole track.
  double beats = s.line(i, bar * 4.0, tokens, vel, transpose, legato);
  // Exact comparison of doubles works because lengths are whole sixteenths, 0.25 of a beat, which
  // binary floating point adds without rounding. "a5/6 g5/2 e5/8" gives 1.5 + 0.5 + 2 = 4 beats,
  // one bar. This compares the total alone: one bar a sixteenth short and another a sixteenth long
  // would cancel out here.
  if (beats != bars * 4.0)
    throw std::runtime_error("melody at bar " + std::to_string(bar) + " takes " +
                             std::to_string(beats) + " beats, not " + std::to_string(bars * 4));
}

// Every tone of a chord struck together on the pattern's hits ('x', 'o' soft).
void stab(Song& s, Inst i, int bar, const std::string& chord, const std::string& pattern,
          int octave, double vel) {
  // Each character is one sixteenth. Nothing here limits the pattern to 16 characters, so a longer
  // one would place its later hits in the next bar.
  for (size_t k = 0; k < pattern.size(); ++k) {
    // Dots are rests. Dashes are skipped here too, since the hit before them has already counted
    // them; a dash with no hit before it stays silent.
    if (pattern[k] != 'x' && pattern[k] != 'o') continue;
    // The hit lasts for its own step plus the dashes that follow. In "x--.x--.x-......" the first
    // hit has len 3, so it sounds for 3 * 0.25 * 0.8 = 0.6 beats, and the last has len 2, so 0.4
    // beats. The factor 0.8 leaves a gap before the next hit even when no dot separates them.
    size_t len = 1;
    while (k + len < pattern.size() && pattern[k + len] == '-') ++len;
    for (int t : chord_tones(chord, octave))
      s.note(i, t, bar * 4.0 + k * 0.25, len * 0.25 * 0.8, vel * (pattern[k] == 'o' ? 0.6 : 1.0));
  }
}

// The chord of a bar in a song made of parts: each part runs its progression from its first bar.
struct Part {
  // First bar of the part, counted from the start of the song. The part holds until a later entry
  // takes over, so no end bar is stored.
  int from;
  // Borrowed, not owned: the progression must outlive the call and hold at least one chord,
  // because its size is used as a divisor.
  const Prog* prog;
};
// Parts must be listed by rising first bar, and the first must start at or before the bar asked
// for. The songs meet this by opening their lists with bar 0.
std::string chord_at(int bar, std::initializer_list<Part> parts) {
  const Part* cur = parts.begin();
  // The loop doesn't stop at the first match, so the last part that has already begun wins. An
  // entry out of order would override the right one.
  for (const Part& p : parts)
    if (p.from <= bar) cur = &p;
  // Counting restarts at the part's first bar and wraps round. In the menu, bar 13 lies in the
  // part from 8: (13 - 8) % 4 = 1, the second chord of b, "Fmaj7". A bar before the first part
  // would make the difference negative, and the cast would turn it into a huge index before the
  // modulo.
  return (*cur->prog)[static_cast<size_t>(bar - cur->from) % cur->prog->size()];
}

}  // namespace

// Calm and spacious: slow bells over a soft pad, the bass coming in later.
Buffer music_menu() {
  // The second argument is the length in bars. The loop below and the last melody, bars 16 to 23,
  // both end there, so a change of length must reach all three.
  Song s(78, 24, 601);
  s.set_reverb(0.85, 0.45, 1.1);
  s.set_echo(0.75, 0.4);
  s.mix(Inst::Bell) = {0.42, 0.45, 0.35};
  s.mix(Inst::Whistle) = {0.5, 0.4, 0.3};
  const Prog a = {"Fmaj7", "Em7", "Dm7", "Gsus4"};
  const Prog b = {"Am", "Fmaj7", "C", "G"};
  // The bar tests are entrances: bass and shaker at 8, rim at 12, arpeggio at 16. None has an
  // upper limit, so each layer stays until the loop ends.
  for (int bar = 0; bar < 24; ++bar) {
    const std::string c = chord_at(bar, {{0, &a}, {8, &b}, {16, &a}});
    s.chord(Inst::Pad, bar, 1, c, 3, 0.55);
    s.chord(Inst::Glass, bar, 1, c, 4, bar < 4 ? 0.25 : 0.4);
    if (bar >= 8) s.bass(Inst::Bass, bar, c, "r-------f---o---", 2, 0.55);
    if (bar >= 8) s.drum(Inst::Shaker, bar, "..o...o...o...o.", 0.6);
    if (bar >= 12) s.drum(Inst::Rim, bar, "........o.......", 0.5);
    if (bar >= 16) s.arp(Inst::Arp, bar, c, "0.2.1.3.0.2.1.4.", 5, 0.3);
  }
  // Adjacent literals are joined by the language with nothing between them, so the bar sign at the
  // end of the first one is what divides bars 4 and 5. Rests count towards the length, as in
  // "d5/12 r/4".
  const std::string bell_a =
      "a5/6 g5/2 e5/8 | g5/6 e5/2 d5/8 | f5/4 e5/4 d5/4 c5/4 | d5/12 r/4 |"
      "a5/6 g5/2 e5/8 | g5/4 a5/4 b5/4 c6/4 | a5/6 g5/2 f5/4 e5/4 | d5/16";
  const std::string whistle_b =
      "e5/4 a5/4 c6/6 b5/2 | a5/8 e5/8 | f5/4 a5/4 c6/4 d6/4 | b5/12 r/4 |"
      "e5/4 a5/4 c6/6 d6/2 | e6/8 d6/4 c6/4 | c6/4 b5/4 a5/4 g5/4 | g5/12 r/4";
  place(s, Inst::Bell, 0, bell_a, 0.7, 8);
  place(s, Inst::Whistle, 8, whistle_b, 0.6, 8);
  place(s, Inst::Bell, 16, bell_a, 0.75, 8);
  // The bell tune again, 12 semitones lower and at less than half the bell's velocity, so it
  // thickens the tune rather than competing with it.
  place(s, Inst::Whistle, 16, bell_a, 0.3, 8, -12);
  return s.render();
}

// Planet 1: warm and curious, a marimba turning over a bright major key with a raised fourth.
Buffer music_planet_1() {
  Song s(100, 32, 1101);
  s.set_reverb(0.55, 0.5, 0.9);
  s.set_echo(0.75, 0.3);
  s.mix(Inst::Marimba) = {0.5, 0.2, 0.15};
  const Prog a = {"D", "E", "Bm", "G", "D", "E", "G", "A"};
  const Prog b = {"Bm", "G", "D", "A", "Bm", "G", "Em", "A"};
  const Prog tail = {"G", "A", "G", "A"};
  for (int bar = 0; bar < 32; ++bar) {
    // Listing a twice is deliberate: it has eight chords, and the second entry restarts it at bar
    // 4 where the melody enters. Without it bar 6 would take index 6, "G", instead of index 2,
    // "Bm", and the tune would run over the wrong half.
    const std::string c = chord_at(bar, {{0, &a}, {4, &a}, {12, &b}, {20, &a}, {28, &tail}});
    s.arp(Inst::Marimba, bar, c, bar < 12 ? "0.2.1.3.0.2.1.4." : "0.2.1.3.4.3.1.2.", 4, 0.55);
    s.chord(Inst::Pad, bar, 1, c, 3, 0.35);
    if (bar >= 4) s.bass(Inst::Bass, bar, c, "r-..r-.fr-..o-f-", 2, 0.6);
    if (bar >= 4) s.drum(Inst::Shaker, bar, "o.x.o.x.o.x.o.xo", 0.7);
    if (bar >= 4) s.drum(Inst::Kick, bar, "x.......x..x....", 0.7);
    if (bar >= 12) s.drum(Inst::Rim, bar, "....x.......x...", 0.6);
    if (bar == 12 || bar == 20) s.drum(Inst::Crash, bar, "x...............", 0.6);
    if (bar >= 28) s.drum(Inst::Tom, bar, "............x.x.", 0.5, 50);
  }
  const std::string mel_a =
      "f#5/4 a5/4 r/2 a5/2 b5/4 | g#5/6 f#5/2 e5/8 | d5/4 f#5/4 b5/4 a5/4 | g5/12 r/4 |"
      "f#5/4 a5/4 r/2 a5/2 d6/4 | c#6/4 b5/4 g#5/4 e5/4 | b5/6 a5/2 g5/4 b5/4 | a5/12 r/4";
  const std::string mel_b =
      "b4/4 d5/4 f#5/4 e5/2 d5/2 | d5/4 b4/4 g4/8 | a4/4 d5/4 f#5/4 a5/4 | g5/6 f#5/2 e5/8 |"
      "b4/4 d5/4 f#5/4 b5/4 | a5/4 g5/4 d5/8 | e5/4 g5/4 b5/4 g5/4 | a5/8 c#6/4 e6/4";
  place(s, Inst::Whistle, 4, mel_a, 0.65, 8);
  place(s, Inst::Pluck, 12, mel_b, 0.7, 8);
  place(s, Inst::Whistle, 12, mel_b, 0.25, 8, 12);
  place(s, Inst::Whistle, 20, mel_a, 0.65, 8);
  place(s, Inst::Pluck, 20, mel_a, 0.45, 8, -12);
  // Four bars to match the four chords of tail. The line climbs to c#6 over A, which leads back to
  // the D chord of bar 0 when the track loops.
  place(s, Inst::Pluck, 28, "d5/4 e5/4 g5/8 | e5/4 f#5/4 a5/8 | d5/4 e5/4 g5/8 | a5/4 b5/4 c#6/8", 0.5, 4);
  return s.render();
}

// Planet 2: moody and wet, a lamp-lit bell with long echoes over a dark minor pad.
Buffer music_planet_2() {
  Song s(84, 28, 2202);
  s.set_reverb(0.9, 0.6, 1.1);
  s.set_echo(0.75, 0.5);
  s.mix(Inst::Bell) = {0.4, 0.4, 0.5};
  s.mix(Inst::Lead) = {0.4, 0.35, 0.35};
  s.mix(Inst::Pad) = {0.38, 0.5, 0.0};
  const Prog a = {"Dm", "Bb", "Gm", "A", "Dm", "Bb", "Gm7", "A7"};
  const Prog b = {"Bb", "F", "Gm", "Dm", "Bb", "F", "Gm", "A"};
  for (int bar = 0; bar < 28; ++bar) {
    // The restart at bar 4 means the intro hears only the first four chords; "Gm7" and "A7" first
    // sound at bars 10 and 11. They return at 26 and 27, so the loop ends on A7, which pulls back
    // to Dm.
    const std::string c = chord_at(bar, {{0, &a}, {4, &a}, {12, &b}, {20, &a}});
    s.chord(Inst::Pad, bar, 1, c, 3, 0.6);
    s.bass(Inst::SawBass, bar, c, bar < 4 ? "r-------........" : "r-----r-....f-r-", 1, 0.5);
    s.drum(Inst::Hat, bar, "..o...o...o...oo", 0.5);
    if (bar >= 4) s.drum(Inst::Kick, bar, "x.........x.....", 0.75);
    if (bar >= 4) s.drum(Inst::Rim, bar, "........x.......", 0.6);
    if (bar >= 12) s.arp(Inst::Arp, bar, c, "..0...2...1...3.", 4, 0.25);
  }
  const std::string bell_a =
      "a5/8 f5/4 d5/4 | f5/6 d5/2 bb4/8 | d5/4 g5/4 bb5/4 a5/4 | a5/4 c#5/4 e5/8 |"
      "a5/8 d6/4 c6/4 | bb5/6 a5/2 f5/8 | g5/4 f5/4 d5/4 bb4/4 | a4/12 r/4";
  const std::string lead_b =
      "d5/8 f5/8 | c5/8 a4/8 | bb4/6 d5/2 g5/8 | f5/12 r/4 |"
      "d5/4 f5/4 bb5/8 | a5/4 g5/4 f5/4 c5/4 | d5/6 bb4/2 g4/8 | c#5/8 e5/8";
  place(s, Inst::Bell, 4, bell_a, 0.7, 8);
  place(s, Inst::Lead, 12, lead_b, 0.6, 8);
  place(s, Inst::Bell, 20, bell_a, 0.75, 8);
  // lead_b is heard over b at bar 12 and over a here, beneath the bell tune, so a change to the
  // melody or to either progression has to be checked in both places.
  place(s, Inst::Lead, 20, lead_b, 0.3, 8, -12);
  return s.render();
}

// Planet 3: airy and cold, glass pads and echoing bell arpeggios under a high flute.
Buffer music_planet_3() {
  Song s(92, 28, 3303);
  s.set_reverb(0.95, 0.3, 1.2);
  s.set_echo(0.75, 0.45);
  s.mix(Inst::Bell) = {0.3, 0.4, 0.5};
  s.mix(Inst::Glass) = {0.4, 0.55, 0.15};
  s.mix(Inst::Whistle) = {0.5, 0.45, 0.35};
  const Prog a = {"Emaj7", "C#m7", "Amaj9", "Bsus4", "Emaj7", "C#m7", "Amaj9", "B"};
  const Prog b = {"Amaj7", "B", "G#m7", "C#m7", "Amaj7", "B", "Esus2", "Bsus4"};
  for (int bar = 0; bar < 28; ++bar) {
    // The two halves of a differ only in their last chord: the intro closes on "Bsus4" at bar 3,
    // while the full phrase closes on "B" at bars 11 and 27.
    const std::string c = chord_at(bar, {{0, &a}, {4, &a}, {12, &b}, {20, &a}});
    s.chord(Inst::Glass, bar, 1, c, 4, 0.5);
    s.arp(Inst::Bell, bar, c, "0.1.2.3.4.3.2.1.", 5, 0.45);
    if (bar >= 4) s.bass(Inst::Bass, bar, c, "r-------r---f---", 2, 0.5);
    if (bar >= 4) s.drum(Inst::Hat, bar, "o.o.x.o.o.o.x.o.", 0.5);
    if (bar >= 12) s.drum(Inst::Kick, bar, "x.......x.......", 0.55);
    if (bar >= 12) s.drum(Inst::Clap, bar, "........x.......", 0.35);
  }
  const std::string mel_a =
      "g#5/6 b5/2 d#6/8 | e6/6 d#6/2 b5/8 | c#6/4 b5/4 g#5/4 e5/4 | f#5/12 r/4 |"
      "g#5/6 b5/2 e6/8 | g#6/6 f#6/2 e6/8 | c#6/4 e6/4 d#6/4 b5/4 | b5/16";
  const std::string mel_b =
      "c#6/8 e6/8 | d#6/8 f#6/4 d#6/4 | b5/6 d#6/2 f#6/8 | e6/12 r/4 |"
      "a5/4 c#6/4 e6/4 g#6/4 | f#6/8 d#6/8 | e6/4 f#6/4 b5/8 | b5/12 r/4";
  place(s, Inst::Whistle, 4, mel_a, 0.6, 8);
  place(s, Inst::Whistle, 12, mel_b, 0.6, 8);
  place(s, Inst::Whistle, 20, mel_a, 0.6, 8);
  // The bell also plays the arpeggio in every bar, so this doubling shares its mix setting;
  // changing that setting moves both.
  place(s, Inst::Bell, 20, mel_a, 0.35, 8, -12);
  return s.render();
}

// The fight: urgent, driving eighths of saw bass, four on the floor, brass stabs.
Buffer music_fight() {
  Song s(150, 40, 4404);
  s.set_reverb(0.4, 0.5, 0.6);
  s.set_echo(0.5, 0.25);
  s.mix(Inst::Lead) = {0.5, 0.15, 0.2};
  s.mix(Inst::Kick) = {1.0, 0.0, 0.0};
  s.mix(Inst::Snare) = {0.6, 0.2, 0.0};
  const Prog a = {"Am", "F", "G", "E"};
  const Prog b = {"Dm", "Am", "F", "E"};
  for (int bar = 0; bar < 40; ++bar) {
    const bool sec_b = bar >= 12 && bar < 20;
    // This section has no entry in the chord list below: a, restarted at bar 20, simply carries
    // on, and bar 28 falls on its first chord because (28 - 20) % 4 = 0.
    const bool sec_c = bar >= 28 && bar < 36;
    const std::string c = chord_at(bar, {{0, &a}, {12, &b}, {20, &a}});
    // Bars 28 to 31 are a breakdown: the bass thins to four notes and the kick to two hits, and
    // both return in full at 32. The same test guards both lines, so keep them in step.
    s.bass(Inst::SawBass, bar, c, sec_c && bar < 32 ? "r-..r-..r-..r-.." : "rrorrrorrrorrfro", 1, 0.55);
    if (!(sec_c && bar < 32)) s.drum(Inst::Kick, bar, "x...x...x...x...", 0.9);
    else s.drum(Inst::Kick, bar, "x.........x.....", 0.9);
    // Every fourth bar from 7 on ends with two extra sixteenths as a fill into the next phrase.
    if (bar >= 4) s.drum(Inst::Snare, bar, bar % 4 == 3 ? "....x.......x.xx" : "....x.......x...", 0.8);
    s.drum(Inst::Hat, bar, "x.o.x.o.x.o.x.oo", 0.7);
    if (bar >= 4 && !sec_c) s.drum(Inst::OpenHat, bar, "..o...o...o...o.", 0.5);
    // Gives bars 4, 12, 20, 28 and 36, which are the points where the arrangement changes.
    if (bar % 8 == 4) s.drum(Inst::Crash, bar, "x...............", 0.7);
    if (sec_b || bar >= 32) stab(s, Inst::Brass, bar, c, "x--.x--.x-......", 4, 0.4);
    // The velocity climbs by 0.05 a bar, from 0.3 at bar 28 to 0.65 at bar 35. The formula relies
    // on sec_c starting at 28; move one and the other must follow.
    if (sec_c) s.arp(Inst::Arp, bar, c, "0120120120120123", 5, 0.3 + 0.05 * (bar - 28));
    if (bar == 35) s.drum(Inst::Tom, bar, "........x.x.x.xx", 0.7, 45);
    // The pad plays in the last four bars and the first four, so on repeat it spans the seam as
    // one eight-bar stretch.
    if (bar >= 36 || bar < 4) s.chord(Inst::Pad, bar, 1, c, 3, 0.35);
  }
  const std::string lead_a =
      "a5/3 a5/1 c6/2 a5/2 e6/4 d6/4 | c6/4 a5/4 f5/4 a5/4 | b5/3 b5/1 d6/2 b5/2 g6/4 f6/4 |"
      "e6/8 g#5/4 b5/4 | a5/3 a5/1 c6/2 a5/2 e6/4 g6/4 | f6/4 e6/4 c6/4 a5/4 |"
      "d6/4 b5/4 g5/4 b5/4 | g#5/4 b5/4 e6/8";
  // Kept apart from lead_b2 so that bar 32 can reuse this half alone.
  const std::string lead_b1 = "d6/6 f6/2 a6/4 f6/4 | e6/6 c6/2 a5/8 | c6/4 f6/4 e6/4 c6/4 | b5/8 g#5/8";
  const std::string lead_b2 = "d6/6 f6/2 a6/4 c7/4 | b6/4 a6/4 e6/8 | f6/4 e6/4 d6/4 c6/4 | b5/4 c6/4 d6/4 e6/4";
  place(s, Inst::Lead, 4, lead_a, 0.6, 8, 0, 0.85);
  // Neither half carries a bar sign at its edge, so one is added at the join. The transpose of 0
  // is written out to reach the last parameter, legato, here 0.85 instead of the default 0.92.
  place(s, Inst::Lead, 12, lead_b1 + " | " + lead_b2, 0.6, 8, 0, 0.85);
  place(s, Inst::Lead, 20, lead_a, 0.65, 8, 0, 0.85);
  place(s, Inst::Lead, 32, lead_b1, 0.6, 4, 0, 0.85);
  return s.render();
}

// The habitat: a cosy room with a plucked pattern, a gentle marimba tune and a soft bass.
Buffer music_habitat() {
  Song s(88, 24, 7707);
  s.set_reverb(0.45, 0.55, 0.8);
  s.set_echo(0.75, 0.25);
  const Prog a = {"F", "Am", "Bb", "C"};
  const Prog b = {"Dm", "Bb", "F", "C"};
  for (int bar = 0; bar < 24; ++bar) {
    // Both progressions have four chords, so each eight-bar section goes through its own twice and
    // the melodies must fit both rounds.
    const std::string c = chord_at(bar, {{0, &a}, {8, &b}, {16, &a}});
    s.arp(Inst::Pluck, bar, c, "0.2.1.2.0.2.1.2.", 4, 0.45);
    s.chord(Inst::Pad, bar, 1, c, 3, 0.3);
    if (bar >= 8) s.bass(Inst::Bass, bar, c, "r---..r-f---o-..", 2, 0.55);
    if (bar >= 8) s.drum(Inst::Shaker, bar, "o.o.x.o.o.o.x.o.", 0.6);
    if (bar >= 16) s.drum(Inst::Rim, bar, "....x.......x..o", 0.5);
    if (bar >= 16) s.drum(Inst::Kick, bar, "x.......x.......", 0.5);
  }
  const std::string mar_a =
      "c5/4 f5/4 a5/4 g5/4 | e5/8 c5/8 | d5/4 f5/4 bb5/4 a5/4 | g5/12 r/4 |"
      "c5/4 f5/4 a5/4 c6/4 | b5/2 c6/2 a5/4 e5/8 | f5/4 d5/4 bb4/4 d5/4 | c5/16";
  const std::string whi_b =
      "a5/8 f5/4 d5/4 | d5/4 f5/4 bb5/8 | a5/6 g5/2 f5/8 | e5/8 g5/8 |"
      "f5/4 a5/4 d6/8 | c6/4 bb5/4 f5/8 | a5/4 g5/4 f5/4 a5/4 | g5/16";
  place(s, Inst::Marimba, 0, mar_a, 0.65, 8);
  place(s, Inst::Whistle, 8, whi_b, 0.55, 8);
  place(s, Inst::Marimba, 16, mar_a, 0.6, 8);
  place(s, Inst::Whistle, 16, mar_a, 0.3, 8, 12);
  return s.render();
}

// The opening: cold and slow, the ship's hum and a waking heartbeat under glassy bells; the
// melody rises as the hero comes round. D minor, 66 bpm, 16 bars (58 s).
Buffer music_opening() {
  Song s(66, 16, 1101);
  s.set_reverb(0.9, 0.5, 1.2);
  s.set_echo(0.75, 0.45);
  s.mix(Inst::Bell) = {0.4, 0.5, 0.4};
  s.mix(Inst::Glass) = {0.45, 0.4, 0.5};
  const Prog a = {"Dmadd9", "Bbmaj7", "Gm7", "Asus4"};
  const Prog b = {"Dm", "Fmaj7", "Cadd9", "Asus4"};
  for (int bar = 0; bar < 16; ++bar) {
    // b lasts only four bars here, and a returns at 12 together with the rising melody.
    const std::string c = chord_at(bar, {{0, &a}, {8, &b}, {12, &a}});
    s.chord(Inst::Pad, bar, 1, c, 2, 0.5);
    s.chord(Inst::Glass, bar, 1, c, 4, bar < 4 ? 0.2 : 0.35);
    // the heartbeat: faint at first, a little firmer as he wakes
    s.drum(Inst::Kick, bar, "x..x............", bar < 8 ? 0.28 : 0.38);
    if (bar >= 4) s.bass(Inst::Bass, bar, c, "r-------........", 1, 0.45);
    if (bar >= 8) s.arp(Inst::Arp, bar, c, "0...2...1...3...", 5, 0.18);
  }
  const std::string bell =
      "d5/8 a4/8 | f5/12 e5/4 | d5/8 c5/4 bb4/4 | a4/16 |"
      "d5/4 e5/4 f5/8 | a5/8 g5/4 f5/4 | e5/8 f5/4 g5/4 | e5/16";
  const std::string rise = "f5/4 g5/4 a5/8 | d6/8 c6/4 a5/4 | g5/8 a5/4 bb5/4 | a5/16";
  // The bar sign before the closing quote separates the fourth bar from rise. Placed at bar 8,
  // this line reaches rise at bar 12, which is where the whistle doubling starts; changing the
  // number of bars before it would pull the two apart.
  const std::string high = "a5/8 f5/8 | c6/12 a5/4 | g5/8 f5/4 e5/4 | e5/16 |" + rise;
  place(s, Inst::Bell, 0, bell, 0.6, 8);
  place(s, Inst::Bell, 8, high, 0.55, 8);
  place(s, Inst::Whistle, 12, rise, 0.25, 4, -12);  // the rise doubled an octave down
  return s.render();
}

// The credits: warm and proud, brass over a marching beat, the contract done. C major, 96 bpm,
// 24 bars (60 s).
Buffer music_credits() {
  Song s(96, 24, 2424);
  s.set_reverb(0.55, 0.5, 0.9);
  s.set_echo(0.6, 0.25);
  const Prog a = {"C", "G", "Am", "F"};
  const Prog b = {"F", "G", "Em", "Am"};
  const Prog c = {"Fmaj7", "G", "C", "C"};
  for (int bar = 0; bar < 24; ++bar) {
    // The last entry changes the ending under the theme. Its closing c6 falls on "F" at bar 7 but
    // on "C" at bar 23, so the tune comes to rest only the second time.
    const std::string ch = chord_at(bar, {{0, &a}, {8, &b}, {12, &a}, {20, &c}});
    s.chord(Inst::Pad, bar, 1, ch, 3, 0.35);
    // The first hit spans six steps and sounds for 1.2 beats; the 'o' hits play at 0.6 of the
    // velocity, so 0.45 becomes 0.27.
    stab(s, Inst::Brass, bar, ch, "x-----o-x---o---", 4, bar < 4 ? 0.3 : 0.45);
    s.bass(Inst::Bass, bar, ch, "r---o-r-f---o-r-", 2, 0.55);
    if (bar >= 4) s.drum(Inst::Kick, bar, "x.......x.......", 0.55);
    if (bar >= 4) s.drum(Inst::Snare, bar, "....x.......x...", 0.45);
    if (bar >= 4) s.drum(Inst::Hat, bar, "o.o.o.o.o.o.o.o.", 0.35);
    if (bar >= 12) s.arp(Inst::Arp, bar, ch, "0.1.2.1.0.1.2.3.", 5, 0.22);
  }
  const std::string theme =
      "e5/4 g5/4 c6/8 | b5/4 a5/4 g5/8 | a5/4 c6/4 e6/4 d6/4 | c6/12 r/4 |"
      "f5/4 a5/4 c6/8 | d6/4 c6/4 b5/8 | g5/4 b5/4 e6/4 d6/4 | c6/16";
  const std::string answer =
      "a5/8 g5/4 f5/4 | g5/8 d5/8 | e5/4 g5/4 b5/4 a5/4 | e5/16 |"
      "f5/4 e5/4 d5/4 e5/4 | g5/8 d5/8 | e5/4 d5/4 c5/4 d5/4 | e5/16";
  place(s, Inst::Lead, 0, theme, 0.6, 8);
  place(s, Inst::Whistle, 8, answer, 0.55, 8);
  place(s, Inst::Lead, 16, theme, 0.65, 8);
  place(s, Inst::Whistle, 16, theme, 0.3, 8, -12);
  return s.render();
}

}  // namespace synth
