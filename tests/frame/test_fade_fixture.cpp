#include "test_fade_fixture.h"

namespace game {
RT_REGISTER_OBJECT(frame_probe);
}  // namespace game
