#pragma once
// Other processes for store tests: one that holds the store's lock until released, and one that
// runs a piece of the test as an ordinary player would run the game (without root's right to
// write read-only files, optionally with a limit on file size), reporting back one line.

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

namespace tl::test {

// The uid and gid of "nobody", which the player's processes run as when the tests run as root.
constexpr uid_t kPlayerId = 65534;

// Gives `path` and everything in it to the player (nothing to do unless running as root).
inline void handToPlayer(const std::filesystem::path& path) {
    if (::geteuid() != 0)
        return;
    if (::chown(path.c_str(), kPlayerId, kPlayerId) != 0)
        throw std::runtime_error("cannot hand " + path.string() + " to the player");
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (::lchown(entry.path().c_str(), kPlayerId, kPlayerId) != 0)
                throw std::runtime_error("cannot hand " + entry.path().string() + " over");
        }
    }
}

struct ChildOptions {
    bool asPlayer = true;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Runs `body` in a child process and returns what it returned; a crash or a kill reads as
// "child ended with status N".
inline std::string inChild(const ChildOptions& options, const std::function<std::string()>& body) {
    int ends[2];
    if (::pipe(ends) != 0)
        throw std::runtime_error("no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("no fork");
    if (child == 0) {
        ::close(ends[0]);
        if (options.asPlayer && ::geteuid() == 0 &&
            (::setgid(kPlayerId) != 0 || ::setuid(kPlayerId) != 0)) {
            ::_exit(3);
        }
        if (options.fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
            const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        const std::string report = body();
        const bool sent =
            ::write(ends[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(ends[1]);
    std::string report;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(ends[0], buffer, sizeof buffer)) > 0)
        report.append(buffer, static_cast<std::size_t>(got));
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "child ended with status " + std::to_string(status);
    return report;
}

// Another process with the store open that holds its write lock, or with `exclusive` a lock
// that keeps out readers too, until release() or destruction.
class LockHolder {
  public:
    LockHolder(const std::filesystem::path& file, bool exclusive) {
        int ready[2], stop[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0)
            throw std::runtime_error("no pipe");
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("no fork");
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            const char* sql = exclusive ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"
                                        : "BEGIN IMMEDIATE";
            const char held = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
            (void)!::write(ready[1], &held, 1);
            char ignored;
            (void)!::read(stop[0], &ignored, 1);  // returns when the test closes its end
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        stop_ = stop[1];
        char held = 0;
        if (::read(ready[0], &held, 1) != 1 || !held)
            throw std::runtime_error("the other process could not take the lock");
        ::close(ready[0]);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() { release(); }

    void release() {
        if (child_ <= 0)
            return;
        ::close(stop_);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

  private:
    pid_t child_ = -1;
    int stop_ = -1;
};

}  // namespace tl::test
