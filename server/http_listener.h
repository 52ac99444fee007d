#pragma once
// The HTTP side of the score server: the six scripts as POST routes on one listening socket,
// served by a pool of threads (one connection at a time per thread, kept alive between
// requests). Bodies above the cap are refused with 413 before they are read; slow or idle
// connections are closed after a second or two, so a stop never waits long.

#include <memory>
#include <string>

namespace tl::score {

class ScoreService;

struct ListenerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;  // 0: any free port
    int threads = 16;
    size_t bodyCap = 8192;
};

class HttpListener {
  public:
    HttpListener(const ScoreService& service, ListenerOptions options);
    ~HttpListener();
    HttpListener(const HttpListener&) = delete;
    HttpListener& operator=(const HttpListener&) = delete;

    // Binds the socket; returns the port it listens on. Throws std::runtime_error on failure.
    int bind();
    // Serves until stop() is called (from any thread); returns when every worker has finished.
    void serve();
    void stop();
    bool running() const;

  private:
    struct Server;
    std::unique_ptr<Server> server_;
    ListenerOptions options_;
};

}  // namespace tl::score
