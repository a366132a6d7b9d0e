// The scenario runner: the real game, headless, driven by a script.
//   scenario_runner FILE
// Exit status 0 when every line ran and every expect held; 1 at the first failed expect or bad
// line (standard error says which line and what it saw); 2 when FILE cannot be read.
//
// The language (one command a line, "#" starts a comment; the full reference is
// tests/scenarios/README.md):
//   save_dir PATH            the storage area (default: a fresh temporary folder, removed after)
//   system NAME              windows | macos | linux | android | ios | winphone
//   browser 0|1              inside a web browser or not
//   seed N                   the seed source of the random generator
//   room NAME                start in that room (the boot room sets the start-up globals first)
//   frames N                 run N frames (the first frames/room/tap/type starts the game)
//   press KEY / release KEY / tap KEY (press, one frame, release)
//   type TEXT                each character one keystroke: key down + typed character, a frame
//   mouse_press X Y / mouse_release X Y / mouse_right_press X Y / mouse_right_release X Y
//   wheel up|down [N]        N notches of the mouse wheel, a frame each
//   touch_press I X Y / touch_release I     (GUI coordinates)
//   pad_connect / pad_press N / pad_release N (N a gamepad button number 1..14)
//   pad_axis NAME VALUE      lh | lv | rh | rv, or lt | rt for the triggers
//   set NAME VALUE / call FUNCTION ARG... / print NAME / expect NAME OP VALUE
//   run_until NAME OP VALUE MAXFRAMES        frames until the comparison holds
// NAME: object.field, object.field[i], object.field[i][j] (or [i,j]), a global, count.object,
// texts, sounds, file. OP: == != < <= > >=; text values in double quotes; numbers compare as
// doubles (== within a tiny epsilon).
//   texts  / sounds: one line each (sounds by number and by name); `== "X"` holds when some
//          line equals X, `!= "X"` when none does.
//   file:  the plain INI text of the save file; `== "X"` holds when it contains X, `!=` when not.
// KEY: a letter, a digit, space, esc, backspace, enter, left, right, up, down, f1..f12.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/save_file.h"
#include "platform/headless/script.h"
#include "platform/storage.h"
#include "platform/system.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: scenario_runner FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "scenario_runner: cannot read %s\n", argv[1]);
    return 2;
  }
  rt::script::set_file_reader([](std::string& text) {
    // A browser keeps its plain save under its own name.
    std::string content;
    if (rt::os_browser()) return rt::file_read_all("savehtml5.ini", text);
    if (!rt::file_read_all(game::kSaveFileName, content)) return false;
    text = game::save_unwrap(content);
    return true;
  });
  rt::script::Runner runner;
  runner.set_echo(true);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!runner.line(line, number)) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s: %s\n", argv[1], runner.error().c_str());
      return 1;
    }
  }
  return 0;
}
