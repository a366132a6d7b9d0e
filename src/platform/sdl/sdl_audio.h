// The desktop audio device: OpenAL Soft, or a silent device that keeps the same books when no
// sound device opens (machines without sound).
#pragma once

#include <memory>

#include "platform/backend.h"

namespace rt {

std::unique_ptr<AudioDevice> make_openal_audio();
std::unique_ptr<AudioDevice> make_silent_audio();

}  // namespace rt
