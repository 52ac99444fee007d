#pragma once
// A real HTTP server in the test process, on a free loopback port, serving on its own thread
// the routes a test sets up before start().

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace tl::test {

class LocalHttpServer {
  public:
    httplib::Server& routes() { return server_; }
    // Binds and starts serving; returns the base address "http://127.0.0.1:PORT".
    std::string start() {
        // One request a connection: stopping does not wait for idle kept-alive connections.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return address();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    ~LocalHttpServer() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tl::test
