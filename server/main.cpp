// The score server: the game's score-board protocol over HTTP on the loopback interface, the
// records in an SQLite database file.
//
//   kelmar_scoreboard [--port N] [--db FILE] [--multiplier M] [--threads N]
//
// --port 0 takes any free port. The first line on standard output is the address it listens on
// ("http://127.0.0.1:8642"); it stops cleanly on SIGINT or SIGTERM.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "requests.h"
#include "score_protocol.h"

namespace {

struct Options {
  int port = score_protocol::kDefaultPort;
  std::string db = "scoreboard.db";
  long long multiplier = KELMAR_SCORE_ID_MULTIPLIER;
  int threads = 32;
};

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr,
               "kelmar_scoreboard: %s\n"
               "usage: kelmar_scoreboard [--port N] [--db FILE] [--multiplier M] [--threads N]\n"
               "  --port        TCP port on 127.0.0.1, 0 for any free one (default %d)\n"
               "  --db          the SQLite database file, created when missing (default "
               "scoreboard.db)\n"
               "  --multiplier  the player-id multiplier shared with the game (default %d)\n"
               "  --threads     requests served at once (default 32)\n",
               why, score_protocol::kDefaultPort, KELMAR_SCORE_ID_MULTIPLIER);
  std::exit(2);
}

long long number(const char* text, long long lo, long long hi, const char* what) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi)
    usage((std::string("bad ") + what).c_str());
  return v;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") usage("the score-board server");
    if (i + 1 >= argc) usage(("no value for " + a).c_str());
    const char* v = argv[++i];
    if (a == "--port") o.port = static_cast<int>(number(v, 0, 65535, "port"));
    else if (a == "--db") o.db = v;
    else if (a == "--multiplier") o.multiplier = number(v, 1, 100000000, "multiplier");
    else if (a == "--threads") o.threads = static_cast<int>(number(v, 1, 1024, "thread count"));
    else usage(("unknown option " + a).c_str());
  }
  if (o.db.empty()) usage("no database file");
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const Options opt = parse(argc, argv);

  // SIGINT and SIGTERM are taken by one thread (below); every other thread blocks them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<scoreboard::Store> store;
  try {
    store = std::make_unique<scoreboard::Store>(opt.db, opt.threads);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelmar_scoreboard: %s\n", e.what());
    return 1;
  }

  httplib::Server server;
  const int threads = opt.threads;
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_tcp_nodelay(true);  // a reply goes out at once, not after the client's delayed ACK
  server.set_payload_max_length(1024);
  // One request a connection: a game sends a request now and then, and an idle kept-alive
  // connection would hold a worker thread until it timed out.
  server.set_keep_alive_max_count(1);
  server.set_read_timeout(5);
  server.set_write_timeout(5);

  const long long multiplier = opt.multiplier;
  auto serve = [&store, multiplier](const httplib::Request& req, httplib::Response& res) {
    scoreboard::Reply r;
    try {
      r = scoreboard::answer(req.params, req.method == "POST", req.body, multiplier, *store);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kelmar_scoreboard: %s\n", e.what());
      r = scoreboard::Reply{500, "server error\n"};
    }
    res.status = r.status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(r.body, "text/plain; charset=utf-8");
  };
  server.Get(score_protocol::kPath, serve);
  server.Post(score_protocol::kPath, serve);
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty())
      res.set_content(std::to_string(res.status) + "\n", "text/plain; charset=utf-8");
  });

  // The listening socket: SO_REUSEADDR (a restart need not wait out old connections) but not the
  // library's SO_REUSEPORT, which would let a second server share the port unnoticed.
  int listen_fd = -1;
  server.set_socket_options([&listen_fd](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listen_fd = sock;
  });

  const char* host = "127.0.0.1";
  int port = opt.port;
  if (port == 0) {
    port = server.bind_to_any_port(host);
    if (port < 0) port = 0;
  } else if (!server.bind_to_port(host, port)) {
    port = 0;
  }
  if (port == 0) {
    std::fprintf(stderr, "kelmar_scoreboard: cannot listen on %s:%d\n", host, opt.port);
    return 1;
  }
  // The library listens with a backlog of 5; under many clients at once a full queue drops
  // connection attempts, which then wait a second or more to retry. Listening again only
  // raises the backlog.
  if (listen_fd >= 0) ::listen(listen_fd, SOMAXCONN);
  std::cout << "http://" << host << ":" << port << std::endl;

  std::atomic<bool> stopping{false};
  std::thread stopper([&server, &stopping, stop_signals] {
    int sig = 0;
    sigwait(&stop_signals, &sig);
    stopping = true;
    server.stop();
  });
  server.listen_after_bind();
  if (!stopping) pthread_kill(stopper.native_handle(), SIGTERM);  // listening failed: end it
  stopper.join();
  store.reset();
  return 0;
}
