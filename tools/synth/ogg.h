// The OGG Vorbis writer of the synthesiser: music is written as OGG, which the game streams as it
// plays instead of holding the whole track decoded.
#pragma once

#include <string>

#include "dsp.h"

namespace synth {

// Encodes b (mono, kRate) at the given Vorbis quality (-0.1 .. 1) into path, then decodes the
// file again and checks that it holds exactly b's number of samples; false (with the reason in
// error) when anything fails. `decoded` gets the samples as the game will hear them.
bool write_ogg(const std::string& path, const Buffer& b, float quality, Buffer& decoded,
               std::string& error);

}  // namespace synth
