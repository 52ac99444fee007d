#pragma once
// The real tramloop-score executable, started on a free loopback port with its own database,
// and a small HTTP client that posts forms to it the way the game does.

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tl::test {

struct HttpAnswer {
    int status = 0;  // 0: no answer (the connection failed or was closed)
    std::string body;
};

class ScoreServerProcess {
  public:
    // Starts the server on `database` ("sqlite:FILE" or a PostgreSQL connection string) and
    // waits for its listening line; `environment` is set for the server alone (TRAMLOOP_NOW).
    explicit ScoreServerProcess(std::string database,
                                std::vector<std::pair<std::string, std::string>> environment = {},
                                std::vector<std::string> extraArguments = {"--threads", "8"});
    ~ScoreServerProcess();
    ScoreServerProcess(const ScoreServerProcess&) = delete;
    ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string baseAddress() const;  // "http://127.0.0.1:PORT/"
    // Sends `signal` and returns the exit code (128 + signal when it was killed).
    int stop(int signal = SIGTERM);
    bool running() const { return pid_ > 0; }

    // A form post of `body` (already encoded) to `script`.
    HttpAnswer post(const std::string& script, const std::string& body) const;

    static const char* executable();

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// name=value pairs joined with "&", each name and value percent-encoded.
std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace tl::test
