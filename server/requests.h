// What the score server answers to one request of the protocol: the checks of every parameter
// and the store operation of each request kind. Independent of the HTTP library.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "store.h"

namespace scoreboard {

struct Reply {
  int status = 200;
  std::string body;
};

using Params = std::multimap<std::string, std::string>;  // decoded query parameters

// The name as it is stored: valid UTF-8 of at most kNameMaxBytes in, without "|", ",", control
// and invisible format characters, trimmed of blanks, 1 to kNameMaxChars code points out.
// False (nothing usable) otherwise.
bool clean_name(const std::string& in, std::string& out);

// Answers a request of the protocol's path. post: the method was POST (its body must be empty).
Reply answer(const Params& params, bool post, const std::string& body, int64_t multiplier,
             Store& store);

}  // namespace scoreboard
