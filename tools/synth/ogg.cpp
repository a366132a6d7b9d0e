/*
 * Writes a mono buffer as an OGG Vorbis file and checks the result by decoding it again.
 * write_ogg() owns the file handle; encode() feeds samples through the encoder and hands finished
 * pages to put_page(). The file is closed before the decoder opens it by path, so buffered data
 * has been written out. Failures return false with a reason in error.
 */
#include "ogg.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "stb_vorbis.h"  // the game's decoder, to check what was written
#pragma GCC diagnostic pop

namespace synth {
namespace {

bool put_page(FILE* f, const ogg_page& pg) {
  return std::fwrite(pg.header, 1, static_cast<size_t>(pg.header_len), f) ==
             static_cast<size_t>(pg.header_len) &&
         std::fwrite(pg.body, 1, static_cast<size_t>(pg.body_len), f) == static_cast<size_t>(pg.body_len);
}

bool encode(FILE* f, const Buffer& b, float quality, std::string& error) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  // On refusal only vi has been set up, so it is the one thing to clear.
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
    vorbis_info_clear(&vi);
    error = "the encoder refuses the settings";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "kelmar synth");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // The serial number only tells streams of one file apart; a fixed one keeps builds identical.
  ogg_stream_init(&os, 0x4b454c4d);
  ogg_packet head, comm, code;
  // The three header packets must enter the stream first and in this order, or decoders reject it.
  vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
  ogg_stream_packetin(&os, &head);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page pg;
  // Flushing ends the header pages early, because Vorbis audio must begin on a fresh page.
  bool ok = true;
  while (ok && ogg_stream_flush(&os, &pg)) ok = put_page(f, pg);
  size_t at = 0;
  bool eos = false;
  while (ok && !eos) {
    // 10000 samples go in as 4096, 4096 and 1808; the next pass has n = 0 and signals the end.
    const size_t n = std::min<size_t>(4096, b.size() - at);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);  // the end: the last granule position trims the padding
    } else {
      float** in = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (size_t i = 0; i < n; ++i) in[0][i] = std::max(-1.0f, std::min(1.0f, b[at + i]));
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      at += n;
    }
    while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
      // No packet is taken here because the bitrate manager delivers them below.
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (ok && vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (ok && ogg_stream_pageout(&os, &pg)) {
          ok = put_page(f, pg);
          if (ogg_page_eos(&pg)) eos = true;
        }
      }
    }
    // Ends the loop even if no end page appeared; otherwise it would repeat with n = 0.
    if (n == 0 && !eos) {
      while (ok && ogg_stream_flush(&os, &pg)) ok = put_page(f, pg);
      eos = true;
    }
  }
  // Clearing runs from the dependent states back to vi, which the encoder state refers to and so
  // goes last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  if (!ok) error = "cannot write the file";
  return ok;
}

}  // namespace

bool write_ogg(const std::string& path, const Buffer& b, float quality, Buffer& decoded,
               std::string& error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot open the file";
    return false;
  }
  const bool written = encode(f, b, quality, error);
  // fclose runs even when encoding failed, and also catches write errors that surface at the final
  // flush. A message from encode() is kept.
  if (std::fclose(f) != 0 || !written) {
    if (error.empty()) error = "cannot write the file";
    return false;
  }
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &out);
  if (frames < 0 || !out) {
    error = "the written file does not decode";
    return false;
  }
  decoded.assign(static_cast<size_t>(frames), 0);
  // Takes the first channel of the interleaved shorts; -32768 becomes -1.0. decoded is filled even
  // if the check below fails.
  for (int i = 0; i < frames; ++i) decoded[static_cast<size_t>(i)] = out[i * channels] / 32768.0f;
  std::free(out);
  // The length must match exactly, since extra or lost samples would break a loop at its seam.
  if (channels != 1 || rate != kRate || static_cast<size_t>(frames) != b.size()) {
    char msg[160];
    std::snprintf(msg, sizeof msg, "decodes to %d samples of %d channels at %d Hz, not %zu", frames,
                  channels, rate, b.size());
    error = msg;
    return false;
  }
  return true;
}

}  // namespace synth
