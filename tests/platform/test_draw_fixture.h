// The drawing tests' fixture: the tiny assets folder, and a renderer that records every call so
// that tests can read the vertices the drawing API made.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/rt.h"
#include "platform/test_assets_fixture.h"

namespace gfx_test {

struct Batch {
  int tex;
  int blend;
  int target;
  std::vector<rt::Vertex> v;
};

class RecordingRenderer : public rt::Renderer {
 public:
  std::vector<Batch> batches;
  std::vector<std::vector<float>> projections;
  std::vector<std::vector<int>> updates;  // tex, x, y, w, h
  int blend = 0, target = 0;
  int next = 1;
  bool pixels = true;

  int texture_create(int, int, const uint8_t*) override { return next++; }
  void texture_update(int tex, int x, int y, int w, int h, const uint8_t*) override {
    updates.push_back({tex, x, y, w, h});
  }
  bool wants_pixels() const override { return pixels; }
  void texture_free(int) override {}
  int target_create(int w, int h) override { return w > 0 && h > 0 ? next++ : 0; }
  void target_free(int) override {}
  void set_target(int tex) override { target = tex; }
  void begin_frame(int, int, uint32_t) override {}
  void end_frame() override {}
  void set_projection(float x, float y, float w, float h) override { projections.push_back({x, y, w, h}); }
  void clear(uint32_t) override {}
  void set_blend(int mode) override { blend = mode; }
  void set_filter(bool) override {}
  void triangles(int tex, const rt::Vertex* v, int count) override {
    batches.push_back({tex, blend, target, std::vector<rt::Vertex>(v, v + count)});
  }
  int copy_last_frame(int&, int&) override { return 0; }
  bool read_last_frame(std::vector<uint8_t>&, int&, int&) override { return false; }

  // The bounds of all vertices drawn so far.
  void bounds(float& x0, float& y0, float& x1, float& y1) const {
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const Batch& b : batches)
      for (const rt::Vertex& v : b.v) {
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
  }
};

// Installs the recording renderer and the test assets; puts the game's assets folder back after.
class GfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::runtime_shutdown();
    saved_dir_ = rt::assets_dir();
    dir_ = test_assets::make();
    rt::set_assets_dir(dir_);
    rt::assets_load();
    rt::Backend b;
    auto r = std::make_unique<RecordingRenderer>();
    rec = r.get();
    b.renderer = std::move(r);
    rt::set_backend(std::move(b));
    rt::display_set_gui_size(960, 540);
    rt::draw_set_font(rt::font_id("font_test"));
    rt::draw_set_halign(rt::fa_left);
    rt::draw_set_valign(rt::fa_top);
    rt::draw_set_color(rt::c_white);
    rt::draw_set_alpha(1);
    rt::gpu_set_blendmode(rt::bm_normal);
  }
  void TearDown() override {
    rt::set_backend(rt::make_headless_backend());
    rt::set_assets_dir(saved_dir_);
    rt::assets_load();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // A frame with only the GUI layer open; drawn calls go to rec once flushed.
  void gui_frame() {
    rt::draw_begin_frame();
    rt::draw_begin_gui();
    rec->batches.clear();
  }
  void end() { rt::draw_end_frame(); }

  RecordingRenderer* rec = nullptr;
  std::string saved_dir_, dir_;
};

}  // namespace gfx_test
