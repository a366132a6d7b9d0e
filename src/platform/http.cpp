// HTTP without blocking the loop: the transport (the host's, or a test's) is polled once a frame;
// replies are delivered to every active instance in the frame's asynchronous phase.
#include "platform/http.h"

#include <memory>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/core_internal.h"

namespace rt {
namespace {

struct HttpState {
  std::unique_ptr<HttpTransport> own;  // the host's, made on first use
  HttpTransport* custom = nullptr;
  int next_id = 1;
};

HttpState& hs() {
  static HttpState s;
  return s;
}

HttpTransport& transport() {
  HttpState& s = hs();
  if (s.custom) return *s.custom;
  if (!s.own) s.own = host().http_transport();
  return *s.own;
}

int request(const char* method, const std::string& url, const std::string& body) {
  const int id = hs().next_id++;
  transport().start(id, method, url, body);
  return id;
}

}  // namespace

int http_get(const std::string& url) { return request("GET", url, ""); }
int http_post_string(const std::string& url, const std::string& body) {
  return request("POST", url, body);
}

void set_http_transport(HttpTransport* t) { hs().custom = t; }

void http_poll_frame() {
  HttpState& s = hs();
  if (!s.custom && !s.own) return;
  transport().poll([](const HttpReply& reply) {
    for (Instance* i : all_instances(false))
      if (!i->is_destroyed() && i->is_active()) i->on_http(reply);
  });
}

void http_reset() {
  HttpState& s = hs();
  s.own.reset();
  s.custom = nullptr;
}

}  // namespace rt
