// The test harness: the real game, headless, in a fresh temporary storage folder.
//
//   #include "platform/harness.h"
//   TEST(Pause, EscOpensTheMenu) {
//     kt::Game g;                       // fresh storage, linux, not a browser, clock driven
//     g.start_room("room_planet");      // boot room first (start-up globals), then this room
//     g.step(10);                       // run 10 frames
//     g.tap("esc");                     // key down, one frame, key up
//     EXPECT_EQ(g.num("pause_ctrl.pause_active"), 1);
//     EXPECT_TRUE(g.drew_text("Paused"));
//     EXPECT_TRUE(g.played("sound_button"));        // or by number: g.played("12")
//     EXPECT_NE(g.file().find("soul_points=200"), std::string::npos);
//   }
//
// Before start()/start_room() set the platform: g.system(rt::os_android), g.browser(true),
// g.seed(7) (the seed source of randomize()), g.write_file(name, text) (e.g. a prepared save).
// Every scenario command works too, one line each or a whole script:
//   ASSERT_TRUE(g.run("tap e\nframes 3\nexpect settings.soul_points == 200")) << g.error();
// Field paths are those of scenarios: "object.field", "object.field[3]", "object.f[1][2]",
// a global by its name; count("object") counts live active instances.
// One Game at a time: the runtime is one per process, and a new Game resets it (input, audio,
// instances, system type, seed source, the driven clock from 0). Nothing else is shared between
// two Games except what the game keeps in its own statics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/rt.h"

namespace kt {

class Game {
 public:
  Game();
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- before the start ----
  Game& system(rt::OsType os);
  Game& browser(bool on);
  Game& seed(uint64_t source);
  // A file of the storage area, written as it stands (relative to dir()).
  Game& write_file(const std::string& name, const std::string& content);

  // ---- running ----
  void start();                               // room 0, the boot room
  void start_room(const std::string& room);   // boot room, then this room instead of the next
  void step(int frames = 1);                  // starts the game when needed
  // Runs frames until field(path) == value (as text) or max frames passed; true when reached.
  bool step_until(const std::string& path, const std::string& value, int max_frames);

  // ---- input (key names of scenarios: "a", "7", "space", "esc", "enter", "left", "f5" ...) ----
  void press(const std::string& key);
  void release(const std::string& key);
  void tap(const std::string& key);          // press, one frame, release
  void type(const std::string& text);        // one keystroke a character, a frame each
  void mouse_press(double gx, double gy, bool right = false);
  void mouse_release(double gx, double gy, bool right = false);
  void click(double gx, double gy);          // press, one frame, release, one frame
  void touch_press(int i, double gx, double gy);
  void touch_release(int i);
  void pad_connect();
  void pad_press(int number);                // gamepad button number 1..14
  void pad_release(int number);

  // ---- reading and writing the game ----
  std::string field(const std::string& path);  // "" when there is no such field
  double num(const std::string& path);         // NaN when there is no such field or no number
  bool has(const std::string& path);
  void set(const std::string& path, const std::string& value);  // FAILs the test when it cannot
  void set(const std::string& path, double value);
  std::string call(const std::string& fn, const std::vector<rt::ScriptArg>& args = {});
  int count(const std::string& object);

  // ---- what the last frame drew and played ----
  std::vector<std::string> texts();
  bool drew_text(const std::string& text);           // some draw call drew exactly this text
  bool drew_text_containing(const std::string& part);
  std::vector<std::string> sounds();                 // numbers and names of sounds started
  bool played(const std::string& sound);             // by name or by number ("46")
  int sprites_drawn(const std::string& sprite_name); // draw calls of that sprite

  // ---- the save file and the storage area ----
  std::string file();                          // the plain INI text of the save ("" for none)
  std::string read_file(const std::string& name);  // raw content of a storage file
  const std::string& dir() const;

  // ---- scenario lines ----
  bool run(const std::string& script);  // false at the first failed line; error() says why
  const std::string& error() const;
  const std::string& printed() const;

  rt::script::Runner& runner() { return *runner_; }

 private:
  std::unique_ptr<rt::script::Runner> runner_;
};

// Installs the reader of "file" for scenarios (done by Game; exposed for other tests).
void install_save_reader();

}  // namespace kt
