// Where the asset tests find the built assets folder: $KELMAR_ASSETS, else the build's own.
#pragma once

#include <cstdlib>
#include <string>

inline std::string assets_folder() {
  if (const char* env = std::getenv("KELMAR_ASSETS")) return env;
#ifdef KELMAR_ASSETS_DIR
  return KELMAR_ASSETS_DIR;
#else
  return "assets";
#endif
}
