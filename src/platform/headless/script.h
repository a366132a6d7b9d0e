// Scripted play of the real game, headless: the engine behind tools/scenario and the test
// harness. One command a line (see tests/scenarios/README.md for the whole language):
//   save_dir PATH | system windows|macos|linux|android|ios|winphone | browser 0|1 | seed N
//   room NAME | frames N | press KEY | release KEY | tap KEY | type TEXT
//   mouse_press X Y | mouse_release X Y | mouse_right_press X Y | mouse_right_release X Y
//   wheel up|down [N] | touch_press I X Y | touch_release I | pad_connect | pad_press N | pad_release N
//   pad_axis NAME VALUE | set NAME VALUE | call FUNCTION ARG... | print NAME
//   expect NAME OP VALUE | run_until NAME OP VALUE MAXFRAMES
// NAME: object.field, object.field[i], object.field[i][j], a global, count.object, room, frame,
// result (what the last call returned), texts, sounds, file, gain.SOUND (the gain now of the
// newest live voice of a sound, by number or name). For texts and sounds (one line each) "==" means some line equals the value and
// "!=" that none does; for file "==" means the text contains the value and "!=" that it does not.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {
namespace script {

// Key names of scripts: a letter, a digit, space, esc, backspace, enter, tab, shift, control,
// alt, delete, left, right, up, down, f1..f12. 0 when unknown (press, release and tap also take
// a sign: the default layout's key that types it).
int key_code(const std::string& name);

// The plain text of the save file for "file" (the game installs the reader: it knows the
// save file's name and its wrapper). false when there is no file.
void set_file_reader(std::function<bool(std::string& text)> reader);

// The lines a multi-line NAME stands for ("texts", "sounds"), or one value. false: no such NAME.
bool query(const std::string& name, std::vector<std::string>& lines, bool& multi);

class Runner {
 public:
  Runner();
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs one line. false on a failed expect or a bad command; error() then says why.
  bool line(const std::string& text, int number = 0);
  // Runs a whole script (lines separated by "\n"); stops at the first failure.
  bool run(const std::string& text);
  const std::string& error() const { return error_; }
  // What print commands wrote (also written to standard output when echo is on).
  const std::string& printed() const { return printed_; }
  void set_echo(bool on) { echo_ = on; }

  // The same steps for C++ callers.
  void start();  // sets up the headless game and starts it at room 0 (once)
  void start_in_room(const std::string& name);
  void frames(int n);
  bool started() const { return started_; }
  // Points the storage area at a fresh temporary folder (removed with the runner) unless a
  // folder was chosen already; the game's start does this too.
  void prepare_storage();
  // Plays the script on another backend (the screenshot tool's window): `install` sets that
  // backend up in place of the headless one, and `frame` runs each frame in place of run_frame.
  void set_driver(std::function<void()> install, std::function<void()> frame);
  const std::string& save_dir() const { return save_dir_; }

 private:
  bool fail(int number, const std::string& why);
  bool started_ = false;
  bool echo_ = false;
  bool own_dir_ = false;
  std::string save_dir_;
  std::string error_;
  std::string printed_;
  double touch_x_[8] = {}, touch_y_[8] = {};
  std::function<void()> install_, frame_;
};

}  // namespace script
}  // namespace rt
