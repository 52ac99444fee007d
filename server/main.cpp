// tramloop-score: the score server. Prints one line once it listens and stops cleanly on
// SIGTERM or SIGINT (the listener finishes its requests, then the store is closed).

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <thread>

#include "server/daily_goals.h"
#include "server/http_listener.h"
#include "server/score_service.h"
#include "server/score_store.h"
#include "server/server_options.h"

namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

// Waits for a stop signal on its own thread (the signals are blocked in every other thread), so
// the listener is stopped from ordinary code rather than from a signal handler. Ends before the
// listener it stops is destroyed.
class StopWatcher {
  public:
    explicit StopWatcher(tl::score::HttpListener& listener)
        : watcher_([this, &listener] {
              const sigset_t signals = StopSignals();
              const timespec pause{0, 100'000'000};
              while (!finished_) {
                  if (sigtimedwait(&signals, nullptr, &pause) > 0) {
                      // A signal that comes before the listener runs stops it once it does.
                      while (!finished_ && !listener.running())
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      listener.stop();
                      return;
                  }
              }
          }) {}
    ~StopWatcher() {
        finished_ = true;
        watcher_.join();
    }
    StopWatcher(const StopWatcher&) = delete;
    StopWatcher& operator=(const StopWatcher&) = delete;

  private:
    std::atomic<bool> finished_{false};
    std::thread watcher_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace tl::score;
    const auto parsed = parseServerOptions(argc, argv);
    if (const auto* error = std::get_if<OptionsError>(&parsed)) {
        std::fprintf(stderr, "tramloop-score: %s\n%s", error->message.c_str(), serverUsage());
        return 2;
    }
    const ServerOptions& options = std::get<ServerOptions>(parsed);
    if (options.help) {
        std::fputs(serverUsage(), stdout);
        return 0;
    }

    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        DailyGoals goals = DailyGoals::load(options.goalsFile);
        const std::unique_ptr<ScoreStore> store = ScoreStore::open(options.database);
        const ScoreService service(*store, std::move(goals));
        const int threads = workerThreads(options.threads);
        HttpListener listener(service,
                              {.host = options.host, .port = options.port, .threads = threads});
        const int port = listener.bind();
        const StopWatcher watcher(listener);
        const bool v6 = options.host.find(':') != std::string::npos;
        std::printf("tramloop-score: listening on http://%s%s%s:%d/ with %d threads\n",
                    v6 ? "[" : "", options.host.c_str(), v6 ? "]" : "", port, threads);
        std::fflush(stdout);
        listener.serve();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tramloop-score: %s\n", e.what());
        return 1;
    }
    std::puts("tramloop-score: stopped");
    return 0;
}
