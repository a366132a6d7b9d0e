// The room of the options and text-entry tests: the frame's test room (profile and fade) on the
// headless game, with the save file's texts at hand.
#pragma once

#include <string>

#include "frame/test_fade_fixture.h"
#include "platform/rt.h"

namespace game {

class OptionsRoomTest : public FrameRoomTest {
 protected:
  std::string saved_text(const std::string& sec, const std::string& key) {
    rt::IniDoc doc;
    doc.parse(g().file());
    return doc.read_string(sec, key, "<none>");
  }
  bool saved_has(const std::string& sec, const std::string& key) {
    rt::IniDoc doc;
    doc.parse(g().file());
    return doc.has(sec, key);
  }
};

}  // namespace game
