// Ogg Vorbis: the one copy of stb_vorbis. The desktop streams music through it as it plays
// (sdl_audio.cpp) and reads sound headers with it (assets.cpp); where a device cannot stream (the
// browser's), a sound is decoded whole at its first play, like a WAV.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/assets_internal.h"
#include "platform/backend.h"

#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_vorbis.h"
#pragma GCC diagnostic pop

namespace rt {

bool decode_ogg(const std::string& path, Pcm& out) {
  std::vector<uint8_t> d;
  if (!read_whole_file(path, d) || d.empty() || d.size() > (64u << 20)) return false;
  int channels = 0, rate = 0;
  short* pcm = nullptr;
  const int frames = stb_vorbis_decode_memory(d.data(), static_cast<int>(d.size()), &channels,
                                              &rate, &pcm);
  if (frames <= 0 || !pcm || channels < 1 || channels > 2 || rate <= 0) {
    std::free(pcm);
    return false;
  }
  out.samples.assign(pcm, pcm + static_cast<size_t>(frames) * channels);
  std::free(pcm);
  out.channels = channels;
  out.rate = rate;
  out.frames = frames;
  return true;
}

}  // namespace rt
