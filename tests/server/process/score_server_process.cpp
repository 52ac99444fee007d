/*
 * Runs the score server as a child process and talks to it over HTTP. The constructor forks,
 * executes the program with its standard output on a pipe, and reads that pipe until the listening
 * line gives the port the system chose. Every later request needs that port. pid_ is positive
 * exactly while there is a child to signal and reap, and both stop() and the destructor rely on
 * it.
 */
#include "server/process/score_server_process.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tl::test {

const char* ScoreServerProcess::executable() {
    return TRAMLOOP_SCORE_EXECUTABLE;
}

ScoreServerProcess::ScoreServerProcess(std::string database,
                                       std::vector<std::pair<std::string, std::string>> environment,
                                       std::vector<std::string> extraArguments) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("no pipe");
    pid_ = ::fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<std::string> arguments = {executable(), "--listen", "127.0.0.1:0", "--database",
                                              database};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        std::vector<char*> argv;
        // argv points into the strings of `arguments`, so that vector must not change from here
        // until execv.
        for (std::string& a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The listening line: "tramloop-score: listening on http://127.0.0.1:PORT/ ...".
    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (printed.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{out[0], POLLIN, 0};
        if (::poll(&wait, 1, 100) <= 0)
            continue;
        char buffer[256];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        // Zero means the child has exited or closed its output, for instance after a failed execv.
        // It shows up only because the parent closed its own copy of the write end above.
        if (got <= 0)
            break;
        printed.append(buffer, static_cast<size_t>(got));
    }
    ::close(out[0]);
    const std::string marker = "http://127.0.0.1:";
    const size_t at = printed.find(marker);
    if (at == std::string::npos) {
        // A constructor that throws gets no destructor call, so the child has to be ended and
        // reaped here.
        stop();
        throw std::runtime_error("the score server did not start: \"" + printed + "\"");
    }
    // stoi stops at the first non-digit: "45123/ ..." gives 45123.
    port_ = std::stoi(printed.substr(at + marker.size()));
}

ScoreServerProcess::~ScoreServerProcess() {
    stop();
}

std::string ScoreServerProcess::baseAddress() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

int ScoreServerProcess::stop(int signal) {
    // A second call, such as the destructor's after an explicit stop, sends nothing. Without this
    // check kill(-1) would signal every process the user may signal.
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

HttpAnswer ScoreServerProcess::post(const std::string& script, const std::string& body) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    const auto result =
        client.Post(("/" + script).c_str(), body, "application/x-www-form-urlencoded");
    // Only a failed exchange ends up here, with status 0. A refusal such as 400 is a normal
    // result.
    if (!result)
        return {};
    return {result->status, result->body};
}

std::string formBody(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        body += httplib::detail::encode_query_param(name) + "=" +
                httplib::detail::encode_query_param(value);
    }
    return body;
}

}  // namespace tl::test
