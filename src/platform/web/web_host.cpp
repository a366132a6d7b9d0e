// The browser's host: the storage area is a folder of emscripten's IndexedDB file system (brought
// back from the database before the first room, copied into it after every change), the assets
// are the files packed with the page, HTTP goes through emscripten's fetch, links open a new tab.
#include <emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/http.h"

namespace rt {
namespace {

constexpr const char* kStorageDir = "/kelmar-contract";
constexpr unsigned kTimeoutMs = 20000;
constexpr uint64_t kMaxBody = 8u << 20;  // a larger reply fails, as on the desktop

std::vector<std::function<void()>>& mount_waiters() {
  static std::vector<std::function<void()>> w;
  return w;
}
int g_mount = 0;  // 0 not asked, 1 in flight, 2 done

// Mounts the folder and fills it from the database; calls back web_storage_mounted.
EM_JS(void, web_storage_mount, (const char* dir_c), {
  var dir = UTF8ToString(dir_c);
  try { FS.mkdir(dir); } catch (e) {}
  FS.mount(IDBFS, {}, dir);
  Module.kelmarStorage = {syncing: false, again: false, writes: 0};
  FS.syncfs(true, function(err) {
    if (err) console.warn('kelmar: the saved files could not be read back: ' + err);
    _web_storage_mounted();
  });
});

// Copies the folder into the database; one copy at a time (a change during a copy is copied
// again right after it).
EM_JS(void, web_storage_sync, (), {
  var s = Module.kelmarStorage;
  if (!s) return;
  s.writes++;
  if (s.syncing) { s.again = true; return; }
  var run = function() {
    s.syncing = true;
    s.again = false;
    FS.syncfs(false, function(err) {
      if (err) console.error('kelmar: the save could not be stored: ' + err);
      if (s.again) run(); else s.syncing = false;
    });
  };
  run();
});

EM_JS(void, web_open_url, (const char* url_c), {
  var url = UTF8ToString(url_c);
  var protocol;
  try { protocol = new URL(url).protocol; } catch (e) { return; }
  if (protocol !== 'http:' && protocol !== 'https:') return;  // web links only
  var w = window.open(url, '_blank', 'noopener');
  if (w) w.opener = null;
});

// Requests through emscripten's fetch; finished ones wait for the frame's poll.
class FetchTransport : public HttpTransport {
 public:
  ~FetchTransport() override {
    for (Pending* p : pending_) {
      p->owner = nullptr;  // a reply after the transport went is dropped
    }
  }

  void start(int id, const std::string& method, const std::string& url,
             const std::string& body) override {
    auto* p = new Pending;
    p->owner = this;
    p->reply.id = id;
    p->reply.url = url;
    p->body = body;
    p->method = method;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = kTimeoutMs;
    attr.userData = p;
    attr.onsuccess = &FetchTransport::on_done;
    attr.onerror = &FetchTransport::on_done;
    static const char* form_headers[] = {"Content-Type", "application/x-www-form-urlencoded",
                                         nullptr};
    if (method == "POST") {
      attr.requestHeaders = form_headers;
      attr.requestData = p->body.data();
      attr.requestDataSize = p->body.size();
    }
    pending_.push_back(p);
    if (!emscripten_fetch(&attr, url.c_str())) {
      // Failed at once: the reply comes in the next poll like any other.
      p->reply.status = -1;
      finish(p);
    }
  }

  void poll(const std::function<void(const HttpReply&)>& deliver) override {
    std::vector<HttpReply> done;
    done.swap(done_);
    for (const HttpReply& r : done) deliver(r);
  }

 private:
  struct Pending {
    FetchTransport* owner = nullptr;
    HttpReply reply;
    std::string method, body;
  };

  static void on_done(emscripten_fetch_t* f) {
    auto* p = static_cast<Pending*>(f->userData);
    p->reply.http_status = f->status;
    // Any HTTP answer is a finished request (its code in http_status); no answer fails.
    const bool ok = f->status != 0 && f->numBytes <= kMaxBody;
    if (ok) {
      p->reply.status = 0;
      p->reply.result.assign(f->data, static_cast<size_t>(f->numBytes));
    } else {
      p->reply.status = -1;
      p->reply.result.clear();
    }
    emscripten_fetch_close(f);
    if (p->owner) {
      p->owner->finish(p);
    } else {
      delete p;
    }
  }

  void finish(Pending* p) {
    done_.push_back(p->reply);
    for (size_t k = 0; k < pending_.size(); ++k)
      if (pending_[k] == p) {
        pending_.erase(pending_.begin() + static_cast<long>(k));
        break;
      }
    delete p;
  }

  std::vector<Pending*> pending_;
  std::vector<HttpReply> done_;
};

class WebHost : public Host {
 public:
  std::string assets_dir() override { return "/assets"; }
  std::string storage_dir() override { return kStorageDir; }

  void storage_mount(std::function<void()> ready) override {
    if (g_mount == 2) return ready();
    mount_waiters().push_back(std::move(ready));
    if (g_mount == 0) {
      g_mount = 1;
      web_storage_mount(kStorageDir);
    }
  }

  void storage_persist() override {
    if (g_mount == 2) web_storage_sync();
  }

  std::unique_ptr<HttpTransport> http_transport() override {
    return std::make_unique<FetchTransport>();
  }

  void url_open(const std::string& url) override { web_open_url(url.c_str()); }
};

}  // namespace

Host& host() {
  static WebHost h;
  return h;
}

}  // namespace rt

extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_mounted() {
  rt::g_mount = 2;
  std::vector<std::function<void()>> waiting;
  waiting.swap(rt::mount_waiters());
  for (auto& w : waiting) w();
}
