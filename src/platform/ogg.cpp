// Ogg Vorbis sounds (the browser's pack keeps its music so, to stay small): decoded whole at the
// first play with stb_vorbis, like a WAV.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/backend.h"

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "stb_vorbis.h"

namespace rt {

bool decode_ogg(const std::string& path, Pcm& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  const std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)),
                                     std::istreambuf_iterator<char>());
  if (d.empty() || d.size() > (64u << 20)) return false;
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
