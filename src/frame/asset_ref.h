// An asset resolved by name on first use and kept from then on. A name that is not found yet is
// looked up again at the next use (the assets may be loaded later, as in tools and tests).
#pragma once

#include "platform/rt.h"

namespace game {

template <int (*Lookup)(const std::string&)>
class AssetRef {
 public:
  explicit AssetRef(const char* name) : name_(name) {}
  int get() {
    if (id_ < 0) id_ = Lookup(name_);
    return id_;
  }

 private:
  const char* name_;
  int id_ = -1;
};

using SoundAsset = AssetRef<rt::sound_id>;
using SpriteAsset = AssetRef<rt::sprite_id>;
using FontAsset = AssetRef<rt::font_id>;

}  // namespace game
