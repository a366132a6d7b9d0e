// HTTP on a desktop: libcurl's multi interface, polled once a frame by the runtime's loop.
#include "platform/native/native_host.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/http.h"

namespace rt {
namespace {

constexpr long kTimeoutSeconds = 20;
constexpr size_t kMaxBody = 8u << 20;  // a larger reply is cut off and fails

// Each transfer is an easy handle keyed in requests_ to the Request it reads from and writes to.
// start() adds it to the multi handle, and poll() moves it along, reports it and frees it.
class CurlTransport : public HttpTransport {
 public:
  ~CurlTransport() override {
    for (auto& r : requests_) {
      curl_multi_remove_handle(multi_, r.first);
      curl_easy_cleanup(r.first);
      curl_slist_free_all(r.second->headers);
    }
    if (multi_) curl_multi_cleanup(multi_);
  }

  void start(int id, const std::string& method, const std::string& url,
             const std::string& body) override {
    auto req = std::make_unique<Request>();
    req->reply.id = id;
    req->reply.url = url;
    // The request keeps its own copy because CURLOPT_POSTFIELDS stores only the pointer, which
    // must stay valid until the transfer ends.
    req->body = body;
    // A failed start is queued and reported by the next poll(), so the caller never gets a reply
    // from inside start().
    if (!ensure()) return fail_later(std::move(req));
    CURL* e = curl_easy_init();
    if (!e) return fail_later(std::move(req));
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &CurlTransport::on_data);
    // The raw pointer stays good when req moves into requests_, since the Request itself does not
    // move.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, req.get());
    if (method == "POST") {
      req->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
      curl_easy_setopt(e, CURLOPT_HTTPHEADER, req->headers);
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, req->body.c_str());
      // With the size given, libcurl does not use strlen, so a body containing zero bytes is sent
      // whole.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(req->body.size()));
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      return fail_later(std::move(req));
    }
    requests_[e] = std::move(req);
  }

  void poll(const std::function<void(const HttpReply&)>& deliver) override {
    // Replies are gathered first and delivered last, so a callback that calls start() cannot
    // change failed_ or requests_ while they are being walked.
    std::vector<HttpReply> done;
    for (auto& r : failed_) done.push_back(r);
    failed_.clear();
    if (multi_ && !requests_.empty()) {
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* m = curl_multi_info_read(multi_, &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        CURL* e = m->easy_handle;
        auto it = requests_.find(e);
        if (it == requests_.end()) continue;
        Request& req = *it->second;
        long code = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &code);
        req.reply.http_status = static_cast<int>(code);
        // status tells only whether the transfer completed: a 404 page arrives with status 0 and
        // http_status 404.
        if (m->data.result == CURLE_OK && !req.too_big) {
          req.reply.status = 0;
        } else {
          req.reply.status = -1;
          req.reply.result.clear();
        }
        done.push_back(req.reply);
        // Removing the handle invalidates m, so its result is read above. The header list is freed
        // after the handle that uses it.
        curl_multi_remove_handle(multi_, e);
        curl_easy_cleanup(e);
        curl_slist_free_all(req.headers);
        requests_.erase(it);
      }
    }
    for (const HttpReply& r : done) deliver(r);
  }

 private:
  struct Request {
    HttpReply reply;
    std::string body;
    curl_slist* headers = nullptr;
    bool too_big = false;
  };

  static size_t on_data(char* p, size_t size, size_t n, void* user) {
    auto* req = static_cast<Request*>(user);
    const size_t bytes = size * n;
    // Exactly 8,388,608 bytes still fit; one more fails the whole reply, and poll() then clears
    // what had arrived.
    if (req->reply.result.size() + bytes > kMaxBody) {
      req->too_big = true;
      return 0;  // aborts the transfer
    }
    req->reply.result.append(p, bytes);
    return bytes;
  }

  bool ensure() {
    if (multi_) return true;
    // Runs once per process and its outcome is kept, so a failure here fails later requests too,
    // while a failed curl_multi_init is tried again on the next start().
    static bool global = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!global) return false;
    multi_ = curl_multi_init();
    return multi_ != nullptr;
  }

  void fail_later(std::unique_ptr<Request> req) {
    req->reply.status = -1;
    failed_.push_back(req->reply);
  }

  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Request>> requests_;
  std::vector<HttpReply> failed_;
};

}  // namespace

std::unique_ptr<HttpTransport> make_curl_transport() { return std::make_unique<CurlTransport>(); }

}  // namespace rt
