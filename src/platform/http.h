// HTTP without blocking the loop: a request returns an id at once; the reply arrives later as
// an asynchronous event (Instance::on_http) delivered to every active instance, in the frame's
// asynchronous phase. A failed request arrives as status < 0 with an empty body.
#pragma once

#include <functional>
#include <string>

namespace rt {

struct HttpReply {
  int id = -1;
  int status = 0;       // 0 done, <0 failed
  int http_status = 0;  // e.g. 200
  std::string url;
  std::string result;   // the body
};

int http_get(const std::string& url);
int http_post_string(const std::string& url, const std::string& body);

// The transport under the calls. The default one is libcurl's multi interface polled once a
// frame; tests install their own (answering from a table, or never).
class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  virtual void start(int id, const std::string& method, const std::string& url,
                     const std::string& body) = 0;
  // Called once a frame; hands finished replies to deliver().
  virtual void poll(const std::function<void(const HttpReply&)>& deliver) = 0;
};
void set_http_transport(HttpTransport* t);  // nullptr: the default

}  // namespace rt
