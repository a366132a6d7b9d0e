// The host of the desktop builds (the game, the tests and the tools): files under the user's data
// folder, the assets beside the executable, HTTP through libcurl, links through the desktop.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace rt {

std::unique_ptr<HttpTransport> make_curl_transport();  // curl_http.cpp

}  // namespace rt
