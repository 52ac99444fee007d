// Load generator for tramloop-score. Starts the server on a fresh database (SQLite in a
// temporary folder by default, or the PostgreSQL database given) with a population of players,
// then keeps N loopback connections busy for a number of seconds, each sending one request at a
// time and waiting for its answer. The mix is what the game sends: a post and a country list at
// every run, the rankings page's post with its country and multiplayer lists, now and then the
// world list, and the day's mission and challenge at every menu.
//
//   bench_score_server [--database DB] [--seconds S] [--connections N] [--threads N]
//                      [--players N]
//
// Prints requests per second, the 50th, 99th and 99.9th percentile latencies, and on SQLite
// the largest size its write-ahead log reached. scripts/bench-score runs it several times on
// SQLite and on a PostgreSQL it starts, and gives the medians.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "server/process/score_server_process.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
    std::string database;
    double seconds = 10;
    int connections = 32;
    int threads = 0;
    int players = 10000;
};

// One kept-alive HTTP/1.1 connection that sends a request and reads its whole answer. The
// server ends a connection after many requests ("Connection: close"); the next one reconnects.
class Connection {
  public:
    explicit Connection(int port) : port_(port) { connect(); }
    ~Connection() { ::close(socket_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Sends a form post and reads the answer; its status, 0 when the connection failed.
    int post(const std::string& script, const std::string& body) {
        if (closing_)
            connect();
        const std::string request = "POST /" + script +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    "Content-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body;
        if (::send(socket_, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size())) {
            closing_ = true;
            return 0;
        }
        buffer_.clear();
        size_t headEnd = std::string::npos, length = 0;
        while (true) {
            char chunk[8192];
            const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
            if (got <= 0) {
                closing_ = true;
                return 0;
            }
            buffer_.append(chunk, static_cast<size_t>(got));
            if (headEnd == std::string::npos) {
                headEnd = buffer_.find("\r\n\r\n");
                if (headEnd == std::string::npos)
                    continue;
                const size_t field = buffer_.find("Content-Length: ");
                length = field < headEnd ? std::stoul(buffer_.substr(field + 16)) : 0;
                closing_ = buffer_.find("Connection: close") < headEnd;
            }
            if (buffer_.size() >= headEnd + 4 + length)
                return std::atoi(buffer_.c_str() + 9);
        }
    }

  private:
    void connect() {
        if (socket_ >= 0)
            ::close(socket_);
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        closing_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    }

    int port_;
    int socket_ = -1;
    bool closing_ = false;
    std::string buffer_;
};

// The players' best scores, as the game would post them: one in ten posts brings a new best and
// one in twenty follows an online race; the rest post what the server has already.
class Population {
  public:
    explicit Population(int players) : bests_(static_cast<size_t>(players)) {
        std::mt19937 random(1);
        for (auto& best : bests_)
            best = static_cast<int>(random() % 100000);
    }
    int size() const { return static_cast<int>(bests_.size()); }

    std::string post(std::mt19937& random, int id) {
        static const char* countries[] = {"US", "DE", "FR", "VN", "RU", "Null"};
        std::atomic<int>& best = bests_[static_cast<size_t>(id)];
        if (random() % 10 == 0)
            best += static_cast<int>(random() % 5000);
        const bool raced = random() % 20 == 0;
        const unsigned won = random() % 2;
        return "table=useTramloop&idUser=" + std::to_string(id) + "e3b0c44298fc1c14&name=Player+" +
               std::to_string(id) + "&avatar=Null&score=" + std::to_string(best.load()) +
               "&country=" + countries[id % 6] + "&win=" + std::to_string(raced && won) +
               "&lose=" + std::to_string(raced && !won) + "&fail=0";
    }

  private:
    std::vector<std::atomic<int>> bests_;
};

// One request of the game's mix.
std::pair<const char*, std::string> nextRequest(std::mt19937& random, Population& players) {
    const unsigned pick = random() % 40;
    if (pick < 12)
        return {"PostScoreTL.php",
                players.post(random,
                             static_cast<int>(random() % static_cast<unsigned>(players.size())))};
    if (pick < 24)
        return {"GetScoreCountryTL.php", "table=useTramloop&limit=30&country=US"};
    if (pick < 30)
        return {"GetDataMultiplayerTL.php", "table=useTramloop&limit=30"};
    if (pick < 34)
        return {"GetScoreTL.php", "table=useTramloop&limit=30"};
    if (pick < 37)
        return {"GetMissions.php", "table=MissionsVelmo"};
    return {"GetChallenge.php", "table=ChallengeVelmo"};
}

// The processor time a process has used so far, in seconds (user and system).
double processorSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which ends with the last ')': utime is the 12th.
    std::istringstream fields(text.substr(std::min(text.size(), text.rfind(')') + 2)));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

bool parse(int argc, char** argv, Settings& settings) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--database")
            settings.database = value;
        else if (flag == "--seconds")
            settings.seconds = std::stod(value);
        else if (flag == "--connections")
            settings.connections = std::stoi(value);
        else if (flag == "--threads")
            settings.threads = std::stoi(value);
        else if (flag == "--players")
            settings.players = std::stoi(value);
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fputs(
            "usage: bench_score_server [--database DB] [--seconds S] [--connections N] "
            "[--threads N] [--players N]\n",
            stderr);
        return 2;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tramloop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path log = folder / "scores.db-wal";  // SQLite's write-ahead log
    if (settings.database.empty())
        settings.database = "sqlite:" + (folder / "scores.db").string();

    std::vector<std::string> arguments;
    if (settings.threads > 0)
        arguments = {"--threads", std::to_string(settings.threads)};
    tl::test::ScoreServerProcess server(settings.database, {}, arguments);

    // The population, posted once.
    Population players(settings.players);
    {
        Connection seed(server.port());
        std::mt19937 random(1);
        for (int id = 0; id < settings.players; ++id)
            seed.post("PostScoreTL.php", players.post(random, id));
    }

    std::atomic<bool> measuring{false}, finished{false};
    std::atomic<long long> failures{0};
    // Per connection: the latencies of posts and of the other requests, in microseconds.
    struct Latencies {
        std::vector<float> posts, others;
    };
    std::vector<Latencies> latencies(static_cast<size_t>(settings.connections));
    std::vector<std::thread> workers;
    for (int c = 0; c < settings.connections; ++c) {
        workers.emplace_back([&, c] {
            Connection connection(server.port());
            std::mt19937 random(static_cast<unsigned>(100 + c));
            Latencies& mine = latencies[static_cast<size_t>(c)];
            while (!finished) {
                const auto [script, body] = nextRequest(random, players);
                const auto start = Clock::now();
                const int status = connection.post(script, body);
                const float micros =
                    std::chrono::duration<float, std::micro>(Clock::now() - start).count();
                if (!measuring)
                    continue;
                if (status != 200)
                    ++failures;
                (script == std::string_view("PostScoreTL.php") ? mine.posts : mine.others)
                    .push_back(micros);
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));  // warm-up
    measuring = true;
    const double serverStart = processorSeconds(server.pid());
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(settings.seconds));
    // The log must start over while posts and lists keep coming: watch how large it gets.
    std::uintmax_t largestLog = 0;
    for (auto now = start; now < end; now = Clock::now()) {
        std::this_thread::sleep_until(std::min(end, now + std::chrono::milliseconds(100)));
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(log, ec);
        if (!ec)
            largestLog = std::max(largestLog, size);
    }
    measuring = false;
    const double serverProcessor = processorSeconds(server.pid()) - serverStart;
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    finished = true;
    for (std::thread& worker : workers)
        worker.join();

    std::vector<float> all, posts;
    for (const Latencies& list : latencies) {
        all.insert(all.end(), list.posts.begin(), list.posts.end());
        all.insert(all.end(), list.others.begin(), list.others.end());
        posts.insert(posts.end(), list.posts.begin(), list.posts.end());
    }
    auto report = [](const char* what, std::vector<float>& sample) {
        std::sort(sample.begin(), sample.end());
        auto percentile = [&](double p) {
            return sample.empty() ? 0.0
                                  : sample[std::min(sample.size() - 1,
                                                    static_cast<size_t>(p * sample.size()))] /
                                        1000.0;
        };
        std::printf("  %-9s p50 %.3f ms  p99 %.3f ms  p99.9 %.3f ms\n", what, percentile(0.5),
                    percentile(0.99), percentile(0.999));
    };
    std::printf("score server: %s, %d connections, %u cores\n",
                settings.database.substr(0, settings.database.find(':')).c_str(),
                settings.connections, std::thread::hardware_concurrency());
    std::printf("  %.0f requests/s over %.1f s, %lld failed\n", all.size() / elapsed, elapsed,
                failures.load());
    std::printf("  server processor time %.1f us per request (%.1f cores busy)\n",
                serverProcessor / all.size() * 1e6, serverProcessor / elapsed);
    report("all", all);
    report("posts", posts);
    if (largestLog > 0)
        std::printf("  log file at most %.1f MB\n", largestLog / 1e6);
    server.stop();
    std::filesystem::remove_all(folder);
    return failures == 0 ? 0 : 1;
}
